// The framework's one protocol for saving a record: commit what runs; on a failure roll back,
// put the record back and let the error go on to be reported.
#include "data/errors.h"
#include "data/sql_dataset.h"
#include "record_transaction.h"
#include "suite_main.h"
#include "test_session.h"
#include <QSqlQuery>
#include <QTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_record_transaction {

using namespace kalvo;

namespace {

// A table whose trigger refuses the name 'recusado', on either backend.
void createRefusingTable(test::EmbeddedSession& session)
{
    session.exec("CREATE TABLE teste_gravacao (id INTEGER PRIMARY KEY, nome VARCHAR(20))");
    if (session.isServer()) {
        session.exec("CREATE FUNCTION teste_recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                     "IF NEW.nome = 'recusado' THEN RAISE EXCEPTION 'registro recusado'; END IF; RETURN NEW; END $$");
        session.exec("CREATE TRIGGER trg_teste_recusa BEFORE INSERT ON teste_gravacao "
                     "FOR EACH ROW EXECUTE FUNCTION teste_recusa()");
    } else {
        session.exec("CREATE TRIGGER trg_teste_recusa BEFORE INSERT ON teste_gravacao "
                     "WHEN NEW.nome = 'recusado' BEGIN SELECT RAISE(ABORT, 'registro recusado'); END");
    }
}

int rows(test::EmbeddedSession& session)
{
    QSqlQuery q(session.db());
    q.exec("SELECT COUNT(*) FROM teste_gravacao");
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

class RecordTransactionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The steps fail halfway (the second insert is refused by the database): nothing of them
    // stays, the record is put back, no transaction is left running, and the error goes on.
    // Started by the host or not, what runs is what is rolled back.
    void failureLeavesNothingHalfWritten_data()
    {
        QTest::addColumn<bool>("hostTransaction");
        QTest::newRow("own transaction") << false;
        QTest::newRow("host's transaction") << true;
    }
    void failureLeavesNothingHalfWritten()
    {
        QFETCH(bool, hostTransaction);
        test::EmbeddedSession session;
        createRefusingTable(session);
        if (hostTransaction) {
            QVERIFY(session.db().transaction());
            QSqlQuery(session.db()).exec("INSERT INTO teste_gravacao VALUES (1, 'do anfitrião')");
        }
        bool restored = false;
        try {
            framework::RecordTransaction(session.connection())
                .run([&] {
                         session.exec("INSERT INTO teste_gravacao VALUES (2, 'aceito')");
                         session.exec("INSERT INTO teste_gravacao VALUES (3, 'recusado')");
                     },
                     [&] { restored = true; });
            QFAIL("the refused insert did not fail");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.databaseText().contains("registro recusado"), qPrintable(e.databaseText()));
        }
        QVERIFY(restored);
        QVERIFY(!session.connection().inTransaction());
        QCOMPARE(rows(session), 0);
    }

    // Success commits what runs, the host's transaction included, and leaves none open.
    void successCommitsWhatRuns()
    {
        test::EmbeddedSession session;
        createRefusingTable(session);
        QVERIFY(session.db().transaction());
        QSqlQuery(session.db()).exec("INSERT INTO teste_gravacao VALUES (1, 'do anfitrião')");
        bool restored = false;
        framework::RecordTransaction(session.connection())
            .run([&] { session.exec("INSERT INTO teste_gravacao VALUES (2, 'aceito')"); }, [&] { restored = true; });
        QVERIFY(!restored);
        QVERIFY(!session.connection().inTransaction());
        QVERIFY(!session.db().rollback() || rows(session) == 2);
        QCOMPARE(rows(session), 2);
    }

    // A read left half-done fails while the rollback makes it finish: the rollback still runs, so
    // the failed save's insert is not made permanent by the next save's commit.
    void aReadFailingDuringTheRollbackLeavesNothingForTheNextCommit()
    {
        test::EmbeddedSession session;
        if (session.isServer()) QSKIP("The server's cursors are not read to their end before a rollback");
        createRefusingTable(session);
        session.exec("CREATE TABLE teste_leitura (n INTEGER)");
        session.exec("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 600) "
                     "INSERT INTO teste_leitura SELECT n FROM s");
        // Rows past the first batch fail when read: json() refuses the text.
        data::Query leitura(session.connection(), "SELECT n, CASE WHEN n > 400 THEN json('nao e json') END j FROM teste_leitura");
        leitura.fetchSize = 100;
        try {
            framework::RecordTransaction(session.connection())
                .run([&] {
                         session.exec("INSERT INTO teste_gravacao VALUES (1, 'da gravacao que falha')");
                         leitura.open();
                         throw Error(QStringLiteral("a gravação falhou"));
                     },
                     {});
            QFAIL("the save did not fail");
        } catch (const Error& e) {
            QCOMPARE(e.message(), QStringLiteral("a gravação falhou"));
        }
        QVERIFY(!session.connection().inTransaction());
        framework::RecordTransaction(session.connection())
            .run([&] { session.exec("INSERT INTO teste_gravacao VALUES (2, 'a seguinte')"); }, {});
        QCOMPARE(rows(session), 1);
    }

    // A statement that failed inside the steps but was caught there leaves the server's
    // transaction aborted: its COMMIT rolls back, and that must not pass for a save.
    void aCommitThatRolledBackIsAFailure()
    {
        test::EmbeddedSession session;
        if (!session.isServer()) QSKIP("Only the server turns a COMMIT into a rollback");
        createRefusingTable(session);
        bool restored = false;
        try {
            framework::RecordTransaction(session.connection())
                .run([&] {
                         session.exec("INSERT INTO teste_gravacao VALUES (1, 'aceito')");
                         try {
                             session.exec("INSERT INTO teste_gravacao VALUES (2, 'recusado')");
                         } catch (const DatabaseError&) {
                         }
                     },
                     [&] { restored = true; });
            QFAIL("a commit that rolled back passed for a save");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("desfeita")), qPrintable(e.message()));
        }
        QVERIFY(restored);
        QVERIFY(!session.connection().inTransaction());
        QCOMPARE(rows(session), 0);
    }
};

KALVO_TEST_SUITE(RecordTransactionTest)

} // namespace tst_record_transaction

#include "tst_record_transaction.moc"
