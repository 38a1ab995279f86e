/*
 * Measures report text on a one-pixel image that claims 1200 dpi, and converts the results to
 * millimetres.
 */
#include "text_metrics.h"
#include "report.h"
#include "units.h"
#include <QImage>

namespace kalvo::report {

namespace {

constexpr double kMeasureDpi = 1200.0;

} // namespace

QPaintDevice* measuringDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // This rounds to 47244 dots per metre, which Qt reads back as 1200 dpi; one unit is then
        // about 0.0212 mm.
        const int dotsPerMeter = qRound(kMeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

QFontMetricsF measuringMetrics(const QFont& font) { return QFontMetricsF(font, measuringDevice()); }

double measuringUnitMm() { return kMillimetresPerInch / kMeasureDpi; }

double lineHeightMm(const QFont& font) { return measuringMetrics(font).height() * measuringUnitMm(); }

} // namespace kalvo::report
