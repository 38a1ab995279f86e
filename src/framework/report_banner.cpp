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
    const QString stored = kalvo::db::installationSetting(QLatin1String(kReportBannerKey));
    return stored.isEmpty() ? defaultReportBanner() : stored;
}

} // namespace kalvo::framework
