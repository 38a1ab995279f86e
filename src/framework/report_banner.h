#pragma once
// The product banner printed at the left of every report footer. Its wording belongs to the
// installation, read in this order from
//   1. the environment variable KALVO_REPORT_BANNER, when set and not empty;
//   2. the key Reports/FooterBanner of the INI file named by KALVO_SETTINGS, when that is set;
//   3. otherwise the same key of the installation's INI settings (organisation "Kalvo",
//      application "DestinoAbate"), the file that also holds the database role's password;
//   4. the library's own wording when none of them gives a text.
// Surrounding blanks are not part of the text.
#include <QString>

namespace kalvo::framework {

inline constexpr const char* kReportBannerVariable = "KALVO_REPORT_BANNER";
inline constexpr const char* kReportBannerKey = "Reports/FooterBanner";

// The wording used when the installation gives none.
QString defaultReportBanner();
QString reportBanner();

} // namespace kalvo::framework
