#pragma once
// Breaking a memo's text into the lines that fit its width, measured as the layout measures.
#include <QFont>
#include <QStringList>

namespace kalvo::report {

// Lines of `text` word-wrapped to `widthMm`; paragraphs (line breaks) are kept, a word wider than the
// line is broken inside. The empty text has no lines.
QStringList breakIntoLines(const QString& text, const QFont& font, double widthMm);

} // namespace kalvo::report
