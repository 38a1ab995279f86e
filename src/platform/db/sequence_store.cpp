#include "sequence_store.h"

#include "sqlite_util.h"

#include <sqlite3.h>

namespace kalvo::db {

namespace {
constexpr int kBusyTimeoutMs = 10000;

// Every holder of the sequence file keeps it for a few statements only. SQLite's own busy timeout
// sleeps longer and longer between tries (up to 100 ms), so a connection that keeps taking
// numbers wins every race and another one starves until its timeout. Short, even waits let the
// writers take turns.
int retryBriefly(void*, int attempt)
{
    constexpr int kWaitMs = 1;
    if (attempt * kWaitMs >= kBusyTimeoutMs) return 0;
    sqlite3_sleep(kWaitMs);
    return 1;
}

// Rolls back unless the transaction was committed; keeps the private connection usable after any
// failure inside an advance.
class ImmediateTransaction {
public:
    explicit ImmediateTransaction(sqlite3* db) : db_(db) { sqlite::exec(db_, QStringLiteral("BEGIN IMMEDIATE")); }
    ~ImmediateTransaction()
    {
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit() { sqlite::exec(db_, QStringLiteral("COMMIT")); }

private:
    sqlite3* db_;
};
} // namespace

SequenceError::SequenceError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

SequenceStore::SequenceStore(QString path) : path_(std::move(path)) {}

SequenceStore::~SequenceStore() { close(); }

void SequenceStore::close()
{
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void SequenceStore::open()
{
    if (db_)
        return;
    // Without SQLITE_OPEN_CREATE: a missing file is an error, never a fresh set of sequences
    // starting at 1 again.
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path_.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = sqlite::lastError(db);
        sqlite3_close_v2(db);
        throw SequenceError(QStringLiteral("sequence store %1 unavailable: %2").arg(path_, text));
    }
    sqlite3_busy_handler(db, &retryBriefly, nullptr);
    db_ = db;
    // Write-ahead log: a number costs one synchronised append instead of a journal file created,
    // synced and deleted, so several connections taking numbers are not held up by each other's
    // disk waits. The file is never attached to a working connection, so the multi-file atomic
    // commit that needs the rollback journal does not concern it. Synchronous stays FULL: a number
    // handed out must survive a power cut, or it would be handed out again.
    try {
        sqlite::exec(db_, QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL"));
    } catch (const sqlite::SqliteError& e) {
        close();
        throw SequenceError(QStringLiteral("sequence store %1 unavailable: %2").arg(path_, e.message()));
    }
}

SequenceStore::Block SequenceStore::advance(const QString& name, qint64 count)
{
    if (count < 1)
        throw SequenceError(QStringLiteral("invalid number of sequence values: %1").arg(count));
    try {
        open();
        ImmediateTransaction transaction(db_);
        sqlite::Statement update(db_, QStringLiteral(
            "UPDATE SEQUENCES SET LAST_VALUE = LAST_VALUE + INCREMENT_BY * ?2 WHERE NAME = ?1"));
        update.bind(1, name);
        update.bind(2, count);
        update.run();
        if (sqlite3_changes(db_) == 0)
            throw SequenceError(QStringLiteral("sequence %1 does not exist").arg(name));
        sqlite::Statement read(db_, QStringLiteral("SELECT LAST_VALUE, INCREMENT_BY FROM SEQUENCES WHERE NAME = ?1"));
        read.bind(1, name);
        if (!read.step())
            throw SequenceError(QStringLiteral("sequence %1 does not exist").arg(name));
        Block block;
        block.increment = read.int64(1);
        block.first = read.int64(0) - block.increment * (count - 1);
        transaction.commit();
        return block;
    } catch (const sqlite::SqliteError& e) {
        throw SequenceError(QStringLiteral("sequence %1: %2").arg(name, e.message()));
    }
}

void SequenceStore::raiseAbove(const QString& name, qint64 value)
{
    try {
        open();
        ImmediateTransaction transaction(db_);
        sqlite::Statement update(db_, QStringLiteral(
            "UPDATE SEQUENCES SET LAST_VALUE = ?2 WHERE NAME = ?1 AND LAST_VALUE < ?2"));
        update.bind(1, name);
        update.bind(2, value);
        update.run();
        transaction.commit();
    } catch (const sqlite::SqliteError& e) {
        throw SequenceError(QStringLiteral("sequence %1: %2").arg(name, e.message()));
    }
}

} // namespace kalvo::db
