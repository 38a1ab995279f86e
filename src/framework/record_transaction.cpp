/*
 * Wraps a record's changes in one transaction and turns an exception into rollback, restore and
 * rethrow.
 */
#include "record_transaction.h"
#include "data/connection.h"
#include <QtGlobal>

namespace kalvo::framework {

void RecordTransaction::run(const std::function<void()>& steps, const std::function<void()>& restore)
{
    try {
        if (!connection_.inTransaction()) connection_.startTransaction();
        steps();
        // A transaction the caller had already started is committed here too.
        if (connection_.inTransaction()) connection_.commit();
    } catch (...) {
        try {
            // The failure may have come from startTransaction itself, leaving nothing to roll
            // back.
            if (connection_.inTransaction()) connection_.rollback();
        } catch (const std::exception& e) {
            qWarning("Rollback failed: %s", e.what());
        }
        try {
            if (restore) restore();
        } catch (const std::exception& e) {
            qWarning("Restoring the record failed: %s", e.what());
        } catch (...) {
        }
        // The inner handlers have ended here, so the first error is rethrown, not one from the
        // rollback or the restore.
        throw;
    }
}

} // namespace kalvo::framework
