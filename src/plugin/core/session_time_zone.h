#pragma once
// On the server, the session's time zone decides the wall time that LOCALTIMESTAMP reads: the
// server time of the library (the clock check of a modal call, the deactivation stamp) and the
// change-log dates the database's triggers write. Users read all of them as the wall time of
// their own workstation, whatever zone the server keeps, so the session takes the workstation's.
// The embedded database runs in this process and reads the workstation's zone already.
#include <QString>
#include <optional>

namespace kalvo::data {
class Connection;
}

namespace kalvo::plugin {

// Gives a server session the workstation's time zone: by its name, or, when the server does not
// know that name, as its present offset from UTC. Nothing happens on the embedded database.
// Inside a transaction the change is made in a savepoint, so a refused name leaves it usable.
void useWorkstationTimeZone(kalvo::data::Connection& connection);

// The session's time zone as the server names it, on the server; nothing on the embedded database.
std::optional<QString> sessionTimeZone(kalvo::data::Connection& connection);

// Puts a session's time zone back to what sessionTimeZone() read.
void restoreSessionTimeZone(kalvo::data::Connection& connection, const QString& zone);

// A UTC offset in seconds (east positive) as a POSIX time-zone text, which names the zone by
// its ISO offset and gives the offset west positive: 3600 -> "<+01>-01", -12600 -> "<-0330>+03:30".
QString posixTimeZone(int offsetFromUtcSeconds);

} // namespace kalvo::plugin
