/*
 * Plays one workstation: it reads the plan, opens the session database as the host would, loads
 * the plug-in and lets a SaveDriver work in its window until the event loop ends. Each stage that
 * fails yields its own exit code and a line on stderr. The finished line goes into the journal
 * last, and the parent takes its absence as a failure.
 */
#include "soak_worker.h"
#include "db/embedded_database.h"
#include "db/postgres_database.h"
#include "db/role_password.h"
#include "host_options.h"
#include "kalvo_destino_abate.h"
#include "session_rows.h"
#include <QApplication>
#include <QLibrary>
#include <QScopeGuard>
#include <QSqlQuery>
#include <cstdio>
#include <exception>

namespace soak {

namespace {

const QString kConnection = QStringLiteral("host");

// On a server the parent knows this workstation by its backend (to find it inside a transaction).
void announceBackend(QSqlDatabase& db)
{
    // With an embedded database nothing is announced; the parent then recognises the worker by its
    // process id.
    if (db.driverName() != QLatin1String("QPSQL")) return;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next()) {
        std::printf("backend %lld\n", q.value(0).toLongLong());
        // Stdout is a pipe to the parent and so is buffered in blocks; unflushed, the line could
        // arrive too late for the parent to match a backend to this worker.
        std::fflush(stdout);
    }
}

int fail(int code, const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return code;
}

int runPlugin(QSqlDatabase& db, SaveDriver& driver)
{
    QLibrary plugin(QStringLiteral(KALVO_PLUGIN_BUILD_PATH));
    if (!plugin.load()) return fail(WorkerNoPlugin, plugin.errorString());
    auto dbSync = reinterpret_cast<DBSyncFunction>(plugin.resolve("DBSync"));
    auto openRegistry = reinterpret_cast<Ex_F_DestinoAbateFunction>(plugin.resolve("Ex_F_DestinoAbate"));
    auto libExit = reinterpret_cast<LibExitFunction>(plugin.resolve("LibExit"));
    if (!dbSync || !openRegistry || !libExit) return fail(WorkerNoPlugin, QStringLiteral("the plug-in lacks its exports"));

    int code = WorkerDone;
    try {
        dbSync(nullptr, &db, nullptr);
        openRegistry(nullptr, false);   // modeless: the driver works inside this process's loop
        // The driver starts before exec(), which blocks until the application quits.
        driver.start();
        QApplication::exec();
    } catch (const std::exception& e) {
        code = fail(WorkerLibraryFailed, QString::fromUtf8(e.what()));
    }
    // Runs even after a failure above, so the library gets its closing call in either case. An
    // error here is reported only if there was none before, which keeps the first cause as the
    // exit code.
    try {
        libExit();
    } catch (const std::exception& e) {
        if (code == WorkerDone) code = fail(WorkerLibraryFailed, QString::fromUtf8(e.what()));
    }
    // Comes after libExit(), since the resolved function pointers are no longer valid once the
    // library is unloaded.
    plugin.unload();
    return code;
}

} // namespace

int runWorker(int argc, char** argv, const WorkerArguments& arguments)
{
    // Must come before QApplication is constructed, because Qt chooses its platform there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program name, not the worker's own options. QApplication keeps a reference
    // to this variable, so it has to live as long as app.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    Q_UNUSED(argc);

    Plan plan;
    std::unique_ptr<JournalWriter> journal;
    try {
        plan = readPlan(arguments.planFile);
        journal = std::make_unique<JournalWriter>(arguments.journalFile);
    } catch (const std::exception& e) {
        return fail(WorkerBadArguments, QString::fromUtf8(e.what()));
    }

    HostOptions session;
    session.databaseFolder = plan.databaseFolder;
    session.postgresConninfo = plan.postgresConninfo;
    session.modeless = true;
    int code = WorkerDone;
    {
        // The block ends the life of the db handle before removeDatabase() below; Qt warns that a
        // connection is still in use if a handle to it remains.
        QSqlDatabase db;
        const auto closeDatabase = qScopeGuard([&db] { db.close(); });
        try {
            // As the host starts its session: the database, the session rows, the company.
            db = openSessionDatabase(session, kConnection, false);
            writeSessionRows(db, sessionParameters(session));
            makeCompanyCurrent(db, session.company);
        } catch (const std::exception& e) {
            code = fail(WorkerNoDatabase, QString::fromUtf8(e.what()));
        }
        if (code == WorkerDone) {
            announceBackend(db);
            SaveDriver driver(plan, arguments.driver, *journal);
            code = runPlugin(db, driver);
            // Both conditions are needed: a plug-in that ended without error while the driver had
            // not reached its end leaves the journal unfinished.
            if (code == WorkerDone && driver.reachedEnd()) journal->finished();
        }
    }
    QSqlDatabase::removeDatabase(kConnection);
    return code;
}

} // namespace soak
