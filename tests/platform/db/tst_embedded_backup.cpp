// What the copy of an embedded database refuses to copy, and what it leaves when it refuses:
// nothing beside or in the target. The copy taken while a workstation saves, and the host's
// messages, are in tests/host/tst_host_backup.cpp.
#include "db/embedded_backup.h"
#include "db/embedded_database.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include "suite_main.h"
#include <sqlite3.h>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_embedded_backup {

using kalvo::db::BackupError;

namespace {

void copyFolder(const QString& from, const QString& to)
{
    QVERIFY(QDir().mkpath(to));
    for (const QFileInfo& file : QDir(from).entryInfoList(QDir::Files))
        QVERIFY(QFile::copy(file.filePath(), QDir(to).filePath(file.fileName())));
}

void execOn(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QCOMPARE(rc, SQLITE_OK);
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Runs the copy expecting a refusal; the kind and the file named, or Kind::Other with the text
// when it did not refuse.
std::pair<BackupError::Kind, QString> refusal(const QString& source, const QString& target, int lockWaitMs = 2000)
{
    try {
        kalvo::db::copyEmbeddedDatabase(source, target, lockWaitMs);
    } catch (const BackupError& e) {
        return {e.kind(), e.fileName()};
    }
    return {BackupError::Kind::Other, QStringLiteral("copied")};
}

enum class Damage { EmptyFolder, FileMissing, ForeignFile, OlderFile, DamagedPage };

} // namespace

class EmbeddedBackupTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString pristine_;   // a demo database, closed

private Q_SLOTS:
    void initTestCase()
    {
        pristine_ = dir_.filePath("pristine");
        kalvo::db::EmbeddedOptions options;
        options.folder = pristine_;
        QSqlDatabase db = kalvo::db::openEmbedded(options, QStringLiteral("pristine"));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("pristine"));
    }

    void refusesASourceThatIsNotAWholeDatabase_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<BackupError::Kind>("kind");
        QTest::addColumn<QString>("file");
        QTest::newRow("empty folder") << Damage::EmptyFolder << BackupError::Kind::SourceMissing << "";
        QTest::newRow("a file missing") << Damage::FileMissing << BackupError::Kind::SourceIncomplete << "kalvo_ven.db";
        QTest::newRow("another program's file") << Damage::ForeignFile << BackupError::Kind::SourceIncomplete << "kalvo_fis.db";
        QTest::newRow("a file of another version") << Damage::OlderFile << BackupError::Kind::SourceVersions << "kalvo_pcp.db";
        QTest::newRow("a damaged page") << Damage::DamagedPage << BackupError::Kind::Damaged << "kalvo_pec.db";
    }
    void refusesASourceThatIsNotAWholeDatabase()
    {
        QFETCH(Damage, damage);
        QFETCH(BackupError::Kind, kind);
        QFETCH(QString, file);
        QTemporaryDir work;
        const QString source = work.filePath("source");
        if (damage == Damage::EmptyFolder) QVERIFY(QDir().mkpath(source));
        else copyFolder(pristine_, source);
        const QString path = QDir(source).filePath(file);
        switch (damage) {
        case Damage::EmptyFolder: break;
        case Damage::FileMissing: QVERIFY(QFile::remove(path)); break;
        case Damage::ForeignFile:
            QVERIFY(QFile::remove(path));
            execOn(path, "CREATE TABLE notas (texto TEXT)");
            break;
        case Damage::OlderFile: execOn(path, "PRAGMA user_version = 5"); break;
        case Damage::DamagedPage: {
            // The header stays readable; pages behind it are overwritten.
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(2 * 4096));
            f.write(QByteArray(8 * 4096, '\x5a'));
            break;
        }
        }
        const QStringList before = entriesOf(work.path());
        const auto [refused, named] = refusal(source, work.filePath("copy"));
        QCOMPARE(refused, kind);
        QCOMPARE(named, file);
        QCOMPARE(entriesOf(work.path()), before);
    }

    // A save that keeps the files while the copy waits: the copy gives up after its wait.
    void givesUpOnFilesHeldTooLong()
    {
        QTemporaryDir work;
        const QString source = work.filePath("source");
        copyFolder(pristine_, source);
        sqlite3* holder = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(source + "/kalvo_pec.db").constData(), &holder), SQLITE_OK);
        QCOMPARE(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        QElapsedTimer clock;
        clock.start();
        const auto [refused, named] = refusal(source, work.filePath("copy"), 300);
        const qint64 waited = clock.elapsed();
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        QCOMPARE(refused, BackupError::Kind::SourceBusy);
        QCOMPARE(named, QStringLiteral("kalvo_pec.db"));
        QVERIFY2(waited >= 300, qPrintable(QString::number(waited)));
        QCOMPARE(entriesOf(work.path()), QStringList{"source"});
    }

    // An empty folder made for the copy keeps the permissions it was given.
    void fillsAnEmptyTargetKeepingItsPermissions()
    {
        QTemporaryDir work;
        const QString target = work.filePath("copy");
        QVERIFY(QDir().mkpath(target));
        const QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                     | QFileDevice::ReadGroup | QFileDevice::ExeGroup;
        QVERIFY(QFile::setPermissions(target, permissions));
        const kalvo::db::BackupSummary summary = kalvo::db::copyEmbeddedDatabase(pristine_, target, 2000);
        QCOMPARE(summary.files, 7);
        QCOMPARE(entriesOf(target).size(), 7);
        QCOMPARE(QFileInfo(target).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 permissions);
        QCOMPARE(entriesOf(work.path()), QStringList{"copy"});
    }
};

KALVO_TEST_SUITE_GUILESS(EmbeddedBackupTest)

} // namespace tst_embedded_backup

#include "tst_embedded_backup.moc"
