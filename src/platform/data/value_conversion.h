#pragma once
// Conversions between the values the database hands over and the kinds the screens use.
// Text forms follow the library's formats: dates "dd/MM/yyyy", date-times "dd/MM/yyyy hh:mm:ss".
#include "field_kind.h"
#include <QDateTime>
#include <QVariant>

namespace kalvo::data {

// Parses the ISO forms the databases store ('yyyy-MM-dd', 'yyyy-MM-dd hh:mm:ss[.zzz]', with 'T').
QDateTime parseStoredDateTime(const QString& text);
QString storedDateTimeText(const QDateTime& value);   // 'yyyy-MM-dd hh:mm:ss'

// Converts any scalar to the kind; values that do not convert become null for numbers and dates.
// NaN and the infinities are no numbers here: they become null too.
QVariant convertToKind(const QVariant& value, FieldKind kind);

// A NaN or an infinity, held as a floating-point value or as text ("nan", "-inf", "1e999").
bool isNonFiniteNumber(const QVariant& value);

QString variantToText(const QVariant& value);        // null -> empty text
double variantToFloat(const QVariant& value);        // null, not a number, NaN or infinite -> 0
qint64 variantToInteger(const QVariant& value);      // rounds floats to the nearest integer
QDateTime variantToDateTime(const QVariant& value);  // invalid when not a date

// The library's default short date format and its date-time companion.
inline constexpr const char* kDateFormat = "dd/MM/yyyy";
inline constexpr const char* kDateTimeFormat = "dd/MM/yyyy hh:mm:ss";

} // namespace kalvo::data
