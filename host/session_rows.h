#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct HostOptions;

// Opens the session's database under connectionName: the server of --postgres (whose login then
// decides the session's user, not --user), or the embedded folder, created with demo data when
// missing and createIfMissing allows it. Throws kalvo::db::DatabaseSetupError on failure.
QSqlDatabase openSessionDatabase(HostOptions& session, const QString& connectionName, bool createIfMissing = true);

// The "*BDE*" rows the host leaves for the library in kalvo.kalvo_session, in order.
QList<QPair<QString, QString>> sessionParameters(const HostOptions& options);
// Replaces this session's earlier rows by the given ones; throws kalvo::db::DatabaseSetupError
// on failure (kind ReadOnly or Locked when the database says so).
void writeSessionRows(QSqlDatabase& db, const QList<QPair<QString, QString>>& parameters);
// Makes the company (a code, as --company checked it) current on the host's connection, as the
// enterprise system does before it hands its connection over: the library takes DEFAULT COMPANY
// from the session rows only for a connection it opens by itself. Throws as writeSessionRows.
void makeCompanyCurrent(QSqlDatabase& db, const QString& company);
