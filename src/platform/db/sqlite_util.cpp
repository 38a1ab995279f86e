/*
 * Wraps SQLite handles, statements and values so that callers work with Qt types and exceptions.
 * Connection and Statement own their handle and release it on destruction, while nativeHandle only
 * lends the one Qt holds. A Statement is prepared on construction, bound, stepped and read column
 * by column, then reset before it is bound again. Failing calls go through lastError, whose text
 * must be read before another call on the same connection replaces it.
 */
#include "sqlite_util.h"
#include "data/sqlite_cursor.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <sqlite3.h>

namespace kalvo::db::sqlite {

SqliteError::SqliteError(int code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code), message_(message) {}

Connection::Connection(const QString& path, int flags, int busyTimeoutMs)
{
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite normally supplies a handle even when opening fails, and the error text lives in
        // it, so the text is copied before closing. The destructor does not run when a constructor
        // throws, so the handle must be closed here.
        const QString text = lastError(db_);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw SqliteError(rc, text);
    }
    sqlite3_busy_timeout(db_, busyTimeoutMs);
}

Connection::~Connection() { sqlite3_close_v2(db_); }

// The returned handle still belongs to the Qt driver: callers must not close it or use it after
// the connection closes.
sqlite3* nativeHandle(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The variant stores the pointer itself, so constData() is the address of a sqlite3*, hence
    // the extra dereference. The type name check above is what makes the cast valid.
    return *static_cast<sqlite3* const*>(handle.constData());
}

QString lastError(sqlite3* db)
{
    // A null handle means SQLite could not even allocate the connection, so there is nothing to
    // ask for a message.
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

void exec(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    // Execution stops at the first failing statement; what ran before it is not undone unless the
    // script opened a transaction that is rolled back.
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : lastError(db);
        // SQLite allocated the message, so it is copied first and then released with SQLite's own
        // free, which accepts null.
        sqlite3_free(message);
        throw SqliteError(rc, text);
    }
}

QString argumentText(sqlite3_value* value)
{
    // The text must be fetched before the byte count: fetching may convert the value, and the
    // count then refers to the UTF-8 form.
    const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return data ? QString::fromUtf8(data, sqlite3_value_bytes(value)) : QString();
}

void resultText(sqlite3_context* context, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 dies on return.
    sqlite3_result_text64(context, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

QString quoteIdentifier(const QString& identifier)
{
    // Inner quotes are doubled before the outer ones are added: a"b becomes "a""b".
    QString quoted = identifier;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

Statement::Statement(sqlite3* db, const QString& sql) : db_(db)
{
    const QByteArray utf8 = sql.toUtf8();
    // Only the first statement in sql is compiled; exec is the one that runs whole scripts.
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = lastError(db_);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw SqliteError(rc, text);
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

static void checkBind(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK)
        throw SqliteError(rc, lastError(db));
}

void Statement::bindNull(int index) { checkBind(db_, sqlite3_bind_null(stmt_, index)); }

void Statement::bind(int index, qint64 value) { checkBind(db_, sqlite3_bind_int64(stmt_, index, value)); }

void Statement::bind(int index, double value) { checkBind(db_, sqlite3_bind_double(stmt_, index, value)); }

void Statement::bind(int index, const QString& value)
{
    // A null string binds NULL, while an empty but non-null one binds empty text.
    if (value.isNull()) {
        bindNull(index);
        return;
    }
    const QByteArray utf8 = value.toUtf8();
    checkBind(db_, sqlite3_bind_text64(stmt_, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                       SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::bind(int index, const QByteArray& blob)
{
    if (blob.isNull()) {
        bindNull(index);
        return;
    }
    checkBind(db_, sqlite3_bind_blob64(stmt_, index, blob.constData(), sqlite3_uint64(blob.size()),
                                       SQLITE_TRANSIENT));
}

void Statement::bind(int index, const QVariant& value)
{
    checkBind(db_, data::bindSqliteValue(stmt_, index, value));
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // sqlite3_step's own code is generic after prepare_v2; the connection keeps the real text.
    throw SqliteError(sqlite3_extended_errcode(db_), lastError(db_));
}

void Statement::reset()
{
    // Resetting alone keeps the old bindings, so they are cleared too; a parameter not bound again
    // is then NULL instead of the previous value. The code returned by reset is ignored because it
    // repeats a failure step() has already thrown.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void Statement::run()
{
    // The statement is left finished, not reset, so call reset() before binding it again.
    while (step()) {
    }
}

// Ask this before reading the column: int64 and real give 0 for NULL, and a converting read can
// make the reported type meaningless.
bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

qint64 Statement::int64(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }

QString Statement::text(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!data)
        return QString();
    return QString::fromUtf8(data, sqlite3_column_bytes(stmt_, column));
}

} // namespace kalvo::db::sqlite
