#include "embedded_database.h"
#include "embedded_database_p.h"
#include "message_translation.h"
#include "role_password.h"
#include "schema_upgrade.h"
#include "sequence_store.h"
#include "sqlite_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSqlError>
#include <sqlite3.h>

#include <cmath>
#include <algorithm>
#include <vector>

// The SQL scripts are resources of a static library: registering them by name from code that is
// certainly linked keeps them available to every binary that links this library. Outside any
// namespace, as the macro requires.
static void initDatabaseResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(kalvo_db_sql);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace kalvo::db {

DatabaseSetupError::DatabaseSetupError(const QString& message, Kind kind, QString fileName, QString cause)
    : std::runtime_error(message.toStdString()), message_(message), kind_(kind), fileName_(std::move(fileName)),
      cause_(cause.isEmpty() ? message : std::move(cause)) {}

namespace detail {

namespace {

// Marks our files ("KLVO") and the layout of their tables; a file without the mark is refused
// rather than having our tables added to it.
constexpr int kApplicationId = 0x4B4C564F;
// 2: kalvo.KALVO_PAPEL holds the database roles. 5: each session has its own inconsistency report.
// 6: kalvo_pec.DESTINO_ABATE_HISTORICO, the history of the registry's rows. 7: the server's change
// logs and rights (nothing changes in the embedded files).
constexpr int kSchemaVersion = 7;
constexpr int kBusyTimeoutMs = 5000;

QString mainFileName() { return QStringLiteral("main.db"); }

// A file of the database with the schema script that creates it (none for main.db).
struct DatabaseFile {
    QString fileName;
    QString script;
    QString extraScript;   // what only the embedded backend has, beside the common tables
};

std::vector<DatabaseFile> databaseFiles()
{
    std::vector<DatabaseFile> files{{mainFileName(), QString(), QString()}};
    for (const QString& schema : schemaNames())
        files.push_back({schema + QStringLiteral(".db"), QStringLiteral("sqlite/%1.sql").arg(schema), QString()});
    for (DatabaseFile& file : files) {
        if (file.fileName == QLatin1String("kalvo.db")) file.extraScript = QStringLiteral("sqlite/session.sql");
        if (file.fileName == QLatin1String("kalvo_fis.db")) file.extraScript = QStringLiteral("sqlite/kalvo_fis_session.sql");
        if (file.fileName == QLatin1String("kalvo_pec.db")) file.extraScript = QStringLiteral("sqlite/historico.sql");
    }
    files.push_back({SequenceStore::fileName(), QStringLiteral("sqlite/sequences.sql"), QString()});
    return files;
}

QString nativePath(const QString& path) { return QDir::toNativeSeparators(path); }

// The technical cause, as SQLite said it, with the readable text in front when there is one.
// Causes tied to one file start with its name ("kalvo_pec.db: ..."), which stays in front.
QString describe(const QString& technical)
{
    static const QRegularExpression filePrefix(QStringLiteral("^([\\w.-]+\\.db): (.*)$"),
                                               QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch file = filePrefix.match(technical);
    const QString prefix = file.hasMatch() ? file.captured(1) + QStringLiteral(": ") : QString();
    const QString cause = file.hasMatch() ? file.captured(2) : technical;
    const QString readable = translateDatabaseMessage(cause);
    if (readable.isEmpty() || readable == cause)
        return prefix + cause;
    return QStringLiteral("%1%2 (%3)").arg(prefix, readable, cause);
}

enum class Mode { Open, Create };

[[noreturn]] void fail(Mode mode, const QString& folder, const QString& cause,
                       DatabaseSetupError::Kind kind = DatabaseSetupError::Kind::Other, const QString& fileName = {})
{
    const QString text = mode == Mode::Create
        ? databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Não foi possível criar o banco de dados em \"%1\": %2"))
        : databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Não foi possível abrir o banco de dados em \"%1\": %2"));
    throw DatabaseSetupError(text.arg(nativePath(folder), cause), kind, fileName, cause);
}

DatabaseSetupError::Kind kindOf(int sqliteCode)
{
    switch (sqliteCode & 0xff) {
    case SQLITE_READONLY: case SQLITE_PERM: return DatabaseSetupError::Kind::ReadOnly;
    case SQLITE_BUSY: case SQLITE_LOCKED: return DatabaseSetupError::Kind::Locked;
    case SQLITE_CORRUPT: return DatabaseSetupError::Kind::Damaged;
    case SQLITE_NOTADB: return DatabaseSetupError::Kind::NotOurs;
    default: return DatabaseSetupError::Kind::Other;
    }
}

// The file a cause names in front ("kalvo_pec.db: ...").
QString fileNamed(const QString& technical)
{
    static const QRegularExpression filePrefix(QStringLiteral("^([\\w.-]+\\.db): "));
    return filePrefix.match(technical).captured(1);
}

// One SQLite connection on one file, for building and checking the files below Qt.
class RawConnection : public sqlite::Connection {
public:
    RawConnection(const QString& path, int flags) : sqlite::Connection(path, flags, kBusyTimeoutMs) {}
};

qint64 pragmaNumber(sqlite3* db, const QString& pragma)
{
    sqlite::Statement statement(db, QStringLiteral("PRAGMA %1").arg(pragma));
    return statement.step() ? statement.int64(0) : 0;
}

// Refuses a file that is not one of ours or is of another layout.
void checkFileMark(sqlite3* db, const QString& schema, const QString& fileName)
{
    const QString prefix = schema.isEmpty() ? QString() : sqlite::quoteIdentifier(schema) + QLatin1Char('.');
    const qint64 applicationId = pragmaNumber(db, prefix + QStringLiteral("application_id"));
    const qint64 version = pragmaNumber(db, prefix + QStringLiteral("user_version"));
    if (applicationId != kApplicationId)
        throw sqlite::SqliteError(SQLITE_NOTADB,
            databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "o arquivo %1 não pertence a um banco de dados deste sistema")).arg(fileName));
    if (version > kSchemaVersion)
        throw sqlite::SqliteError(SQLITE_ERROR,
            databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "o arquivo %1 foi criado por uma versão mais nova do sistema (versão %2, esperada %3)"))
                .arg(fileName).arg(version).arg(kSchemaVersion));
    if (version < kSchemaVersion)
        throw sqlite::SqliteError(SQLITE_ERROR,
            databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "o arquivo %1 é de uma versão antiga do banco de dados (versão %2, esperada %3)"))
                .arg(fileName).arg(version).arg(kSchemaVersion));
}

void writeFileMark(sqlite3* db)
{
    sqlite::exec(db, QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2")
                         .arg(kApplicationId).arg(kSchemaVersion));
}

} // namespace

FileMark readFileMark(sqlite3* db, const QString& schema)
{
    const QString prefix = sqlite::quoteIdentifier(schema) + QLatin1Char('.');
    return {pragmaNumber(db, prefix + QStringLiteral("application_id")) == kApplicationId,
            pragmaNumber(db, prefix + QStringLiteral("user_version"))};
}

namespace {

// Runs the steps from `from` to this program's version on a connection with every schema
// attached, in one transaction over all the files: rollback journal, so the commit is atomic
// across them, and foreign keys off, as SQLite's way of adding them by building a table again
// asks. Answers what was set aside.
QStringList runUpgradeSteps(sqlite3* db, const std::vector<UpgradeStep>& steps)
{
    const UpgradeSql sql{
        [db](const QString& text) { sqlite::exec(db, text); },
        [db](const QString& text) {
            sqlite::Statement statement(db, text);
            return statement.step() ? statement.int64(0) : qint64(0);
        }};
    QStringList setAside;
    sqlite::exec(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
    sqlite::exec(db, QStringLiteral("BEGIN EXCLUSIVE"));
    try {
        for (const UpgradeStep& step : steps) {
            if (step.setsAsideRows) setAside << setAsideRowsRefusedByKeys(sql);
            for (const StepScript& script : step.sqlite) {
                const QString text = sqlResource(script.resource);
                sqlite::exec(db, script.schema.isEmpty() ? text : qualifyDefinitions(text, script.schema));
            }
        }
        for (const QString& schema : schemaNames()) {
            sqlite::Statement check(db, QStringLiteral("PRAGMA %1.foreign_key_check").arg(sqlite::quoteIdentifier(schema)));
            if (check.step())
                throw sqlite::SqliteError(SQLITE_CONSTRAINT,
                    databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "a atualização deixaria a tabela %1.%2 com uma referência a um registro que não existe"))
                        .arg(schema, check.text(0)));
        }
        for (const QString& schema : QStringList{QStringLiteral("main")} + schemaNames())
            sqlite::exec(db, QStringLiteral("PRAGMA %1.user_version = %2").arg(sqlite::quoteIdentifier(schema)).arg(kSchemaVersion));
        sqlite::exec(db, QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return setAside;
}

// Brings a database of an older version up to this program's. Files that are not ours, or of a
// newer version, are left for checkFileMark to refuse with its own words. The sequence file takes
// no part in the steps (it is in write-ahead-log mode, outside the atomic commit): its mark
// follows once the others are current.
void upgradeIfOlder(const QString& folder, const std::function<void(const QString&)>& notice)
{
    {
        RawConnection connection(QDir(folder).filePath(mainFileName()), SQLITE_OPEN_READWRITE);
        sqlite3* db = connection.get();
        QStringList files{mainFileName()};
        std::vector<FileMark> marks;
        try {
            marks.push_back(readFileMark(db, QStringLiteral("main")));
            for (const QString& schema : schemaNames()) {
                sqlite::Statement attach(db, QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(sqlite::quoteIdentifier(schema)));
                attach.bind(1, QDir(folder).filePath(schema + QStringLiteral(".db")));
                attach.run();
                files << schema + QStringLiteral(".db");
                marks.push_back(readFileMark(db, schema));
            }
        } catch (const sqlite::SqliteError&) {
            return;   // a file that cannot be read is named by the checks of the opening
        }
        const bool allOurs = std::all_of(marks.begin(), marks.end(), [](const FileMark& m) { return m.ours; });
        const qint64 oldest = std::min_element(marks.begin(), marks.end(), [](const FileMark& a, const FileMark& b) {
            return a.version < b.version; })->version;
        const qint64 newest = std::max_element(marks.begin(), marks.end(), [](const FileMark& a, const FileMark& b) {
            return a.version < b.version; })->version;
        if (allOurs && oldest < kSchemaVersion && newest <= kSchemaVersion) {
            if (oldest != newest) {
                QStringList versions;
                for (size_t i = 0; i < marks.size(); ++i) versions << QStringLiteral("%1: %2").arg(files[qsizetype(i)]).arg(marks[i].version);
                throw sqlite::SqliteError(SQLITE_ERROR,
                    databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages",
                        "os arquivos do banco de dados são de versões diferentes (%1); restaure a pasta inteira "
                        "de uma mesma cópia de segurança")).arg(versions.join(QStringLiteral(", "))));
            }
            for (const QString& schema : QStringList{QStringLiteral("main")} + schemaNames()) {
                sqlite::Statement mode(db, QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(sqlite::quoteIdentifier(schema)));
                mode.step();
            }
            std::vector<UpgradeStep> steps;
            try {
                steps = stepsBetween(int(oldest), kSchemaVersion);
            } catch (const std::runtime_error& e) {
                throw sqlite::SqliteError(SQLITE_ERROR, QString::fromUtf8(e.what()));
            }
            if (notice) notice(upgradeAnnouncement(QStringLiteral("\"%1\"").arg(nativePath(folder)), int(oldest), kSchemaVersion, steps));
            const QStringList setAside = runUpgradeSteps(db, steps);
            if (notice)
                notice((QStringList{databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "Banco de dados atualizado para a versão %1.")).arg(kSchemaVersion)} + setAside)
                           .join(u'\n'));
        }
    }
    try {
        RawConnection sequences(QDir(folder).filePath(SequenceStore::fileName()), SQLITE_OPEN_READWRITE);
        const FileMark mark = readFileMark(sequences.get(), QStringLiteral("main"));
        if (!mark.ours || mark.version >= kSchemaVersion) return;
        RawConnection main(QDir(folder).filePath(mainFileName()), SQLITE_OPEN_READONLY);
        const FileMark mainMark = readFileMark(main.get(), QStringLiteral("main"));
        if (mainMark.ours && mainMark.version == kSchemaVersion)
            sqlite::exec(sequences.get(), QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
    } catch (const sqlite::SqliteError&) {
        // Named by the check of the sequence file that follows.
    }
}

// Builds every file of a new database, each through its own connection with unqualified names.
void createFiles(const QString& folder, QStringList& created)
{
    for (const DatabaseFile& file : databaseFiles()) {
        const QString path = QDir(folder).filePath(file.fileName);
        created << path;
        try {
            RawConnection connection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            sqlite::exec(connection.get(), QStringLiteral("BEGIN"));
            if (!file.script.isEmpty())
                sqlite::exec(connection.get(), sqlResource(file.script));
            if (!file.extraScript.isEmpty())
                sqlite::exec(connection.get(), sqlResource(file.extraScript));
            writeFileMark(connection.get());
            sqlite::exec(connection.get(), QStringLiteral("COMMIT"));
        } catch (const sqlite::SqliteError& e) {
            throw sqlite::SqliteError(e.code(), QStringLiteral("%1: %2").arg(file.fileName, e.message()));
        }
    }
}

void removeCreated(const QString& folder, const QStringList& created, bool removeFolder)
{
    for (const QString& path : created) {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
    }
    // Super-journals of multi-file transactions that never finished.
    QDir dir(folder);
    for (const QString& leftover : dir.entryList({mainFileName() + QStringLiteral("-mj*")}, QDir::Files | QDir::Hidden))
        dir.remove(leftover);
    if (removeFolder)
        QDir().rmdir(folder);
}

// Everything a working connection needs beyond being open.
void configureConnection(QSqlDatabase& db, const QString& folder, const QString& user)
{
    sqlite3* handle = sqlite::nativeHandle(db);
    if (!handle)
        throw sqlite::SqliteError(SQLITE_ERROR, databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "o driver QSQLITE não forneceu a conexão nativa")));
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
    try {
        checkFileMark(handle, QString(), mainFileName());
    } catch (const sqlite::SqliteError& e) {
        throw sqlite::SqliteError(e.code(), QStringLiteral("%1: %2").arg(mainFileName(), e.message()));
    }
    for (const QString& schema : schemaNames()) {
        const QString fileName = schema + QStringLiteral(".db");
        try {
            sqlite::Statement attach(handle, QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(sqlite::quoteIdentifier(schema)));
            attach.bind(1, QDir(folder).filePath(fileName));
            attach.run();
            checkFileMark(handle, schema, fileName);
        } catch (const sqlite::SqliteError& e) {
            throw sqlite::SqliteError(e.code(), QStringLiteral("%1: %2").arg(fileName, e.message()));
        }
    }
    // A transaction over several files commits atomically only in rollback-journal mode.
    for (const QString& schema : QStringList{QStringLiteral("main")} + schemaNames()) {
        sqlite::Statement mode(handle, QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(sqlite::quoteIdentifier(schema)));
        if (!mode.step() || mode.text(0).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            throw sqlite::SqliteError(SQLITE_ERROR,
                databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "não foi possível usar o diário de transações (journal) no esquema %1")).arg(schema));
    }
    sqlite::exec(handle, QStringLiteral("PRAGMA foreign_keys = ON"));
    registerServices(db, user, folder);
    installChangeLogTriggers(handle);
}

// The sequences start above what the (demo) data already holds in the columns they feed.
void raiseSequencesAboveData(sqlite3* handle, const QString& folder)
{
    struct Owner {
        QString sequence, table, column;
    };
    std::vector<Owner> owners;
    {
        RawConnection sequences(QDir(folder).filePath(SequenceStore::fileName()), SQLITE_OPEN_READONLY);
        sqlite::Statement list(sequences.get(), QStringLiteral(
            "SELECT NAME, OWNER_TABLE, OWNER_COLUMN FROM SEQUENCES WHERE OWNER_TABLE IS NOT NULL"));
        while (list.step())
            owners.push_back({list.text(0), list.text(1), list.text(2)});
    }
    SequenceStore store(QDir(folder).filePath(SequenceStore::fileName()));
    for (const Owner& owner : owners) {
        const qsizetype dot = owner.table.indexOf(QLatin1Char('.'));
        const QString table = sqlite::quoteIdentifier(owner.table.left(dot)) + QLatin1Char('.')
                              + sqlite::quoteIdentifier(owner.table.mid(dot + 1));
        sqlite::Statement highest(handle, QStringLiteral("SELECT MAX(%1) FROM %2")
                                              .arg(sqlite::quoteIdentifier(owner.column), table));
        if (highest.step() && !highest.isNull(0))
            store.raiseAbove(owner.sequence, qint64(std::ceil(highest.real(0))));
    }
}

void closeAndRemove(const QString& connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

// Programs given the same folder at once take turns for as long as one of them decides whether
// the database is there and, when it is not, creates it: the others then find it whole and open
// it. The lock file lies beside the folder, since inside it would make an empty folder look used.
constexpr int kTurnWaitMs = 60000;        // a creation with demo data takes a few seconds
constexpr int kStaleTurnMs = 5 * 60000;   // left behind by a creator on another machine that died

} // namespace

QString turnFileFor(const QString& folder) { return QFileInfo(folder).absoluteFilePath() + QStringLiteral(".lock"); }

void waitForTurn(QLockFile& turn, const QString& folder, bool mayCreate)
{
    const QString parent = QFileInfo(folder).absolutePath();
    if (mayCreate && !QFileInfo::exists(parent)) QDir().mkpath(parent);
    turn.setStaleLockTime(kStaleTurnMs);
    if (turn.tryLock(kTurnWaitMs)) return;
    if (turn.error() == QLockFile::LockFailedError)
        fail(Mode::Open, folder,
             databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "outro programa está criando o banco de dados nesta pasta; tente novamente em instantes")),
             DatabaseSetupError::Kind::Locked);
    // No lock file can be written beside the folder (a read-only place): no program creates a
    // database there either, so there is nothing to wait for.
}

QStringList databaseFileNames()
{
    QStringList names;
    for (const DatabaseFile& file : databaseFiles()) names << file.fileName;
    return names;
}

int schemaVersion() { return kSchemaVersion; }

const QStringList& schemaNames()
{
    static const QStringList names{QStringLiteral("kalvo"), QStringLiteral("kalvo_pec"), QStringLiteral("kalvo_pcp"),
                                   QStringLiteral("kalvo_ven"), QStringLiteral("kalvo_fis")};
    return names;
}

QString sqlResource(const QString& relativePath)
{
    initDatabaseResources();
    QFile file(QStringLiteral(":/kalvo/db/") + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        throw sqlite::SqliteError(SQLITE_ERROR,
            databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "o script %1 não foi encontrado nos recursos da biblioteca")).arg(relativePath));
    return QString::fromUtf8(file.readAll());
}

void installChangeLogTriggers(sqlite3* db)
{
    sqlite::exec(db, sqlResource(QStringLiteral("sqlite/change_log_triggers.sql")));
    sqlite::exec(db, sqlResource(QStringLiteral("sqlite/historico_triggers.sql")));
}

QSqlDatabase openEmbedded(const EmbeddedOptions& options, const QString& connectionName,
                          const CreationHooks& hooks)
{
    const QString folder = options.folder.trimmed().isEmpty() ? QString() : QDir::cleanPath(options.folder);
    if (folder.isEmpty())
        throw DatabaseSetupError(databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages",
            "Não foi possível abrir o banco de dados: a pasta do banco de dados não foi informada.")));
    if (QSqlDatabase::contains(connectionName))
        fail(Mode::Open, folder,
             databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "já existe uma conexão com o nome \"%1\"")).arg(connectionName));

    QLockFile turn(turnFileFor(folder));
    waitForTurn(turn, folder, options.createIfMissing);

    // Decide between opening and creating, and refuse anything that is neither.
    const QFileInfo info(folder);
    Mode mode = Mode::Open;
    bool folderCreated = false;
    if (!info.exists()) {
        if (!options.createIfMissing)
            fail(Mode::Open, folder, databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "a pasta não existe")));
        mode = Mode::Create;
    } else if (!info.isDir()) {
        fail(Mode::Open, folder, databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "o caminho existe, mas não é uma pasta")));
    } else {
        QDir dir(folder);
        if (!info.isReadable() || !info.isExecutable() || !dir.exists())
            fail(Mode::Open, folder, databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "a pasta não pode ser lida (verifique as permissões)")));
        const bool empty = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty();
        if (empty) {
            if (!options.createIfMissing)
                fail(Mode::Open, folder, databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "a pasta está vazia")));
            mode = Mode::Create;
        } else {
            for (const DatabaseFile& file : databaseFiles()) {
                const QFileInfo fileInfo(dir.filePath(file.fileName));
                if (!fileInfo.exists())
                    fail(Mode::Open, folder,
                         file.fileName == mainFileName()
                             ? databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "a pasta não está vazia e não contém um banco de dados (falta o arquivo %1)"))
                                   .arg(file.fileName)
                             : databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "falta o arquivo %1 do banco de dados")).arg(file.fileName));
                if (!fileInfo.isFile() || !fileInfo.isReadable())
                    fail(Mode::Open, folder,
                         databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "o arquivo %1 não pode ser lido")).arg(file.fileName));
            }
        }
    }

    QStringList created;
    // Leaves no connection behind and, for a creation, no file and no folder that was not there.
    const auto cleanUp = [&] {
        closeAndRemove(connectionName);
        if (mode == Mode::Create)
            removeCreated(folder, created, folderCreated);
    };
    try {
        if (mode == Mode::Create) {
            if (!info.exists()) {
                if (!QDir().mkpath(folder))
                    throw sqlite::SqliteError(SQLITE_CANTOPEN, databaseText(QT_TRANSLATE_NOOP("kalvo::db::DatabaseMessages", "a pasta não pôde ser criada")));
                folderCreated = true;
            }
            createFiles(folder, created);
        } else {
            upgradeIfOlder(folder, options.upgradeNotice);
            // Read-write although it only reads: the file is in write-ahead-log mode, and a
            // read-only connection, being the last to close, could not remove its -wal and -shm.
            RawConnection sequences(QDir(folder).filePath(SequenceStore::fileName()), SQLITE_OPEN_READWRITE);
            try {
                checkFileMark(sequences.get(), QString(), SequenceStore::fileName());
            } catch (const sqlite::SqliteError& e) {
                throw sqlite::SqliteError(e.code(), QStringLiteral("%1: %2").arg(SequenceStore::fileName(), e.message()));
            }
        }

        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(QDir(folder).filePath(mainFileName()));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        if (!db.open())
            throw sqlite::SqliteError(SQLITE_CANTOPEN, QStringLiteral("%1: %2").arg(mainFileName(), db.lastError().text()));
        configureConnection(db, folder, options.user);

        if (mode == Mode::Create) {
            sqlite3* handle = sqlite::nativeHandle(db);
            sqlite::exec(handle, QStringLiteral("BEGIN"));
            try {
                if (options.rolePassword)
                    storeRole(handle, QLatin1String(kRoleName), *options.rolePassword);
                if (options.withDemoData)
                    loadDemoData(handle);
                if (hooks.afterData)
                    hooks.afterData(db);
                sqlite::exec(handle, QStringLiteral("COMMIT"));
            } catch (...) {
                sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
            raiseSequencesAboveData(handle, folder);
        }
        return db;
    } catch (const DatabaseSetupError&) {
        cleanUp();
        throw;
    } catch (const sqlite::SqliteError& e) {
        cleanUp();
        fail(mode, folder, describe(e.message()), kindOf(e.code()), fileNamed(e.message()));
    } catch (const std::exception& e) {
        cleanUp();
        fail(mode, folder, QString::fromUtf8(e.what()));
    }
}

} // namespace detail

QSqlDatabase openEmbedded(const EmbeddedOptions& options, const QString& connectionName)
{
    return detail::openEmbedded(options, connectionName, {});
}

} // namespace kalvo::db
