// The real host's --backup and --restore on the embedded database: a copy taken while another
// workstation saves is whole, opens in the host and takes new saves; the copy refuses what it
// cannot do with a message and an exit code, and leaves nothing behind.
#include "db/embedded_database.h"
#include "suite_main.h"
#include "test_session.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <csignal>
#include <sys/resource.h>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_host_backup {

using kalvo::test::ScopedConnection;

namespace {

struct Outcome {
    int exitCode = -1;
    QString output;   // standard output, then standard error
};

Outcome runHost(const QStringList& arguments, const std::function<void()>& inChild = {})
{
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(env);
    if (inChild) host.setChildProcessModifier(inChild);
    host.start(QStringLiteral(KALVO_HOST_PATH), QStringList{"--plugin", QStringLiteral(KALVO_PLUGIN_PATH)} + arguments);
    if (!host.waitForFinished(120000)) {
        host.kill();
        host.waitForFinished();
        return {};
    }
    return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1,
            QString::fromUtf8(host.readAllStandardOutput() + host.readAllStandardError())};
}

QSqlDatabase openFolder(const QString& folder, const char* prefix)
{
    kalvo::db::EmbeddedOptions options;
    options.folder = folder;
    options.createIfMissing = false;
    return kalvo::db::openEmbedded(options, ScopedConnection::uniqueName(prefix));
}

qint64 number(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
    return q.value(0).toLongLong();
}

void run(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
}

// One save as a workstation makes it, over two files: a destination, an origin it accepts
// (kalvo_pec.db) and the origin's three abbreviations, whose change log goes to kalvo.db; the
// history triggers add rows of their own. Numbers come from the sequences.
void saveOne(QSqlDatabase& db, int n)
{
    run(db, "BEGIN IMMEDIATE");
    try {
        const qint64 destination = number(db, "SELECT nextval('kalvo_pec.sq_destino_abate')");
        const qint64 origin = number(db, "SELECT nextval('kalvo_pec.sq_destino_abate')");
        run(db, QString("INSERT INTO kalvo_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino) "
                        "VALUES (%1, 'BKD%2', 'DESTINO %2', 'D'), (%3, 'BKP%2', 'PROCEDENCIA %2', 'P')")
                    .arg(destination).arg(n).arg(origin));
        run(db, QString("INSERT INTO kalvo_pec.destino_abate_procedencia "
                        "(id_destino_abate_procedencia, id_destino_abate, id_destino_procedencia, permitir) "
                        "VALUES (nextval('kalvo_pec.sq_destino_abate_procedencia'), %1, %2, 1)").arg(destination).arg(origin));
        for (const char* sigla : {"NR", "SB", "SB-EX"})
            run(db, QString("INSERT INTO kalvo_pec.sigla_ident_rastreabilidade "
                            "(id_sigla_ident_rastreabilidade, sigla, identificacao_sigla, id_destino_procedencia) "
                            "VALUES (nextval('kalvo_pec.sq_sigla_ident_rastreabilidade'), '%1', '%2-%1', %3)")
                        .arg(sigla).arg(n).arg(origin));
        run(db, "COMMIT");
    } catch (...) {
        QSqlQuery(db).exec("ROLLBACK");
        throw;
    }
}

// Another workstation: saves one after the other on a connection of its own until told to stop.
class Workstation {
public:
    explicit Workstation(const QString& folder)
        : thread_(QThread::create([this, folder] { work(folder); }))
    {
        thread_->start();
    }
    ~Workstation() { stop(); }
    int saved() const { return saved_; }
    bool failed() const { return failed_; }
    void stop()
    {
        stopping_ = true;
        thread_->wait();
    }
    // Once stopped.
    const QString& failure() const { return failure_; }

private:
    void work(const QString& folder)
    {
        try {
            ScopedConnection db;
            db.adopt(openFolder(folder, "workstation-"));
            while (!stopping_) {
                saveOne(db.get(), saved_ + 1);
                ++saved_;
            }
        } catch (const std::exception& e) {
            failure_ = QString::fromUtf8(e.what());
            failed_ = true;
        }
    }

    std::atomic<bool> stopping_ = false;
    std::atomic<bool> failed_ = false;
    std::atomic<int> saved_ = 0;
    QString failure_;
    std::unique_ptr<QThread> thread_;
};

// What makes a copy whole, read straight from its files.
void checkWhole(const QString& folder, int atLeast, int atMost)
{
    ScopedConnection db;
    db.adopt(openFolder(folder, "check-"));
    QSqlDatabase& c = db.get();
    const qint64 destinations = number(c, "SELECT COUNT(*) FROM kalvo_pec.destino_abate WHERE sigla LIKE 'BKD%'");
    QVERIFY2(destinations >= atLeast && destinations <= atMost,
             qPrintable(QString("%1 saves in the copy, %2 to %3 made around it").arg(destinations).arg(atLeast).arg(atMost)));
    // Every save whole: its origin, its pair and the three abbreviations in kalvo_pec.db...
    QCOMPARE(number(c, "SELECT COUNT(*) FROM kalvo_pec.destino_abate WHERE sigla LIKE 'BKP%'"), destinations);
    QCOMPARE(number(c, "SELECT COUNT(*) FROM kalvo_pec.destino_abate_procedencia p "
                       "JOIN kalvo_pec.destino_abate d ON d.id_destino_abate = p.id_destino_abate AND d.sigla LIKE 'BKD%' "
                       "JOIN kalvo_pec.destino_abate o ON o.id_destino_abate = p.id_destino_procedencia "
                       "AND o.sigla = 'BKP' || SUBSTR(d.sigla, 4)"), destinations);
    QCOMPARE(number(c, "SELECT COUNT(*) FROM kalvo_pec.sigla_ident_rastreabilidade s "
                       "JOIN kalvo_pec.destino_abate o ON o.id_destino_abate = s.id_destino_procedencia AND o.sigla LIKE 'BKP%'"),
             3 * destinations);
    // ... their change log in kalvo.db, no more and no less ...
    const qint64 logged = number(c, "SELECT COUNT(*) FROM kalvo.parametro_log l WHERE l.nome_campo = 'SIGLA' "
                                    "AND l.nome_tabela = 'KALVO_PEC.SIGLA_IDENT_RASTREABILIDADE' AND l.chave_tabela IN "
                                    "(SELECT 'ID_DESTINO_PROCEDENCIA=' || CAST(id_destino_abate AS INTEGER) "
                                    "FROM kalvo_pec.destino_abate WHERE sigla LIKE 'BKP%')");
    QCOMPARE(logged, 3 * destinations);
    QCOMPARE(number(c, "SELECT COUNT(*) FROM kalvo.parametro_log WHERE nome_campo = 'SIGLA' "
                       "AND nome_tabela = 'KALVO_PEC.SIGLA_IDENT_RASTREABILIDADE' AND valor_atual IN ('NR', 'SB', 'SB-EX') "
                       "AND chave_tabela NOT IN (SELECT 'ID_DESTINO_PROCEDENCIA=' || CAST(id_destino_abate AS INTEGER) "
                       "FROM kalvo_pec.destino_abate)"), 0);
    // ... and the history of each row written, none of a row the copy lacks.
    QCOMPARE(number(c, "SELECT COUNT(*) FROM kalvo_pec.destino_abate d WHERE (d.sigla LIKE 'BKD%' OR d.sigla LIKE 'BKP%') "
                       "AND NOT EXISTS (SELECT 1 FROM kalvo_pec.destino_abate_historico h "
                       "WHERE h.id_destino_abate = d.id_destino_abate AND h.operacao = 'I' AND h.nome_campo = 'SIGLA')"), 0);
    QCOMPARE(number(c, "SELECT COUNT(*) FROM kalvo_pec.destino_abate_historico h WHERE NOT EXISTS "
                       "(SELECT 1 FROM kalvo_pec.destino_abate d WHERE d.id_destino_abate = h.id_destino_abate)"), 0);
}

// Every file carries the same version, and every sequence stands above the keys it hands out.
void checkFilesAndSequences(const QString& folder)
{
    QList<qint64> versions;
    for (const QString& file : QDir(folder).entryList({"*.db"}, QDir::Files)) {
        if (file == "sequences.db") continue;
        ScopedConnection db;
        db.adopt(QSqlDatabase::addDatabase("QSQLITE", ScopedConnection::uniqueName("file-")));
        db.get().setDatabaseName(QDir(folder).filePath(file));
        QVERIFY(db.get().open());
        versions << number(db.get(), "PRAGMA user_version");
    }
    QCOMPARE(versions.size(), 6);
    QCOMPARE(QSet<qint64>(versions.begin(), versions.end()).size(), 1);

    ScopedConnection db;
    db.adopt(openFolder(folder, "sequences-"));
    ScopedConnection sequences;
    sequences.adopt(QSqlDatabase::addDatabase("QSQLITE", ScopedConnection::uniqueName("seqfile-")));
    sequences.get().setDatabaseName(QDir(folder).filePath("sequences.db"));
    QVERIFY(sequences.get().open());
    QSqlQuery owners(sequences.get());
    QVERIFY(owners.exec("SELECT name, last_value, owner_table, owner_column FROM sequences WHERE owner_table IS NOT NULL"));
    int checked = 0;
    while (owners.next()) {
        const qint64 highest = number(db.get(), QString("SELECT COALESCE(MAX(%1), 0) FROM %2")
                                                    .arg(owners.value(3).toString(), owners.value(2).toString()));
        QVERIFY2(owners.value(1).toLongLong() >= highest, qPrintable(owners.value(0).toString()));
        ++checked;
    }
    QVERIFY(checked >= 5);
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

class HostBackupTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString pristine_;   // a demo database, made once

private Q_SLOTS:
    void initTestCase()
    {
        pristine_ = dir_.filePath("pristine");
        kalvo::db::EmbeddedOptions options;
        options.folder = pristine_;
        ScopedConnection db;
        db.adopt(kalvo::db::openEmbedded(options, ScopedConnection::uniqueName("pristine-")));
    }

    void aBackupTakenWhileAWorkstationSavesIsWholeAndWorks()
    {
        const QString work = dir_.filePath("round-trip");
        QVERIFY(QDir().mkpath(work));
        const QString live = work + "/live";
        {
            kalvo::db::EmbeddedOptions options;
            options.folder = live;
            ScopedConnection db;
            db.adopt(kalvo::db::openEmbedded(options, ScopedConnection::uniqueName("live-")));
            // Big enough that copying takes a while: a copy made file by file would catch one
            // file before a save and another after it.
            kalvo::db::insertSyntheticDestinations(db.get(), 8000);
        }

        Workstation workstation(live);
        QTRY_VERIFY(workstation.saved() > 0 || workstation.failed());
        const int before = workstation.saved();
        QElapsedTimer clock;
        clock.start();
        const Outcome backup = runHost({"--database", live, "--backup", work + "/backup", "--language", "3"});
        const int after = workstation.saved();
        qInfo("kalvo_pec.db of %lld kB copied by a host that ran %lld ms, while %d saves committed",
              QFileInfo(live + "/kalvo_pec.db").size() / 1024, clock.elapsed(), after - before);
        workstation.stop();
        QVERIFY2(workstation.failure().isEmpty(), qPrintable(workstation.failure()));
        QVERIFY2(backup.exitCode == 0, qPrintable(backup.output));
        QVERIFY2(backup.output.startsWith(QString("Backup of %1 written to %2 (7 files, ").arg(live, work + "/backup")),
                 qPrintable(backup.output));
        QVERIFY2(after > before, "the workstation saved nothing while the backup ran");
        QCOMPARE(entriesOf(work), (QStringList{"backup", "live"}));

        checkWhole(work + "/backup", before, after + 1);
        checkFilesAndSequences(work + "/backup");

        // Restored into a new folder, it is the same database; the host opens it, and a save on
        // it takes numbers above everything it holds.
        const Outcome restore = runHost({"--restore", work + "/backup", "--database", work + "/restored"});
        QVERIFY2(restore.exitCode == 0, qPrintable(restore.output));
        QVERIFY2(restore.output.startsWith(QString("Banco de dados restaurado de %1 em %2").arg(work + "/backup", work + "/restored")),
                 qPrintable(restore.output));
        const Outcome opened = runHost({"--database", work + "/restored", "--screenshot", work + "/restored.png"});
        QVERIFY2(opened.exitCode == 0, qPrintable(opened.output));
        ScopedConnection backupDb, restoredDb;
        backupDb.adopt(openFolder(work + "/backup", "backup-"));
        restoredDb.adopt(openFolder(work + "/restored", "restored-"));
        const QString count = "SELECT COUNT(*) FROM kalvo_pec.destino_abate";
        QCOMPARE(number(restoredDb.get(), count), number(backupDb.get(), count));
        saveOne(restoredDb.get(), 999999);
        QCOMPARE(number(restoredDb.get(), count), number(backupDb.get(), count) + 2);
    }

    // What cannot be copied is said, with code 2 for a database that cannot be read as a whole
    // and 7 for a copy that cannot be written; nothing is written anywhere.
    void refusesWhatItCannotCopy_data()
    {
        QTest::addColumn<QString>("source");   // under the test's folder: "pristine" is a database
        QTest::addColumn<QString>("target");   // a "full" target already holds a file
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");  // %1 source, %2 target
        QTest::newRow("no database") << "nothing" << "a" << "1" << 2
            << "A cópia de segurança de %1 não foi feita; nada foi gravado em %2.\nNão há banco de dados em %1: a pasta não existe ou está vazia.";
        QTest::newRow("target not empty") << "pristine" << "full" << "3" << 7
            << "The backup of %1 was not made; nothing was written to %2.\nThe folder %2 is not empty: give a new or empty folder.";
        QTest::newRow("target inside the database") << "pristine" << "pristine/copy" << "2" << 7
            << "La carpeta %2 está dentro de la carpeta de la base de datos %1: elija una carpeta fuera de ella.";
        QTest::newRow("target is a file") << "pristine" << "full/file.txt" << "1" << 7
            << "A pasta %2 não pode ser criada ou gravada: verifique o caminho e as permissões.";
    }
    void refusesWhatItCannotCopy()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, language);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QString full = dir_.filePath("full");
        QVERIFY(QDir().mkpath(full));
        QFile file(full + "/file.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QStringList before = entriesOf(dir_.path()) + entriesOf(full) + entriesOf(pristine_);

        const Outcome run = runHost({"--database", dir_.filePath(source), "--backup", dir_.filePath(target), "--language", language});
        QCOMPARE(run.exitCode, exitCode);
        message.replace("%1", dir_.filePath(source)).replace("%2", dir_.filePath(target));
        QVERIFY2(run.output.contains(message), qPrintable(run.output));
        QCOMPARE(entriesOf(dir_.path()) + entriesOf(full) + entriesOf(pristine_), before);
    }

    // A write that fails half-way through the copy: the files written so far go with their
    // folder. A full disk is a small file system of the host's own (a private mount namespace);
    // a file-size limit on the host makes the write fail with an error other than a full disk.
    void aWriteFailingHalfWayLeavesNothing_data()
    {
        QTest::addColumn<bool>("smallDisk");
        QTest::addColumn<QString>("message");   // %1: the target
        QTest::newRow("full disk") << true << "There is no room on the disk for the copy in %1.";
        QTest::newRow("file size limit") << false << "kalvo_pec.db: disk I/O error";
    }
    void aWriteFailingHalfWayLeavesNothing()
    {
        QFETCH(bool, smallDisk);
        QFETCH(QString, message);
        const QString work = dir_.filePath(QString("write-fails-%1").arg(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(work));
        const QStringList copy{"--database", pristine_, "--backup", work + "/backup", "--language", "3"};
        Outcome run;
        if (smallDisk) {
            // 300 kB: room for the first files, not for kalvo_pec.db. What is left there is listed
            // before the namespace, and its file system, go.
            const QString script = "mount -t tmpfs -o size=300k kalvo-backup-test \"$0\" || exit 90; \"$@\"; code=$?; "
                                   "echo \"left: $(ls -A \"$0\")\"; exit $code";
            QProcess namespaced;
            namespaced.setProcessChannelMode(QProcess::MergedChannels);
            namespaced.start("unshare", QStringList{"-rm", "sh", "-c", script, work, QStringLiteral(KALVO_HOST_PATH)} + copy);
            QVERIFY(namespaced.waitForFinished(120000));
            run = {namespaced.exitCode(), QString::fromUtf8(namespaced.readAll())};
            if (namespaced.error() == QProcess::FailedToStart || run.exitCode == 90 || run.output.startsWith("unshare:"))
                QSKIP(qPrintable("no private mount namespace for a small file system here: " + run.output));
            QVERIFY2(run.output.contains("\nleft: \n"), qPrintable(run.output));
        } else {
            // Files of at most 100 kB: the copy of kalvo_pec.db goes beyond.
            run = runHost(copy, [] {
                ::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{100000, 100000};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            });
        }
        QCOMPARE(run.exitCode, 7);
        QVERIFY2(run.output.contains(QString("The backup of %1 was not made; nothing was written to %2.\n").arg(pristine_, work + "/backup")),
                 qPrintable(run.output));
        if (message.contains("%1")) message = message.arg(work + "/backup");
        QVERIFY2(run.output.contains(message), qPrintable(run.output));
        QCOMPARE(entriesOf(work), QStringList());
    }
};

KALVO_TEST_SUITE_GUILESS(HostBackupTest)

} // namespace tst_host_backup

#include "tst_host_backup.moc"
