// The real plug-in driven through the real host, as a user's host would run it.
#include "host_process.h"
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Run = kalvo::test::HostRun;

Run runHost(const QStringList& arguments) { return kalvo::test::runHost(arguments, {}, 60000); }

} // namespace

class HostTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private Q_SLOTS:
    void pluginExportsExactlyTheThreeFunctions()
    {
        QProcess nm;
        nm.start("nm", {"-D", "--defined-only", QStringLiteral(KALVO_PLUGIN_PATH)});
        QVERIFY(nm.waitForFinished());
        QStringList names;
        for (const QString& line : QString::fromUtf8(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            names << line.section(' ', -1);
        names.sort();
        QCOMPARE(names, (QStringList{"DBSync", "Ex_F_DestinoAbate", "LibExit"}));
    }

    void opensTheRegistryOnANewDemoDatabase_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("modal") << QStringList{};
        QTest::newRow("modeless") << QStringList{"--modeless"};
        QTest::newRow("english, company 2") << QStringList{"--language", "3", "--company", "2"};
    }
    void opensTheRegistryOnANewDemoDatabase()
    {
        QFETCH(QStringList, options);
        const QString folder = dir_.filePath(QString("db-%1").arg(QTest::currentDataTag()));
        const QString png = dir_.filePath(QString("shot-%1.png").arg(QTest::currentDataTag()));
        const Run run = runHost(QStringList{"--database", folder, "--screenshot", png} + options);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errorOutput));
        const QImage shot(png);
        QVERIFY(!shot.isNull());
        QVERIFY(shot.width() >= 600 && shot.height() >= 400);

        // The library read and deleted the host's session rows; the demo data is there.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
            db.setDatabaseName(folder + "/kalvo.db");
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("SELECT COUNT(*) FROM KALVO_SESSION_DADOS WHERE NAME LIKE '*BDE*%'"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 0);
            db.close();
        }
        QSqlDatabase::removeDatabase("check");
    }

    void refusesWhatIsNotADatabase()
    {
        const QString notAFolder = dir_.filePath("file.txt");
        QFile f(notAFolder);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("nada");
        f.close();
        const Run run = runHost({"--database", notAFolder});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errorOutput.contains(QString::fromUtf8("Não foi possível abrir o banco de dados")),
                 qPrintable(run.errorOutput));
    }

    void refusesAMissingPlugin()
    {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(KALVO_HOST_PATH), {"--database", dir_.filePath("db-x"), "--plugin", dir_.filePath("nope.so")});
        QVERIFY(host.waitForFinished(60000));
        QCOMPARE(host.exitCode(), 3);
    }
};

QTEST_GUILESS_MAIN(HostTest)
#include "tst_host.moc"
