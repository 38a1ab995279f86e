/*
 * Parses INI text into one table of texts per numeric section plus a shared custom table, and
 * answers lookups from them, falling back on the caller's text. Loading clears the selection, so a
 * language has to be selected after the load, not before it. A single file-level pointer names the
 * localizer that the static lookup consults; deactivation and destruction reset it only while it
 * still names that same object.
 */
#include "grid_localizer.h"
#include "data/errors.h"
#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace kalvo::ui {
namespace {

const GridLocalizer* activeLocalizer = nullptr;

const QString kCustomSection = QStringLiteral("Custom Resource Strings");

// The files come from Windows installations: UTF-16 or UTF-8 with a byte-order mark, UTF-8
// without one, or the ANSI code page of the machine that wrote them.
QString decodeIni(const QByteArray& data)
{
    // The mark decides the encoding, and decoding drops it; left in the text, it would stand
    // before the first "[" and hide that section.
    if (const auto bom = QStringConverter::encodingForData(data)) {
        QStringDecoder decoder(*bom);
        return decoder.decode(data);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(data);
    // The strict test comes first because Latin-1 accepts any byte: E7 followed by "a" is
    // malformed UTF-8 and is then read as "ça".
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(data);
}

QString unquote(QString value)
{
    // The size test keeps a lone quote, which both starts and ends with one, from being stripped
    // to nothing.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) return value.mid(1, value.size() - 2);
    return value;
}

// Said in the session's language, in the context the host translates too: the host shows it when
// the library cannot load.
[[noreturn]] void unreadable(const QFile& file)
{
    const char* const source =
        QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Não foi possível ler o arquivo de tradução \"%1\": %2");
    // Both values go into one arg() call, so a "%2" inside the file name is not taken for a
    // placeholder.
    throw Error(QCoreApplication::translate("kalvo::db::DatabaseMessages", source).arg(file.fileName(), file.errorString()));
}

} // namespace

GridLocalizer::~GridLocalizer()
{
    if (activeLocalizer == this) activeLocalizer = nullptr;
}

// Leaves active_ alone: an active localizer that has been cleared stays active and answers with
// the fallbacks.
void GridLocalizer::clear()
{
    languages_.clear();
    custom_.clear();
    selected_ = -1;
}

// Reading ends before loadFromText clears anything, so a throw leaves the earlier texts and
// selection in place.
void GridLocalizer::loadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        unreadable(file);
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        unreadable(file);
    loadFromText(decodeIni(data));
}

void GridLocalizer::loadFromText(const QString& text)
{
    clear();
    // Points into languages_ or custom_. Appending a section may move the others, so it is set
    // again at each header, after the append.
    QHash<QString, QString>* target = nullptr;   // keys outside a known section are ignored
    const QStringList lines = text.split(u'\n');
    for (const QString& raw : lines) {
        // Trimming also removes the "\r" that splitting at "\n" leaves on Windows lines.
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            target = nullptr;
            if (name.compare(kCustomSection, Qt::CaseInsensitive) == 0) {
                target = &custom_;
                continue;
            }
            bool ok = false;
            const int locale = name.toInt(&ok);
            if (!ok) continue;
            // A language named twice keeps its first place; its texts are merged.
            auto it = std::find_if(languages_.begin(), languages_.end(),
                                   [locale](const Section& s) { return s.locale == locale; });
            if (it == languages_.end()) {
                languages_.append(Section{locale, {}});
                it = languages_.end() - 1;
            }
            target = &it->texts;
            continue;
        }
        if (!target) continue;
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines without "=" and lines with no name before it.
        if (eq <= 0) continue;
        // Only the first "=" splits, so "A=b=c" stores "b=c" under "a"; a repeated name keeps its
        // last text.
        target->insert(line.left(eq).trimmed().toLower(), unquote(line.mid(eq + 1).trimmed()));
    }
}

QList<int> GridLocalizer::languageLocales() const
{
    QList<int> out;
    out.reserve(languages_.size());
    for (const Section& s : languages_) out.append(s.locale);
    return out;
}

bool GridLocalizer::selectLanguageIndex(int index)
{
    if (index < 0 || index >= languages_.size()) {
        selected_ = -1;
        return false;
    }
    selected_ = index;
    return true;
}

int GridLocalizer::selectedLocale() const
{
    return selected_ >= 0 ? languages_.at(selected_).locale : 0;
}

void GridLocalizer::setActive(bool active)
{
    active_ = active;
    if (active) activeLocalizer = this;
    else if (activeLocalizer == this) activeLocalizer = nullptr;
}

// Null means the key is missing. A key stored with an empty text is found, so "Name=" gives an
// empty translation and not the fallback.
const QString* GridLocalizer::find(const QHash<QString, QString>& texts, const QString& key)
{
    const auto it = texts.constFind(key.toLower());
    return it == texts.cend() ? nullptr : &it.value();
}

QString GridLocalizer::text(const QString& key, const QString& fallback) const
{
    if (!active_) return fallback;
    if (selected_ >= 0) {
        if (const QString* t = find(languages_.at(selected_).texts, key)) return *t;
    }
    if (const QString* t = find(custom_, key)) return *t;
    return fallback;
}

QString GridLocalizer::translate(const QString& key, const QString& fallback)
{
    return activeLocalizer ? activeLocalizer->text(key, fallback) : fallback;
}

} // namespace kalvo::ui
