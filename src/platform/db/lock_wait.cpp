/*
 * Turns the two places where an installation can set the lock wait into milliseconds, with a fixed
 * default behind them.
 */
#include "lock_wait.h"
#include <QLocale>
#include <cmath>

namespace kalvo::db {

namespace {

// Seconds as an installation writes them: "5", "2.5" or "2,5".
int parseSeconds(QString text)
{
    text = text.trimmed().replace(u',', u'.');
    bool ok = false;
    const double seconds = QLocale::c().toDouble(text, &ok);
    // The range checks let NaN through, hence isfinite(); "2,5" passes and gives 2500.
    if (!ok || !std::isfinite(seconds) || seconds < 0.1 || seconds > 600) return -1;
    return int(std::lround(seconds * 1000));
}

} // namespace

int lockTimeoutMs()
{
    for (const QString& text : {qEnvironmentVariable(kLockTimeoutVariable), installationSetting(QLatin1String(kLockTimeoutKey))}) {
        if (text.trimmed().isEmpty()) continue;
        const int ms = parseSeconds(text);
        // An unusable environment value falls through to the settings file.
        if (ms > 0) return ms;
        qWarning("Ignoring the lock wait setting '%s': seconds between 0.1 and 600 expected", qPrintable(text));
    }
    return kDefaultLockTimeoutMs;
}

} // namespace kalvo::db
