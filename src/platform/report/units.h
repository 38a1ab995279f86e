#pragma once
// Reports are laid out in millimetres; designs given in screen pixels are taken at 96 dpi and
// line widths in typographic points.
namespace kalvo::report {

inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr double kDesignDpi = 96.0;

constexpr double pxToMm(double px) { return px * kMillimetresPerInch / kDesignDpi; }
constexpr double mmToPx(double mm) { return mm * kDesignDpi / kMillimetresPerInch; }
constexpr double ptToMm(double pt) { return pt * kMillimetresPerInch / 72.0; }

} // namespace kalvo::report
