// Workstations started together on a database that does not exist yet: three real hosts, each
// with the built plug-in, are given the same missing embedded folder (or the same empty server
// database) at once. One creates it, the others wait and open it whole: every host shows the
// registry and ends with 0, and the demo data is there once.
#include "suite_main.h"
#include "test_session.h"
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>
#include <memory>
#include <vector>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_concurrent_creation {

using kalvo::test::ScopedConnection;
using kalvo::test::ServerDatabase;

namespace {

constexpr int kHosts = 3;

struct Started {
    std::unique_ptr<QProcess> process;
    QString picture;
};

std::vector<Started> startHosts(const QStringList& database, const QString& pictures)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KALVO_ROLE_PASSWORD", "TESTE-CRIACAO-4R8T");
    std::vector<Started> hosts;
    for (int i = 0; i < kHosts; ++i) {
        Started h{std::make_unique<QProcess>(), QDir(pictures).filePath(QStringLiteral("host%1.png").arg(i))};
        h.process->setProcessEnvironment(env);
        h.process->setProcessChannelMode(QProcess::MergedChannels);
        hosts.push_back(std::move(h));
    }
    // Started one right after the other, before any has got far.
    for (Started& h : hosts)
        h.process->start(QStringLiteral(KALVO_HOST_PATH),
                         QStringList{"--plugin", QStringLiteral(KALVO_PLUGIN_PATH), "--screenshot", h.picture} + database);
    return hosts;
}

// Each host's exit code and what it said, "" for one that ended with 0.
QStringList failures(std::vector<Started>& hosts)
{
    QStringList failed;
    for (Started& h : hosts) {
        if (!h.process->waitForFinished(180000)) {
            h.process->kill();
            h.process->waitForFinished();
            failed << QStringLiteral("a host did not finish");
            continue;
        }
        const int code = h.process->exitStatus() == QProcess::NormalExit ? h.process->exitCode() : -1;
        if (code != 0 || !QFileInfo(h.picture).isFile())
            failed << QStringLiteral("exit %1: %2").arg(code).arg(QString::fromUtf8(h.process->readAll()));
    }
    return failed;
}

int count(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) return -1;
    return q.value(0).toInt();
}

} // namespace

class ConcurrentCreationTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private Q_SLOTS:
    void hostsStartedTogetherOnAMissingDatabaseAllOpenIt()
    {
        QVERIFY(dir_.isValid());
        if (kalvo::test::onPostgres()) {
            ServerDatabase server(std::nullopt);
            std::vector<Started> hosts = startHosts({"--postgres", server.conninfo()}, dir_.path());
            const QStringList failed = failures(hosts);
            QVERIFY2(failed.isEmpty(), qPrintable(failed.join("\n")));
            ScopedConnection check;
            check.adopt(server.connect(ScopedConnection::uniqueName("check-")));
            QCOMPARE(count(check.get(), "SELECT COUNT(*) FROM kalvo_pec.destino_abate"), 25);
            return;
        }
        const QString folder = dir_.filePath("nova/db");
        std::vector<Started> hosts = startHosts({"--database", folder}, dir_.path());
        const QStringList failed = failures(hosts);
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join("\n")));
        // Nothing of the turns is left beside the folder.
        QCOMPARE(QDir(dir_.filePath("nova")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"db"});
        ScopedConnection check;
        kalvo::db::EmbeddedOptions options;
        options.folder = folder;
        options.createIfMissing = false;
        check.adopt(kalvo::db::openEmbedded(options, ScopedConnection::uniqueName("check-")));
        QCOMPARE(count(check.get(), "SELECT COUNT(*) FROM kalvo_pec.destino_abate"), 25);
    }
};

KALVO_TEST_SUITE_GUILESS(ConcurrentCreationTest)

} // namespace tst_concurrent_creation

#include "tst_concurrent_creation.moc"
