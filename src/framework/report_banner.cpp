#include "report_banner.h"
#include "db/role_password.h"
#include <QCoreApplication>
#include <QSettings>
#include <memory>

namespace kalvo::framework {

QString defaultReportBanner()
{
    return QCoreApplication::translate("kalvo::framework::ReportBanner", "Kalvo — Destinos de Abate");
}

QString reportBanner()
{
    const QString fromEnvironment = qEnvironmentVariable(kReportBannerVariable).trimmed();
    if (!fromEnvironment.isEmpty()) return fromEnvironment;

    // The same settings file as the rest of the installation's settings.
    const QString file = qEnvironmentVariable(kalvo::db::kSettingsFileVariable);
    std::unique_ptr<QSettings> settings;
    if (!file.isEmpty())
        settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    else
        settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                               QStringLiteral("Kalvo"), QStringLiteral("DestinoAbate"));
    // An INI value with commas and no quotes reads back as a list: it is still one text.
    const QVariant value = settings->value(QLatin1String(kReportBannerKey));
    const QString stored = (value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", "))
                                                                     : value.toString())
                               .trimmed();
    return stored.isEmpty() ? defaultReportBanner() : stored;
}

} // namespace kalvo::framework
