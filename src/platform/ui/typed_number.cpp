#include "ui/typed_number.h"
#include "data/errors.h"
#include <QCoreApplication>
#include <cmath>

namespace kalvo::ui {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Walks a text from the left, taking only what it is asked for.
class Scanner {
public:
    explicit Scanner(QStringView text) : text_(text) {}

    bool atEnd() const { return at_ == text_.size(); }
    bool next(QStringView token, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    {
        return !token.isEmpty() && text_.mid(at_).startsWith(token, cs);
    }
    bool take(QStringView token, Qt::CaseSensitivity cs = Qt::CaseSensitive)
    {
        if (!next(token, cs)) return false;
        at_ += token.size();
        return true;
    }
    QStringView digits()
    {
        const qsizetype from = at_;
        while (at_ < text_.size() && isDigit(text_[at_])) ++at_;
        return text_.mid(from, at_ - from);
    }

private:
    QStringView text_;
    qsizetype at_ = 0;
};

// A leading sign, in the region's form or the usual one: "-" when the number is negative.
QString takeSign(Scanner& s, const QLocale& locale)
{
    if (s.take(locale.negativeSign()) || s.take(u"-")) return QStringLiteral("-");
    if (!s.take(locale.positiveSign())) s.take(u"+");
    return {};
}

// The whole part with its thousands separators taken out; nullopt when they are out of place.
std::optional<QString> takeWholePart(Scanner& s, const QLocale& locale)
{
    QString digits = s.digits().toString();
    const QString group = locale.numberOptions().testFlag(QLocale::RejectGroupSeparator) ? QString()
                                                                                           : locale.groupSeparator();
    if (!s.next(group)) return digits;
    // "0.125" and "0,125" are no grouped numbers: a group after a lone 0 holds no thousands.
    if (digits.isEmpty() || digits.size() > 3 || digits.startsWith(u'0')) return std::nullopt;
    while (s.take(group)) {
        const QStringView three = s.digits();
        if (three.size() != 3) return std::nullopt;
        digits += three;
    }
    return digits;
}

// "digits[.digits][e[sign]digits]" from the parts; nullopt when no digit came before the exponent.
std::optional<QString> programText(const QString& sign, QStringView whole, QStringView fraction, const QString& exponent)
{
    if (whole.isEmpty() && fraction.isEmpty()) return std::nullopt;
    QString text = sign + (whole.isEmpty() ? QStringLiteral("0") : whole.toString());
    if (!fraction.isEmpty()) text += QLatin1Char('.') + fraction.toString();
    if (!exponent.isEmpty()) text += QLatin1Char('e') + exponent;
    return text;
}

// The text as the region writes numbers, in program notation; nullopt when it is none.
std::optional<QString> regionalNumber(QStringView text, const QLocale& locale)
{
    Scanner s(text);
    const QString sign = takeSign(s, locale);
    const std::optional<QString> whole = takeWholePart(s, locale);
    if (!whole) return std::nullopt;
    const QStringView fraction = s.take(locale.decimalPoint()) ? s.digits() : QStringView();
    QString exponent;
    if (s.take(locale.exponential(), Qt::CaseInsensitive)) {
        exponent = takeSign(s, locale);
        const QStringView digits = s.digits();
        if (digits.isEmpty()) return std::nullopt;
        exponent += digits;
    }
    if (!s.atEnd()) return std::nullopt;
    return programText(sign, *whole, fraction, exponent);
}

// A plain decimal in program notation, "[-]digits.digits"; nullopt for anything else.
std::optional<QString> plainDecimal(QStringView text)
{
    Scanner s(text);
    QString sign;
    if (s.take(u"-")) sign = QStringLiteral("-");
    else s.take(u"+");
    const QStringView whole = s.digits();
    if (!s.take(u".")) return std::nullopt;
    const QStringView fraction = s.digits();
    if (!s.atEnd()) return std::nullopt;
    return programText(sign, whole, fraction, {});
}

} // namespace

std::optional<double> readTypedNumber(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    std::optional<QString> program = regionalNumber(t, locale);
    // Only where the full stop is not the region's decimal point does it stand for one.
    if (!program && locale.decimalPoint() != QLatin1String(".")) program = plainDecimal(t);
    if (!program) return std::nullopt;
    bool ok = false;
    const double number = QLocale::c().toDouble(*program, &ok);
    // Overflow gives an infinity.
    if (!ok || !std::isfinite(number)) return std::nullopt;
    return number;
}

QString typedNumberText(double value, const QLocale& locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', QLocale::FloatingPointShortest);
}

QString notATypedNumberMessage(const QString& text, const QLocale& locale)
{
    // Large enough that every region shows its thousands separator, with both decimals.
    const QString example = locale.toString(12345.67, 'f', 2);
    return QCoreApplication::translate("kalvo::ui::TypedNumber", "\"%1\" não é um número válido. Digite-o no formato %2.")
        .arg(text.trimmed(), example);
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
    if (!number) throw kalvo::Error(notATypedNumberMessage(text));
    if (kind == FieldKind::Integer) field.setValue(static_cast<qint64>(std::llround(*number)));
    else field.setValue(*number);
}

} // namespace kalvo::ui
