#pragma once
// What this process holds in memory, for the benchmarks that print it.
#include <QFile>
#include <QList>
#include <sys/resource.h>

namespace kalvo::bench {

// The highest resident size the process has had, in KB.
inline long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The resident size now, in KB (0 where /proc is not there).
inline long currentRssKb()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> parts = status.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * 4 : 0;
}

} // namespace kalvo::bench
