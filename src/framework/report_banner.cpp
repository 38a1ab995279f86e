#include "report_banner.h"
#include "db/installation_settings.h"
#include <QCoreApplication>

namespace kalvo::framework {

QString defaultReportBanner()
{
    return QCoreApplication::translate("kalvo::framework::ReportBanner", "Kalvo — Destinos de Abate");
}

QString reportBanner()
{
    const QString fromEnvironment = qEnvironmentVariable(kReportBannerVariable).trimmed();
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    // Blanks at a printed banner's edges would only push it off centre, quoted or not.
    const QString stored = kalvo::db::installationSetting(QLatin1String(kReportBannerKey)).trimmed();
    return stored.isEmpty() ? defaultReportBanner() : stored;
}

} // namespace kalvo::framework
