#pragma once
// Statements on PostgreSQL go straight to libpq on the connection that Qt's driver opened (same
// session, same transaction). Values travel as real bind parameters ($1..$n), never inside the
// statement text, so they can neither change what the statement does nor show in its text.
#include <QString>
#include <memory>
#include <utility>
#include <vector>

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

// Statements that write (INSERT, UPDATE, DELETE with parameters) stay prepared on the server
// between runs, so that a statement run again and again (a save's batches) is parsed and planned
// once. The server plans a prepared statement again by itself when a table it uses changes.
// Owned by the connection that runs the statements; kept per text and parameter types.
class PgStatementCache {
public:
    explicit PgStatementCache(PGconn* conn) : conn_(conn) {}
    // Deallocates what it prepared while the session can still take a command.
    ~PgStatementCache();
    PgStatementCache(const PgStatementCache&) = delete;
    PgStatementCache& operator=(const PgStatementCache&) = delete;

    PGconn* connection() const { return conn_; }
    // The prepared name for the text and types, preparing it on first use; empty when the text is
    // not one to keep, or the server would not prepare it (the plain run then reports why).
    QByteArray nameFor(const QString& sql, const QByteArray& positional, const std::vector<unsigned int>& types);
    // Forgets a name the server no longer knows (the session discarded its prepared statements).
    void forget(const QByteArray& name);
    // The connection went away under the cache: nothing is left to deallocate.
    void abandon() { conn_ = nullptr; prepared_.clear(); }

private:
    PGconn* conn_;
    std::vector<std::pair<QByteArray, QByteArray>> prepared_;   // key (text and types), name
};

// pgExecute through the cache of prepared statements.
PgResult pgExecute(PgStatementCache& cache, const QString& sql, const ParamList* params);

// Rows the statement changed (or returned, for SELECT), as the server counted them.
int pgAffectedRows(const PGresult* result);

// Whether the session is inside a transaction block (also a failed one), once a command still
// pending there (pg_pending.h) is through.
bool pgInTransaction(PGconn* conn);

// The server's error text in the form the message translation reads ("ERROR:  ...\n(SQLSTATE)").
[[noreturn]] void throwPgError(PGconn* conn, const PGresult* result, const QString& sql);

} // namespace kalvo::data
