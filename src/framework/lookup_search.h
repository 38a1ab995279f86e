#pragma once
// The search condition of the lookup dialogs, built as text in one place: the column through the
// dialect's identifier quoting, the word always as a quoted literal.
#include <QString>
#include <QStringList>

namespace kalvo::data {
class Dialect;
}

namespace kalvo::framework::lookup {

enum class CaseMode { Upper, Lower, Identical };

// The comparison part: "LIKE '%w%' " for "Contendo", "LIKE 'w%' " for "Iniciado",
// "LIKE '%w' " for "Finalizado", "<op> 'w' " for =, <, <=, >, >=, <>. The word is trimmed.
// Throws kalvo::Error for any other operator.
QString predicado(const kalvo::data::Dialect& dialect, const QString& operador, const QString& valor);

// "WHERE <column expression> <predicado>", the column and the word folded by the case mode. A
// column that is not text is read as text wherever it meets a text function or a pattern, as not
// every server converts it by itself. An exact (Identical) pattern on SQLite is written with GLOB
// instead of LIKE, as SQLite's LIKE ignores the case of ASCII letters.
QString searchLine(const kalvo::data::Dialect& dialect, CaseMode mode, const QString& sqlName,
                   const QString& operador, const QString& word, bool textColumn = true);

// The operator lists of the two single-pick dialogs (the report variant uses the first).
QStringList operatorsPesquisa5();
QStringList operatorsPesquisa2();

} // namespace kalvo::framework::lookup
