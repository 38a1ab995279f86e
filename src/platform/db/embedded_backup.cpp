#include "embedded_backup.h"
#include "embedded_database_p.h"
#include "sqlite_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace kalvo::db {

BackupError::BackupError(Kind kind, QString fileName, QString cause)
    : std::runtime_error(cause.toStdString()), kind_(kind), fileName_(std::move(fileName)), cause_(std::move(cause)) {}

namespace {

using Kind = BackupError::Kind;
namespace fs = std::filesystem;

[[noreturn]] void fail(Kind kind, const QString& cause, const QString& fileName = {})
{
    throw BackupError(kind, fileName, cause);
}

fs::path fsPath(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }

QString systemText(const std::error_code& error) { return QString::fromLocal8Bit(error.message()); }

// What SQLite answered on a file, as a kind of failure; `otherwise` for whatever names neither
// the space, the locks nor the content.
Kind kindOf(int code, Kind otherwise)
{
    switch (code & 0xff) {
    case SQLITE_FULL: return Kind::DiskFull;
    case SQLITE_BUSY: case SQLITE_LOCKED: return Kind::SourceBusy;
    case SQLITE_CORRUPT: case SQLITE_NOTADB: return Kind::Damaged;
    default: return otherwise;
    }
}

[[noreturn]] void failOn(const sqlite::SqliteError& e, const QString& fileName, Kind otherwise)
{
    fail(kindOf(e.code(), otherwise), QStringLiteral("%1: %2").arg(fileName, e.message()), fileName);
}

// The name a file is attached under on the copying connection: main.db is "main".
QString schemaOf(const QString& fileName)
{
    return fileName == QLatin1String("main.db") ? QStringLiteral("main") : QFileInfo(fileName).completeBaseName();
}

bool isEmptyFolder(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty();
}

void checkSource(const QString& source)
{
    const QFileInfo info(source);
    if (!info.isDir() || isEmptyFolder(source))
        fail(Kind::SourceMissing, QStringLiteral("%1: no database folder").arg(source));
    for (const QString& file : detail::databaseFileNames())
        if (!QFileInfo(QDir(source).filePath(file)).isFile())
            fail(Kind::SourceIncomplete, QStringLiteral("%1: missing").arg(file), file);
}

void checkTarget(const QString& source, const QString& target)
{
    if (target == source || target.startsWith(source + QLatin1Char('/')))
        fail(Kind::TargetInsideSource, QStringLiteral("%1 lies in %2").arg(target, source));
    const QFileInfo info(target);
    if (info.exists() && !info.isDir())
        fail(Kind::TargetUnusable, QStringLiteral("%1: not a folder").arg(target));
    if (info.isDir() && !isEmptyFolder(target))
        fail(Kind::TargetNotEmpty, QStringLiteral("%1: not empty").arg(target));
}

// Takes a folder's turn among the programs that create, upgrade or copy it; `busy` says what it
// means when another program keeps it too long.
void takeTurn(QLockFile& turn, const QString& folder, Kind busy)
{
    try {
        detail::waitForTurn(turn, folder, false);
    } catch (const DatabaseSetupError& e) {
        fail(busy, e.cause());
    }
}

// Makes the folder's entries (its files' names, a rename into it) survive a power cut.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const std::error_code error(errno, std::generic_category());
        if (fd >= 0) ::close(fd);
        fail(error == std::errc::no_space_on_device ? Kind::DiskFull : Kind::TargetUnusable,
             QStringLiteral("%1: %2").arg(folder, systemText(error)));
    }
    ::close(fd);
}

// The hidden folder beside the target that the copy is written into. It goes, with whatever is
// in it, unless it became the target.
class PartialFolder {
public:
    explicit PartialFolder(const QString& target)
    {
        const QFileInfo info(target);
        std::error_code error;
        fs::create_directories(fsPath(info.absolutePath()), error);
        const QString name = QStringLiteral(".%1.partial-%2").arg(info.fileName()).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QString path = QDir(info.absolutePath()).filePath(name);
        // Made as any new folder is (the user's umask), so that the target gets the permissions a
        // folder made by hand would have.
        if (!error && !fs::create_directory(fsPath(path), error) && !error)
            error = std::make_error_code(std::errc::file_exists);
        if (error)
            fail(error == std::errc::no_space_on_device ? Kind::DiskFull : Kind::TargetUnusable,
                 QStringLiteral("%1: %2").arg(path, systemText(error)));
        path_ = path;
    }
    ~PartialFolder()
    {
        if (!path_.isEmpty()) QDir(path_).removeRecursively();
    }
    PartialFolder(const PartialFolder&) = delete;
    PartialFolder& operator=(const PartialFolder&) = delete;

    const QString& path() const { return path_; }

    // One rename: the target is there whole, or not at all. An empty target folder is replaced,
    // keeping its permissions.
    void becomeTarget(const QString& target)
    {
        syncFolder(path_);
        std::error_code error;
        if (QFileInfo(target).isDir())
            fs::permissions(fsPath(path_), fs::status(fsPath(target)).permissions(), error);
        if (!error) fs::rename(fsPath(path_), fsPath(target), error);
        if (error)
            fail(error == std::errc::directory_not_empty || error == std::errc::file_exists ? Kind::TargetNotEmpty
                                                                                             : Kind::TargetUnusable,
                 QStringLiteral("%1: %2").arg(target, systemText(error)));
        path_.clear();
        syncFolder(QFileInfo(target).absolutePath());
    }

private:
    QString path_;
};

// Copies one attached file, as the read transaction on `source` sees it, into a new file.
void copyFile(sqlite3* source, const QString& schema, const QString& copyPath, int lockWaitMs)
{
    const sqlite::Connection copy(copyPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, lockWaitMs);
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", source, schema.toUtf8().constData());
    if (!backup) throw sqlite::SqliteError(sqlite3_extended_errcode(copy.get()), sqlite::lastError(copy.get()));
    // Every page in one step: the source cannot change meanwhile, it is read inside our transaction.
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
        const int code = stepped != SQLITE_DONE ? stepped : finished;
        const QString text = sqlite3_extended_errcode(copy.get()) != SQLITE_OK ? sqlite::lastError(copy.get())
                                                                             : QString::fromUtf8(sqlite3_errstr(code));
        throw sqlite::SqliteError(code, text);
    }
}

// Copies every file of `source` into `folder` from one read transaction; returns their bytes.
qint64 copyFiles(const QString& source, const QString& folder, int lockWaitMs)
{
    const QStringList files = detail::databaseFileNames();
    // Read-write although it only reads: a save that died half-way left a journal that the first
    // reader rolls back.
    std::unique_ptr<sqlite::Connection> connection;
    try {
        connection = std::make_unique<sqlite::Connection>(QDir(source).filePath(files.first()), SQLITE_OPEN_READWRITE, lockWaitMs);
    } catch (const sqlite::SqliteError& e) {
        failOn(e, files.first(), Kind::SourceUnreadable);
    }
    sqlite3* db = connection->get();
    for (const QString& file : files.mid(1)) {
        try {
            sqlite::Statement attach(db, QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(sqlite::quoteIdentifier(schemaOf(file))));
            attach.bind(1, QDir(source).filePath(file));
            attach.run();
        } catch (const sqlite::SqliteError& e) {
            failOn(e, file, Kind::SourceUnreadable);
        }
    }

    sqlite::exec(db, QStringLiteral("BEGIN"));
    // Reading each file's mark takes its read lock until the end of the transaction, file after
    // file in the order a save commits them, the sequences last.
    qint64 version = -1;
    for (const QString& file : files) {
        detail::FileMark mark;
        try {
            mark = detail::readFileMark(db, schemaOf(file));
        } catch (const sqlite::SqliteError& e) {
            failOn(e, file, Kind::SourceUnreadable);
        }
        if (!mark.ours) fail(Kind::SourceIncomplete, QStringLiteral("%1: not a file of this system").arg(file), file);
        // The sequences' version follows the others' at the next opening.
        if (file == files.last()) continue;
        if (version < 0) version = mark.version;
        if (mark.version != version)
            fail(Kind::SourceVersions, QStringLiteral("%1: version %2, main.db: version %3").arg(file).arg(mark.version).arg(version), file);
    }
    qint64 bytes = 0;
    for (const QString& file : files) {
        const QString copyPath = QDir(folder).filePath(file);
        try {
            copyFile(db, schemaOf(file), copyPath, lockWaitMs);
        } catch (const sqlite::SqliteError& e) {
            failOn(e, file, Kind::TargetUnusable);
        }
        bytes += QFileInfo(copyPath).size();
    }
    sqlite::exec(db, QStringLiteral("COMMIT"));
    return bytes;
}

// SQLite's own check of every copied file, after the source's locks are gone.
void checkCopies(const QString& folder, int lockWaitMs)
{
    for (const QString& file : detail::databaseFileNames()) {
        try {
            const sqlite::Connection copy(QDir(folder).filePath(file), SQLITE_OPEN_READWRITE, lockWaitMs);
            sqlite::Statement check(copy.get(), QStringLiteral("PRAGMA integrity_check(1)"));
            const QString answer = check.step() ? check.text(0) : QString();
            if (answer != QLatin1String("ok"))
                fail(Kind::Damaged, QStringLiteral("%1: %2").arg(file, answer), file);
        } catch (const sqlite::SqliteError& e) {
            failOn(e, file, Kind::Other);
        }
    }
}

} // namespace

BackupSummary copyEmbeddedDatabase(const QString& sourceFolder, const QString& targetFolder, int lockWaitMs)
{
    const QString source = QDir::cleanPath(QDir(sourceFolder).absolutePath());
    const QString target = QDir::cleanPath(QDir(targetFolder).absolutePath());
    checkSource(source);
    checkTarget(source, target);

    // Neither folder is being created or upgraded meanwhile; a workstation started on the target
    // finds the copy whole, or makes its own before the copy is renamed there (which then fails).
    QLockFile sourceTurn(detail::turnFileFor(source));
    takeTurn(sourceTurn, source, Kind::SourceBusy);
    PartialFolder partial(target);
    QLockFile targetTurn(detail::turnFileFor(target));
    takeTurn(targetTurn, target, Kind::TargetNotEmpty);
    checkTarget(source, target);

    BackupSummary summary;
    summary.files = int(detail::databaseFileNames().size());
    try {
        summary.bytes = copyFiles(source, partial.path(), lockWaitMs);
    } catch (const sqlite::SqliteError& e) {
        fail(kindOf(e.code(), Kind::Other), e.message());
    }
    checkCopies(partial.path(), lockWaitMs);
    partial.becomeTarget(target);
    return summary;
}

} // namespace kalvo::db
