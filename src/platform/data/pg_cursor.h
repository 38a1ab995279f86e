#pragma once
// A result read in batches from a server-side cursor, so that any number of results stay open on
// one connection beside other statements, and closing one costs the same whatever its size.
//
// The cursor is declared WITH HOLD: it outlives the transaction that opened it, because the
// connection is shared with the host and no transaction may be kept open for a list. The price:
// at that transaction's commit the server computes the rest of the result and keeps it (outside
// a transaction that happens as soon as the cursor is declared), so opening a list costs the
// server its whole query, though no row travels before it is fetched. When that transaction is
// rolled back instead, the server drops the cursor: the next read then fails with a message, it
// never ends the list early as if the rows were all there.
#include "cursor.h"
#include "pg_statement.h"
#include <QByteArray>
#include <QSqlDatabase>
#include <vector>

namespace kalvo::data {

class PgCursor : public Cursor {
public:
    // Declares the cursor and reads the first batch; batchRows is the size of every later batch.
    PgCursor(const QSqlDatabase& db, const QString& sql, const ParamList* params, int batchRows);
    ~PgCursor() override;
    PgCursor(const PgCursor&) = delete;
    PgCursor& operator=(const PgCursor&) = delete;

    const QList<ColumnInfo>& columns() const override { return columns_; }
    bool fetch(PackedRowBuilder& builder) override;

private:
    enum class Decode : quint8 { Text, Integer, Boolean, Float, Date, Timestamp, TimestampTz, Bytea };

    PGconn* liveConnection() const;   // null once the host closed the connection
    bool existsOnServer(PGconn* conn) const;
    void closeOnServer() noexcept;
    void fetchBatch();
    void addValue(PackedRowBuilder& builder, int column);

    QSqlDatabase db_;
    PGconn* conn_;
    int backendPid_;   // with conn_, tells a new connection that got the freed one's address
    QByteArray name_;
    QString sql_;
    int batchRows_;
    PgResult batch_;
    int row_ = 0;
    bool atEnd_ = false;
    bool open_ = false;
    QList<ColumnInfo> columns_;
    std::vector<Decode> decode_;
    std::vector<char> scratch_;
};

} // namespace kalvo::data
