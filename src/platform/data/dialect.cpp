#include "dialect.h"
#include <algorithm>

namespace kalvo::data {

Dialect Dialect::forDatabase(const QSqlDatabase& db)
{
    const QString driver = db.driverName();
    if (driver.startsWith(QLatin1String("QSQLITE"))) return Dialect(Backend::Sqlite);
    if (driver.startsWith(QLatin1String("QPSQL"))) return Dialect(Backend::Postgres);
    return Dialect(Backend::Other);
}

QString Dialect::nextValueStatement() const
{
    // Both backends take the sequence name as a text argument of nextval(), here a parameter.
    return QStringLiteral("SELECT nextval(:SEQUENCIA) AS SEQUENCIAL");
}

QString Dialect::serverDateTimeExpression() const
{
    switch (backend_) {
    case Backend::Sqlite: return QStringLiteral("strftime('%Y-%m-%d %H:%M:%S','now','localtime')");
    case Backend::Postgres: return QStringLiteral("LOCALTIMESTAMP(0)");
    case Backend::Other: break;
    }
    return QStringLiteral("CURRENT_TIMESTAMP");
}

QString Dialect::databaseUserExpression() const
{
    switch (backend_) {
    case Backend::Sqlite: return QStringLiteral("kalvo_db_user()");
    case Backend::Postgres: return QStringLiteral("upper(SESSION_USER)");
    case Backend::Other: break;
    }
    return QStringLiteral("CURRENT_USER");
}

QString Dialect::lockRowsSuffix() const
{
    return backend_ == Backend::Postgres ? QStringLiteral(" FOR UPDATE") : QString();
}

namespace {

// On the server, the folding follows the database's own locale, which may know ASCII letters only
// (a C locale) or fold letter by letter (ß stays). ICU's root locale maps the whole of Unicode the
// way Qt does; comparing the result byte by byte ("C") orders it as the embedded database does.
QString serverFolded(const char* function, const QString& expression)
{
    return QLatin1String(function) + u'(' + expression + QStringLiteral(" COLLATE \"und-x-icu\") COLLATE \"C\"");
}

} // namespace

QString Dialect::upperExpression(const QString& expression) const
{
    if (backend_ == Backend::Postgres) return serverFolded("Upper", expression);
    return QStringLiteral("Upper(") + expression + u')';
}

QString Dialect::lowerExpression(const QString& expression) const
{
    if (backend_ == Backend::Postgres) return serverFolded("Lower", expression);
    return QStringLiteral("Lower(") + expression + u')';
}

QString Dialect::quoteIdentifier(const QString& name) const
{
    QString n = name;
    n.replace(u'"', QLatin1String("\"\""));
    n.remove(QChar(0));
    return u'"' + n + u'"';
}

QString Dialect::reportedFieldName(const QString& columnName) const
{
    // A name without capitals is what a server reports for an unquoted name folded to lower case.
    const bool hasCapital = std::any_of(columnName.cbegin(), columnName.cend(), [](QChar c) { return c.isUpper(); });
    return hasCapital ? columnName : columnName.toUpper();
}

} // namespace kalvo::data
