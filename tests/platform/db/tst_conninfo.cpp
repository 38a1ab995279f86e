// Connection strings in both of libpq's forms: read, changed, shown without their password, and
// handed to Qt's driver without the driver's own option syntax getting in the way.
#include "db/conninfo.h"
#include "db/embedded_database.h"
#include "db/server_name.h"
#include "suite_main.h"
#include <QSqlDatabase>
#include <QtTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_conninfo {

using namespace kalvo::db;

class ConninfoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shownWithoutPassword_data()
    {
        QTest::addColumn<QString>("conninfo");
        QTest::addColumn<QString>("shown");
        QTest::newRow("keywords") << "host=srv password=s3cr3t dbname=kalvo" << "dbname='kalvo' host='srv'";
        QTest::newRow("quoted with blank and quote") << R"(password='a b\'c' user=joao)" << "user='joao'";
        QTest::newRow("URI") << "postgresql://joao:s3cr3t@srv:5433/kalvo?sslmode=disable"
                             << "user='joao' dbname='kalvo' host='srv' port='5433' sslmode='disable'";
        QTest::newRow("URI, encoded password, socket") << "postgresql://joao:s3%40cr3t@%2Ftmp%2Fpg/kalvo"
                                                      << "user='joao' dbname='kalvo' host='/tmp/pg'";
        QTest::newRow("URI, password as query parameter") << "postgres:///kalvo?password=s3cr3t" << "dbname='kalvo'";
        QTest::newRow("unreadable") << "host='srv password=s3cr3t" << "(cadeia de conexão inválida)";
    }
    void shownWithoutPassword()
    {
        QFETCH(QString, conninfo);
        QFETCH(QString, shown);
        QCOMPARE(withoutPassword(conninfo), shown);
        QVERIFY(!formatServerName({ServerName::Kind::Postgres, conninfo}).contains("cr3t"));
    }

    void keywordReplacedOrAdded()
    {
        QCOMPARE(conninfoWith("postgresql://joao@srv/kalvo", "dbname", "outro"),
                 QStringLiteral("user='joao' dbname='outro' host='srv'"));
        QCOMPARE(conninfoWith("host=srv", "user", "o'brien"), QStringLiteral(R"(host='srv' user='o\'brien')"));
        QVERIFY_THROWS_EXCEPTION(DatabaseSetupError, conninfoWith("host='srv", "dbname", "x"));
    }

    // The driver's properties take host, port, database, user and password; a ';' in a value
    // survives (the driver turns ';' into blanks in its option string).
    void appliedToTheDriver()
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "conninfo-test");
            applyConninfo(db, "postgresql://joao:a%3Bb@srv:5433/kalvo?sslmode=disable&connect_timeout=3");
            QCOMPARE(db.hostName(), QStringLiteral("srv"));
            QCOMPARE(db.port(), 5433);
            QCOMPARE(db.databaseName(), QStringLiteral("kalvo"));
            QCOMPARE(db.userName(), QStringLiteral("joao"));
            QCOMPARE(db.password(), QStringLiteral("a;b"));
            QCOMPARE(db.connectOptions(), QStringLiteral("connect_timeout='3' sslmode='disable'"));
            try {
                applyConninfo(db, "postgresql://joao:s3cr3t@srv/kalvo?nokeyword=1");
                QFAIL("an unreadable string was taken");
            } catch (const DatabaseSetupError& e) {
                QVERIFY(!e.message().contains("s3cr3t"));
            }
        }
        QSqlDatabase::removeDatabase("conninfo-test");
    }
};

KALVO_TEST_SUITE_GUILESS(ConninfoTest)

} // namespace tst_conninfo

#include "tst_conninfo.moc"
