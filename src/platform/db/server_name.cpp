/*
 * Converts a ServerName to one line of text and back, with the prefix alone telling a server from
 * a folder.
 */
#include "server_name.h"


namespace kalvo::db {

namespace {
const QString kPostgresPrefix = QStringLiteral("postgresql:");
}

QString formatServerName(const ServerName& server)
{
    if (server.kind == ServerName::Kind::Postgres) return kPostgresPrefix + withoutPassword(server.location);
    return server.location;
}

ServerName parseServerName(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Matches the prefix in any letter case; other text, even empty, becomes an embedded location.
    if (trimmed.startsWith(kPostgresPrefix, Qt::CaseInsensitive))
        return {ServerName::Kind::Postgres, trimmed.mid(kPostgresPrefix.size()).trimmed()};
    return {ServerName::Kind::Embedded, trimmed};
}

} // namespace kalvo::db
