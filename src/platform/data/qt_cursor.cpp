/*
 * Runs a statement through Qt's SQL classes and reads its rows forward, one at a time, into a
 * packed row builder. Parameter names are looked up before the statement is prepared, so a missing
 * one throws without the database seeing the text. Constructing the cursor already executes the
 * statement and fixes the column list; every later fetch moves the query on by one row.
 */
#include "qt_cursor.h"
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

QList<const Param*> boundParams(const ParsedSql& parsed, const ParamList* params)
{
    QList<const Param*> bound;
    // One entry per parsed name, in the parser's order: the values are later bound by position, so
    // skipping or reordering an entry would shift the ones after it.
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

} // namespace

QSqlQuery runQtQuery(const QSqlDatabase& db, const QString& sql, const ParamList* params)
{
    const ParsedSql parsed = parseParameters(sql);
    const QList<const Param*> bound = boundParams(parsed, params);
    QSqlQuery q(db);
    // Has to be set before prepare and exec; the cursor only ever calls next, so no driver needs
    // to keep earlier rows.
    q.setForwardOnly(true);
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
