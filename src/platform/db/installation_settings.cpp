/*
 * Reads and writes the installation's INI text through a custom QSettings format, and answers
 * single settings from it. Once the format is registered, QSettings calls readSettings() to fill
 * its key map and writeSettings() to turn a map back into text. The quoting helpers work in pairs:
 * whatever quote() writes, unquote() must read back. installationSetting() picks the file and
 * registers the format on first use.
 */
#include "installation_settings.h"
#include <QIODevice>
#include <QMap>
#include <memory>

namespace kalvo::db {
namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kBackslash = u'\\';

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

bool isQuoted(const QString& value)
{
    // The size check keeps a lone quote character, first and last at once, from counting as
    // quoted.
    return value.size() >= 2 && value.front() == kQuote && value.back() == kQuote;
}

// The text between the quotes, with the escapes the writer below (and QSettings' own INI
// writer) produce: \" \\ \n \r \t and \xHHHH. Any other backslash is kept as written.
QString unquote(const QString& value)
{
    QString text;
    const qsizetype end = value.size() - 1;   // the closing quote
    for (qsizetype i = 1; i < end; ++i) {
        const QChar c = value[i];
        // A backslash right before the closing quote has nothing to escape and stays: "C:\" gives
        // C:\. In "a\"b" the backslash takes the quote after it, which gives a"b.
        if (c != kBackslash || i + 1 >= end) {
            text += c;
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case u'"': case u'\\': text += next; break;
        case u'n': text += u'\n'; break;
        case u'r': text += u'\r'; break;
        case u't': text += u'\t'; break;
        case u'x': {
            qsizetype digits = 0;
            while (digits < 4 && i + 1 + digits < end && isHexDigit(value[i + 1 + digits])) ++digits;
            if (digits == 0) {
                text += kBackslash;
                text += next;
                break;
            }
            text += QChar(char16_t(value.mid(i + 1, digits).toUInt(nullptr, 16)));
            // Steps to the last digit read; the loop's ++i then moves past it. Four digits at most
            // are taken: "\x0041B" gives "AB".
            i += digits;
            break;
        }
        default: text += kBackslash; text += next; break;
        }
    }
    return text;
}

bool needsQuotes(const QString& value)
{
    // Written bare, blanks at the edges would be trimmed by the reader, a pair of outer quotes
    // stripped, and a line feed would end the setting.
    return value != value.trimmed() || value.startsWith(kQuote) || value.contains(u'\n') || value.contains(u'\r');
}

QString quote(const QString& value)
{
    QString text(kQuote);
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'"': text += QStringLiteral("\\\""); break;
        case u'\\': text += QStringLiteral("\\\\"); break;
        case u'\n': text += QStringLiteral("\\n"); break;
        case u'\r': text += QStringLiteral("\\r"); break;
        default: text += c; break;
        }
    }
    return text + kQuote;
}

bool readSettings(QIODevice& device, QSettings::SettingsMap& map)
{
    QString content = QString::fromUtf8(device.readAll());
    if (content.startsWith(QChar(0xFEFF))) content.remove(0, 1);
    QString section;
    const QStringList lines = content.split(u'\n');
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#')) continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            // QSettings names the keys under [General] without a section, so the prefix is
            // dropped.
            if (section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) section.clear();
            continue;
        }
        const qsizetype equals = trimmed.indexOf(u'=');
        // Covers a line without '=' (-1) and one with no key before it (0).
        if (equals <= 0) continue;   // not a setting: ignored, as QSettings ignores it
        const QString key = trimmed.left(equals).trimmed();
        QString value = trimmed.mid(equals + 1).trimmed();
        if (isQuoted(value)) value = unquote(value);
        // insert() replaces, so the last line with the same key wins.
        map.insert(section.isEmpty() ? key : section + u'/' + key, value);
    }
    return true;
}

bool writeSettings(QIODevice& device, const QSettings::SettingsMap& map)
{
    QMap<QString, QStringList> sections;   // section -> its "key=value" lines
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // Splits at the last slash: "a/b/c" goes under [a/b] as c. Without a slash the index is
        // -1, and mid(0) below takes the whole key.
        const qsizetype slash = it.key().lastIndexOf(u'/');
        const QString section = slash < 0 ? QStringLiteral("General") : it.key().left(slash);
        const QString value = it.value().toString();
        sections[section] << it.key().mid(slash + 1) + u'=' + (needsQuotes(value) ? quote(value) : value);
    }
    QString text;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it)
        text += u'[' + it.key() + QStringLiteral("]\n") + it.value().join(u'\n') + QStringLiteral("\n\n");
    return device.write(text.toUtf8()) >= 0;
}

} // namespace

QSettings::Format installationSettingsFormat()
{
    // The static registers the format on the first call alone; QSettings has a limited number of
    // custom format slots.
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("ini"), &readSettings, &writeSettings);
    return format;
}

QString installationSetting(const QString& key)
{
    // When the variable names a file, that file alone is read, without falling back to the user's
    // or system-wide settings; an empty variable counts as unset.
    const QString file = qEnvironmentVariable(kSettingsFileVariable);
    std::unique_ptr<QSettings> settings;
    if (!file.isEmpty())
        settings = std::make_unique<QSettings>(file, installationSettingsFormat());
    else
        settings = std::make_unique<QSettings>(installationSettingsFormat(), QSettings::UserScope,
                                               QStringLiteral("Kalvo"), QStringLiteral("DestinoAbate"));
    // The reader has already dropped the blanks around an unquoted value; a quoted one keeps
    // what its quotes hold, blanks included.
    return settings->value(key).toString();
}

} // namespace kalvo::db
