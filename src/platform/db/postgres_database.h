#pragma once
// The server backend of the enterprise database: PostgreSQL 15.
//
// The five schemas (kalvo, kalvo_pec, kalvo_pcp, kalvo_ven, kalvo_fis) hold the same tables as the
// embedded database, translated at creation from the very same table scripts, plus the stored
// services as SQL/PL/pgSQL functions in schema kalvo, which the database's search_path makes
// reachable without a schema. Creation runs in one transaction: it succeeds whole or leaves the
// database as it was.
//
// The server must have the role kalvo_user (NOLOGIN) and every login that runs the registry must
// be a member of it; creating roles is the server administrator's work, not the library's.
#include "embedded_database.h"   // DatabaseSetupError

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace kalvo::db {

struct PostgresOptions {
    // libpq connection string, "host=... port=... dbname=... user=...". A password is best left
    // to ~/.pgpass or PGPASSFILE, so that it is written nowhere else.
    QString conninfo;
    bool createIfEmpty = true;     // create schema (and demo data) in a database that has none
    bool withDemoData = true;
    // When creating: the password kalvo_set_role() checks for KALVO_USER (stored as a hash only).
    std::optional<QString> rolePassword;
};

// Connects (driver QPSQL) under connectionName and, when the database holds none of our schemas
// and options.createIfEmpty is set, creates them. Throws DatabaseSetupError with the server's own
// text kept; on failure the connection name is free again.
QSqlDatabase openPostgres(const PostgresOptions& options, const QString& connectionName);

// Whether the connected database already has the registry's schemas.
bool hasPostgresSchema(QSqlDatabase& db);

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
