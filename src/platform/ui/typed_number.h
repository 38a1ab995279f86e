#pragma once
// Numbers as a person types and reads them in an edit or a grid cell: in the regional format the
// screens show (QLocale(), which follows the workstation's settings), never in the notation
// programs write. On a Brazilian workstation "25.000" is twenty-five thousand and "25.000,5"
// has a half; the data layer's own text reading (Field::setAsString) stays for program text.
//
// The rule, the same in every region:
// - Blanks around the text are ignored; a sign ('-' or '+', or the region's own) may lead.
// - The whole part is plain digits or digits grouped by the region's thousands separator: a first
//   group of one to three digits that does not start with 0, then groups of exactly three. A
//   grouped number is read even where the region shows that size ungrouped (Spain shows 1250 as
//   "1250,00", and "1.250" is still 1250 there, as a Spaniard means it).
// - Then, optionally, the region's decimal point and its digits, and an exponent ("1,5E3"), which
//   is what the grid's editor writes for very large and very small numbers.
// - Where the region's decimal point is not the full stop (Brazil, Spain) a text that is no
//   number of the region but a plain decimal in program notation ("5.8", "0.125", "1.2345") is
//   read so: the full stop can be no thousands separator there, so no other reading exists.
//   Nowhere else is program notation a fallback: "0,125" on a US or Mexican workstation is no
//   number (a thousands group after a lone 0), never 125; "5,8" there is none either.
// - NaN and the infinities are never numbers, spelled out or reached by overflow ("1e999").
// Anything else is refused, never read another way.
#include "data/field.h"
#include <QLocale>
#include <QString>
#include <optional>

namespace kalvo::ui {

// The number a typed text stands for under the rule above; nullopt when it is none.
std::optional<double> readTypedNumber(const QString& text, const QLocale& locale = QLocale());

// The text a number is edited in: the regional decimal point, no thousands separators, and
// every digit it takes to give the same number back.
QString typedNumberText(double value, const QLocale& locale = QLocale());

// The message a refused text gets, in the session's language, with an example of the region's
// format.
QString notATypedNumberMessage(const QString& text, const QLocale& locale = QLocale());

// Writes what was typed into the field: a number field reads it as above (empty is null, an
// integer field takes the nearest integer); every other kind reads it as the field does. Text
// that is no number of the region raises kalvo::Error with notATypedNumberMessage(), and the
// field keeps its value.
void writeTypedText(kalvo::data::Field& field, const QString& text);

} // namespace kalvo::ui
