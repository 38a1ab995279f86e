/*
 * Carries a soak from an empty database to a verdict and an exit code. soak() runs top to bottom:
 * it sets up the server and the database, writes the plan file the workers read, takes a snapshot,
 * lets the pool run, takes a second snapshot and computes the figures from both and the journals.
 * A stop signal or a failed step leaves it as an exception, so the destructors of its locals do
 * the cleaning up. runParent() owns the temporary folder, which therefore outlives everything
 * soak() made in it.
 */
#include "soak_parent.h"
#include "soak_checks.h"
#include "soak_database.h"
#include "soak_figures.h"
#include "soak_outage.h"
#include "soak_plan.h"
#include "soak_pool.h"
#include "soak_signals.h"
#include "soak_writer_probe.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <memory>

namespace soak {

namespace {

struct Snapshot {
    QList<DestinationState> destinations;
    IntegrityCounts integrity;
};

// Destinations are read in the plan's order, so the same index means the same destination in the
// snapshots before and after the run.
Snapshot snapshot(const SoakDatabase& database, const Plan& plan, const QString& connectionName)
{
    ScopedConnection c(database.connect(connectionName));
    Snapshot s;
    for (const Target& t : plan.destinations) s.destinations.append(readDestination(c.get(), t.id, plan.witness.id));
    s.integrity = countIntegrity(c.get());
    return s;
}

QList<WorkerOutcome> outcomesOf(const WorkerPool& pool)
{
    QList<WorkerOutcome> outcomes;
    for (const auto& run : pool.runs()) {
        WorkerOutcome w;
        w.journal = readJournal(run->journal);
        w.killed = run->killed;
        w.hung = run->hung;
        // A worker killed on purpose or for hanging is not counted here as well. Any other must
        // have exited with 0 and written its finished line: exit code 0 with no such line in the
        // journal is still a failure.
        w.failed = !run->killed && !run->hung && (run->crashed || run->exitCode != 0 || !w.journal.finished);
        outcomes.append(w);
    }
    return outcomes;
}

Plan makePlan(const SoakDatabase& database, int destinations)
{
    Plan plan;
    {
        ScopedConnection c(database.connect(QStringLiteral("soak-plan")));
        plan.destinations = chooseDestinations(c.get(), destinations);
        plan.witness = firstActiveOrigin(c.get());
    }
    if (plan.destinations.isEmpty()) throw std::runtime_error("the database has no active destination");
    // Only one of the two places matters to a worker; on a server the folder is left empty.
    plan.databaseFolder = database.onServer() ? QString() : database.folder();
    plan.postgresConninfo = database.conninfo();
    return plan;
}

// Turns the flag set by the signal handler into an exception. It is called between the long steps
// because the handler itself cannot unwind soak().
void stopIfAsked()
{
    if (StopSignals::raised()) throw std::runtime_error("stopped by a signal");
}

int soak(const ParentOptions& options, QTemporaryDir& folder)
{
    // Stays null until the pool exists, so the callback has nothing to stop during the
    // preparation; a signal then is noticed by the next stopIfAsked().
    WorkerPool* running = nullptr;
    const StopSignals stop([&running] {
        if (running) running->stop();
    });
    // Declared before the database, which it outlives: the scratch database is dropped on it.
    const std::unique_ptr<OutageServer> outage =
        options.outage == ParentOptions::Outage::None ? nullptr : std::make_unique<OutageServer>(options.outage);
    // An outage needs a server the soak may stop, so its own cluster takes the place of both the
    // administrative string and the database folder in the options.
    const QString admin = outage ? outage->adminConninfo() : options.postgresAdmin;
    const std::unique_ptr<SoakDatabase> database =
        admin.isEmpty()
            ? SoakDatabase::createEmbedded(options.databaseFolder.isEmpty() ? folder.filePath(QStringLiteral("db"))
                                                                            : options.databaseFolder)
            : SoakDatabase::createOnServer(admin);
    if (outage) outage->databaseReady();
    stopIfAsked();
    const Plan plan = makePlan(*database, options.destinations);
    const QString planFile = folder.filePath(QStringLiteral("plan.json"));
    writePlan(plan, planFile);
    QStringList targets;
    for (const Target& t : plan.destinations) targets << t.sigla;
    std::printf("soak: %s, %d workers for %d s%s, destinations %s, origin %s, seed %u\n", qPrintable(database->describe()),
                options.workers, options.seconds, options.kill ? ", one killed" : "", qPrintable(targets.join(u',')),
                qPrintable(plan.witness.sigla), options.seed);
    std::fflush(stdout);

    // Taken before any worker starts, so that whatever differs afterwards came from the run.
    const Snapshot before = snapshot(*database, plan, QStringLiteral("soak-before"));
    const SoakDatabase& db = *database;
    WorkerPool pool({QCoreApplication::applicationFilePath(), planFile, folder.path(), options.workers, options.seconds,
                     options.kill, options.seed,
                     [&db] { return db.onServer() ? WriterProbe::server(db.conninfo()) : WriterProbe::embedded(db.folder()); },
                     outage ? std::function<void()>([&outage] { outage->strike(); }) : std::function<void()>()});
    running = &pool;
    // Catches a signal that came during the preparation, before any worker is started. From here
    // on the pool's event loop delivers it, and the callback kills the workers.
    stopIfAsked();
    pool.run();
    running = nullptr;
    // A stopped pool returns from run() just as a finished one does; without this check an
    // interrupted run would get a verdict.
    stopIfAsked();
    const Snapshot after = snapshot(*database, plan, QStringLiteral("soak-after"));

    Figures figures = computeFigures(plan, before.destinations, after.destinations, outcomesOf(pool), before.integrity,
                                     after.integrity);
    figures.killReport = pool.killReport();
    printFigures(figures, stdout);
    const bool recovered = !outage || outage->printRecovery(outcomesOf(pool), stdout);
    // The first failing check gives the verdict. In an outage run where the surviving workers
    // saved nothing, recovery fails before the count of saves is looked at, so the exit code is 1
    // and not 2.
    if (figures.integrityFailures() > 0) {
        std::printf("verdict: integrity broken\n");
        return IntegrityBroken;
    }
    if (!recovered) {
        std::printf("verdict: a workstation did not save again after the outage\n");
        return IntegrityBroken;
    }
    if (figures.savesCommitted == 0) {
        std::printf("verdict: no save went through, the soak proved nothing\n");
        return SoakFailed;
    }
    std::printf("verdict: integrity kept\n");
    return IntegrityKept;
}

} // namespace

int runParent(int argc, char** argv, const ParentOptions& options)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "soak: no temporary folder: %s\n", qPrintable(folder.errorString()));
        return SoakFailed;
    }
    // Stands when soak() throws, so a run that could not be carried out exits with 2.
    int code = SoakFailed;
    try {
        code = soak(options, folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soak: %s\n", e.what());
    }
    if (code != IntegrityKept) {
        // The journals (and an embedded database made here) stay for a look.
        folder.setAutoRemove(false);
        std::printf("journals kept in %s\n", qPrintable(folder.path()));
    }
    return code;
}

} // namespace soak
