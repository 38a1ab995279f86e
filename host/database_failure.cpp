/*
 * Turns the exception from a failed database opening into text for the user, plus a raw detail
 * where the text does not carry it. The connection string decides the route: with one, the error
 * text is examined and, if it points to missing rights, a second short connection asks the server
 * about the login; without one, the state of the folder on disk is examined before the kind of the
 * error. Both routes put a headline naming the database before the cause, except when the
 * connection string itself cannot be parsed.
 */
#include "database_failure.h"
#include "db/conninfo.h"
#include "db/embedded_database.h"
#include "db/message_translation.h"
#include "db/server_name.h"
#include "host_options.h"
#include "host_texts.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <optional>

using kalvo::db::DatabaseSetupError;

namespace {

// Trims the text and raises its first letter; an empty text is returned as it is, since there is
// no first character to change.
QString sentence(QString text)
{
    text = text.trimmed();
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

// What the server says about the login of the connection string, read on a connection of its own
// after the failure; empty when even that cannot connect.
struct LoginFacts {
    // The session user as the server reports it, which may differ from the user name in the host's
    // options.
    QString login;
    bool roleExists = false;
    // Stays false when the role does not exist, so it means something only together with
    // roleExists.
    bool member = false;
};

// Returns nothing when the string is refused, the connection fails or the query fails; callers
// then leave the role hints out. The connection name is fixed, so calls must not overlap.
std::optional<LoginFacts> readLogin(const QString& conninfo)
{
    const QString name = QStringLiteral("kalvo_host_login_check");
    std::optional<LoginFacts> facts;
    {
        // The handle and the query live in this inner block because removeDatabase below must run
        // after both are destroyed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        try {
            kalvo::db::applyConninfo(db, conninfo);
            if (db.open()) {
                QSqlQuery q(db);
                // to_regrole gives null for an unknown role instead of an error, and the CASE then
                // avoids pg_has_role, which would fail on a missing role.
                if (q.exec(QStringLiteral("SELECT session_user, to_regrole('kalvo_user') IS NOT NULL, "
                                          "CASE WHEN to_regrole('kalvo_user') IS NULL THEN false "
                                          "ELSE pg_has_role(session_user, 'kalvo_user', 'MEMBER') END"))
                    && q.next())
                    facts = LoginFacts{q.value(0).toString(), q.value(1).toBool(), q.value(2).toBool()};
            }
        } catch (const std::exception&) {
            // No facts: the message stays without a hint.
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return facts;
}

// Tells whether asking about the login is worthwhile. The code 42501 (insufficient privilege) also
// catches servers whose messages are not in English, and the role's name catches errors that
// mention it, such as a missing role.
bool deniedByTheServer(const QString& text)
{
    return text.contains(QLatin1String("permission denied"), Qt::CaseInsensitive)
           || text.contains(QLatin1String("(42501)")) || text.contains(QLatin1String("kalvo_user"));
}

// The first matching cause wins: a foreign database, then a read-only login, then a missing role,
// and last the server's own words. A read-only login is therefore reported as such even when the
// role is missing too.
DatabaseFailure describeServerFailure(const HostOptions& session, const std::exception& error)
{
    const QString raw = QString::fromUtf8(error.what());
    const QString headline = tr(texts::databaseFailed).arg(kalvo::db::withoutPassword(session.postgresConninfo));
    const auto* setup = dynamic_cast<const DatabaseSetupError*>(&error);
    // Marked by the session rows' write; a creation refused says so in the server's words only.
    const bool readOnly = (setup && setup->kind() == DatabaseSetupError::Kind::ReadOnly) || raw.contains(QLatin1String("(25006)"))
                          || raw.contains(QLatin1String("read-only transaction"), Qt::CaseInsensitive);

    std::optional<LoginFacts> login;
    // Only these failures open a second connection; for others, such as an unreachable server,
    // another attempt would add waiting and no hint.
    if (readOnly || deniedByTheServer(raw)) login = readLogin(session.postgresConninfo);
    // Without an answer from the server the name comes from the options, in lower case.
    const QString loginName = login ? login->login : session.user.toLower();

    // A string libpq cannot read cannot be shown either (it may hold a password): no headline.
    if (!kalvo::db::parseConninfo(session.postgresConninfo)) return {tr(texts::conninfoInvalid), raw};
    QString cause;
    if (setup && setup->kind() == DatabaseSetupError::Kind::ForeignDatabase) {
        cause = tr(texts::databaseForeign);
    } else if (readOnly) {
        cause = tr(texts::loginReadOnly).arg(loginName);
    } else if (login && !login->roleExists) {
        cause = tr(texts::libraryRoleMissing).arg(loginName);
    } else {
        const QString server = serverMessage(raw);
        const bool connecting = raw.contains(QLatin1String("Unable to connect"));
        // With no server words in the text, the driver's message is translated instead; words from
        // a failed connection are wrapped to say the server was not reached.
        if (server.isEmpty()) cause = sentence(kalvo::db::translateDatabaseMessage(raw));
        else cause = connecting ? tr(texts::serverNotReached).arg(server) : server;
        // A missing role was handled above, so here the role exists and the login is simply not a
        // member of it.
        if (login && !login->member) cause += u'\n' + tr(texts::loginNotMember).arg(loginName);
    }
    return {headline + u'\n' + cause, raw};
}

// Looks at the folder before the error kind, because a path that is a file or does not exist
// explains the failure better than the error raised from it.
DatabaseFailure describeEmbeddedFailure(const HostOptions& session, const std::exception& error)
{
    const QString where = QDir::toNativeSeparators(session.databaseFolder);
    const QString headline = tr(texts::databaseFailed).arg(where);
    const auto* setup = dynamic_cast<const DatabaseSetupError*>(&error);
    const QString raw = QString::fromUtf8(error.what());
    // What the folder itself shows is said here in the session's language.
    const QFileInfo folder(session.databaseFolder);
    if (folder.exists() && !folder.isDir()) return {headline + u'\n' + tr(texts::databaseNotAFolder).arg(where), raw};
    if (!folder.exists())
        return {headline + u'\n' + tr(texts::databaseFolderNotCreated).arg(where, QDir::toNativeSeparators(folder.absolutePath())), raw};
    const QDir dir(session.databaseFolder);
    // Applies to a folder that has content but no main.db, and only if the error has no specific
    // kind; a locked or damaged file keeps its own message below.
    if (!dir.exists(QStringLiteral("main.db")) && !dir.isEmpty() && (!setup || setup->kind() == DatabaseSetupError::Kind::Other))
        return {headline + u'\n' + tr(texts::databaseFolderNotOurs).arg(where), raw};
    if (!setup) return {headline + u'\n' + sentence(QString::fromUtf8(error.what())), {}};
    // Errors that name no file are reported against the whole folder.
    const QString file = setup->fileName().isEmpty() ? where : setup->fileName();
    switch (setup->kind()) {
    case DatabaseSetupError::Kind::ReadOnly: return {headline + u'\n' + tr(texts::databaseReadOnly).arg(file), {}};
    case DatabaseSetupError::Kind::Locked: return {headline + u'\n' + tr(texts::databaseLocked).arg(file), {}};
    case DatabaseSetupError::Kind::Damaged: return {headline + u'\n' + tr(texts::databaseDamaged).arg(file), {}};
    case DatabaseSetupError::Kind::NotOurs: return {headline + u'\n' + tr(texts::databaseNotOurs).arg(file), {}};
    case DatabaseSetupError::Kind::Other:
    // A foreign database has no text of its own on this route, so it shares the plain cause with
    // Other.
    case DatabaseSetupError::Kind::ForeignDatabase: break;
    }
    return {headline + u'\n' + sentence(setup->cause()), {}};
}

} // namespace

QString serverMessage(const QString& driverText)
{
    // Takes the rest of the line after the severity word: "ERROR:  permission denied for table x"
    // gives "permission denied for table x". It is tried first, so a refused login, whose text
    // holds both "connection to server" and "FATAL:", yields just the part after "FATAL:".
    static const QRegularExpression severity(QStringLiteral(R"re((?:^|\s)(?:ERROR|FATAL|PANIC|ERRO):\s+([^\n]+))re"));
    const QRegularExpressionMatch m = severity.match(driverText);
    if (m.hasMatch()) return m.captured(1).trimmed();
    const qsizetype start = driverText.indexOf(QLatin1String("connection to server"));
    if (start < 0) return {};
    QString text = driverText.mid(start);
    const qsizetype driver = text.indexOf(QLatin1String("QPSQL:"));
    // The driver's own addition starts at "QPSQL:" and is cut off; simplified() then joins libpq's
    // lines into one.
    if (driver >= 0) text.truncate(driver);
    return text.simplified();
}

// An empty connection string is what marks a session on the embedded database.
DatabaseFailure describeDatabaseFailure(const HostOptions& session, const std::exception& error)
{
    return session.postgresConninfo.isEmpty() ? describeEmbeddedFailure(session, error) : describeServerFailure(session, error);
}
