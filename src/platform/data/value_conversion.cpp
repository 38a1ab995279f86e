#include "value_conversion.h"
#include <QLocale>
#include <cmath>

namespace kalvo::data {

QDateTime parseStoredDateTime(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    static const char* const formats[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss",
                                          "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"};
    for (const char* f : formats) {
        QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid()) return dt;
    }
    // Fractions longer than milliseconds (PostgreSQL gives microseconds).
    QDateTime dt = QDateTime::fromString(t.left(23), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (dt.isValid()) return dt;
    dt = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (dt.isValid()) return dt;
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d.startOfDay() : QDateTime();
}

QString storedDateTimeText(const QDateTime& value)
{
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

QString variantToText(const QVariant& value)
{
    if (value.isNull()) return {};
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0)) return dt.toString(QLatin1String(kDateFormat));
        return dt.toString(QLatin1String(kDateTimeFormat));
    }
    case QMetaType::QDate: return value.toDate().toString(QLatin1String(kDateFormat));
    case QMetaType::QByteArray: return QString::fromUtf8(value.toByteArray());
    default: return value.toString();
    }
}

double variantToFloat(const QVariant& value)
{
    if (value.isNull()) return 0;
    if (value.metaType().id() == QMetaType::QString) {
        bool ok = false;
        const QString t = value.toString().trimmed();
        double d = t.toDouble(&ok);
        if (!ok) d = QLocale().toDouble(t, &ok);
        return ok ? d : 0;
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? d : 0;
}

qint64 variantToInteger(const QVariant& value)
{
    if (value.isNull()) return 0;
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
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
        if (value.metaType().id() == QMetaType::QString) {
            bool ok = false;
            const double d = value.toString().trimmed().toDouble(&ok);
            return ok ? QVariant(static_cast<qint64>(std::llround(d))) : QVariant();
        }
        return QVariant(variantToInteger(value));
    }
    case FieldKind::Float: {
        if (value.metaType().id() == QMetaType::QString) {
            bool ok = false;
            const double d = value.toString().trimmed().toDouble(&ok);
            return ok ? QVariant(d) : QVariant();
        }
        bool ok = false;
        const double d = value.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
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
