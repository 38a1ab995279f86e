/*
 * Reads and sets the time zone of a PostgreSQL session; on other backends the session is left
 * alone. A caller that wants the old zone back reads it with sessionTimeZone before
 * useWorkstationTimeZone replaces it, and later hands it to restoreSessionTimeZone, since nothing
 * is kept here between calls. Both setters go through setTimeZone, and posixTimeZone supplies the
 * text for a zone whose name cannot be used.
 */
#include "session_time_zone.h"
#include "data/connection.h"
#include "data/errors.h"
#include "data/sql_dataset.h"
#include <QDateTime>
#include <QTimeZone>
#include <cstdlib>

namespace kalvo::plugin {

using kalvo::data::Backend;
using kalvo::data::Connection;

namespace {

void setTimeZone(Connection& connection, const QString& zone)
{
    kalvo::data::TransactionScope scope(connection);
    kalvo::data::Query q(connection, QStringLiteral("SELECT set_config('TimeZone', :ZONA, false) AS ZONA"));
    q.param(QStringLiteral("ZONA")).setAsString(zone);
    q.execSql();
    // PostgreSQL undoes even a session-wide setting when the transaction that made it rolls back,
    // so the new zone holds only once this is committed.
    scope.commit();
}

} // namespace

std::optional<QString> sessionTimeZone(Connection& connection)
{
    if (connection.dialect().backend() != Backend::Postgres) return std::nullopt;
    kalvo::data::Query q(connection, QStringLiteral("SELECT current_setting('TimeZone') AS ZONA"));
    q.open();
    return q.fieldByName(QStringLiteral("ZONA")).asString();
}

void restoreSessionTimeZone(Connection& connection, const QString& zone)
{
    if (connection.dialect().backend() == Backend::Postgres) setTimeZone(connection, zone);
}

QString posixTimeZone(int offsetFromUtcSeconds)
{
    // The sign is taken off first so that the divisions work on positive parts. For 20700, hours
    // is 5 and minutes is 2700 / 60 = 45, giving "<+0545>-05:45"; seconds short of a full minute
    // are dropped.
    const int seconds = std::abs(offsetFromUtcSeconds);
    const int hours = seconds / 3600;
    const int minutes = seconds % 3600 / 60;
    const QChar east = offsetFromUtcSeconds < 0 ? u'-' : u'+';
    const QChar west = offsetFromUtcSeconds < 0 ? u'+' : u'-';
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    const QString name = east + two(hours) + (minutes ? two(minutes) : QString());
    const QString offset = west + two(hours) + (minutes ? u':' + two(minutes) : QString());
    return u'<' + name + u'>' + offset;
}

void useWorkstationTimeZone(Connection& connection)
{
    if (connection.dialect().backend() != Backend::Postgres) return;
    const QString name = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    if (!name.isEmpty()) {
        try {
            setTimeZone(connection, name);
            return;
        } catch (const kalvo::DatabaseError&) {
            // A name of this workstation's zone database that the server's does not have.
        }
    }
    // This is the offset of the present moment, so it does not follow a later daylight-saving
    // change. An error here is not caught and reaches the caller.
    setTimeZone(connection, posixTimeZone(QDateTime::currentDateTime().offsetFromUtc()));
}

} // namespace kalvo::plugin
