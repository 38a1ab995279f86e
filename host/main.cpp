// The host: stands in for the enterprise system that loads the registry. It opens the database,
// leaves the session parameters, loads the plug-in and calls its three exports in order.
#include "db/embedded_database.h"
#include "db/postgres_database.h"
#include "db/server_name.h"
#include <QSqlQuery>
#include "db/role_password.h"
#include "host_options.h"
#include "kalvo_destino_abate.h"
#include "screenshot_watcher.h"
#include "session_rows.h"
#include <QApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QSqlDatabase>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

bool interactive()
{
    return qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen");
}

int fail(int code, const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (interactive()) QMessageBox::critical(nullptr, QStringLiteral("Kalvo"), message);
    return code;
}

QString defaultPluginPath()
{
    const QStringList candidates = {
        QCoreApplication::applicationDirPath() + QStringLiteral("/libdestinoabate.so"),
#ifdef KALVO_PLUGIN_BUILD_PATH
        QStringLiteral(KALVO_PLUGIN_BUILD_PATH),
#endif
    };
    for (const QString& c : candidates)
        if (QFileInfo::exists(c)) return c;
    return candidates.last();
}

int runHost(QApplication& app, const HostOptions& options)
{
    QSqlDatabase db;
    HostOptions session = options;
    const bool onServer = !options.postgresConninfo.isEmpty();
    try {
        if (onServer) {
            kalvo::db::PostgresOptions server;
            server.conninfo = options.postgresConninfo;
            server.rolePassword = kalvo::db::rolePassword();
            db = kalvo::db::openPostgres(server, QStringLiteral("host"));
            // On a server the login decides who is working, not --user.
            QSqlQuery who(db);
            if (who.exec(QStringLiteral("SELECT upper(session_user)")) && who.next()) session.user = who.value(0).toString();
        } else {
            kalvo::db::EmbeddedOptions embedded;
            embedded.folder = options.databaseFolder;
            embedded.user = options.user;
            // A database created here carries the installation's role, so the plug-in can enable it.
            embedded.rolePassword = kalvo::db::rolePassword();
            db = kalvo::db::openEmbedded(embedded, QStringLiteral("host"));
        }
        writeSessionRows(db, sessionParameters(session));
    } catch (const std::exception& e) {
        const QString where = onServer ? kalvo::db::withoutPassword(options.postgresConninfo) : options.databaseFolder;
        return fail(2, QStringLiteral("Não foi possível abrir o banco de dados em %1:\n%2")
                           .arg(where, QString::fromUtf8(e.what())));
    }

    const QString pluginPath = options.pluginPath.isEmpty() ? defaultPluginPath() : options.pluginPath;
    QLibrary plugin(pluginPath);
    if (!plugin.load()) return fail(3, QStringLiteral("Não foi possível carregar %1:\n%2").arg(pluginPath, plugin.errorString()));
    auto dbSync = reinterpret_cast<DBSyncFunction>(plugin.resolve("DBSync"));
    auto openRegistry = reinterpret_cast<Ex_F_DestinoAbateFunction>(plugin.resolve("Ex_F_DestinoAbate"));
    auto libExit = reinterpret_cast<LibExitFunction>(plugin.resolve("LibExit"));
    if (!dbSync || !openRegistry || !libExit) return fail(3, QStringLiteral("%1 não exporta as funções esperadas").arg(pluginPath));

    std::unique_ptr<ScreenshotWatcher> watcher;
    if (!options.screenshotFile.isEmpty()) watcher = std::make_unique<ScreenshotWatcher>(options.screenshotFile);

    int code = 0;
    try {
        dbSync(nullptr, &db, nullptr);
        openRegistry(nullptr, !options.modeless);
        if (options.modeless) app.exec();
    } catch (const std::exception& e) {
        code = fail(4, QString::fromUtf8(e.what()));
    }
    libExit();
    if (watcher && !watcher->saved() && code == 0) code = fail(5, QStringLiteral("Nenhuma janela foi mostrada"));
    watcher.reset();
    plugin.unload();
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    // Options first: help and mistakes are answered without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCoreApplication::setApplicationName(QStringLiteral("Kalvo"));
    QString error;
    const auto options = parseHostOptions(arguments, &error);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return error.contains(QLatin1String("--help")) ? 0 : 1;
    }
    QApplication app(argc, argv);
    const int code = runHost(app, *options);
    QSqlDatabase::removeDatabase(QStringLiteral("host"));
    return code;
}
