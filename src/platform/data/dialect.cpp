#include "dialect.h"
#include <algorithm>
#include <QSqlDriver>

namespace kalvo::data {

Dialect Dialect::forDatabase(const QSqlDatabase& db)
{
    const QString driver = db.driverName();
    if (driver.startsWith(QLatin1String("QSQLITE"))) return Dialect(Backend::Sqlite);
    if (driver.startsWith(QLatin1String("QPSQL"))) return Dialect(Backend::Postgres);
    return Dialect(Backend::Other);
}

QString Dialect::nextValueExpression(const QString& sequenceName) const
{
    // Both backends take the sequence name as a text argument of nextval().
    return QStringLiteral("nextval(%1)").arg(quoteLiteral(sequenceName));
}

QString Dialect::nextValueStatement(const QString& sequenceName) const
{
    return QStringLiteral("SELECT %1 AS SEQUENCIAL").arg(nextValueExpression(sequenceName));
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

QString Dialect::dateLiteral(const QDate& date) const
{
    const QString iso = quoteLiteral(date.toString(QStringLiteral("yyyy-MM-dd")));
    return backend_ == Backend::Sqlite ? iso : QStringLiteral("DATE ") + iso;
}

QString Dialect::dateTimeLiteral(const QDateTime& dateTime) const
{
    const QString iso = quoteLiteral(dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    return backend_ == Backend::Sqlite ? iso : QStringLiteral("TIMESTAMP ") + iso;
}

QString Dialect::quoteLiteral(const QString& text) const
{
    QString out = text;
    out.replace(u'\'', QLatin1String("''"));
    // A NUL would end the text early in the C interfaces of both engines.
    out.remove(QChar(0));
    return u'\'' + out + u'\'';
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
