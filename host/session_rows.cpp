#include "session_rows.h"
#include "host_options.h"
#include "db/embedded_database.h"
#include "db/message_translation.h"
#include "db/postgres_database.h"
#include "db/role_password.h"
#include "db/server_name.h"
#include <QSqlDriver>
#include <cstdio>
#include <QSqlError>
#include <QSqlQuery>

namespace {

using kalvo::db::DatabaseSetupError;

// The session rows are the first thing written: a database that cannot be written, or that
// another program holds, shows here.
DatabaseSetupError::Kind kindOf(const QSqlQuery& q)
{
    const QString code = q.lastError().nativeErrorCode();
    if (q.driver() && q.driver()->dbmsType() == QSqlDriver::SQLite) {
        switch (code.toInt() & 0xff) {
        case 3: case 8: return DatabaseSetupError::Kind::ReadOnly;   // SQLITE_PERM, SQLITE_READONLY
        case 5: case 6: return DatabaseSetupError::Kind::Locked;     // SQLITE_BUSY, SQLITE_LOCKED
        case 11: return DatabaseSetupError::Kind::Damaged;           // SQLITE_CORRUPT
        default: return DatabaseSetupError::Kind::Other;
        }
    }
    if (code == QLatin1String("25006")) return DatabaseSetupError::Kind::ReadOnly;   // read_only_sql_transaction
    if (code == QLatin1String("55P03")) return DatabaseSetupError::Kind::Locked;     // lock_not_available
    return DatabaseSetupError::Kind::Other;
}

void check(bool ok, const QSqlQuery& q)
{
    if (ok) return;
    const QString text = kalvo::db::translateDatabaseMessage(q.lastError().databaseText());
    throw DatabaseSetupError(text, kindOf(q));
}

} // namespace

QList<QPair<QString, QString>> sessionParameters(const HostOptions& o)
{
    return {
        {QStringLiteral("*BDE*SERVER NAME"),
         o.postgresConninfo.isEmpty()
             ? o.databaseFolder
             : kalvo::db::formatServerName({kalvo::db::ServerName::Kind::Postgres, o.postgresConninfo})},
        {QStringLiteral("*BDE*USER NAME"), o.user},
        {QStringLiteral("*BDE*LANGUAGE"), o.language},
        {QStringLiteral("*BDE*DEFAULT COMPANY"), o.company},
        {QStringLiteral("*BDE*SQLQRYMODE"), QStringLiteral("SERVER")},
    };
}

void writeSessionRows(QSqlDatabase& db, const QList<QPair<QString, QString>>& parameters)
{
    QSqlQuery q(db);
    check(q.exec(QStringLiteral("DELETE FROM kalvo.kalvo_session WHERE NAME LIKE '*BDE*%'")), q);
    check(q.prepare(QStringLiteral("INSERT INTO kalvo.kalvo_session (NAME, C_VALUE, N_VALUE) VALUES (?, ?, ?)")), q);
    int order = 0;
    for (const auto& [name, value] : parameters) {
        q.addBindValue(name);
        q.addBindValue(value);
        q.addBindValue(++order);
        check(q.exec(), q);
    }
}

void makeCompanyCurrent(QSqlDatabase& db, const QString& company)
{
    QSqlQuery q(db);
    check(q.prepare(QStringLiteral("SELECT pkg_kalvo_set_empresa(?)")), q);
    q.addBindValue(company.trimmed().toLongLong());
    check(q.exec(), q);
}

// What an upgrade of the schema does, before it starts and when it is done, for whoever started
// the host (and its log).
static void announceUpgrade(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

QSqlDatabase openSessionDatabase(HostOptions& session, const QString& connectionName, bool createIfMissing)
{
    if (!session.postgresConninfo.isEmpty()) {
        kalvo::db::PostgresOptions server;
        server.conninfo = session.postgresConninfo;
        server.rolePassword = kalvo::db::rolePassword();
        server.withDemoData = session.withDemoData;
        server.createInNonEmptyDatabase = session.createSchema;
        server.upgradeNotice = announceUpgrade;
        QSqlDatabase db = kalvo::db::openPostgres(server, connectionName);
        // On a server the login decides who is working, not --user.
        QSqlQuery who(db);
        if (who.exec(QStringLiteral("SELECT upper(session_user)")) && who.next()) session.user = who.value(0).toString();
        return db;
    }
    kalvo::db::EmbeddedOptions embedded;
    embedded.folder = session.databaseFolder;
    embedded.user = session.user;
    embedded.createIfMissing = createIfMissing;
    // A database created here carries the installation's role, so the plug-in can enable it.
    embedded.rolePassword = kalvo::db::rolePassword();
    embedded.withDemoData = session.withDemoData;
    embedded.upgradeNotice = announceUpgrade;
    return kalvo::db::openEmbedded(embedded, connectionName);
}
