#include "qt_cursor.h"
#include "dialect.h"
#include "errors.h"
#include "param_list.h"
#include "sql_parameters.h"
#include "value_conversion.h"
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace kalvo::data {

void throwQtError(const QSqlQuery& query, const QString& sql)
{
    const QSqlError e = query.lastError();
    const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    throw DatabaseError(text.trimmed(), sql, e.nativeErrorCode());
}

namespace {

QList<const Param*> boundParams(const ParsedSql& parsed, const ParamList* params)
{
    QList<const Param*> bound;
    for (const QString& name : parsed.names) {
        const Param* p = params ? params->find(name) : nullptr;
        if (!p) throw Error(QStringLiteral("Parâmetro '%1' sem valor definido").arg(name));
        bound.append(p);
    }
    return bound;
}

QVariant bindableValue(const Param& p)
{
    QVariant v = p.boundValue();
    if (v.metaType().id() == QMetaType::QDateTime) v = storedDateTimeText(v.toDateTime());
    return v;
}

// PostgreSQL infers a parameter's type from where it stands, and some places give it nothing to
// go by (CASE ? WHEN 0 ...): it then takes text and fails to compare. Numbers, dates and blobs
// therefore state their type. Text is left to the server on purpose: like a quoted literal it
// then takes the type of what it is compared with (a code typed as text against a numeric key),
// as the enterprise database has always converted it.
const char* serverType(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Integer: return "bigint";
    case FieldKind::Float: return "numeric";
    case FieldKind::DateTime: return "timestamp";
    case FieldKind::Blob: return "bytea";
    case FieldKind::Text:
    case FieldKind::Unknown: break;
    }
    return nullptr;
}

// The statement with every value written in by the driver's own literal formatting, which is what
// Qt's PostgreSQL driver sends for a prepared statement too (EXECUTE with formatted values). Sent
// unprepared, a forward-only result comes row by row instead of all at once, so a long list shows
// its first rows without waiting for the last.
QString withServerLiterals(const QSqlDatabase& db, const ParsedSql& parsed, const QList<const Param*>& params)
{
    QString text = parsed.positional;
    for (qsizetype i = parsed.at.size() - 1; i >= 0; --i) {
        const QVariant value = bindableValue(*params.at(i));
        QSqlField field(QString(), value.metaType());
        field.setValue(value);
        QString literal = db.driver()->formatValue(field);
        if (const char* type = serverType(params.at(i)->kind()))
            literal = QStringLiteral("CAST(%1 AS %2)").arg(literal, QLatin1String(type));
        text.replace(parsed.at.at(i), 1, literal);
    }
    return text;
}

} // namespace

QSqlQuery runQtQuery(const QSqlDatabase& db, const QString& sql, const ParamList* params)
{
    const ParsedSql parsed = parseParameters(sql);
    const QList<const Param*> bound = boundParams(parsed, params);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Dialect::forDatabase(db).backend() == Backend::Postgres) {
        if (!q.exec(withServerLiterals(db, parsed, bound))) throwQtError(q, sql);
        return q;
    }
    if (!q.prepare(parsed.positional)) throwQtError(q, sql);
    for (const Param* p : bound) q.addBindValue(bindableValue(*p));
    if (!q.exec()) throwQtError(q, sql);
    return q;
}

QtCursor::QtCursor(const QSqlDatabase& db, const QString& sql, const ParamList* params)
    : query_(runQtQuery(db, sql, params))
{
    const QSqlRecord record = query_.record();
    for (int i = 0; i < record.count(); ++i) {
        ColumnInfo c;
        c.name = record.fieldName(i);
        c.kind = kindFromMetaType(record.field(i).metaType());
        columns_.append(c);
    }
}

bool QtCursor::fetch(PackedRowBuilder& builder)
{
    if (!query_.next()) return false;
    const int n = static_cast<int>(columns_.size());
    builder.begin(n);
    for (int i = 0; i < n; ++i) builder.addVariant(query_.value(i));
    return true;
}

} // namespace kalvo::data
