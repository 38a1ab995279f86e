#include "ui/typed_number.h"
#include <cmath>

namespace kalvo::ui {

namespace {

// "0.125" is no grouped number, although QLocale takes it for 125.
bool groupsAfterLeadingZero(const QString& text, const QLocale& locale)
{
    QStringView digits(text);
    if (digits.startsWith(locale.negativeSign()) || digits.startsWith(locale.positiveSign()))
        digits = digits.mid(1);
    const QString group = locale.groupSeparator();
    return !group.isEmpty() && digits.startsWith(u'0') && digits.mid(1).startsWith(group);
}

} // namespace

std::optional<double> readTypedNumber(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    if (!groupsAfterLeadingZero(t, locale)) {
        const double regional = locale.toDouble(t, &ok);
        if (ok) return regional;
    }
    const double plain = QLocale::c().toDouble(t, &ok);
    return ok ? std::optional<double>(plain) : std::nullopt;
}

QString typedNumberText(double value, const QLocale& locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', QLocale::FloatingPointShortest);
}

void writeTypedText(kalvo::data::Field& field, const QString& text)
{
    using kalvo::data::FieldKind;
    const FieldKind kind = field.kind();
    if (kind != FieldKind::Float && kind != FieldKind::Integer) {
        field.setAsString(text);
        return;
    }
    if (text.trimmed().isEmpty()) {
        field.clear();
        return;
    }
    const std::optional<double> number = readTypedNumber(text);
    // No number in any notation: the field refuses the text with its own words.
    if (!number) {
        field.setAsString(text);
        return;
    }
    if (kind == FieldKind::Integer) field.setValue(static_cast<qint64>(std::llround(*number)));
    else field.setValue(*number);
}

} // namespace kalvo::ui
