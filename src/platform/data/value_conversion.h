#pragma once
// Conversions between the values the database hands over and the kinds the screens use.
// Text forms follow the library's formats: dates "dd/MM/yyyy", date-times "dd/MM/yyyy hh:mm:ss".
#include "field_kind.h"
#include <QDateTime>
#include <QHash>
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

// Reads many stored date-times (an export's cells) as variantToDateTime does, but without the
// conversion through the system's zone that every local QDateTime costs (glibc's mktime, which
// also looks at /etc/localtime each time when TZ is unset). The stored values are wall times: on
// a day the local clock keeps one offset, the local date-time is the text's date and time as they
// are, so they come in a QDateTime of Qt::UTC, for date(), time() and a format without a zone;
// other days, and anything but a stored text, take the local conversion as before (a time the
// clock skips is no date there). Remembers each day it looked at.
class StoredDateTimeReader {
public:
    StoredDateTimeReader();
    QDateTime read(const QVariant& value);

private:
    bool isSteady(const QDate& day);
    QHash<qint64, bool> steadyDays_;
};

// The library's default short date format and its date-time companion.
inline constexpr const char* kDateFormat = "dd/MM/yyyy";
inline constexpr const char* kDateTimeFormat = "dd/MM/yyyy hh:mm:ss";

} // namespace kalvo::data
