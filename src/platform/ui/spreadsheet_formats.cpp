#include "spreadsheet_formats.h"

namespace kalvo::ui::spreadsheet {

namespace {

bool isDigitPlace(QChar c) { return c == u'0' || c == u'#' || c == u',' || c == u'.'; }

// Text a spreadsheet shows as it stands: in quotes, a quote mark itself escaped.
QString literal(const QString& text)
{
    QString code;
    bool open = false;
    for (const QChar c : text) {
        if (c == u'"') {
            if (open) code += u'"';
            open = false;
            code += QLatin1String("\\\"");
            continue;
        }
        if (!open) code += u'"';
        open = true;
        code += c;
    }
    if (open) code += u'"';
    return code;
}

// The screen turns a display format into Qt's date format ("mm" the month, "nn" the minutes);
// the same turn keeps the two readings alike.
QString qtDateFormat(QString displayFormat)
{
    displayFormat.replace(QLatin1String("nn"), QLatin1String("\x01"));
    displayFormat.replace(QLatin1String("mm"), QLatin1String("MM"));
    displayFormat.replace(QLatin1String("\x01"), QLatin1String("mm"));
    return displayFormat;
}

qsizetype runLength(const QString& text, qsizetype at)
{
    qsizetype end = at;
    while (end < text.size() && text.at(end) == text.at(at)) ++end;
    return end - at;
}

// One of Qt's date-format letters, repeated `count` times, as the spreadsheet writes it; sets
// `used` to how many letters it took (the rest start the next token).
QString dateToken(QChar letter, qsizetype count, qsizetype& used)
{
    const auto take = [&](qsizetype most) {
        used = std::min(count, most);
        return used;
    };
    switch (letter.unicode()) {
    case u'd': return QString(take(4), u'd');
    case u'M': return QString(take(4), u'm');
    case u'm': return QString(take(2), u'm');   // after hours or before seconds: minutes
    case u'h':
    case u'H': return QString(take(2), u'h');
    case u's': return QString(take(2), u's');
    case u'y':
        if (count >= 4) return QString(take(4), u'y');
        if (count >= 2) return QString(take(2), u'y');
        break;
    case u'z': return count >= 3 ? QString(take(3), u'0') : QString(take(1), u'0');
    default: break;
    }
    used = 1;
    return literal(QString(letter));
}

} // namespace

QString numberFormatCode(const QString& displayFormat)
{
    if (displayFormat.isEmpty()) return {};
    const QString format = displayFormat.section(u';', 0, 0);
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (!isDigitPlace(format.at(i))) continue;
        if (first < 0) first = i;
        last = i;
    }
    QString code;
    if (first > 0) code += literal(format.left(first));
    code += format.contains(u',') ? QLatin1String("#,##0") : QLatin1String("0");
    if (const int decimals = decimalsOf(format); decimals > 0) code += u'.' + QString(decimals, u'0');
    if (last >= 0) code += literal(format.mid(last + 1));
    return code;
}

QString dateFormatCode(const QString& displayFormat)
{
    const QString format = qtDateFormat(displayFormat);
    QString code;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'') {   // Qt's quoted text; '' is one quote mark
            const qsizetype end = format.indexOf(u'\'', i + 1);
            const QString quoted = format.mid(i + 1, end < 0 ? -1 : end - i - 1);
            code += literal(quoted.isEmpty() ? QStringLiteral("'") : quoted);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        if ((c == u'A' || c == u'a') && i + 1 < format.size() && format.at(i + 1).toLower() == u'p') {
            code += c == u'A' ? QLatin1String("AM/PM") : QLatin1String("am/pm");
            i += 2;
            continue;
        }
        if (c == u'A' || c == u'a') {
            code += c == u'A' ? QLatin1String("AM/PM") : QLatin1String("am/pm");
            ++i;
            continue;
        }
        if (QStringLiteral(" /:-.,()").contains(c)) {
            code += c;
            ++i;
            continue;
        }
        qsizetype used = 1;
        code += dateToken(c, runLength(format, i), used);
        i += used;
    }
    return code;
}

int decimalsOf(const QString& format)
{
    const QString first = format.section(u';', 0, 0);
    const qsizetype dot = first.indexOf(u'.');
    int decimals = 0;
    if (dot >= 0)
        for (qsizetype i = dot + 1; i < first.size() && (first.at(i) == u'0' || first.at(i) == u'#'); ++i) ++decimals;
    return decimals;
}

} // namespace kalvo::ui::spreadsheet
