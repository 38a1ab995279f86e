#pragma once
// Text is measured on one fixed high-resolution device, so a layout never depends on the screen it
// was made on; the renderers scale fonts to keep the same proportions on every device.
#include <QFontMetricsF>

class QPaintDevice;

namespace kalvo::report {

// The device every report text is measured on.
QPaintDevice* measuringDevice();
QFontMetricsF measuringMetrics(const QFont& font);
// Millimetres per unit of measuringMetrics.
double measuringUnitMm();

} // namespace kalvo::report
