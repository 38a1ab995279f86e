#pragma once
// Numbers as a person types and reads them in an edit or a grid cell: in the regional format the
// screens show (QLocale(), which follows the workstation's settings), never in the notation
// programs write. On a Brazilian workstation "25.000" is twenty-five thousand and "25.000,5"
// has a half; the data layer's own text reading (Field::setAsString) stays for program text.
#include "data/field.h"
#include <QLocale>
#include <QString>
#include <optional>

namespace kalvo::ui {

// The number a typed text stands for, blanks around it ignored. Read in the regional format,
// thousands separators included; a text that is no number there (a full stop typed for the
// decimal point, "5.8" on a Brazilian workstation) is read in the programs' notation. A
// separator after a lone leading zero ("0.125") is never one of thousands. nullopt when the
// text is no number at all.
std::optional<double> readTypedNumber(const QString& text, const QLocale& locale = QLocale());

// The text a number is edited in: the regional decimal point, no thousands separators, and
// every digit it takes to give the same number back.
QString typedNumberText(double value, const QLocale& locale = QLocale());

// Writes what was typed into the field: a number field reads it as above (empty is null, an
// integer field takes the nearest integer); every other kind reads it as the field does. Text
// that is no number raises the field's own kalvo::Error.
void writeTypedText(kalvo::data::Field& field, const QString& text);

} // namespace kalvo::ui
