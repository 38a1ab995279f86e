#pragma once
// The search condition of the lookup dialogs, built in one place: the column through the
// dialect's identifier quoting and case folding, the word always as a bound parameter.
#include <QString>
#include <QStringList>

namespace kalvo::data {
class Dialect;
}

namespace kalvo::framework {
class ClauseValues;
}

namespace kalvo::framework::lookup {

enum class CaseMode { Upper, Lower, Identical };

// The comparison part: "LIKE :P " for "Contendo", "Iniciado" and "Finalizado", with the trimmed
// word bound in values as "%w%", "w%" and "%w"; "<op> :P " with the trimmed word for =, <, <=, >,
// >=, <>. Throws kalvo::Error for any other operator.
QString predicado(const QString& operador, const QString& valor, ClauseValues& values);

// "WHERE <column expression> <predicado>", the column and the word folded by the case mode (the
// word by QString, the column by the dialect's matching expression). A column that is not text is
// read as text wherever it meets a text function or a pattern, as not every server converts it by
// itself. Patterns tell capitals from small letters on every backend, so Identical is exact.
QString searchLine(const kalvo::data::Dialect& dialect, CaseMode mode, const QString& sqlName,
                   const QString& operador, const QString& word, ClauseValues& values, bool textColumn = true);

// The operator lists of the two single-pick dialogs (the report variant uses the first).
QStringList operatorsPesquisa5();
QStringList operatorsPesquisa2();

} // namespace kalvo::framework::lookup
