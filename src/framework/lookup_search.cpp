/*
 * Turns a column, an operator and a typed word into one WHERE line. searchLine folds the column in
 * SQL and the word in memory, then predicado trims the word, adds the wildcards, binds it and
 * returns text that names the parameter.
 */
#include "lookup_search.h"

#include "clause_values.h"
#include "data/dialect.h"
#include "data/errors.h"

namespace kalvo::framework::lookup {

using kalvo::data::FieldKind;

QStringList operatorsPesquisa5()
{
    return {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
}

QStringList operatorsPesquisa2()
{
    return {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
}

namespace {

// Must name the same operators that predicado turns into LIKE; otherwise searchLine would leave a
// number column uncast in front of a pattern.
bool isPattern(const QString& operador)
{
    return operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado")
        || operador == QLatin1String("Finalizado");
}

} // namespace

// An empty word gives "%%" or "%", which matches any value except null.
QString predicado(const QString& operador, const QString& valor, ClauseValues& values)
{
    const QString v = valor.trimmed();
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE ") + values.bind(u'%' + v + u'%', FieldKind::Text) + u' ';
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE ") + values.bind(v + u'%', FieldKind::Text) + u' ';
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE ") + values.bind(u'%' + v, FieldKind::Text) + u' ';
    static const QStringList comparisons{"=", "<", "<=", ">", ">=", "<>"};
    if (!comparisons.contains(operador))
        throw kalvo::Error(QStringLiteral("Operador de pesquisa desconhecido: %1").arg(operador));
    // Text as typed: like a quoted literal, it takes the type of the column it meets (a code typed
    // against a numeric key).
    return operador + u' ' + values.bind(v, FieldKind::Text) + u' ';
}

QString searchLine(const kalvo::data::Dialect& dialect, CaseMode mode, const QString& sqlName,
                   const QString& operador, const QString& word, ClauseValues& values, bool textColumn)
{
    const QString quoted = dialect.quoteIdentifier(sqlName);
    // Only Identical with a comparison leaves a number column a number, so 9 < 10 holds. Under
    // Upper or Lower it is compared as text, where "10" comes before "9".
    const QString column = textColumn || (mode == CaseMode::Identical && !isPattern(operador))
        ? quoted
        : QStringLiteral("CAST(") + quoted + QStringLiteral(" AS VARCHAR(4000))");
    switch (mode) {
    case CaseMode::Upper:
        return QStringLiteral("WHERE ") + dialect.upperExpression(column) + u' '
            + predicado(operador, word.toUpper(), values);
    case CaseMode::Lower:
        return QStringLiteral("WHERE ") + dialect.lowerExpression(column) + u' '
            + predicado(operador, word.toLower(), values);
    case CaseMode::Identical:
        break;
    }
    return QStringLiteral("WHERE ") + column + u' ' + predicado(operador, word, values);
}

} // namespace kalvo::framework::lookup
