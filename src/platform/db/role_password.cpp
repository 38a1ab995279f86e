#include "role_password.h"
#include <QSettings>
#include <memory>

namespace kalvo::db {

std::optional<QString> rolePassword()
{
    const QString fromEnvironment = qEnvironmentVariable(kRolePasswordVariable).trimmed();
    if (!fromEnvironment.isEmpty()) return fromEnvironment;

    const QString file = qEnvironmentVariable(kSettingsFileVariable);
    std::unique_ptr<QSettings> settings;
    if (!file.isEmpty())
        settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    else
        settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                               QStringLiteral("Kalvo"), QStringLiteral("DestinoAbate"));
    const QString stored = settings->value(QLatin1String(kRolePasswordKey)).toString().trimmed();
    if (stored.isEmpty()) return std::nullopt;
    return stored;
}

} // namespace kalvo::db
