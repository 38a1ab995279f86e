// The host: stands in for the enterprise system that loads the registry. It opens the database,
// leaves the session parameters, makes the company current, loads the plug-in and calls its three
// exports in order.
//
// Exit codes: 0 done (or help or version shown); 1 bad command line; 2 the database cannot be opened;
// 3 the plug-in cannot be loaded; 4 DBSync or Ex_F_DestinoAbate failed; 5 --screenshot: no
// library window was shown or its picture could not be written; 6 no display to show a window on;
// 7 --backup or --restore could not write the copy (database_copy.h).
#include "database_copy.h"
#include "database_failure.h"
#include "display_watch.h"
#include "db/embedded_database.h"
#include "db/message_translation.h"
#include "db/postgres_database.h"
#include "db/role_password.h"
#include "host_options.h"
#include "host_texts.h"
#include "host_translator.h"
#include "kalvo_destino_abate.h"
#include "first_paint_probe.h"
#include "screenshot_watcher.h"
#include "session_rows.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

namespace {

enum ExitCode { Done = 0, BadCommandLine = 1, NoDatabase = 2, NoPlugin = 3, LibraryFailed = 4, NoScreenshot = 5, NoDisplay = 6 };

const QString kHostConnection = QStringLiteral("host");

bool interactive()
{
    return qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen");
}

// The user reads the message; the detail, the error as the database or the library gave it, goes
// to standard error only, for IT.
int fail(int code, const QString& message, const QString& detail = {})
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (!detail.trimmed().isEmpty() && !message.contains(detail.trimmed()))
        std::fprintf(stderr, "%s\n", qPrintable(tr(texts::technicalDetail).arg(detail.trimmed())));
    if (interactive()) QMessageBox::critical(nullptr, QStringLiteral("Kalvo"), message);
    return code;
}

// Qt aborts the process when it finds no display; say why first, and how to do without one.
bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString defaultPluginPath()
{
    const QStringList candidates = {
        QCoreApplication::applicationDirPath() + QStringLiteral("/libdestinoabate.so"),
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" KALVO_PLUGIN_INSTALL_PATH)),
#ifdef KALVO_PLUGIN_BUILD_PATH
        QStringLiteral(KALVO_PLUGIN_BUILD_PATH),
#endif
    };
    for (const QString& c : candidates)
        if (QFileInfo::exists(c)) return c;
    return candidates.last();
}

// The library's message, without what a database driver adds around a database's own text
// ("ERROR:", codes, statement positions).
QString libraryMessage(const std::exception& e)
{
    return kalvo::db::translateDatabaseMessage(QString::fromUtf8(e.what()));
}

int runPlugin(QApplication& app, QSqlDatabase& db, const HostOptions& options)
{
    const QString pluginPath = options.pluginPath.isEmpty() ? defaultPluginPath() : options.pluginPath;
    QLibrary plugin(pluginPath);
    if (!plugin.load()) return fail(NoPlugin, tr(texts::pluginNotLoaded).arg(pluginPath, plugin.errorString()));
    auto dbSync = reinterpret_cast<DBSyncFunction>(plugin.resolve("DBSync"));
    auto openRegistry = reinterpret_cast<Ex_F_DestinoAbateFunction>(plugin.resolve("Ex_F_DestinoAbate"));
    auto libExit = reinterpret_cast<LibExitFunction>(plugin.resolve("LibExit"));
    if (!dbSync || !openRegistry || !libExit) return fail(NoPlugin, tr(texts::pluginWithoutExports).arg(pluginPath));

    std::unique_ptr<ScreenshotWatcher> watcher;
    if (!options.screenshotFile.isEmpty()) watcher = std::make_unique<ScreenshotWatcher>(options.screenshotFile);
    const std::unique_ptr<FirstPaintProbe> firstPaint = FirstPaintProbe::fromEnvironment();

    int code = Done;
    try {
        dbSync(nullptr, &db, nullptr);
        openRegistry(nullptr, !options.modeless);
        if (options.modeless) app.exec();
    } catch (const std::exception& e) {
        code = fail(LibraryFailed, tr(texts::libraryFailed).arg(libraryMessage(e)), QString::fromUtf8(e.what()));
    }
    try {
        libExit();
    } catch (const std::exception& e) {
        if (code == Done) code = fail(LibraryFailed, tr(texts::libraryFailed).arg(libraryMessage(e)), QString::fromUtf8(e.what()));
    }
    if (watcher && code == Done) {
        if (!watcher->saved()) code = fail(NoScreenshot, tr(texts::noWindowShown));
        else if (!watcher->written()) code = fail(NoScreenshot, tr(texts::screenshotNotSaved).arg(options.screenshotFile, watcher->error()));
    }
    watcher.reset();
    plugin.unload();
    return code;
}

int runHost(QApplication& app, const HostOptions& options)
{
    HostOptions session = options;
    QSqlDatabase db;
    // Closed on every way out: closing ends the services' own connections too (the embedded
    // sequence file among them), whoever still holds a copy of the connection.
    const auto closeDatabase = qScopeGuard([&db] { db.close(); });
    try {
        db = openSessionDatabase(session, kHostConnection);
        writeSessionRows(db, sessionParameters(session));
        makeCompanyCurrent(db, session.company);
    } catch (const std::exception& e) {
        const DatabaseFailure failure = describeDatabaseFailure(session, e);
        return fail(NoDatabase, failure.message, failure.detail);
    }
    return runPlugin(app, db, session);
}

} // namespace

int main(int argc, char** argv)
{
    // The command line first: help and mistakes are answered without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCoreApplication::setApplicationName(QStringLiteral("Kalvo"));
    const CommandLine commandLine = parseHostOptions(arguments);
    if (!commandLine.options) {
        std::fprintf(commandLine.help ? stdout : stderr, "%s\n", qPrintable(commandLine.text));
        return commandLine.help ? Done : BadCommandLine;
    }
    // A backup runs unattended (cron, a systemd timer): no window, no display.
    if (!commandLine.options->backupFolder.isEmpty() || !commandLine.options->restoreFolder.isEmpty()) {
        int coreArgc = 1;
        const QCoreApplication core(coreArgc, argv);
        return runDatabaseCopy(*commandLine.options);
    }
    if (!hasDisplay()) {
        std::fprintf(stderr, "%s\n", qPrintable(tr(texts::noDisplay).arg(arguments.first())));
        return NoDisplay;
    }
    // Qt sees only the program's name: the options are ours, and Qt would also take some of them
    // for its own (it reads --plugin as a plug-in of its input devices).
    int qtArgc = 1;
    std::optional<DisplayWatch> watch(std::in_place, arguments.first(), int(NoDisplay));
    QApplication app(qtArgc, argv);
    watch.reset();
    const HostTranslator translator(hostLanguage());
    const int code = runHost(app, *commandLine.options);
    QSqlDatabase::removeDatabase(kHostConnection);
    return code;
}
