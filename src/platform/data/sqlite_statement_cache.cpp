/*
 * Keeps prepared statements keyed by their exact SQL text, in a list ordered by last use with a
 * hash into it. A statement is lent to one run at a time: acquire marks its entry as out, and
 * release resets it and marks it free. The hash holds list iterators, which stay valid while
 * entries move to the front or others are erased.
 */
#include "sqlite_statement_cache.h"
#include "sql_parameters.h"
#include <sqlite3.h>

namespace kalvo::data {

SqliteStatementCache::~SqliteStatementCache()
{
    for (Entry& e : entries_) sqlite3_finalize(e.stmt);
}

SqliteStatementCache::Lease SqliteStatementCache::acquire(const QString& sql)
{
    if (auto found = bySql_.constFind(sql); found != bySql_.cend()) {
        auto it = found.value();
        if (it->out) return {};
        entries_.splice(entries_.begin(), entries_, it);
        it->out = true;
        return {it->stmt, &it->names};
    }
    const ParsedSql parsed = parseParameters(sql);
    const QByteArray utf8 = parsed.positional.toUtf8();
    const char* tail = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           &tail) != SQLITE_OK
        || !stmt || (tail && QByteArray(tail).trimmed().replace(';', "").trimmed().size() > 0)) {
        sqlite3_finalize(stmt);
        return {};
    }
    // Entries that are out are not evicted, so the list can grow past kCapacity when all of them
    // are in use.
    if (static_cast<int>(entries_.size()) >= kCapacity) evictOne();
    entries_.push_front({sql, stmt, parsed.names, true});
    bySql_.insert(sql, entries_.begin());
    return {stmt, &entries_.front().names};
}

void SqliteStatementCache::release(sqlite3_stmt* stmt)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (Entry& e : entries_) {
        if (e.stmt == stmt) {
            e.out = false;
            return;
        }
    }
}

void SqliteStatementCache::evictOne()
{
    for (auto it = entries_.end(); it != entries_.begin();) {
        --it;
        if (it->out) continue;
        // The hash entry goes first, since its key is read from the list entry erased below.
        bySql_.remove(it->sql);
        sqlite3_finalize(it->stmt);
        entries_.erase(it);
        return;
    }
}

} // namespace kalvo::data
