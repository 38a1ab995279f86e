#pragma once
// The check of a permitted Chile classifications text ("V;C;U"): one-letter classes from V, C, U,
// O and N at the odd positions, ";" at the even ones, no blanks. The list window's save and the
// permitted-origins grid both use it.
#include <QString>

class QWidget;

namespace kalvo::destino_abate {

// True when the text is valid (an empty text is). Every invalid character gets its own warning
// dialog naming its position (counted from 1); the check does not stop at the first.
bool validaColunaClassificacaoChile(const QString& pString, QWidget* parent = nullptr);

} // namespace kalvo::destino_abate
