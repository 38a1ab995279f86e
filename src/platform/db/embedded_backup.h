#pragma once
// A consistent copy of an embedded database folder, taken while workstations work on it; restoring
// is the same copy the other way, from a backup folder into a new one.
//
// Every file is copied from one read transaction on a connection with all of them attached, as a
// workstation opens them: while it lasts no save can commit in between (rollback journal: the read
// lock on each file holds writers off; the sequences' write-ahead log gives a snapshot), so the
// copy holds whole saves only, never half of one spread over several files. The sequences are read
// last, so they stand above every key the other files hold. The read locks are taken file after
// file in the order a save commits them, so the copy and a save cannot wait for each other. A save
// that starts meanwhile waits only for the copying of the pages, not for the checks after it.
//
// The files are written into a hidden folder beside the target, checked (SQLite's integrity check,
// one version throughout), synced and then renamed to the target in one step: a copy that fails
// or is interrupted leaves no folder that could be mistaken for a backup.
#include <QString>
#include <stdexcept>

namespace kalvo::db {

class BackupError : public std::runtime_error {
public:
    enum class Kind {
        SourceMissing,      // no database there: the folder does not exist or is empty
        SourceIncomplete,   // a file of the database is missing or is not one of ours (fileName)
        SourceVersions,     // the files are of different schema versions (fileName: the odd one)
        SourceBusy,         // another program held the files for longer than the wait
        SourceUnreadable,   // a file cannot be opened or read (permissions) (fileName)
        Damaged,            // a file's content is corrupt (fileName)
        TargetNotEmpty,     // the target holds something already, or another program is creating a database there
        TargetUnusable,     // the target cannot be made or written (not a folder, permissions)
        TargetInsideSource, // the target lies in the source folder (or is it)
        DiskFull,           // no room for the copy beside the target
        Other,
    };
    BackupError(Kind kind, QString fileName, QString cause);
    Kind kind() const noexcept { return kind_; }
    const QString& fileName() const noexcept { return fileName_; }
    // What SQLite or the system said, for IT.
    const QString& cause() const noexcept { return cause_; }

private:
    Kind kind_;
    QString fileName_;
    QString cause_;
};

struct BackupSummary {
    int files = 0;
    qint64 bytes = 0;
};

// Copies the embedded database in `source` into `target`, a folder that does not exist yet or is
// empty (its parent is created when missing). Waits at most `lockWaitMs` for a save that holds
// the files while it commits, and up to a minute for another program that is creating or
// upgrading either folder. Throws BackupError; nothing is left beside or in `target` then.
BackupSummary copyEmbeddedDatabase(const QString& source, const QString& target, int lockWaitMs);

} // namespace kalvo::db
