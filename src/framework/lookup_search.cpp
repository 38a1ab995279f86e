#include "lookup_search.h"

#include "data/dialect.h"
#include "data/errors.h"

namespace kalvo::framework::lookup {

QStringList operatorsPesquisa5()
{
    return {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
}

QStringList operatorsPesquisa2()
{
    return {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
}

QString predicado(const kalvo::data::Dialect& dialect, const QString& operador, const QString& valor)
{
    const QString v = valor.trimmed();
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE ") + dialect.quoteLiteral(u'%' + v + u'%') + u' ';
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE ") + dialect.quoteLiteral(v + u'%') + u' ';
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE ") + dialect.quoteLiteral(u'%' + v) + u' ';
    static const QStringList comparisons{"=", "<", "<=", ">", ">=", "<>"};
    if (!comparisons.contains(operador))
        throw kalvo::Error(QStringLiteral("Operador de pesquisa desconhecido: %1").arg(operador));
    return operador + u' ' + dialect.quoteLiteral(v) + u' ';
}

namespace {

// SQLite's LIKE ignores the case of ASCII letters, so an exact pattern search there uses GLOB,
// which does not. The word's LIKE wildcards keep their meaning (% any text, _ one character);
// GLOB's own pattern characters in the word stand for themselves.
QString exactGlob(const kalvo::data::Dialect& dialect, const QString& operador, const QString& valor)
{
    QString word;
    for (const QChar c : valor.trimmed()) {
        if (c == u'%')
            word += u'*';
        else if (c == u'_')
            word += u'?';
        else if (c == u'*' || c == u'?' || c == u'[')
            word += u'[' + QString(c) + u']';
        else
            word += c;
    }
    if (operador == QLatin1String("Contendo"))
        word = u'*' + word + u'*';
    else if (operador == QLatin1String("Iniciado"))
        word += u'*';
    else
        word = u'*' + word;
    return QStringLiteral("GLOB ") + dialect.quoteLiteral(word) + u' ';
}

} // namespace

QString searchLine(const kalvo::data::Dialect& dialect, CaseMode mode, const QString& sqlName,
                   const QString& operador, const QString& word, bool textColumn)
{
    const QString quoted = dialect.quoteIdentifier(sqlName);
    const bool pattern = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado")
        || operador == QLatin1String("Finalizado");
    const QString column = textColumn || (mode == CaseMode::Identical && !pattern)
        ? quoted
        : QStringLiteral("CAST(") + quoted + QStringLiteral(" AS VARCHAR(4000))");
    switch (mode) {
    case CaseMode::Upper:
        return QStringLiteral("WHERE Upper(") + column + QStringLiteral(") ")
            + predicado(dialect, operador, word.toUpper());
    case CaseMode::Lower:
        return QStringLiteral("WHERE Lower(") + column + QStringLiteral(") ")
            + predicado(dialect, operador, word.toLower());
    case CaseMode::Identical:
        if (pattern && dialect.backend() == kalvo::data::Backend::Sqlite)
            return QStringLiteral("WHERE ") + column + u' ' + exactGlob(dialect, operador, word);
        break;
    }
    return QStringLiteral("WHERE ") + column + u' ' + predicado(dialect, operador, word);
}

} // namespace kalvo::framework::lookup
