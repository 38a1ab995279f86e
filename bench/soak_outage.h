#pragma once
// The server of a soak run with an outage (--restart, --failover): PostgreSQL clusters of the
// soak's own, so that restarting or promoting one touches nobody else's. Half way through the run
// the server restarts, or the primary stops and its standby (pg_basebackup -R) is promoted; the
// workers, connected with host=a,b target_session_attrs=read-write for a failover, find it again
// by themselves. Afterwards: how long after the server was back each worker's first save went
// through.
#include "soak_parent.h"
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace kalvo::test {
class PrivateCluster;
}

namespace soak {

struct WorkerOutcome;

class OutageServer {
public:
    // Starts the primary; throws std::runtime_error when the server programs are missing.
    explicit OutageServer(ParentOptions::Outage kind);
    ~OutageServer();
    OutageServer(const OutageServer&) = delete;
    OutageServer& operator=(const OutageServer&) = delete;

    // The administrative connection string the soak makes its scratch database through.
    QString adminConninfo() const;
    // For a failover: the standby, copied once the scratch database exists.
    void databaseReady();
    // The outage itself; the server is back when it returns.
    void strike();
    bool struck() const { return backAtMs_ > 0; }

    // Per worker (those killed on purpose aside): when its first save after the outage went
    // through. False when one saved nothing after it.
    bool printRecovery(const QList<WorkerOutcome>& workers, std::FILE* out) const;

private:
    ParentOptions::Outage kind_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<kalvo::test::PrivateCluster> primary_;
    std::unique_ptr<kalvo::test::PrivateCluster> standby_;
    qint64 backAtMs_ = 0;
    qint64 tookMs_ = 0;
};

} // namespace soak
