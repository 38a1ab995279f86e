#include "session_rows.h"
#include "host_options.h"
#include "db/server_name.h"
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace {

void check(bool ok, const QSqlQuery& q)
{
    if (!ok) throw std::runtime_error(q.lastError().databaseText().toStdString());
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
