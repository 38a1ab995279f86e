/*
 * Reads and writes one column through its Dataset, and turns values into the text shown on screen.
 * A Field holds no value itself: reads ask the dataset by index, and writes end in setValue, which
 * hands the value to the dataset. setAsString parses text by the field's kind before it calls
 * setValue; displayText goes the other way through formatValue, which formatNumber and
 * dateDisplayFormatToQt serve.
 */
#include "field.h"
#include "dataset.h"
#include "errors.h"
#include "value_conversion.h"
#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace kalvo::data {

Field::Field(Dataset& dataset, int index, QString name, FieldKind kind, int size, QString sqlName)
    : dataset_(dataset), index_(index), name_(std::move(name)), sqlName_(std::move(sqlName)), kind_(kind), size_(size) {}

QVariant Field::value() const { return dataset_.currentValue(index_); }
QVariant Field::oldValue() const { return dataset_.storedValue(index_); }
bool Field::isNull() const { return dataset_.currentIsNull(index_); }
bool Field::blobModified() const { return dataset_.blobModified(index_); }

void Field::setValue(const QVariant& value)
{
    // A NaN or an infinity would otherwise become null without a word.
    if ((kind_ == FieldKind::Float || kind_ == FieldKind::Integer) && isNonFiniteNumber(value))
        throw Error(QCoreApplication::translate("kalvo::data::Field", "O campo %1 não pode receber \"%2\": não é um número.")
                        .arg(title(), value.toString()));
    QVariant v = value;
    // The limit cuts text without an error: size 3 stores abcdef as abc. Null is left out, since
    // toString would turn it into a text value.
    if (kind_ == FieldKind::Text && size_ > 0 && !v.isNull()) v = v.toString().left(size_);
    dataset_.setCurrentValue(index_, v);
}

QString Field::asString() const { return variantToText(value()); }
double Field::asFloat() const { return variantToFloat(value()); }
qint64 Field::asInteger() const { return variantToInteger(value()); }
QDateTime Field::asDateTime() const { return variantToDateTime(value()); }
QByteArray Field::asBlob() const
{
    const QVariant v = value();
    return v.metaType().id() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

void Field::setAsString(const QString& text)
{
    // Numbers and dates use the trimmed text; blobs and plain text keep their outer spaces.
    const QString t = text.trimmed();
    switch (kind_) {
    case FieldKind::Integer:
    case FieldKind::Float: {
        if (t.isEmpty()) { setValue(QVariant()); return; }
        bool ok = false;
        // Point notation is tried first, so 1.5 reads alike under every locale; 1,5 is left to the
        // user's locale.
        double d = t.toDouble(&ok);
        if (!ok) d = QLocale().toDouble(t, &ok);
        if (!ok || !std::isfinite(d))
            throw Error(QCoreApplication::translate("kalvo::data::Field", "'%1' não é um valor numérico válido").arg(text));
        // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        if (kind_ == FieldKind::Integer) setValue(static_cast<qint64>(std::llround(d)));
        else setValue(d);
        return;
    }
    case FieldKind::DateTime: {
        if (t.isEmpty()) { setValue(QVariant()); return; }
        const QDateTime dt = parseStoredDateTime(t);
        if (!dt.isValid())
            throw Error(QCoreApplication::translate("kalvo::data::Field", "'%1' não é uma data válida").arg(text));
        setValue(dt);
        return;
    }
    case FieldKind::Blob: setValue(text.toUtf8()); return;
    default: setValue(text.isEmpty() ? QVariant() : QVariant(text)); return;
    }
}

QString Field::displayText() const { return formatValue(value(), kind_, displayFormat); }

QString dateDisplayFormatToQt(QString f)
{
    // Display format: mm month, nn minutes; Qt: MM month, mm minutes. hh stays; yyyy stays.
    f.replace(QLatin1String("nn"), QLatin1String("\x01"));
    // The minutes wait behind a placeholder while mm becomes MM, or the two could not be told
    // apart: dd/mm/yyyy hh:nn becomes dd/MM/yyyy hh:mm.
    f.replace(QLatin1String("mm"), QLatin1String("MM"));
    f.replace(QLatin1String("\x01"), QLatin1String("mm"));
    return f;
}

namespace {

// The format gives the layout, the locale the decimal and group signs. 1234.5 gets two decimals
// and a group sign with #,##0.00, and no group sign with 0.00.
QString formatNumber(double d, const QString& format)
{
    const QLocale locale;
    QString f = format;
    // Section for negatives/zero (';') is not used by the screens; the first section formats all.
    f = f.section(u';', 0, 0);
    const qsizetype dot = f.indexOf(u'.');
    int decimals = 0;
    if (dot >= 0) {
        for (qsizetype i = dot + 1; i < f.size() && (f.at(i) == u'0' || f.at(i) == u'#'); ++i) ++decimals;
    }
    const bool grouping = f.contains(u',');
    QString prefix, suffix;
    const qsizetype firstDigit = f.indexOf(QRegularExpression(QStringLiteral("[0#,.]")));
    if (firstDigit > 0) prefix = f.left(firstDigit);
    qsizetype lastDigit = -1;
    for (qsizetype i = f.size() - 1; i >= 0; --i)
        if (QStringLiteral("0#,.").contains(f.at(i))) { lastDigit = i; break; }
    // Text around the number is copied as it stands: 0.00 kg has an empty prefix and the suffix kg
    // with its leading space.
    if (lastDigit >= 0) suffix = f.mid(lastDigit + 1);
    QLocale l = locale;
    l.setNumberOptions(grouping ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return prefix + l.toString(d, 'f', decimals) + suffix;
}

} // namespace

QString formatValue(const QVariant& value, FieldKind kind, const QString& displayFormat)
{
    if (value.isNull()) return {};
    if (displayFormat.isEmpty()) {
        if (kind == FieldKind::Float) {
            const double d = value.toDouble();
            // A whole number is written without decimals or group signs, 1500000.0 as 1500000. The
            // bound keeps the cast inside qint64.
            if (d == std::trunc(d) && std::fabs(d) < 1e15) return QString::number(static_cast<qint64>(d));
            // Fifteen digits hide binary noise: 0.1 + 0.2 shows as 0.3, with the locale's decimal
            // sign.
            return QLocale().toString(d, 'g', 15);
        }
        return variantToText(value);
    }
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::Float:
        return formatNumber(variantToFloat(value), displayFormat);
    case FieldKind::DateTime:
        // DateTimeText must give this same text, so a change here has to be made there too.
        return variantToDateTime(value).toString(dateDisplayFormatToQt(displayFormat));
    default:
        return variantToText(value);
    }
}

} // namespace kalvo::data
