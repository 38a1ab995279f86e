#pragma once
// PostgreSQL connection strings, in either of libpq's forms: "host=srv dbname=kalvo user=joao" or
// "postgresql://joao:secret@srv:5432/kalvo?sslmode=require". libpq itself parses them, so every
// form and quoting it accepts is understood here too; what is written back is always the
// keyword form with every value quoted.
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class QSqlDatabase;

namespace kalvo::db {

using ConninfoEntries = QList<QPair<QString, QString>>;   // keyword, value; libpq's order

// Empty when libpq cannot read the string.
std::optional<ConninfoEntries> parseConninfo(const QString& conninfo);
QString formatConninfo(const ConninfoEntries& entries);

// The string with one keyword set (replaced or added); throws DatabaseSetupError when unreadable.
QString conninfoWith(const QString& conninfo, const QString& keyword, const QString& value);

// Hands the string to a Qt PostgreSQL connection that is not open yet. Host, port, database,
// user and password go to their own properties (the driver quotes them itself), the rest as
// connect options. Throws DatabaseSetupError, which never repeats the string (it may hold a
// password).
void applyConninfo(QSqlDatabase& db, const QString& conninfo);

} // namespace kalvo::db
