/*
 * Turns the user's criteria into the lines of a WHERE clause and the list of values they compare
 * with. For each criterion buildWhere() looks up the operator and the column, writes one line, and
 * lets valuePart() bind the values, so the line holds placeholders in place of the typed text. Any
 * helper can give up by throwing Refusal; buildWhere() catches it and returns the outcome without
 * lines or values, so no half-built clause gets out.
 */
#include "filter_criteria.h"

#include "clause_values.h"
#include "data/dialect.h"
#include <QDate>
#include <QRegularExpression>
#include <optional>

namespace kalvo::framework::filter {

using kalvo::data::Dialect;
using kalvo::data::FieldKind;

namespace {

// Decides which value texts valuePart() reads: Between uses both, List splits the first at its
// commas, None reads neither.
enum class ValueShape { Single, Like, Between, List, None };

struct Operator {
    const char* name;
    const char* sql;
    ValueShape shape;
    // Used by Like only: with the value AB, INICIADO binds AB% and FINALIZADO binds %AB.
    const char* likeBefore = "";
    const char* likeAfter = "";
};

// Sorted, as the drop-down list shows them.
const Operator operators[] = {
    {"CONTENDO", "LIKE", ValueShape::Like, "%", "%"},
    {"DENTRO", "IN", ValueShape::List},
    {"DIFERENTE", "<>", ValueShape::Single},
    {"ENTRE", "BETWEEN", ValueShape::Between},
    {"FINALIZADO", "LIKE", ValueShape::Like, "%", ""},
    {"IGUAL", "=", ValueShape::Single},
    {"INICIADO", "LIKE", ValueShape::Like, "", "%"},
    {"MAIOR", ">", ValueShape::Single},
    {"MAIOR IGUAL", ">=", ValueShape::Single},
    {"MENOR", "<", ValueShape::Single},
    {"MENOR IGUAL", "<=", ValueShape::Single},
    {"NULO", "IS NULL", ValueShape::None},
};

// Ignores case and outer spaces, but the single space inside "MAIOR IGUAL" must be there. The
// result points into the static table.
const Operator* findOperator(const QString& name)
{
    const QString wanted = name.trimmed().toUpper();
    for (const Operator& op : operators)
        if (wanted == QLatin1String(op.name))
            return &op;
    return nullptr;
}

// The result points into columns and is good only as long as that list is neither changed nor
// destroyed. Of two columns with the same name the first wins.
const Column* findColumn(const QList<Column>& columns, const QString& name)
{
    const QString wanted = name.trimmed();
    for (const Column& column : columns)
        if (column.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &column;
    return nullptr;
}

// Thrown inside this unit only, to leave the loop with the outcome.
struct Refusal {
    WhereClause::Outcome outcome;
};

bool isSqlNumber(const QString& text)
{
    // Takes 12, -3. and .5; an empty text, 1,5 and 1e3 do not match.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    return number.match(text).hasMatch();
}

std::optional<QDate> parseDate(const QString& text)
{
    // 05/03/2024 fits the first format and 5/3/2024 the second. A day that does not exist, such as
    // 31/02/2024, is invalid in both.
    for (const char* format : {"dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

// One value bound for its column: text as typed, a date as a midnight date-time (stored values
// carry a time of day), a number only when it reads as one, and then as a number, so that it
// compares as one whatever the column's declared type.
QString valueFor(const Column& column, const QString& raw, ClauseValues& values)
{
    const QString value = raw.trimmed();
    switch (column.kind) {
    case FieldKind::Text:
        return values.bind(value, FieldKind::Text);
    case FieldKind::DateTime: {
        const auto date = parseDate(value);
        if (!date)
            throw Refusal{WhereClause::Outcome::InvalidDate};
        return values.bind(date->startOfDay(), FieldKind::DateTime);
    }
    default: {
        if (!isSqlNumber(value))
            throw Refusal{WhereClause::Outcome::Rejected};
        // 12 is bound as an integer. 12.5, or a whole number too large for 64 bits, leaves whole
        // false and is bound as a double.
        bool whole = false;
        const qint64 integer = value.toLongLong(&whole);
        if (whole)
            return values.bind(integer, FieldKind::Integer);
        return values.bind(value.toDouble(), FieldKind::Float);
    }
    }
}

QString valuePart(const Operator& op, const Column& column, const Criterion& criterion, ClauseValues& values)
{
    switch (op.shape) {
    case ValueShape::Single:
        return valueFor(column, criterion.valor1, values);
    case ValueShape::Like:
        // The pattern is a text whatever the column holds; the user's own % and _ stay wildcards.
        return values.bind(QLatin1String(op.likeBefore) + criterion.valor1.trimmed() + QLatin1String(op.likeAfter),
                           FieldKind::Text);
    case ValueShape::Between: {
        // Two statements: the parameters are numbered in the order they appear.
        const QString low = valueFor(column, criterion.valor1, values);
        // Within one expression C++ does not fix which operand of + is evaluated first, so low has
        // to be bound before this line.
        return low + QStringLiteral(" AND ") + valueFor(column, criterion.valor2, values);
    }
    case ValueShape::List: {
        // The text "1, 2" becomes (:FILTRO_1,:FILTRO_2), each item trimmed by valueFor(). An empty
        // item, as in "1,,2", is kept by split(): a number or date column refuses it, a text
        // column binds an empty text.
        QStringList items;
        for (const QString& item : criterion.valor1.split(u','))
            items.append(valueFor(column, item, values));
        return u'(' + items.join(u',') + u')';
    }
    case ValueShape::None:
        return {};
    }
    return {};
}

QString connectorFor(const QString& conector, bool first)
{
    // The first line follows WHERE directly, so its connector is ignored whatever it holds; on
    // later lines an empty or unknown one refuses the whole clause.
    if (first)
        return {};
    const QString c = conector.trimmed().toUpper();
    if (c == QLatin1String("E"))
        return QStringLiteral("AND");
    if (c == QLatin1String("OU"))
        return QStringLiteral("OR");
    throw Refusal{WhereClause::Outcome::Rejected};
}

} // namespace

QStringList operatorNames()
{
    QStringList names;
    for (const Operator& op : operators)
        names.append(QLatin1String(op.name));
    return names;
}

WhereClause buildWhere(const QList<Criterion>& criteria, const QList<Column>& columns, const Dialect& dialect,
                       const QStringList& takenNames)
{
    WhereClause clause;
    ClauseValues values(QStringLiteral("FILTRO_"), takenNames);
    // Without criteria there are no lines at all, not even the WHERE.
    if (criteria.isEmpty())
        return clause;
    try {
        clause.lines.append(QStringLiteral("WHERE "));
        for (qsizetype i = 0; i < criteria.size(); ++i) {
            const Criterion& criterion = criteria.at(i);
            const Operator* op = findOperator(criterion.operador);
            const Column* column = findColumn(columns, criterion.campo);
            if (!op || !column)
                throw Refusal{WhereClause::Outcome::Rejected};
            QString target = dialect.quoteIdentifier(column->sqlName.isEmpty() ? column->name : column->sqlName);
            // A pattern reads the column as text; not every server converts a number by itself.
            if (op->shape == ValueShape::Like && column->kind != FieldKind::Text)
                target = QStringLiteral("CAST(") + target + QStringLiteral(" AS VARCHAR(4000))");
            // A second criterion OU, PESO, MAIOR gives OR, the quoted column, > and :FILTRO_2. No
            // parentheses are written, so in a mix of E and OU the AND binds tighter, as usual in
            // SQL.
            clause.lines.append(connectorFor(criterion.conector, i == 0) + QStringLiteral("  ") + target + u' '
                                + QLatin1String(op->sql) + u' ' + valuePart(*op, *column, criterion, values));
        }
    } catch (const Refusal& refusal) {
        return WhereClause{refusal.outcome, {}, {}};
    }
    clause.values = values.params();
    return clause;
}

} // namespace kalvo::framework::filter
