#include "pg_cursor.h"
#include "errors.h"
#include "param_list.h"
#include "pg_pending.h"
#include <QDateTime>
#include <charconv>
#include <climits>
#include <libpq-fe.h>

namespace kalvo::data {
namespace {

// Type OIDs of the server's catalogue. Each maps to the kind and stored form that Qt's own
// PostgreSQL driver gave it, so that fields keep the kinds they always had.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kRegproc = 24, kOid = 26, kXid = 28,
              kCid = 29, kFloat4 = 700, kFloat8 = 701, kDate = 1082, kTime = 1083, kTimestamp = 1114,
              kTimestampTz = 1184, kTimeTz = 1266, kNumeric = 1700;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

PgCursor::PgCursor(const QSqlDatabase& db, const QString& sql, const ParamList* params, int batchRows, qint64 skipRows)
    : db_(db), conn_(postgresHandle(db)), backendPid_(conn_ ? PQbackendPID(conn_) : 0), sql_(sql),
      batchRows_(qMax(1, batchRows))
{
    if (!conn_) throw Error(QStringLiteral("A conexão com o banco de dados não está aberta"));
    static quint64 counter = 0;
    name_ = "kalvo_cursor_" + QByteArray::number(++counter);
    pgSettle(conn_);
    ownTransaction_ = PQtransactionStatus(conn_) == PQTRANS_IDLE;
    if (ownTransaction_) pgExecute(conn_, QStringLiteral("BEGIN"), nullptr);
    try {
        pgExecute(conn_, QStringLiteral("DECLARE %1 NO SCROLL CURSOR WITH HOLD FOR\n").arg(QLatin1String(name_)) + sql,
                  params);
    } catch (const DatabaseError& e) {
        rollbackOwnTransaction();
        throw DatabaseError(e.databaseText(), sql, e.nativeCode());   // the statement as its caller wrote it
    } catch (...) {
        rollbackOwnTransaction();
        throw;
    }
    open_ = true;
    try {
        if (skipRows > 0)
            pgExecute(conn_, QStringLiteral("MOVE FORWARD %1 IN %2").arg(skipRows).arg(QLatin1String(name_)), nullptr);
        // In a transaction of its own, one row more than a batch tells a result that fits it,
        // which then needs no cursor kept.
        fetchBatch(ownTransaction_ && batchRows_ < INT_MAX ? batchRows_ + 1 : batchRows_);
        if (ownTransaction_) commitOwnTransaction();
    } catch (...) {
        rollbackOwnTransaction();
        closeOnServer();
        throw;
    }
    const int n = PQnfields(batch_.get());
    for (int i = 0; i < n; ++i) {
        ColumnInfo c;
        c.name = QString::fromUtf8(PQfname(batch_.get(), i));
        Decode d = Decode::Text;
        switch (PQftype(batch_.get(), i)) {
        case kBool: c.kind = FieldKind::Integer; d = Decode::Boolean; break;
        case kInt8: case kInt2: case kInt4: case kRegproc: case kOid: case kXid: case kCid:
            c.kind = FieldKind::Integer; d = Decode::Integer; break;
        case kNumeric: case kFloat4: case kFloat8: c.kind = FieldKind::Float; d = Decode::Float; break;
        case kDate: c.kind = FieldKind::DateTime; d = Decode::Date; break;
        case kTime: case kTimeTz: c.kind = FieldKind::DateTime; break;
        case kTimestamp: c.kind = FieldKind::DateTime; d = Decode::Timestamp; break;
        case kTimestampTz: c.kind = FieldKind::DateTime; d = Decode::TimestampTz; break;
        case kBytea: c.kind = FieldKind::Blob; d = Decode::Bytea; break;
        default: c.kind = FieldKind::Text; break;
        }
        columns_.append(c);
        decode_.push_back(d);
    }
}

PgCursor::~PgCursor()
{
    batch_.reset();
    closeOnServer();
}

void PgCursor::commitOwnTransaction()
{
    if (atEnd_) {
        // Everything was read: the cursor goes with its transaction, nothing is left to keep.
        pgExecute(conn_, QStringLiteral("CLOSE %1; COMMIT").arg(QLatin1String(name_)), nullptr);
        open_ = false;
        return;
    }
    commitPending_ = true;
    pgSendPending(conn_, "COMMIT", [this](const DatabaseError* failure) {
        commitPending_ = false;
        if (failure) commitFailure_.emplace(failure->databaseText(), sql_, failure->nativeCode());
    });
}

void PgCursor::rollbackOwnTransaction() noexcept
{
    if (!ownTransaction_ || commitPending_) return;
    ownTransaction_ = false;
    if (PQtransactionStatus(conn_) != PQTRANS_IDLE) PQclear(PQexec(conn_, "ROLLBACK"));
    open_ = false;   // the cursor went with the transaction
}

void PgCursor::closeOnServer() noexcept
{
    PGconn* conn = liveConnection();
    if (commitPending_) {
        // The rest of the result is being computed for nobody: stopping it costs the same
        // whatever its size. When the COMMIT stops, its transaction takes the cursor with it.
        if (conn) pgCancelPending(conn);
        else pgForgetPending(conn_);   // the connection went; so did the command
        if (commitFailure_) open_ = false;
        commitPending_ = false;
    }
    if (!open_ || !conn) {
        open_ = false;
        return;
    }
    open_ = false;
    try {
        switch (PQtransactionStatus(conn)) {
        case PQTRANS_IDLE:
            pgExecute(conn, QStringLiteral("CLOSE ") + QLatin1String(name_), nullptr);
            break;
        case PQTRANS_INTRANS:
            // A failing CLOSE would end the transaction that is running: only close what still exists.
            if (existsOnServer(conn)) pgExecute(conn, QStringLiteral("CLOSE ") + QLatin1String(name_), nullptr);
            break;
        default:
            // A failed transaction takes no statement; the server frees the cursor with the session.
            break;
        }
    } catch (const std::exception& e) {
        qWarning("Closing a server cursor failed: %s", e.what());
    }
}

bool PgCursor::existsOnServer(PGconn* conn) const
{
    ParamList p;
    p.add(QStringLiteral("name")).setValue(QString::fromLatin1(name_));
    return PQntuples(pgExecute(conn, QStringLiteral("SELECT 1 FROM pg_cursors WHERE name = :name"), &p).get()) > 0;
}

PGconn* PgCursor::liveConnection() const
{
    // The host may have closed its connection: its PGconn is then gone or another one, maybe at
    // the same address (but never with the same server process).
    if (!db_.isOpen() || postgresHandle(db_) != conn_ || PQbackendPID(conn_) != backendPid_
        || PQstatus(conn_) != CONNECTION_OK)
        return nullptr;
    return conn_;
}

void PgCursor::fetchBatch(int rows)
{
    batch_.reset();
    row_ = 0;
    PGconn* conn = liveConnection();
    if (!conn) throw Error(QStringLiteral("A conexão com o banco de dados não está aberta"));
    // The rest of the result exists once the COMMIT that keeps it is through, or never.
    pgSettle(conn);
    if (commitFailure_) {
        open_ = false;
        atEnd_ = true;
        throw DatabaseError(*commitFailure_);
    }
    const QString fetch = QStringLiteral("FETCH FORWARD %1 FROM %2").arg(rows).arg(QLatin1String(name_));
    auto gone = [this] {
        open_ = false;
        return Error(QStringLiteral("Os registros restantes desta consulta não podem mais ser lidos: a transação em que "
                                    "ela foi aberta foi desfeita. Abra a consulta novamente."));
    };
    // Inside a transaction a failing FETCH would end it; ask first.
    if (PQtransactionStatus(conn) == PQTRANS_INTRANS && !existsOnServer(conn)) throw gone();
    try {
        batch_ = pgExecute(conn, fetch, nullptr);
    } catch (const DatabaseError& e) {
        if (e.nativeCode() == QLatin1String("34000")) throw gone();
        throw;
    }
    atEnd_ = PQntuples(batch_.get()) < rows;
}

bool PgCursor::fetch(PackedRowBuilder& builder)
{
    if (row_ >= PQntuples(batch_.get())) {
        if (atEnd_) return false;
        fetchBatch(batchRows_);
        if (PQntuples(batch_.get()) == 0) return false;
    }
    const int n = static_cast<int>(decode_.size());
    builder.begin(n);
    for (int i = 0; i < n; ++i) addValue(builder, i);
    ++row_;
    return true;
}

void PgCursor::addValue(PackedRowBuilder& builder, int column)
{
    const PGresult* r = batch_.get();
    if (PQgetisnull(r, row_, column)) return builder.addNull();
    const char* text = PQgetvalue(r, row_, column);
    const int length = PQgetlength(r, row_, column);
    switch (decode_[column]) {
    case Decode::Text:
        return builder.addText(text, length);
    case Decode::Boolean:
        return builder.addInteger(text[0] == 't' ? 1 : 0);
    case Decode::Integer: {
        qint64 v = 0;
        std::from_chars(text, text + length, v);
        return builder.addInteger(v);
    }
    case Decode::Float: {
        double v = 0;
        const auto [end, error] = std::from_chars(text, text + length, v);
        if (error != std::errc()) v = QByteArray(text, length).toDouble();   // NaN, Infinity
        return builder.addFloat(v);
    }
    case Decode::Date: {
        // 'yyyy-MM-dd' as a date-time at midnight, the form dates are kept in.
        scratch_.assign(text, text + length);
        static constexpr char midnight[] = " 00:00:00";
        scratch_.insert(scratch_.end(), midnight, midnight + sizeof midnight - 1);
        return builder.addText(scratch_.data(), static_cast<int>(scratch_.size()));
    }
    case Decode::Timestamp:
        // 'yyyy-MM-dd hh:mm:ss[.ffffff]': whole seconds, as the stored form has them.
        return builder.addText(text, length > 19 && text[19] == '.' ? 19 : length);
    case Decode::TimestampTz: {
        QString iso = QString::fromLatin1(text, length);
        if (iso.size() >= 3 && (iso.at(iso.size() - 3) == u'+' || iso.at(iso.size() - 3) == u'-'))
            iso += QStringLiteral(":00");
        const QDateTime dt = QDateTime::fromString(iso, Qt::ISODateWithMs);
        return dt.isValid() ? builder.addVariant(dt.toLocalTime()) : builder.addText(text, length);
    }
    case Decode::Bytea: {
        // Hex form ("\x0a1b..."), the server's default output.
        if (length >= 2 && text[0] == '\\' && text[1] == 'x') {
            scratch_.resize(static_cast<size_t>((length - 2) / 2));
            for (int i = 0; i < static_cast<int>(scratch_.size()); ++i)
                scratch_[i] = static_cast<char>(hexDigit(text[2 + 2 * i]) << 4 | hexDigit(text[3 + 2 * i]));
            return builder.addBlob(scratch_.data(), static_cast<int>(scratch_.size()));
        }
        size_t size = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        builder.addBlob(bytes, static_cast<int>(size));
        PQfreemem(bytes);
        return;
    }
    }
}

} // namespace kalvo::data
