#pragma once
// Which workstation is inside a write transaction at this moment, seen from outside: the soak
// kills that one, so that the kill falls between a save's first write and its commit.
//  - embedded: the process holding the reserved lock of kalvo_pec.db (SQLite takes it for a
//    transaction's first write and keeps it until the commit or rollback);
//  - server: the backend whose transaction has a transaction id (the server gives one at the
//    first write).
#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace soak {

class WriterProbe {
public:
    static std::unique_ptr<WriterProbe> embedded(const QString& folder);
    static std::unique_ptr<WriterProbe> server(const QString& conninfo);
    virtual ~WriterProbe() = default;

    // The process id (embedded) or server backend id of a writer; 0 when there is none.
    virtual qint64 writer() = 0;
    // What "writing" meant, for the report.
    virtual QString evidence() const = 0;
    bool identifiesByBackend() const { return byBackend_; }

protected:
    explicit WriterProbe(bool byBackend) : byBackend_(byBackend) {}

private:
    bool byBackend_;
};

} // namespace soak
