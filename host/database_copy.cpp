/*
 * Copies an embedded database folder in either direction with one routine: a restore is the same
 * copy with the two folders exchanged. Success is one line on standard output with the file count
 * and size. A BackupError is turned into a headline, a reason and sometimes a technical line on
 * standard error, and its kind also picks the exit code. Other exceptions pass through to the
 * caller.
 */
#include "database_copy.h"
#include "db/embedded_backup.h"
#include "db/lock_wait.h"
#include "host_options.h"
#include "host_texts.h"
#include <QDir>
#include <QLocale>
#include <algorithm>
#include <cstdio>

namespace {

using kalvo::db::BackupError;

constexpr int kDone = 0;
constexpr int kSourceNotWhole = 2;
constexpr int kCopyNotWritten = 7;

// A save commits in milliseconds; the copy waits longer than any save would wait for it.
constexpr int kLeastLockWaitMs = 60000;

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// One megabyte is 1024 * 1024 bytes here, shown with one decimal: 1572864 gives 1.5 in English
// (language 3) and 1,5 in Spanish (2) or Portuguese (every other value).
QString megabytes(qint64 bytes)
{
    const QLocale locale(hostLanguage() == 3 ? QLocale::English : hostLanguage() == 2 ? QLocale::Spanish : QLocale::Portuguese,
                         hostLanguage() == 3 ? QLocale::UnitedStates : hostLanguage() == 2 ? QLocale::Spain : QLocale::Brazil);
    return locale.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1);
}

// Falls back to the error's own cause for the kind Other; the caller compares the result with that
// cause to avoid printing it twice. The switch has no default, so a compiler can warn when a new
// kind is left out.
QString reason(const BackupError& e, const QString& source, const QString& target, int lockWaitMs)
{
    switch (e.kind()) {
    case BackupError::Kind::SourceMissing: return tr(texts::copySourceMissing).arg(native(source));
    case BackupError::Kind::SourceIncomplete: return tr(texts::copySourceIncomplete).arg(native(source), e.fileName());
    case BackupError::Kind::SourceVersions: return tr(texts::copySourceVersions).arg(native(source), e.cause());
    // The wait is told in whole seconds: 60000 ms reads as 60.
    case BackupError::Kind::SourceBusy: return tr(texts::copySourceBusy).arg(native(source)).arg(lockWaitMs / 1000);
    case BackupError::Kind::SourceUnreadable: return tr(texts::copySourceUnreadable).arg(native(source), e.fileName());
    case BackupError::Kind::Damaged: return tr(texts::copyDamaged).arg(native(source), e.fileName());
    case BackupError::Kind::TargetNotEmpty: return tr(texts::copyTargetNotEmpty).arg(native(target));
    case BackupError::Kind::TargetUnusable: return tr(texts::copyTargetUnusable).arg(native(target));
    case BackupError::Kind::TargetInsideSource: return tr(texts::copyTargetInsideSource).arg(native(target), native(source));
    case BackupError::Kind::DiskFull: return tr(texts::copyDiskFull).arg(native(target));
    case BackupError::Kind::Other: break;
    }
    return e.cause();
}

// Kinds that blame the source are listed by name; the rest, Other included, count as a copy that
// was not written. A new kind about the source must be added here, or it silently returns 7.
int exitCodeOf(BackupError::Kind kind)
{
    switch (kind) {
    case BackupError::Kind::SourceMissing:
    case BackupError::Kind::SourceIncomplete:
    case BackupError::Kind::SourceVersions:
    case BackupError::Kind::SourceBusy:
    case BackupError::Kind::SourceUnreadable:
    case BackupError::Kind::Damaged:
        return kSourceNotWhole;
    default:
        return kCopyNotWritten;
    }
}

} // namespace

int runDatabaseCopy(const HostOptions& options)
{
    const bool restoring = !options.restoreFolder.isEmpty();
    // The restore folder alone decides the direction: when it is set, backupFolder is not looked
    // at.
    const QString source = restoring ? options.restoreFolder : options.databaseFolder;
    const QString target = restoring ? options.databaseFolder : options.backupFolder;
    // The configured lock timeout can only lengthen the wait: 5000 still gives 60000, while 90000
    // stays 90000.
    const int lockWaitMs = std::max(kLeastLockWaitMs, kalvo::db::lockTimeoutMs());
    try {
        const kalvo::db::BackupSummary summary = kalvo::db::copyEmbeddedDatabase(source, target, lockWaitMs);
        std::printf("%s\n", qPrintable(tr(restoring ? texts::restoreDone : texts::backupDone)
                                           .arg(native(source), native(target)).arg(summary.files).arg(megabytes(summary.bytes))));
        return kDone;
    } catch (const BackupError& e) {
        const QString headline = tr(restoring ? texts::restoreFailed : texts::backupFailed).arg(native(source), native(target));
        const QString why = reason(e, source, target, lockWaitMs);
        std::fprintf(stderr, "%s\n%s\n", qPrintable(headline), qPrintable(why));
        // Skipped when the reason already is the raw cause, as it is for the kind Other.
        if (why != e.cause()) std::fprintf(stderr, "%s\n", qPrintable(tr(texts::technicalDetail).arg(e.cause())));
        return exitCodeOf(e.kind());
    }
}
