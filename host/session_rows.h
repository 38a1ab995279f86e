#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct HostOptions;

// The "*BDE*" rows the host leaves for the library in kalvo.kalvo_session, in order.
QList<QPair<QString, QString>> sessionParameters(const HostOptions& options);
// Replaces this session's earlier rows by the given ones; throws std::runtime_error with the
// database's text on failure.
void writeSessionRows(QSqlDatabase& db, const QList<QPair<QString, QString>>& parameters);
