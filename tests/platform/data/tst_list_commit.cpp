// A list opened outside a transaction shows its first rows while the server still computes the
// rest (the COMMIT of the cursor's own transaction runs on): whatever comes next on the
// connection waits for it, closing the list stops it, and a failure in it reaches the reader.
#include "data/connection.h"
#include "data/errors.h"
#include "data/pg_pending.h"
#include "data/sql_dataset.h"
#include "suite_main.h"
#include "test_session.h"
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_list_commit {

using namespace kalvo;
using namespace kalvo::data;

class ListCommitTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QSqlDatabase db_;
    std::unique_ptr<Connection> connection_;
    std::unique_ptr<kalvo::test::ServerDatabase> server_;
    static constexpr int kRows = 2000;

    std::unique_ptr<SqlDataset> openList(const QString& sql, int fetchSize = 10)
    {
        auto d = std::make_unique<SqlDataset>(connection_.get());
        d->setSqlText(sql);
        d->fetchSize = fetchSize;
        d->open();
        return d;
    }
    bool commitPending() const { return server_ && pgIsPending(connection_->postgresHandle()); }
    int openServerCursors()
    {
        if (!server_) return 0;
        Query q(*connection_, "SELECT COUNT(*) - 1 AS n FROM pg_cursors");
        q.open();
        return static_cast<int>(q.fieldByName("N").asInteger());
    }

private Q_SLOTS:
    void init()
    {
        static int n = 0;
        const QString name = QStringLiteral("c%1").arg(++n);
        if (kalvo::test::onPostgres()) {
            server_ = std::make_unique<kalvo::test::ServerDatabase>(std::nullopt);
            db_ = server_->connect(name);
        } else {
            db_ = QSqlDatabase::addDatabase("QSQLITE", name);
            db_.setDatabaseName(dir_.filePath(name + ".db"));
            QVERIFY(db_.open());
        }
        QSqlQuery q(db_);
        QVERIFY2(q.exec("CREATE TABLE item (ID INTEGER PRIMARY KEY, V INTEGER NOT NULL)"), qPrintable(q.lastError().text()));
        QVERIFY2(q.exec(QStringLiteral("WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < %1)"
                                       " INSERT INTO item SELECT g, g FROM s").arg(kRows)),
                 qPrintable(q.lastError().text()));
        connection_ = std::make_unique<Connection>();
        connection_->attachBorrowed(db_);
    }
    void cleanup()
    {
        connection_.reset();
        const QString name = db_.connectionName();
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        server_.reset();
    }

    // A statement and a transaction right behind the first rows: each waits for the list's commit,
    // runs, and the list still reads every row it was opened on.
    void statementsWaitForTheCommit()
    {
        auto d = openList("SELECT ID, V FROM item ORDER BY ID");
        QCOMPARE(d->loadedCount(), 10);
        QCOMPARE(commitPending(), bool(server_));
        QVERIFY(!connection_->inTransaction());
        QCOMPARE(connection_->execute("UPDATE item SET V = 0 WHERE ID > 1000"), kRows - 1000);
        connection_->startTransaction();
        connection_->execute("UPDATE item SET V = -1 WHERE ID = 1");
        connection_->commit();
        qint64 sum = 0;
        int rows = 0;
        for (d->moveTo(10); !d->eof(); d->next()) {
            sum += d->fieldByName("V").asInteger();
            ++rows;
        }
        QCOMPARE(rows, kRows - 10);
        QCOMPARE(sum, qint64(kRows) * (kRows + 1) / 2 - 55);   // as read when opened
        QCOMPARE(openServerCursors(), 0);
    }

    // Host code reached through the event loop finds the connection idle.
    void hostEventsFindTheConnectionIdle()
    {
        auto d = openList("SELECT ID, V FROM item ORDER BY ID");
        QObject host;
        QString failure = QStringLiteral("not run");
        QTimer::singleShot(0, &host, [&] {
            QSqlQuery q(db_);
            failure = q.exec("SELECT COUNT(*) FROM item") && q.next() && q.value(0).toInt() == kRows
                          ? QString() : q.lastError().text();
        });
        QTRY_COMPARE(failure, QString());
        QVERIFY(!commitPending());
        d->last();
        QCOMPARE(d->recordCount(), kRows);
    }

    // Closed while the server still computes the rest: nothing stays behind, on either side, and
    // the connection takes the next statement at once.
    void closingWhileTheCommitRuns()
    {
        if (!server_) QSKIP("only a server computes the rest of a list after its first rows");
        for (int round = 0; round < 3; ++round) {
            auto d = openList("SELECT a.g FROM generate_series(1, 3000000) a(g)", 50);
            QVERIFY(commitPending());
            d->close();
            QVERIFY(!commitPending());
            QVERIFY(!connection_->inTransaction());
            QCOMPARE(openServerCursors(), 0);
            QCOMPARE(connection_->execute("UPDATE item SET V = V + 1 WHERE ID <= 3"), 3);
        }
        QSqlQuery host(db_);
        QVERIFY2(host.exec("SELECT 1"), qPrintable(host.lastError().text()));
    }

    // The rest of the list fails on the server (a division by zero far behind the first rows):
    // the statement that waited for the commit still runs, and the next read of the list says
    // what failed instead of ending it as if complete.
    void failingCommitReachesTheNextRead()
    {
        if (!server_) QSKIP("the embedded database computes each row as it is read");
        auto d = openList("SELECT ID, 1 / (ID - 1500) AS X FROM item ORDER BY ID");
        QCOMPARE(d->loadedCount(), 10);
        QCOMPARE(connection_->execute("UPDATE item SET V = 7 WHERE ID = 2"), 1);
        QVERIFY(!connection_->inTransaction());
        try {
            d->last();
            QFAIL("the list ended as if complete");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.nativeCode(), QStringLiteral("22012"));
            QVERIFY(e.sql().contains("1 / (ID - 1500)"));
        }
        QVERIFY(!d->canFetchMore());
        QCOMPARE(openServerCursors(), 0);
        QCOMPARE(connection_->execute("UPDATE item SET V = 8 WHERE ID = 2"), 1);
    }

    // A result that fits its first batch keeps nothing open and nothing pending.
    void shortResultEndsAtOnce()
    {
        auto d = openList("SELECT ID FROM item WHERE ID <= 10 ORDER BY ID");
        QCOMPARE(d->recordCount(), 10);
        QVERIFY(!commitPending());
        QVERIFY(!connection_->inTransaction());
        QCOMPARE(openServerCursors(), 0);
    }
};

KALVO_TEST_SUITE(ListCommitTest)

} // namespace tst_list_commit

#include "tst_list_commit.moc"
