/*
 * Keeps the session's language in one variable for the whole process, from which tr() picks the
 * translation; until setHostLanguage() is called it is 1.
 */
#include "host_texts.h"

namespace {

int& sessionLanguage()
{
    static int language = 1;
    return language;
}

} // namespace

void setHostLanguage(const QString& language)
{
    bool ok = false;
    const int n = language.trimmed().toInt(&ok);
    // Text that is no number, such as "en", gives 1, and so does "7".
    sessionLanguage() = ok && (n == 2 || n == 3) ? n : 1;
}

QString tr(const HostText& text)
{
    switch (sessionLanguage()) {
    case 2: return QString::fromUtf8(text.spanish);
    case 3: return QString::fromUtf8(text.english);
    default: return QString::fromUtf8(text.portuguese);
    }
}

int hostLanguage() { return sessionLanguage(); }
