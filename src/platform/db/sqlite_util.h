#pragma once
// Thin RAII helpers over the SQLite C API, for the few places of the embedded backend that must
// work below Qt's driver (function callbacks, script loading, the private sequence connection).
// Nothing here knows about the registry. Every failure becomes SqliteError carrying SQLite's text.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;
struct sqlite3_context;
class QSqlDatabase;

namespace kalvo::db::sqlite {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const QString& message);
    int code() const noexcept { return code_; }
    const QString& message() const noexcept { return message_; }

private:
    int code_;
    QString message_;
};

// A connection of our own on one file, below Qt, closed on destruction. Throws SqliteError when
// the file cannot be opened with `flags` (SQLITE_OPEN_*).
class Connection {
public:
    Connection(const QString& path, int flags, int busyTimeoutMs);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3* get() const noexcept { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// The native handle behind a Qt QSQLITE connection, or nullptr when the connection is not an open
// SQLite connection.
sqlite3* nativeHandle(const QSqlDatabase& db);

// Runs one or more statements without results (DDL scripts, PRAGMAs, BEGIN/COMMIT).
void exec(sqlite3* db, const QString& sql);
// Last error text of the connection.
QString lastError(sqlite3* db);

// A function argument as text (NULL gives a null string), and a text as a function's result:
// what every SQL function we register in C reads and answers.
QString argumentText(sqlite3_value* value);
void resultText(sqlite3_context* context, const QString& text);

// Double quotes an identifier so it can be placed in SQL text whatever it contains.
QString quoteIdentifier(const QString& identifier);

// One prepared statement, finalized on destruction (also on the error paths, which matters: a
// statement left unfinalized keeps the Qt driver from closing the connection).
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bindNull(int index);
    void bind(int index, qint64 value);
    void bind(int index, double value);
    void bind(int index, const QString& value);
    void bind(int index, const QByteArray& blob);
    // A null or invalid variant binds NULL; numbers bind as numbers, byte arrays as blobs,
    // everything else as text.
    void bind(int index, const QVariant& value);

    // Steps once: true while a row is available, false when done. Throws on error.
    bool step();
    void reset();
    // Runs a statement that returns no rows (or whose rows are ignored).
    void run();

    bool isNull(int column) const;
    qint64 int64(int column) const;
    double real(int column) const;
    QString text(int column) const;
    sqlite3_stmt* get() const noexcept { return stmt_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace kalvo::db::sqlite
