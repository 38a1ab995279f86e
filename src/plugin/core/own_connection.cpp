/*
 * Opens a database from a "NAME=value" list. SERVER NAME decides between a PostgreSQL server and
 * an embedded folder, and neither way creates a database that is not there. Setup errors leave as
 * kalvo::Error.
 */
#include "own_connection.h"
#include "data/errors.h"
#include "db/embedded_database.h"
#include "db/postgres_database.h"
#include "db/server_name.h"

namespace kalvo::plugin {

QSqlDatabase openOwnConnection(const QStringList& params)
{
    // The first line with the name wins, whatever its case, and a missing name gives empty text.
    // Only the first "=" separates, so "SERVER NAME=host=db port=5432" yields "host=db port=5432".
    auto value = [&params](const QString& name) {
        for (const QString& line : params)
            if (line.section(u'=', 0, 0).compare(name, Qt::CaseInsensitive) == 0) return line.section(u'=', 1);
        return QString();
    };
    const db::ServerName server = db::parseServerName(value(QStringLiteral("SERVER NAME")));
    if (server.location.isEmpty())
        throw kalvo::Error(QStringLiteral("O banco de dados da instalação não está configurado (SERVER NAME)"));
    static int connections = 0;
    // Qt replaces an open connection when its name is used again, hence a new number for each
    // attempt.
    const QString connectionName = QStringLiteral("kalvo_destino_abate_%1").arg(++connections);
    try {
        if (server.kind == db::ServerName::Kind::Postgres) {
            db::PostgresOptions options;
            options.conninfo = server.location;
            options.createIfEmpty = false;
            return db::openPostgres(options, connectionName);
        }
        db::EmbeddedOptions options;
        options.folder = server.location;
        options.user = value(QStringLiteral("USER NAME")).trimmed();
        if (options.user.isEmpty()) options.user = QStringLiteral("KALVO");
        options.createIfMissing = false;
        return db::openEmbedded(options, connectionName);
    } catch (const db::DatabaseSetupError& e) {
        throw kalvo::Error(e.message());
    }
}

} // namespace kalvo::plugin
