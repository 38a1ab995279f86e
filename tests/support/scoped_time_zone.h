#pragma once
// The process's time zone set for as long as the object lives, and the one before put back
// (unset again when there was none), so that a test of wall times leaves the suite's zone as it was.
#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace kalvo::test {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
        : hadZone_(qEnvironmentVariableIsSet("TZ")), previous_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (hadZone_) qputenv("TZ", previous_);
        else qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool hadZone_;
    QByteArray previous_;
};

} // namespace kalvo::test
