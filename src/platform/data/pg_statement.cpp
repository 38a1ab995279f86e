#include "pg_statement.h"
#include "errors.h"
#include "param_list.h"
#include "pg_pending.h"
#include "sql_parameters.h"
#include "value_conversion.h"
#include <QSqlDatabase>
#include <QSqlDriver>
#include <libpq-fe.h>
#include <QLocale>
#include <QRegularExpression>
#include <atomic>
#include <vector>

namespace kalvo::data {
namespace {

// Type OIDs of the server's catalogue (pg_type), fixed since forever.
constexpr Oid kBoolOid = 16, kByteaOid = 17, kInt8Oid = 20, kInt4Oid = 23, kTimestampOid = 1114, kNumericOid = 1700;

// PostgreSQL infers a parameter's type from where it stands, and some places give it nothing to
// go by (CASE $1 WHEN 0 ...): it then takes text and fails to compare. Numbers, dates and blobs
// therefore state their type. Text is left to the server on purpose (type 0): like a quoted
// literal it then takes the type of what it is compared with (a code typed as text against a
// numeric key), as the enterprise database has always converted it. A parameter of no declared
// kind gets the type its literal would have had.
struct BoundValue {
    Oid type = 0;
    QByteArray bytes;
    bool null = false;
    bool binary = false;
};

BoundValue fromVariant(const QVariant& v, FieldKind kind)
{
    BoundValue out;
    if (v.isNull()) {
        out.null = true;
        switch (kind) {
        case FieldKind::Integer: out.type = kInt8Oid; break;
        case FieldKind::Float: out.type = kNumericOid; break;
        case FieldKind::DateTime: out.type = kTimestampOid; break;
        case FieldKind::Blob: out.type = kByteaOid; break;
        default: break;
        }
        return out;
    }
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        out.type = kBoolOid;
        out.bytes = v.toBool() ? "true" : "false";
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const qint64 n = v.toLongLong();
        out.type = kind == FieldKind::Integer || n != static_cast<qint32>(n) ? kInt8Oid : kInt4Oid;
        out.bytes = QByteArray::number(n);
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest text that reads back as the same double: the decimal that was typed
        // (5.8, not 5.7999999999999998), which a NUMERIC column then keeps exactly.
        out.type = kNumericOid;
        out.bytes = QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        break;
    case QMetaType::QDateTime:
        out.type = kind == FieldKind::DateTime ? kTimestampOid : 0;
        out.bytes = storedDateTimeText(v.toDateTime()).toUtf8();
        break;
    case QMetaType::QDate:
        out.type = kind == FieldKind::DateTime ? kTimestampOid : 0;
        out.bytes = storedDateTimeText(v.toDate().startOfDay()).toUtf8();
        break;
    case QMetaType::QByteArray:
        out.type = kByteaOid;
        out.bytes = v.toByteArray();
        out.binary = true;
        break;
    default:
        out.bytes = v.toString().toUtf8();
        break;
    }
    return out;
}

// The statement in the server's positional form with its values, ready for PQexecParams.
class BoundStatement {
public:
    BoundStatement(const QString& sql, const ParamList* params)
    {
        const ParsedSql parsed = parseParameters(sql);
        QString text = parsed.positional;
        for (qsizetype i = parsed.at.size() - 1; i >= 0; --i)
            text.replace(parsed.at.at(i), 1, QStringLiteral("$%1").arg(i + 1));
        text_ = text.toUtf8();
        for (const QString& name : parsed.names) {
            const Param* p = params ? params->find(name) : nullptr;
            if (!p) throw Error(QStringLiteral("Parâmetro '%1' sem valor definido").arg(name));
            values_.push_back(fromVariant(p->boundValue(), p->kind()));
        }
        for (const BoundValue& v : values_) {
            types_.push_back(v.type);
            pointers_.push_back(v.null ? nullptr : v.bytes.constData());
            lengths_.push_back(static_cast<int>(v.bytes.size()));
            formats_.push_back(v.binary ? 1 : 0);
        }
    }
    bool hasParameters() const { return !values_.empty(); }
    const QByteArray& text() const { return text_; }
    const std::vector<Oid>& types() const { return types_; }

    PGresult* runPrepared(PGconn* conn, const QByteArray& name) const
    {
        return PQexecPrepared(conn, name.constData(), static_cast<int>(values_.size()), pointers_.data(),
                              lengths_.data(), formats_.data(), 0);
    }

    PGresult* run(PGconn* conn) const
    {
        if (values_.empty()) return PQexecParams(conn, text_.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        return PQexecParams(conn, text_.constData(), static_cast<int>(values_.size()), types_.data(), pointers_.data(),
                            lengths_.data(), formats_.data(), 0);
    }

private:
    QByteArray text_;
    std::vector<BoundValue> values_;
    std::vector<Oid> types_;
    std::vector<const char*> pointers_;
    std::vector<int> lengths_;
    std::vector<int> formats_;
};

} // namespace

void PgResultDeleter::operator()(PGresult* r) const { PQclear(r); }

PGconn* postgresHandle(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.driver()) return nullptr;
    const QVariant handle = db.driver()->handle();
    // The driver declares the type as PGconn*; its metatype is named after the struct.
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

void throwPgError(PGconn* conn, const PGresult* result, const QString& sql)
{
    QString text = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(conn));
    if (text.trimmed().isEmpty()) text = QString::fromUtf8(PQerrorMessage(conn));
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString code = state ? QString::fromLatin1(state) : QString();
    if (!code.isEmpty()) text += QStringLiteral("(%1)").arg(code);
    throw DatabaseError(text.trimmed(), sql, code);
}

namespace {

PgResult checked(PGconn* conn, PgResult result, const QString& sql)
{
    switch (result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR) {
    case PGRES_COMMAND_OK:
    case PGRES_TUPLES_OK:
    case PGRES_EMPTY_QUERY:
        return result;
    default:
        throwPgError(conn, result.get(), sql);
    }
}

// Only statements that write and return no rows are kept: a kept query whose columns changed
// would fail where a fresh one runs.
bool worthKeeping(const QString& sql)
{
    static const QRegularExpression writes(QStringLiteral(R"(^\s*(INSERT|UPDATE|DELETE)\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression returning(QStringLiteral(R"(\bRETURNING\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    return writes.match(sql).hasMatch() && !returning.match(sql).hasMatch();
}

QByteArray keyOf(const QByteArray& positional, const std::vector<Oid>& types)
{
    QByteArray key = positional;
    key.reserve(positional.size() + int(types.size()) * 5);
    for (Oid t : types) key += ',' + QByteArray::number(t);
    return key;
}

std::atomic<quint64> preparedCount{0};

} // namespace

PgResult pgExecute(PGconn* conn, const QString& sql, const ParamList* params)
{
    pgSettle(conn);
    const BoundStatement statement(sql, params);
    return checked(conn, PgResult(statement.hasParameters() ? statement.run(conn) : PQexec(conn, sql.toUtf8().constData())),
                   sql);
}

PgStatementCache::~PgStatementCache()
{
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) return;
    pgSettle(conn_);
    if (PQtransactionStatus(conn_) == PQTRANS_INERROR) return;
    for (const auto& [key, name] : prepared_)
        PgResult(PQexec(conn_, QByteArray("DEALLOCATE " + name).constData()));
}

QByteArray PgStatementCache::nameFor(const QString& sql, const QByteArray& positional, const std::vector<unsigned int>& types)
{
    if (!worthKeeping(sql)) return {};
    const QByteArray key = keyOf(positional, types);
    for (const auto& [k, name] : prepared_)
        if (k == key) return name;
    const QByteArray name = "kalvo_stmt_" + QByteArray::number(++preparedCount);
    const PgResult result(PQprepare(conn_, name.constData(), positional.constData(), static_cast<int>(types.size()),
                                    types.data()));
    if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK) return {};
    prepared_.emplace_back(key, name);
    return name;
}

void PgStatementCache::forget(const QByteArray& name)
{
    std::erase_if(prepared_, [&](const auto& entry) { return entry.second == name; });
}

PgResult pgExecute(PgStatementCache& cache, const QString& sql, const ParamList* params)
{
    PGconn* conn = cache.connection();
    pgSettle(conn);
    const BoundStatement statement(sql, params);
    if (!statement.hasParameters()) return pgExecute(conn, sql, params);
    const QByteArray name = cache.nameFor(sql, statement.text(), statement.types());
    if (name.isEmpty()) return checked(conn, PgResult(statement.run(conn)), sql);
    PgResult result(statement.runPrepared(conn, name));
    const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
    if (state && qstrcmp(state, "26000") == 0) {
        // The session lost its prepared statements (DISCARD ALL): outside a transaction the
        // statement simply runs afresh; inside one the error stands, the next run prepares anew.
        cache.forget(name);
        if (PQtransactionStatus(conn) == PQTRANS_IDLE) return checked(conn, PgResult(statement.run(conn)), sql);
    }
    return checked(conn, std::move(result), sql);
}

namespace {

// Inside a transaction: parameter values of this transaction's statements stay out of the log.
void keepParameterValuesOutOfLog(PGconn* conn)
{
    // The on-error length may be set by anyone; the general one needs a privilege, which is only
    // missing harm when something logs statements with their values.
    const PgResult settings = pgExecute(conn, QStringLiteral(
        "SELECT set_config('log_parameter_max_length_on_error', '0', true),\n"
        "       CASE WHEN has_parameter_privilege('log_parameter_max_length', 'SET')\n"
        "            THEN set_config('log_parameter_max_length', '0', true) END IS NOT NULL AS hidden,\n"
        "       (SELECT bool_or(CASE name WHEN 'log_statement' THEN setting = 'all'\n"
        "                                 WHEN 'log_transaction_sample_rate' THEN setting::float8 > 0\n"
        "                                 ELSE setting::bigint >= 0 END)\n"
        "          FROM pg_settings\n"
        "         WHERE name IN ('log_statement', 'log_min_duration_statement', 'log_min_duration_sample',\n"
        "                        'log_transaction_sample_rate')) AS logged"), nullptr);
    const bool hidden = *PQgetvalue(settings.get(), 0, 1) == 't';
    const bool logged = *PQgetvalue(settings.get(), 0, 2) == 't';
    if (!hidden && logged)
        throw Error(QStringLiteral(
            "O servidor PostgreSQL registra os comandos com seus valores no log, e este usuário não pode desligar "
            "esse registro para a senha. O administrador deve conceder: "
            "GRANT SET ON PARAMETER log_parameter_max_length TO kalvo_user"));
}

} // namespace

PgResult pgExecuteWithSecret(PGconn* conn, const QString& sql, const ParamList* params)
{
    const bool own = !pgInTransaction(conn);
    if (own) pgExecute(conn, QStringLiteral("BEGIN"), nullptr);
    try {
        keepParameterValuesOutOfLog(conn);
        PgResult result = pgExecute(conn, sql, params);
        if (own) pgExecute(conn, QStringLiteral("COMMIT"), nullptr);
        return result;
    } catch (...) {
        if (own) PQclear(PQexec(conn, "ROLLBACK"));
        throw;
    }
}

int pgAffectedRows(const PGresult* result)
{
    const char* n = PQcmdTuples(const_cast<PGresult*>(result));
    return n && *n ? std::atoi(n) : 0;
}

bool pgInTransaction(PGconn* conn)
{
    pgSettle(conn);   // a COMMIT still under way is not a transaction the caller may count on
    const PGTransactionStatusType s = PQtransactionStatus(conn);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

} // namespace kalvo::data
