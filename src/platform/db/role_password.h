#pragma once
// The password of the database role KALVO_USER belongs to the installation, not to the program:
// the database is created with it and the library enables the role with it. It is read, in this
// order, from
//   1. the environment variable KALVO_ROLE_PASSWORD, when set and not empty;
//   2. the key database/rolePassword of the INI file named by KALVO_SETTINGS, when that is set;
//   3. otherwise the key database/rolePassword of the installation's INI settings
//      (organisation "Kalvo", application "DestinoAbate": the user's file first, then the
//      system-wide one).
// The value is handed to the database as a bound parameter only; it is never logged, shown or
// put into a message. Surrounding blanks are not part of it.
#include "installation_settings.h"
#include <QString>
#include <optional>

namespace kalvo::db {

// The role that grants the library its rights.
inline constexpr const char* kRoleName = "KALVO_USER";

inline constexpr const char* kRolePasswordVariable = "KALVO_ROLE_PASSWORD";
inline constexpr const char* kRolePasswordKey = "database/rolePassword";

// Empty when the installation has no password configured.
std::optional<QString> rolePassword();

} // namespace kalvo::db
