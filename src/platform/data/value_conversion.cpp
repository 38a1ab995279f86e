/*
 * Converts values between the forms the databases store and the kinds the datasets work with. Date
 * text goes first through a fixed-position parser and only then through a list of formats. Numbers
 * that cannot be read become 0 in variantToFloat and variantToInteger, but null in convertToKind.
 * StoredDateTimeReader spares zone work: on days with no change of the local clock nearby it keeps
 * the wall-clock time and marks it as UTC, and otherwise it takes the ordinary local path.
 */
#include "value_conversion.h"
#include <QLocale>
#include <cmath>
#include <ctime>
#include <optional>

namespace kalvo::data {

namespace {

// The forms the databases store, read by position: 'yyyy-MM-dd', optionally followed by ' ' or
// 'T' and 'hh:mm', ':ss', '.fraction' (any length; milliseconds kept). False when it is none.
bool parseIsoParts(QStringView t, QDate& date, QTime& time)
{
    const auto digits = [&](qsizetype at, qsizetype count, int& value) {
        if (at + count > t.size()) return false;
        value = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9') return false;
            value = value * 10 + (c - u'0');
        }
        return true;
    };
    int y, mo, d, h = 0, mi = 0, s = 0, ms = 0;
    // The length is checked first, so the fixed positions up to 9 exist. In
    // "2024-03-05T10:20:30.1234" the hour starts at 11, the minute at 14, the second at 17 and the
    // fraction at 20.
    if (t.size() < 10 || !digits(0, 4, y) || t[4] != u'-' || !digits(5, 2, mo) || t[7] != u'-' || !digits(8, 2, d))
        return false;
    qsizetype at = 10;
    if (at < t.size()) {
        if ((t[at] != u' ' && t[at] != u'T') || !digits(at + 1, 2, h) || at + 3 >= t.size() || t[at + 3] != u':'
            || !digits(at + 4, 2, mi))
            return false;
        at += 6;
        if (at < t.size()) {
            if (t[at] != u':' || !digits(at + 1, 2, s)) return false;
            at += 3;
            if (at < t.size()) {
                if (t[at] != u'.') return false;
                int scale = 100;
                qsizetype i = at + 1;
                if (i >= t.size()) return false;
                for (; i < t.size(); ++i) {
                    const char16_t c = t[i].unicode();
                    if (c < u'0' || c > u'9') return false;
                    // The scale goes 100, 10, 1 and then 0, so further digits are checked but add
                    // nothing: ".5" gives 500 ms and ".1234" gives 123.
                    ms += (c - u'0') * scale;
                    scale /= 10;
                }
            }
        }
    }
    date = QDate(y, mo, d);
    time = QTime(h, mi, s, ms);
    // The right shape does not make a date: "2024-13-01" passes the digit checks and is refused
    // here.
    return date.isValid() && time.isValid();
}

QDateTime parseIsoDateTime(QStringView t)
{
    QDate date;
    QTime time;
    return parseIsoParts(t, date, time) ? QDateTime(date, time) : QDateTime();
}

// The local clock's offset from UTC at the start of a UTC day (an instant: no gap or overlap to
// resolve). localtime_r reads the zone tzset() last read, without looking at the system's files.
std::optional<long> localOffsetAt(const QDate& utcDay)
{
    // Days since 1970-01-01 times 86400 give the instant in seconds: 1971-01-01 is 365 days on, so
    // 31536000.
    const time_t at = static_cast<time_t>((utcDay.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * 86400);
    std::tm local{};
    if (!localtime_r(&at, &local)) return std::nullopt;
    return local.tm_gmtoff;
}

} // namespace

QDateTime parseStoredDateTime(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (QDateTime iso = parseIsoDateTime(t); iso.isValid()) return iso;
    static const char* const formats[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss",
                                          "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"};
    for (const char* f : formats) {
        QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid()) return dt;
    }
    // Fractions longer than milliseconds (PostgreSQL gives microseconds).
    QDateTime dt = QDateTime::fromString(t.left(23), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (dt.isValid()) return dt;
    // The day comes before the month here: "05/03/2024" is 5 March.
    dt = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (dt.isValid()) return dt;
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d.startOfDay() : QDateTime();
}

QString storedDateTimeText(const QDateTime& value)
{
    // Milliseconds are dropped. The fields run from year to second at fixed width, so for
    // four-digit years the stored texts sort in time order.
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime variantToDateTime(const QVariant& value)
{
    if (value.isNull()) return {};
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: return value.toDateTime();
    case QMetaType::QDate: return value.toDate().startOfDay();
    case QMetaType::QString: return parseStoredDateTime(value.toString());
    case QMetaType::QByteArray: return parseStoredDateTime(QString::fromUtf8(value.toByteArray()));
    default: return {};
    }
}

StoredDateTimeReader::StoredDateTimeReader()
{
    tzset();   // the zone as the system has it now, as every local conversion takes it
}

QDateTime StoredDateTimeReader::read(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QString) {
        // The type check above is what makes this cast valid; it reads the variant's own string
        // without a copy.
        const QString& text = *static_cast<const QString*>(value.constData());
        QDate date;
        QTime time;
        // On a steady day the wall-clock fields are kept and only marked as UTC, so 10:20 stays
        // 10:20 and no zone is looked up for the value. Other days and forms yield local time, so
        // results agree in their date and time fields, not in the instant they stand for.
        if (parseIsoParts(QStringView(text).trimmed(), date, time) && isSteady(date))
            return QDateTime(date, time, Qt::UTC);
    }
    return variantToDateTime(value);
}

bool StoredDateTimeReader::isSteady(const QDate& day)
{
    // Within the years the system's own conversions serve (Qt works out others by itself).
    if (day.year() < 1971 || day.year() > 2037) return false;
    auto known = steadyDays_.constFind(day.toJulianDay());
    if (known != steadyDays_.cend()) return *known;
    // The local day lies within a day and a half of the UTC day, whatever the zone: one offset
    // from the day before to the day after, and no change of the clock touches it.
    const std::optional<long> before = localOffsetAt(day.addDays(-1));
    // The first test rejects a failed lookup, since two empty offsets would compare equal. For 10
    // June the offsets compared are those at 00:00 UTC on 9 and 12 June.
    const bool steady = before && before == localOffsetAt(day.addDays(2));
    steadyDays_.insert(day.toJulianDay(), steady);
    return steady;
}

QString variantToText(const QVariant& value)
{
    if (value.isNull()) return {};
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Whole numbers below 1e15 in size are written without exponent or decimals, 3.0 as "3";
        // the limit also keeps the cast to qint64 in range. Others get up to 15 significant
        // digits, so 0.1 + 0.2 reads "0.3".
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A time of exactly midnight is shown as a date alone, so the text does not tell whether a
        // time was stored.
        if (dt.time() == QTime(0, 0)) return dt.toString(QLatin1String(kDateFormat));
        return dt.toString(QLatin1String(kDateTimeFormat));
    }
    case QMetaType::QDate: return value.toDate().toString(QLatin1String(kDateFormat));
    case QMetaType::QByteArray: return QString::fromUtf8(value.toByteArray());
    default: return value.toString();
    }
}

bool isNonFiniteNumber(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: return !std::isfinite(value.toDouble());
    // A text too large for a double reads as an infinity (and not ok); any other failure as 0.
    case QMetaType::QString: return !std::isfinite(value.toString().trimmed().toDouble());
    default: return false;
    }
}

double variantToFloat(const QVariant& value)
{
    if (value.isNull()) return 0;
    bool ok = false;
    double d = 0;
    if (value.metaType().id() == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        d = t.toDouble(&ok);
        // Plain notation with a point is tried first; the default locale only serves text which
        // that refuses, such as "12,5" under a locale with a decimal comma.
        if (!ok) d = QLocale().toDouble(t, &ok);
    } else {
        d = value.toDouble(&ok);
    }
    return ok && std::isfinite(d) ? d : 0;
}

qint64 variantToInteger(const QVariant& value)
{
    if (value.isNull()) return 0;
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    // Texts and floats are rounded, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    case QMetaType::QString: return static_cast<qint64>(std::llround(variantToFloat(value)));
    default: {
        bool ok = false;
        const qint64 v = value.toLongLong(&ok);
        return ok ? v : 0;
    }
    }
}

QVariant convertToKind(const QVariant& value, FieldKind kind)
{
    if (value.isNull()) return {};
    switch (kind) {
    case FieldKind::Unknown: return value;
    case FieldKind::Text:
        return value.metaType().id() == QMetaType::QString ? value : QVariant(variantToText(value));
    case FieldKind::Integer: {
        if (isNonFiniteNumber(value)) return {};
        if (value.metaType().id() == QMetaType::QString) {
            bool ok = false;
            // Unlike in variantToInteger, the locale is not tried and a failure gives null, not 0:
            // "2.5" becomes 3 and "abc" becomes null.
            const double d = value.toString().trimmed().toDouble(&ok);
            return ok ? QVariant(static_cast<qint64>(std::llround(d))) : QVariant();
        }
        return QVariant(variantToInteger(value));
    }
    case FieldKind::Float: {
        bool ok = false;
        const double d = value.metaType().id() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                                      : value.toDouble(&ok);
        return ok && std::isfinite(d) ? QVariant(d) : QVariant();
    }
    case FieldKind::DateTime: {
        const QDateTime dt = variantToDateTime(value);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case FieldKind::Blob:
        return value.metaType().id() == QMetaType::QByteArray ? value : QVariant(value.toString().toUtf8());
    }
    return value;
}

} // namespace kalvo::data
