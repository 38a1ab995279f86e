#include "qt_cursor.h"
#include "dialect.h"
#include "errors.h"
#include "param_list.h"
#include "sql_parameters.h"
#include "value_conversion.h"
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

// PostgreSQL infers a parameter's type from where it stands, and some places give it nothing to
// go by (CASE ? WHEN 0 ..., ? IS NULL): it then takes text and fails to compare. Our parameters
// are typed, so each one states its type; an untyped one is left to the server.
QString typedPlaceholders(const ParsedSql& parsed, const QList<const Param*>& params)
{
    QString text = parsed.positional;
    for (qsizetype i = parsed.at.size() - 1; i >= 0; --i) {
        const char* type = nullptr;
        switch (params.at(i)->kind()) {
        case FieldKind::Text: type = "varchar"; break;
        case FieldKind::Integer: type = "bigint"; break;
        case FieldKind::Float: type = "numeric"; break;
        case FieldKind::DateTime: type = "timestamp"; break;
        case FieldKind::Blob: type = "bytea"; break;
        case FieldKind::Unknown: break;
        }
        if (type) text.replace(parsed.at.at(i), 1, QStringLiteral("CAST(? AS %1)").arg(QLatin1String(type)));
    }
    return text;
}

} // namespace

QSqlQuery prepareQtQuery(const QSqlDatabase& db, const QString& sql, const ParamList* params, bool forwardOnly)
{
    const ParsedSql parsed = parseParameters(sql);
    QList<const Param*> bound;
    for (const QString& name : parsed.names) {
        const Param* p = params ? params->find(name) : nullptr;
        if (!p) throw Error(QStringLiteral("Parâmetro '%1' sem valor definido").arg(name));
        bound.append(p);
    }
    QSqlQuery q(db);
    q.setForwardOnly(forwardOnly);
    const bool typed = Dialect::forDatabase(db).backend() == Backend::Postgres;
    if (!q.prepare(typed ? typedPlaceholders(parsed, bound) : parsed.positional)) throwQtError(q, sql);
    for (const Param* p : bound) {
        QVariant v = p->boundValue();
        if (v.metaType().id() == QMetaType::QDateTime) v = storedDateTimeText(v.toDateTime());
        q.addBindValue(v);
    }
    return q;
}

QtCursor::QtCursor(const QSqlDatabase& db, const QString& sql, const ParamList* params)
    : query_(prepareQtQuery(db, sql, params, true))
{
    if (!query_.exec()) throwQtError(query_, sql);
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
