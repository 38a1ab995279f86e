// The real host and plug-in on a PostgreSQL server: an empty database gets the registry's schemas
// and demo data, the library borrows the host's connection, and bad connections are refused with
// the server's own words, leaving nothing half-created. Runs in the suite's server pass.
#include "host_process.h"
#include "test_session.h"
#include <QImage>
#include <QProcess>
#include <QtTest>

using kalvo::test::ScopedConnection;
using kalvo::test::ServerDatabase;

namespace {

using Run = kalvo::test::HostRun;

Run runHost(const QStringList& arguments)
{
    QProcessEnvironment env;
    env.insert("KALVO_ROLE_PASSWORD", "TESTE-SERVIDOR-7Q2W");
    return kalvo::test::runHost(arguments, env);
}

// The host with the company probe for a plug-in: what it printed and said, and how it ended.
QPair<int, QString> runWithCompanyProbe(const QStringList& arguments)
{
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KALVO_ROLE_PASSWORD", "TESTE-SERVIDOR-7Q2W");
    host.setProcessEnvironment(env);
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(QStringLiteral(KALVO_HOST_PATH), QStringList{"--plugin", QStringLiteral(KALVO_COMPANY_PROBE_PATH)} + arguments);
    if (!host.waitForFinished(120000)) {
        host.kill();
        host.waitForFinished();
        return {-1, QString::fromUtf8(host.readAll())};
    }
    return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1, QString::fromUtf8(host.readAll())};
}

int count(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) return -1;
    return q.value(0).toInt();
}

} // namespace

class HostServerTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private Q_SLOTS:
    void initTestCase()
    {
        if (!kalvo::test::onPostgres()) QSKIP("runs in the server pass of the suites");
    }

    void opensTheRegistryOnAnEmptyServerDatabase()
    {
        ServerDatabase server(std::nullopt);
        const QString png = dir_.filePath("server.png");
        const Run run = runHost({"--postgres", server.conninfo(), "--screenshot", png, "--language", "2"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errorOutput));
        // The list window itself, not an error box in its place.
        const QImage shot(png);
        QVERIFY(shot.width() >= 600 && shot.height() >= 400);

        ScopedConnection check;
        check.adopt(server.connect(ScopedConnection::uniqueName("check-")));
        QCOMPARE(count(check.get(), "SELECT COUNT(*) FROM kalvo_pec.destino_abate"), 25);
        // The library read and deleted the host's session rows, and the role's password is kept
        // only as a hash.
        QCOMPARE(count(check.get(), "SELECT COUNT(*) FROM kalvo.kalvo_session_dados"), 0);
        QCOMPARE(count(check.get(), "SELECT COUNT(*) FROM kalvo.kalvo_papel WHERE papel = 'KALVO_USER' "
                                    "AND convert_from(hash_senha, 'UTF8') NOT LIKE '%TESTE-SERVIDOR%'"), 1);
    }

    // The host makes --company current on its connection before DBSync: the detail window reads
    // company 2's parameters (set apart here from company 1's and from a company without a row).
    void theDetailWindowReadsTheCompanyOfTheCommandLine()
    {
        ServerDatabase server(std::nullopt);
        const Run first = runHost({"--postgres", server.conninfo(), "--screenshot", dir_.filePath("company.png")});
        QVERIFY2(first.exitCode == 0, qPrintable(first.errorOutput));
        {
            ScopedConnection admin;
            admin.adopt(server.connect(ScopedConnection::uniqueName("parameters-")));
            QSqlQuery q(admin.get());
            QVERIFY(q.exec("UPDATE kalvo_pec.parametros SET modo_classificacao_final = 1 WHERE codigo_empresa = 2"));
            QCOMPARE(q.numRowsAffected(), 1);
        }
        const struct {
            QStringList options;
            QString expected;
        } cases[] = {
            {{}, "EMPRESA=1 LOCAL_IMP_ETQ_RASTREABILIDADE=1 MODO_CLASSIFICACAO_FINAL=0"},
            {{"--company", "2"}, "EMPRESA=2 LOCAL_IMP_ETQ_RASTREABILIDADE=0 MODO_CLASSIFICACAO_FINAL=1"},
        };
        for (const auto& c : cases) {
            const auto [code, output] = runWithCompanyProbe(QStringList{"--postgres", server.conninfo()} + c.options);
            QVERIFY2(code == 0, qPrintable(output));
            QVERIFY2(output.contains(c.expected + "\n"), qPrintable(output));
        }
    }

    // DBSync cannot delete the session rows: the host says so and ends with code 4.
    void libraryFailureEndsWithCode4()
    {
        ServerDatabase server(std::nullopt);
        const Run first = runHost({"--postgres", server.conninfo(), "--screenshot", dir_.filePath("first.png")});
        QVERIFY2(first.exitCode == 0, qPrintable(first.errorOutput));
        {
            ScopedConnection admin;
            admin.adopt(server.connect(ScopedConnection::uniqueName("trigger-")));
            QSqlQuery q(admin.get());
            QVERIFY(q.exec("CREATE FUNCTION kalvo.recusa_sessao() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION 'sessao protegida pelo teste'; END $$"));
            QVERIFY(q.exec("CREATE TRIGGER recusa BEFORE DELETE ON kalvo.kalvo_session_dados "
                           "FOR EACH ROW EXECUTE FUNCTION kalvo.recusa_sessao()"));
        }
        const QString png = dir_.filePath("never.png");
        const Run run = runHost({"--postgres", server.conninfo(), "--screenshot", png});
        QCOMPARE(run.exitCode, 4);
        QVERIFY2(run.errorOutput.contains(QString::fromUtf8("O cadastro de destinos de abate não pôde ser aberto:\n")),
                 qPrintable(run.errorOutput));
        QVERIFY2(run.errorOutput.contains(QString::fromUtf8("aberto:\nsessao protegida pelo teste\n")), qPrintable(run.errorOutput));
        QVERIFY(!QFile::exists(png));
    }

    void refusesBadConnectionsLeavingNothingBehind_data()
    {
        QTest::addColumn<QString>("conninfo");   // %1: the test database's connection string
        QTest::addColumn<QString>("mustMention");
        QTest::newRow("server not there") << "host=/nonexistent port=1 dbname=x" << "Não foi possível conectar";
        QTest::newRow("no such database") << "%1 dbname=nao_existe_kalvo" << "nao_existe_kalvo";
        QTest::newRow("malformed") << "host=" << "Não foi possível conectar";
        QTest::newRow("no privilege to create") << "%1 user=consulta" << "permission denied";
        QTest::newRow("URI with a password, no such server")
            << "postgresql://kalvo:TESTE-URI-SENHA-5@localhost:1/x" << "Não foi possível conectar";
    }
    void refusesBadConnectionsLeavingNothingBehind()
    {
        QFETCH(QString, conninfo);
        QFETCH(QString, mustMention);
        ServerDatabase server(std::nullopt);
        const Run run = runHost({"--postgres", conninfo.arg(server.conninfo())});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errorOutput.contains(QString::fromUtf8("Não foi possível abrir o banco de dados")), qPrintable(run.errorOutput));
        QVERIFY2(run.errorOutput.contains(mustMention), qPrintable(run.errorOutput));
        QVERIFY2(!run.errorOutput.contains("TESTE-URI-SENHA"), qPrintable(run.errorOutput));
        ScopedConnection check;
        check.adopt(server.connect(ScopedConnection::uniqueName("check-")));
        QCOMPARE(count(check.get(), "SELECT COUNT(*) FROM pg_namespace WHERE nspname LIKE 'kalvo%'"), 0);
    }
};

QTEST_GUILESS_MAIN(HostServerTest)
#include "tst_host_server.moc"
