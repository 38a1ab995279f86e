#include "server_name.h"

#include <QRegularExpression>

namespace kalvo::db {

namespace {
const QString kPostgresPrefix = QStringLiteral("postgresql:");
}

QString withoutPassword(const QString& conninfo)
{
    // key = value, the value bare or single-quoted with backslash escapes (libpq's own syntax).
    static const QRegularExpression password(QStringLiteral(R"re(\bpassword\s*=\s*(?:'(?:[^'\\]|\\.)*'|\S*))re"),
                                             QRegularExpression::CaseInsensitiveOption);
    return QString(conninfo).remove(password).simplified();
}

QString formatServerName(const ServerName& server)
{
    if (server.kind == ServerName::Kind::Postgres) return kPostgresPrefix + withoutPassword(server.location);
    return server.location;
}

ServerName parseServerName(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(kPostgresPrefix, Qt::CaseInsensitive))
        return {ServerName::Kind::Postgres, trimmed.mid(kPostgresPrefix.size()).trimmed()};
    return {ServerName::Kind::Embedded, trimmed};
}

} // namespace kalvo::db
