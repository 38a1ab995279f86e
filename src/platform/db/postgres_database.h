#pragma once
// The server backend of the enterprise database: PostgreSQL 15.
//
// The five schemas (kalvo, kalvo_pec, kalvo_pcp, kalvo_ven, kalvo_fis) hold the same tables as the
// embedded database, translated at creation from the very same table scripts, plus the stored
// services as SQL/PL/pgSQL functions in schema kalvo, which every session of the library puts
// first on its search path (preparePostgresSession). Creation runs in one transaction: it succeeds
// whole or leaves the database as it was.
//
// The server must have the role kalvo_user (NOLOGIN) and every login that runs the registry must
// be a member of it; creating roles is the server administrator's work, not the library's. The
// creation and every upgrade give kalvo_user exactly the rights the library's statements need
// (db/postgres/rights.sql): the change logs are written by the database alone.
#include "embedded_database.h"   // DatabaseSetupError

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace kalvo::db {

struct PostgresOptions {
    // libpq connection string, "host=... port=... dbname=... user=...". A password is best left
    // to ~/.pgpass or PGPASSFILE, so that it is written nowhere else.
    QString conninfo;
    // Creates the schemas (and demo data) in a database that has none of ours, when it is empty:
    // no schema, table, view, sequence or function of anybody else.
    bool createIfEmpty = true;
    // Creates them also beside what another application keeps in the same database.
    bool createInNonEmptyDatabase = false;
    bool withDemoData = true;
    // When creating: the password kalvo_set_role() checks for KALVO_USER (stored as a hash only).
    std::optional<QString> rolePassword;
    // Told, before an upgrade of an older schema starts, what it will do, and afterwards what it
    // set aside (one text each time). An upgrade runs whether or not anybody listens.
    std::function<void(const QString&)> upgradeNotice;
};

// Connects (driver QPSQL) under connectionName. A database without our schemas gets them as the
// options allow (refused with Kind::ForeignDatabase when it holds another application's objects
// and createInNonEmptyDatabase is not set); one of an older schema version is upgraded in one
// transaction; one of a newer version is refused. Throws DatabaseSetupError with the server's own
// text kept; on failure the connection name is free again.
QSqlDatabase openPostgres(const PostgresOptions& options, const QString& connectionName);

// What every session of the registry needs from the server, set on the session itself so that
// nothing depends on the database's own settings (a database restored from a dump under another
// name has none of them): the services' schema first on the search path. Run after every
// connection and reconnection.
void preparePostgresSession(QSqlDatabase& db);

// Whether the connected database already has the registry's schemas.
bool hasPostgresSchema(QSqlDatabase& db);

// Whether the connected database holds nothing but what every new database has.
bool isEmptyPostgresDatabase(QSqlDatabase& db);

// The schema version of the registry's schemas on the server: kalvo.versao_esquema, or, in a
// database made before that table existed, what its tables show (3, 4 or 5).
int postgresSchemaVersion(QSqlDatabase& db);

// Creates schemas, tables, services, sequences and (optionally) demo data in one transaction.
// Connections that do this at the same time take turns: one creates, the others wait for it and
// then find the schemas there, creating nothing.
void createPostgresSchema(QSqlDatabase& db, bool withDemoData, const std::optional<QString>& rolePassword);

namespace detail {
// The statements of one of the common table scripts (written for the embedded database, without
// schema names) as PostgreSQL runs them: types mapped, SQLite-only clauses and triggers left out
// (their server versions live with the services).
QStringList postgresTableStatements(const QString& sqliteScript);
} // namespace detail

} // namespace kalvo::db
