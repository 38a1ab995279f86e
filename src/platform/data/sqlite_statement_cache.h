#pragma once
// The statements a connection runs again and again (a save writes its pairs in batches of one
// text) stay prepared between runs instead of being compiled anew each time. Only statements run
// to completion at once live here, never an open read: a statement is reset and its values
// cleared as soon as it is handed back, so a cached statement holds no lock and no row.
//
// Owned by the connection that runs the statements; it must go before the database handle is
// closed (a prepared statement keeps SQLite from closing it).
#include <QHash>
#include <QString>
#include <QStringList>
#include <list>

struct sqlite3;
struct sqlite3_stmt;

namespace kalvo::data {

class SqliteStatementCache {
public:
    static constexpr int kCapacity = 48;

    explicit SqliteStatementCache(sqlite3* db) : db_(db) {}
    ~SqliteStatementCache();
    SqliteStatementCache(const SqliteStatementCache&) = delete;
    SqliteStatementCache& operator=(const SqliteStatementCache&) = delete;

    sqlite3* database() const { return db_; }
    // Whether no statement is prepared here: a cache that holds one keeps its connection allocated.
    bool isEmpty() const { return entries_.empty(); }

    struct Lease {
        sqlite3_stmt* stmt = nullptr;
        const QStringList* names = nullptr;   // the placeholders' names, in order
    };
    // A prepared statement for the text, ready to bind; null when that text's statement is
    // already out (the caller prepares one of its own then). Throws nothing: a text SQLite cannot
    // compile is not cached, and the caller's own preparation reports it.
    Lease acquire(const QString& sql);
    // Gives a statement back: reset, values cleared.
    void release(sqlite3_stmt* stmt);

private:
    struct Entry {
        QString sql;
        sqlite3_stmt* stmt = nullptr;
        QStringList names;
        bool out = false;
    };
    void evictOne();

    sqlite3* db_;
    std::list<Entry> entries_;   // most recently used first
    QHash<QString, std::list<Entry>::iterator> bySql_;
};

} // namespace kalvo::data
