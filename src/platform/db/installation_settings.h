#pragma once
// Settings that belong to an installation rather than to the program (the role password, the
// report banner): the file named by KALVO_SETTINGS, or else the installation's own settings file
// (organisation "Kalvo", application "DestinoAbate": the user's file first, then the system-wide
// one; on Linux ~/.config/Kalvo/DestinoAbate.ini and /etc/xdg/Kalvo/DestinoAbate.ini).
//
// The files are INI text in UTF-8, read with the installation format below rather than QSettings'
// own INI reader: that one takes ';' as the start of a comment and splits at commas, so a password
// "abc;def" would silently be read as "abc". Here a value is the whole text after the first '='
// of its line, blanks around it removed. To keep blanks at its edges, write it in double quotes;
// inside quotes \" stands for a quote and \\ for a backslash. A line whose first non-blank
// character is ';' or '#' is a comment. "[Section]" starts a section: key K in it is "Section/K".
#include <QSettings>
#include <QString>

namespace kalvo::db {

inline constexpr const char* kSettingsFileVariable = "KALVO_SETTINGS";

// The format described above, registered with QSettings once per process (extension "ini").
QSettings::Format installationSettingsFormat();

// The text stored under `key`: unquoted, without the blanks around it; quoted, exactly what the
// quotes hold. Empty when there is none.
QString installationSetting(const QString& key);

} // namespace kalvo::db
