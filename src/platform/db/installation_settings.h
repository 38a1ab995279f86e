#pragma once
// Settings that belong to an installation rather than to the program (the role password, the
// report banner): the INI file named by KALVO_SETTINGS, or else the installation's own INI settings
// (organisation "Kalvo", application "DestinoAbate": the user's file first, then the system-wide one).
#include <QString>

namespace kalvo::db {

inline constexpr const char* kSettingsFileVariable = "KALVO_SETTINGS";

// The text stored under `key`, blanks around it removed; empty when there is none. An INI value
// with commas and no quotes reads back as a list: it is still one text.
QString installationSetting(const QString& key);

} // namespace kalvo::db
