#include "installation_settings.h"
#include <QSettings>
#include <memory>

namespace kalvo::db {

QString installationSetting(const QString& key)
{
    const QString file = qEnvironmentVariable(kSettingsFileVariable);
    std::unique_ptr<QSettings> settings;
    if (!file.isEmpty())
        settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    else
        settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                               QStringLiteral("Kalvo"), QStringLiteral("DestinoAbate"));
    const QVariant value = settings->value(key);
    const QString text = value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", "))
                                                                   : value.toString();
    return text.trimmed();
}

} // namespace kalvo::db
