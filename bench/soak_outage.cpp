/*
 * Runs one or two private PostgreSQL clusters for a soak, takes the server away once and measures
 * how soon the workers save again. Construction starts the primary, databaseReady() copies the
 * standby, strike() causes the outage and notes when it ended, and printRecovery() holds that
 * moment against the journals. Only a failover has a standby, so the presence of standby_ decides
 * which kind of outage is played.
 */
#include "soak_outage.h"
#include "private_cluster.h"
#include "soak_figures.h"
#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>

namespace soak {

namespace {

// What the workers are to manage: saving again this soon after the server is back.
constexpr qint64 kRecoveryMs = 10000;

} // namespace

OutageServer::OutageServer(ParentOptions::Outage kind) : kind_(kind)
{
    folder_ = kalvo::test::PrivateCluster::makeFolder();
    primary_ = std::make_unique<kalvo::test::PrivateCluster>(folder_->path(), QStringLiteral("a"));
    if (kind_ == ParentOptions::Outage::Failover)
        standby_ = std::make_unique<kalvo::test::PrivateCluster>(folder_->path(), QStringLiteral("b"));
    primary_->createPrimary();
}

// Defined here because the header only forward-declares PrivateCluster, and unique_ptr cannot
// delete an incomplete type.
OutageServer::~OutageServer() = default;

QString OutageServer::adminConninfo() const
{
    if (!standby_) return primary_->conninfo();
    return QStringLiteral("host=%1,%2 port=5432 user=kalvo dbname=postgres target_session_attrs=read-write")
        .arg(primary_->folder(), standby_->folder());
}

void OutageServer::databaseReady()
{
    if (standby_) standby_->createStandbyOf(*primary_);
}

void OutageServer::strike()
{
    QElapsedTimer clock;
    clock.start();
    if (standby_) {
        // The primary stops before the standby is promoted, so there are never two writable
        // servers for target_session_attrs=read-write to choose between.
        primary_->stop();
        standby_->promote();
    } else {
        primary_->restart();
    }
    tookMs_ = clock.elapsed();
    // Wall-clock time, unlike the duration above, because it is compared with endedAtMs, which
    // other processes wrote as ms since the epoch.
    backAtMs_ = QDateTime::currentMSecsSinceEpoch();
    std::printf("soak: %s, back after %lld ms\n",
                standby_ ? "primary stopped and standby promoted" : "server restarted", static_cast<long long>(tookMs_));
    std::fflush(stdout);
}

bool OutageServer::printRecovery(const QList<WorkerOutcome>& workers, std::FILE* out) const
{
    if (!struck()) {
        std::fprintf(out, "outage: the run ended before the server went away\n");
        return false;
    }
    int counted = 0;
    int recovered = 0;
    bool all = true;
    qint64 slowest = -1;
    for (qsizetype w = 0; w < workers.size(); ++w) {
        if (workers[w].killed) continue;
        ++counted;
        const QList<JournaledSave>& saves = workers[w].journal.saves;
        // A save whose end is not known has endedAtMs 0 and so never counts as one after the
        // outage.
        const auto after = std::find_if(saves.begin(), saves.end(), [this](const JournaledSave& s) { return s.endedAtMs >= backAtMs_; });
        if (after == saves.end()) {
            std::fprintf(out, "outage: worker %lld saved nothing after the server was back\n", static_cast<long long>(w + 1));
            all = false;
            continue;
        }
        const qint64 delay = after->endedAtMs - backAtMs_;
        slowest = std::max(slowest, delay);
        // A late save lowers this count but does not make the result false: with delays of 3500
        // and 12000 ms the line says 1 of 2, slowest 12000, and the method still returns true.
        if (delay <= kRecoveryMs) ++recovered;
    }
    std::fprintf(out, "outage: %d of %d workers saved again within %lld s of the server being back; the slowest first "
                      "save after it came %lld ms after\n",
                 recovered, counted, static_cast<long long>(kRecoveryMs / 1000), static_cast<long long>(slowest));
    return all;
}

} // namespace soak
