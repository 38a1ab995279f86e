#pragma once
// The windows' pixel geometry is drawn for text of 12 px (the default 9 pt at 96 dpi); a user
// whose system font is larger gets every declared size grown by the same factor, so captions and
// fields keep the room the design gives them and the arrangement stays the same. A smaller font
// keeps the design's sizes.
//
// The factor is read from the application font when a window places its controls: a window built
// before the font changes keeps the sizes it was built with.
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace kalvo::ui {

// The text height of `font` against that of the same family at the design's 12 px; never below 1.
double fontScale(const QFont& font);
// The application font's factor.
double fontScale();

// Design pixels at the application font's factor (rounded to whole pixels).
int scaled(int designPixels);
QSize scaled(QSize design);
QPoint scaled(QPoint design);
QRect scaled(const QRect& design);

} // namespace kalvo::ui
