/*
 * Runs SQL on a raw SQLite handle: a statement is prepared from the rewritten text, its names are
 * matched to parameter values and bound, and it is then stepped. A statement either owns what it
 * prepared and finalizes it, or borrows it from the cache and hands it back. The cursor is built
 * on an owned statement and stays one row ahead: its constructor steps to the first row, and each
 * fetch packs the waiting row before stepping to the next.
 */
#include "sqlite_cursor.h"
#include "errors.h"
#include "param_list.h"
#include "sql_parameters.h"
#include "sqlite_statement_cache.h"
#include "value_conversion.h"
#include <sqlite3.h>

namespace kalvo::data {
namespace {

FieldKind kindFromStorage(int type)
{
    switch (type) {
    case SQLITE_INTEGER: return FieldKind::Integer;
    case SQLITE_FLOAT: return FieldKind::Float;
    case SQLITE_BLOB: return FieldKind::Blob;
    default: return FieldKind::Text;
    }
}

// Holds the connection's mutex for a scope (it is recursive, so SQLite's own calls still enter it).
class ConnectionLock {
public:
    // The mutex is null when SQLite runs without per-connection locking; entering and leaving a
    // null mutex does nothing.
    explicit ConnectionLock(sqlite3* db) : mutex_(sqlite3_db_mutex(db)) { sqlite3_mutex_enter(mutex_); }
    ~ConnectionLock() { sqlite3_mutex_leave(mutex_); }
    ConnectionLock(const ConnectionLock&) = delete;
    ConnectionLock& operator=(const ConnectionLock&) = delete;

private:
    sqlite3_mutex* mutex_;
};

} // namespace

int bindSqliteValue(sqlite3_stmt* stmt, int index, const QVariant& v)
{
    if (v.isNull()) return sqlite3_bind_null(stmt, index);
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes before returning; b is destroyed on return,
        // before the statement is stepped.
        return sqlite3_bind_blob64(stmt, index, b.constData(), static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        const QByteArray t = storedDateTimeText(variantToDateTime(v)).toUtf8();
        return sqlite3_bind_text64(stmt, index, t.constData(), static_cast<sqlite3_uint64>(t.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text64(stmt, index, t.constData(), static_cast<sqlite3_uint64>(t.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    }
}

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql, const ParamList* params)
    : db_(db), sql_(sql)
{
    const ParsedSql parsed = parseParameters(sql);
    const QByteArray utf8 = parsed.positional.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()), &stmt_, &tail) != SQLITE_OK)
        fail();
    if (!stmt_) throw Error(QStringLiteral("Comando SQL vazio"));
    // The tail is what follows the first statement. Semicolons and blanks are ignored, so "SELECT
    // 1; ;" passes and "SELECT 1; SELECT 2" is refused; a comment after the semicolon also counts
    // as a second command.
    if (tail && QByteArray(tail).trimmed().replace(';', "").trimmed().size() > 0) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw Error(QStringLiteral("Apenas um comando SQL por vez é permitido:\n%1").arg(sql));
    }
    // The destructor does not run for a constructor that throws, so the prepared statement has to
    // be finalized here.
    try {
        bind(parsed.names, params);
    } catch (...) {
        sqlite3_finalize(stmt_);
        throw;
    }
}

SqliteStatement::SqliteStatement(SqliteStatementCache& cache, const QString& sql, const ParamList* params)
    : db_(cache.database()), sql_(sql)
{
    const SqliteStatementCache::Lease lease = cache.acquire(sql);
    if (!lease.stmt) {
        // Out already (a statement run inside the run of the same text), or not to be cached:
        // one of its own, which also reports what SQLite finds wrong with the text.
        SqliteStatement own(db_, sql, params);
        // Takes over the bound statement and leaves null in own, whose destructor then finalizes
        // nothing. cache_ stays null, so this object finalizes the statement instead of releasing
        // it.
        std::swap(stmt_, own.stmt_);
        return;
    }
    stmt_ = lease.stmt;
    cache_ = &cache;
    // The lease must go back even when binding fails, or the entry would stay marked as out and
    // later runs of this text would each prepare their own.
    try {
        bind(*lease.names, params);
    } catch (...) {
        cache_->release(stmt_);
        throw;
    }
}

void SqliteStatement::bind(const QStringList& names, const ParamList* params)
{
    for (int i = 0; i < names.size(); ++i) {
        // The names hold one entry per placeholder, so a name used twice is looked up and bound
        // twice; SQLite counts the positions from 1. A null params is accepted only when the text
        // has no names.
        const Param* p = params ? params->find(names.at(i)) : nullptr;
        if (!p) throw Error(QStringLiteral("Parâmetro '%1' sem valor definido").arg(names.at(i)));
        if (bindSqliteValue(stmt_, i + 1, p->boundValue()) != SQLITE_OK) fail();
    }
}

SqliteStatement::~SqliteStatement()
{
    if (cache_) cache_->release(stmt_);
    else sqlite3_finalize(stmt_);
}

void SqliteStatement::fail() const
{
    // SQLite keeps the message and code per connection, so they are read before another call on
    // the handle can replace them.
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db_)), sql_,
                        QString::number(sqlite3_extended_errcode(db_)));
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail();
}

// The count belongs to the connection, not to this statement: it is that of the last INSERT,
// UPDATE or DELETE completed there, so read it before running another.
int SqliteStatement::changes() const { return sqlite3_changes(db_); }

SqliteCursor::SqliteCursor(sqlite3* db, const QString& sql, const ParamList* params)
    : statement_(db, sql, params)
{
    sqlite3_stmt* stmt = statement_.handle();
    rowReady_ = statement_.step();
    const int n = sqlite3_column_count(stmt);
    columns_.reserve(n);
    for (int i = 0; i < n; ++i) {
        ColumnInfo c;
        // As written: statements quote it back exactly (SQLite matches quoted names without regard to
        // case for ASCII letters only, so an upper-cased "Descrição" would no longer be found).
        c.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        const char* decl = sqlite3_column_decltype(stmt, i);
        c.declaredType = decl ? QString::fromUtf8(decl) : QString();
        c.kind = kindFromDeclaredType(c.declaredType);
        // Expressions have no declared type: the first row's value tells.
        if (c.kind == FieldKind::Unknown)
            c.kind = rowReady_ ? kindFromStorage(sqlite3_column_type(stmt, i)) : FieldKind::Text;
        columns_.append(c);
    }
}

bool SqliteCursor::fetch(PackedRowBuilder& builder)
{
    if (!rowReady_) return false;
    sqlite3_stmt* stmt = statement_.handle();
    const int n = static_cast<int>(columns_.size());
    builder.begin(n);
    {
        // Each sqlite3_column_* call takes and leaves the connection's mutex; holding it for the
        // row lets the values be read through sqlite3_value_*, which take none.
        const ConnectionLock lock(sqlite3_db_handle(stmt));
        for (int i = 0; i < n; ++i) {
            sqlite3_value* v = sqlite3_column_value(stmt, i);
            switch (sqlite3_value_type(v)) {
            case SQLITE_NULL: builder.addNull(); break;
            case SQLITE_INTEGER: builder.addInteger(sqlite3_value_int64(v)); break;
            case SQLITE_FLOAT: builder.addFloat(sqlite3_value_double(v)); break;
            case SQLITE_BLOB: {
                const void* p = sqlite3_value_blob(v);
                builder.addBlob(p, sqlite3_value_bytes(v));
                break;
            }
            default: {
                // The text is asked for before its length, because that call may convert the value
                // to UTF-8 and the byte count must be that of the converted text.
                const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
                builder.addText(p, sqlite3_value_bytes(v));
                break;
            }
            }
        }
    }
    // The next step may invalidate the column pointers, so it comes after the row is packed. With
    // two rows, the first fetch loads the second, the second clears rowReady_ and still returns
    // true, and the third returns false.
    rowReady_ = statement_.step();
    return true;
}

} // namespace kalvo::data
