#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct HostOptions;

// The "*BDE*" rows the host leaves for the library in kalvo.kalvo_session, in order.
QList<QPair<QString, QString>> sessionParameters(const HostOptions& options);
// Replaces this session's earlier rows by the given ones; throws kalvo::db::DatabaseSetupError
// on failure (kind ReadOnly or Locked when the database says so).
void writeSessionRows(QSqlDatabase& db, const QList<QPair<QString, QString>>& parameters);
