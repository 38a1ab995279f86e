/*
 * Splits a text into paragraphs at its line breaks and lets QTextLayout wrap each one to the
 * width, then drops blank lines at the end, so a text of line breaks alone gives none.
 */
#include "memo_lines.h"
#include "text_metrics.h"
#include <QTextLayout>
#include <QTextOption>

namespace kalvo::report {

namespace {

void wrapParagraph(const QString& paragraph, const QFont& font, double width, QStringList& lines)
{
    // An empty paragraph still gives one line, which keeps the blank lines between paragraphs.
    if (paragraph.isEmpty()) {
        lines << QString();
        return;
    }
    QTextLayout layout(paragraph, font, measuringDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
}

} // namespace

QStringList breakIntoLines(const QString& text, const QFont& font, double widthMm)
{
    QStringList lines;
    if (text.isEmpty()) return lines;
    QString normalised = text;
    // The pair goes first: replacing a lone \r before it would turn each \r\n into two line
    // breaks.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const double width = widthMm / measuringUnitMm();
    for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) wrapParagraph(paragraph, font, width, lines);
    while (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();
    return lines;
}

} // namespace kalvo::report
