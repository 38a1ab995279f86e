#pragma once
// The one transaction protocol of saving and deleting a record: start a transaction only when
// none runs, do the steps (post or delete, apply the cached updates, the screen's commit hook),
// commit whatever transaction is active; on any failure roll back whatever is active, put the
// record back as the user left it, and let the error go on.
#include <functional>

namespace kalvo::data {
class Connection;
}

namespace kalvo::framework {

class RecordTransaction {
public:
    explicit RecordTransaction(kalvo::data::Connection& connection) : connection_(connection) {}

    // steps: the work inside the transaction. restore: runs after the rollback of a failure (its
    // own failure does not hide the first one).
    void run(const std::function<void()>& steps, const std::function<void()>& restore);

private:
    kalvo::data::Connection& connection_;
};

} // namespace kalvo::framework
