/*
 * Resolves the role password: a non-blank environment variable wins, then the stored setting; an
 * empty setting gives nullopt, not an empty password.
 */
#include "role_password.h"

namespace kalvo::db {

std::optional<QString> rolePassword()
{
    const QString fromEnvironment = qEnvironmentVariable(kRolePasswordVariable).trimmed();
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    const QString stored = installationSetting(QLatin1String(kRolePasswordKey));
    if (stored.isEmpty()) return std::nullopt;
    return stored;
}

} // namespace kalvo::db
