#pragma once
// Where the database of a session lives, as the host writes it into the "SERVER NAME" session
// parameter and the library reads it back to open a connection of its own: an embedded database
// folder, or "postgresql:" followed by a libpq connection string. A password never travels in it:
// the host strips it, and the library's connection finds it where libpq looks (~/.pgpass,
// PGPASSFILE), so it is written into no table.
#include <QString>

namespace kalvo::db {

struct ServerName {
    enum class Kind { Embedded, Postgres };
    Kind kind = Kind::Embedded;
    QString location;   // folder, or connection string
};

QString formatServerName(const ServerName& server);
ServerName parseServerName(const QString& text);
// The connection string (either form) without its password, to be shown or stored; a string
// libpq cannot read is not shown at all.
QString withoutPassword(const QString& conninfo);

} // namespace kalvo::db
