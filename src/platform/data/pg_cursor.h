#pragma once
// A result read in batches from a server-side cursor, so that any number of results stay open on
// one connection beside other statements, and closing one costs the same whatever its size.
//
// The cursor is declared WITH HOLD: it outlives the transaction that opened it, because the
// connection is shared with the host and no transaction may be kept open for a list. At that
// transaction's commit the server computes the rest of the result and keeps it. Opened outside a
// transaction, the cursor gets one of its own: BEGIN, DECLARE, the first FETCH, and the COMMIT is
// sent without waiting (pg_pending.h), so the first rows are there while the server computes the
// rest. A COMMIT that fails (the rest of the result raised an error) is reported by the next read;
// a list closed before its COMMIT came back asks the server to stop it instead of waiting for the
// rows nobody will read. A result that fits the first batch is closed with its transaction at once.
// When the transaction is rolled back instead, the server drops the cursor: the next read then
// fails with a message, it never ends the list early as if the rows were all there.
#include "cursor.h"
#include "errors.h"
#include "pg_statement.h"
#include <QByteArray>
#include <QSqlDatabase>
#include <optional>
#include <vector>

namespace kalvo::data {

class PgCursor : public Cursor {
public:
    // Declares the cursor and reads the first batch; batchRows is the size of every later batch.
    // skipRows: rows passed over first (a list that goes on reading on a new session).
    PgCursor(const QSqlDatabase& db, const QString& sql, const ParamList* params, int batchRows, qint64 skipRows = 0);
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
    void fetchBatch(int rows);
    void commitOwnTransaction();
    void rollbackOwnTransaction() noexcept;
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
    bool ownTransaction_ = false;   // began here for the cursor alone
    bool commitPending_ = false;
    std::optional<DatabaseError> commitFailure_;
    QList<ColumnInfo> columns_;
    std::vector<Decode> decode_;
    std::vector<char> scratch_;
};

} // namespace kalvo::data
