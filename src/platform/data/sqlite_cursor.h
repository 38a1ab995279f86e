#pragma once
// Statements on SQLite go straight to the C interface of the connection that the Qt driver
// opened (same handle, same transaction): it gives the declared column types, which the Qt
// driver hides, and reads rows without a QVariant per value.
#include "cursor.h"
#include <QStringList>

struct sqlite3;
struct sqlite3_stmt;

namespace kalvo::data {

class SqliteStatementCache;

class ParamList;

// Binds a value by its own type: integers, floats, blobs as such; dates as the stored ISO text;
// everything else as text. Returns SQLite's result code. Every binding to SQLite goes here.
int bindSqliteValue(sqlite3_stmt* statement, int index, const QVariant& value);

class SqliteStatement {
public:
    // Prepares and binds; throws DatabaseError with SQLite's message on failure.
    SqliteStatement(sqlite3* db, const QString& sql, const ParamList* params);
    // The same with the statement taken from, and given back to, a cache of prepared statements.
    SqliteStatement(SqliteStatementCache& cache, const QString& sql, const ParamList* params);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool step();            // true when a row is ready; throws on error
    int changes() const;
    sqlite3_stmt* handle() const { return stmt_; }
    [[noreturn]] void fail() const;

private:
    void bind(const QStringList& names, const ParamList* params);

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
    SqliteStatementCache* cache_ = nullptr;   // where stmt_ goes back to; null: finalized
};

class SqliteCursor : public Cursor {
public:
    SqliteCursor(sqlite3* db, const QString& sql, const ParamList* params);
    const QList<ColumnInfo>& columns() const override { return columns_; }
    bool fetch(PackedRowBuilder& builder) override;
    bool holdsDatabase() const override { return rowReady_; }

private:
    SqliteStatement statement_;
    QList<ColumnInfo> columns_;
    bool rowReady_ = false;
};

} // namespace kalvo::data
