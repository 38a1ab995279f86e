/*
 * Turns date-times into text by splitting a display format into pieces once and then filling those
 * pieces in for each value. The constructor compiles the format, or both default forms when none
 * is given; text picks one of them and write fills in the numbers. A compiled form is either
 * wholly direct or has no pieces, and then QDateTime::toString gets the whole format.
 */
#include "date_time_text.h"
#include "field.h"
#include "value_conversion.h"

namespace kalvo::data {

namespace {

// The runs of one letter written here, with the width QDateTime::toString gives them.
int widthOf(char16_t letter, qsizetype run)
{
    // Zero means the run is not written here, as for a single d or the name form MMM; compile then
    // gives up the direct path for the whole format.
    switch (letter) {
    case u'd': case u'M': case u'h': case u'H': case u'm': case u's': return run == 2 ? 2 : 0;
    case u'y': return run == 4 ? 4 : 0;
    case u'z': return run == 3 ? 3 : 0;
    default: return 0;
    }
}

void appendNumber(QString& out, int value, int width)
{
    char16_t digits[4];
    for (int i = width - 1; i >= 0; --i) {
        // Filled from the right, so 7 at width 2 becomes 07. Digits beyond the width are dropped,
        // and the buffer limits the width to 4.
        digits[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
    out.append(reinterpret_cast<const QChar*>(digits), width);
}

} // namespace

DateTimeText::DateTimeText(const QString& displayFormat) : byDefault_(displayFormat.isEmpty())
{
    if (byDefault_) {
        format_ = compile(QLatin1String(kDateTimeFormat));
        dateOnly_ = compile(QLatin1String(kDateFormat));
    } else {
        format_ = compile(dateDisplayFormatToQt(displayFormat));
    }
}

DateTimeText::Compiled DateTimeText::compile(const QString& qtFormat)
{
    Compiled c;
    c.qtFormat = qtFormat;
    c.direct = true;
    for (qsizetype i = 0; i < qtFormat.size();) {
        const QChar ch = qtFormat.at(i);
        if (ch == u'\'') {   // quoted text: QDateTime::toString's own rules
            c.direct = false;
            break;
        }
        if (!ch.isLetter()) {
            if (c.pieces.empty() || c.pieces.back().letter != 0) c.pieces.emplace_back();
            c.pieces.back().literal += ch;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < qtFormat.size() && qtFormat.at(i + run) == ch) ++run;
        if (widthOf(ch.unicode(), run) == 0) {
            c.direct = false;
            break;
        }
        c.pieces.push_back({ch.unicode(), {}});
        i += run;
    }
    if (!c.direct) c.pieces.clear();
    return c;
}

QString DateTimeText::text(const QDateTime& value) const
{
    if (!value.isValid()) return {};
    if (byDefault_ && value.time() == QTime(0, 0)) return write(dateOnly_, value);
    return write(format_, value);
}

QString DateTimeText::write(const Compiled& format, const QDateTime& value)
{
    const QDate date = value.date();
    // A year such as 12345 would lose its first digit in the four places of yyyy.
    if (!format.direct || date.year() < 1000 || date.year() > 9999) return value.toString(format.qtFormat);
    const QTime time = value.time();
    QString out;
    // Each letter of a direct format yields one digit, so the text is as long as the format.
    out.reserve(format.qtFormat.size());
    for (const Piece& p : format.pieces) {
        switch (p.letter) {
        case 0: out += p.literal; break;
        case u'd': appendNumber(out, date.day(), 2); break;
        case u'M': appendNumber(out, date.month(), 2); break;
        case u'y': appendNumber(out, date.year(), 4); break;
        // h equals H here: the 12-hour form needs an AM/PM letter, which widthOf refuses.
        case u'h':
        case u'H': appendNumber(out, time.hour(), 2); break;
        case u'm': appendNumber(out, time.minute(), 2); break;
        case u's': appendNumber(out, time.second(), 2); break;
        case u'z': appendNumber(out, time.msec(), 3); break;
        default: break;
        }
    }
    return out;
}

} // namespace kalvo::data
