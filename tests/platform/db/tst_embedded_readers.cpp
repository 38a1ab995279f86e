// A workstation with a long list open and another that saves, on one embedded folder. A list reads
// its rows a batch at a time; on SQLite the statement it has not finished keeps a read lock on the
// files it reads, which a save of another connection (another process alike: SQLite locks the
// files the same way between connections of one process) must wait out before it commits.
#include "data/connection.h"
#include "data/errors.h"
#include "data/sql_dataset.h"
#include "db_test_support.h"
#include "suite_main.h"
#include <QElapsedTimer>
#include <QThread>
#include <QtTest>
#include <atomic>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_embedded_readers {

using kalvo::db::test::TempDatabase;

namespace {

constexpr int kWriterLockWaitMs = 2000;

struct SaveOutcome {
    QString error;         // empty when the save committed
    qint64 waitedMs = -1;
};

// A save on a connection of its own, in a thread of its own, as another workstation makes it:
// BEGIN IMMEDIATE, the row, COMMIT, within the installation's lock wait.
SaveOutcome saveElsewhere(const QString& folder, std::atomic<bool>& done)
{
    SaveOutcome outcome;
    const QString name = QStringLiteral("writer-%1").arg(quintptr(QThread::currentThread()));
    try {
        kalvo::db::EmbeddedOptions options;
        options.folder = folder;
        options.createIfMissing = false;
        QSqlDatabase db = kalvo::db::openEmbedded(options, name);
        {
            kalvo::data::Connection connection;
            connection.attachBorrowed(db);
            connection.setLockTimeout(kWriterLockWaitMs);
            QElapsedTimer clock;
            clock.start();
            try {
                kalvo::data::TransactionScope scope(connection);
                connection.execute(QStringLiteral(
                    "UPDATE kalvo_pec.destino_abate SET descricao = 'SALVO POR OUTRA ESTACAO' WHERE id_destino_abate = 1"));
                scope.commit();
            } catch (const std::exception& e) {
                outcome.error = QString::fromUtf8(e.what());
            }
            outcome.waitedMs = clock.elapsed();
        }
        db.close();
    } catch (const std::exception& e) {
        outcome.error = QString::fromUtf8(e.what());
    }
    QSqlDatabase::removeDatabase(name);
    done = true;
    return outcome;
}

} // namespace

class EmbeddedReadersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anotherWorkstationSavesWhileAListIsOpen_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("1,000 rows") << 1000;
        QTest::newRow("20,000 rows") << 20000;
    }
    void anotherWorkstationSavesWhileAListIsOpen()
    {
        QFETCH(int, rows);
        TempDatabase database;
        kalvo::db::insertSyntheticDestinations(database.main, rows);

        kalvo::data::Connection lists;
        lists.attachBorrowed(database.main);
        kalvo::data::SqlDataset list(&lists);
        list.setSqlText(QStringLiteral("SELECT id_destino_abate, descricao FROM kalvo_pec.destino_abate ORDER BY descricao"));
        QElapsedTimer sinceOpen;
        sinceOpen.start();
        list.open();
        QVERIFY(list.canFetchMore());   // a list the user has not scrolled to its end

        std::atomic<bool> done = false;
        SaveOutcome outcome;
        std::unique_ptr<QThread> writer(QThread::create([&] { outcome = saveElsewhere(database.folder(), done); }));
        writer->start();
        // The list's workstation goes on with its events meanwhile, as its window does.
        qint64 readMs = -1;
        while ((!done || readMs < 0) && sinceOpen.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (readMs < 0 && !list.canFetchMore()) readMs = sinceOpen.elapsed();
        }
        QVERIFY(writer->wait(30000));
        qInfo("%d rows: read to the end %lld ms after opening; the other save %s after %lld ms", list.loadedCount(), readMs,
              outcome.error.isEmpty() ? "committed" : "failed", outcome.waitedMs);
        QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
        QVERIFY(outcome.waitedMs < kWriterLockWaitMs);
        // The list is whole.
        QCOMPARE(list.recordCount(), kalvo::db::test::scalar(database.main, "SELECT COUNT(*) FROM kalvo_pec.destino_abate").toInt());
    }
};

KALVO_TEST_SUITE_GUILESS(EmbeddedReadersTest)

} // namespace tst_embedded_readers

#include "tst_embedded_readers.moc"
