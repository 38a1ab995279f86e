#pragma once
// Statements on PostgreSQL go straight to libpq on the connection that Qt's driver opened (same
// session, same transaction). Values travel as real bind parameters ($1..$n), never inside the
// statement text, so they can neither change what the statement does nor show in its text.
#include <QString>
#include <memory>

struct pg_conn;
struct pg_result;
using PGconn = pg_conn;
using PGresult = pg_result;

class QSqlDatabase;

namespace kalvo::data {

class ParamList;

// The libpq connection under a Qt PostgreSQL connection; null for any other driver.
PGconn* postgresHandle(const QSqlDatabase& db);

struct PgResultDeleter {
    void operator()(PGresult* r) const;
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

// Runs one statement with its :NAME parameters bound; throws DatabaseError (the server's text,
// SQLSTATE as the code) when the server refuses it. A statement without parameters goes through
// the simple protocol, which also takes a script of several statements.
PgResult pgExecute(PGconn* conn, const QString& sql, const ParamList* params);

// Runs a statement whose parameters carry a secret (a password): the values go as bind
// parameters, and the statement runs in a transaction (the caller's or its own) that first turns
// off the logging of parameter values for itself, so that statement logging or a failure does not
// write the secret into the server's log. Where statement logging is on and this login may not
// turn it off for its values (the administrator grants that with GRANT SET ON PARAMETER
// log_parameter_max_length), the secret is not sent and kalvo::Error says why.
PgResult pgExecuteWithSecret(PGconn* conn, const QString& sql, const ParamList* params);

// Rows the statement changed (or returned, for SELECT), as the server counted them.
int pgAffectedRows(const PGresult* result);

// Whether the session is inside a transaction block (also a failed one).
bool pgInTransaction(PGconn* conn);

// The server's error text in the form the message translation reads ("ERROR:  ...\n(SQLSTATE)").
[[noreturn]] void throwPgError(PGconn* conn, const PGresult* result, const QString& sql);

} // namespace kalvo::data
