#include "ui/font_scale.h"
#include <QApplication>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace kalvo::ui {

namespace {
constexpr int kDesignTextPixels = 12;
}

double fontScale(const QFont& font)
{
    // Measured in pixels rather than points: a larger font DPI grows the text as a larger point
    // size does.
    QFont reference(font);
    reference.setPixelSize(kDesignTextPixels);
    const qreal designHeight = QFontMetricsF(reference).height();
    if (designHeight <= 0) return 1.0;
    return std::max(1.0, QFontMetricsF(font).height() / designHeight);
}

double fontScale() { return fontScale(QApplication::font()); }

int scaled(int designPixels)
{
    const double factor = fontScale();
    return factor == 1.0 ? designPixels : static_cast<int>(std::lround(designPixels * factor));
}

QSize scaled(QSize design) { return {scaled(design.width()), scaled(design.height())}; }

QPoint scaled(QPoint design) { return {scaled(design.x()), scaled(design.y())}; }

QRect scaled(const QRect& design)
{
    // Edges rather than sizes are scaled, so neighbours that touch in the design still touch.
    const QPoint topLeft = scaled(design.topLeft());
    const QPoint end = scaled(QPoint(design.x() + design.width(), design.y() + design.height()));
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

} // namespace kalvo::ui
