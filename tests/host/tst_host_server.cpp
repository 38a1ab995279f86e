// The real host and plug-in on a PostgreSQL server: an empty database gets the registry's schemas
// and demo data, the library borrows the host's connection, and bad connections are refused with
// the server's own words, leaving nothing half-created. Runs in the suite's server pass.
#include "host_process.h"
#include "suite_main.h"
#include "test_session.h"
#include <QImage>
#include <QProcess>
#include <QtTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_host_server {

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

    // The user reads the server's own message (no "ERROR:", SQLSTATE or driver phrase: those
    // follow as the technical detail, for IT), in the session's language around it, with code 2
    // and nothing half-created.
    void refusesBadConnectionsLeavingNothingBehind_data()
    {
        QTest::addColumn<QString>("conninfo");   // %1: the test database's connection string
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("options");    // PGOPTIONS of the host
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("server not there") << "host=/nonexistent port=1 dbname=x" << "1" << ""
            << QStringList{"Não foi possível abrir o banco de dados", "Não foi possível conectar ao servidor: connection to server"};
        QTest::newRow("server not there, english") << "host=/nonexistent port=1 dbname=x" << "3" << ""
            << QStringList{"could not be opened", "Could not connect to the server: connection to server"};
        QTest::newRow("no such database") << "%1 dbname=nao_existe_kalvo" << "1" << ""
            << QStringList{"Não foi possível conectar ao servidor: database \"nao_existe_kalvo\" does not exist"};
        QTest::newRow("malformed") << "host=" << "1" << "" << QStringList{"Não foi possível abrir o banco de dados"};
        QTest::newRow("malformed, english") << "host='srv dbname=x" << "3" << ""
            << QStringList{"The connection string of --postgres is not valid: use"};
        QTest::newRow("no privilege to create") << "%1 user=consulta" << "2" << ""
            << QStringList{"No se pudo abrir la base de datos", "\npermission denied for database"};
        QTest::newRow("URI with a password, no such server")
            << "postgresql://kalvo:TESTE-URI-SENHA-5@localhost:1/x" << "1" << "" << QStringList{"Não foi possível conectar"};
        // A plant's new login before the administrator grants it the library's role: told what to ask for.
        QTest::newRow("login outside kalvo_user, english") << "%1 user=visitante" << "3" << ""
            << QStringList{"could not be opened", "\npermission denied for database",
                           "\nThe login visitante is not a member of the role kalvo_user. The server's administrator must "
                           "grant it: GRANT kalvo_user TO visitante;"};
        QTest::newRow("read-only login") << "%1" << "1" << "-c default_transaction_read_only=on"
            << QStringList{"não tem permissão de escrita no servidor"};
        QTest::newRow("read-only login, spanish") << "%1" << "2" << "-c default_transaction_read_only=on"
            << QStringList{"no tiene permiso de escritura en el servidor"};
    }
    void refusesBadConnectionsLeavingNothingBehind()
    {
        QFETCH(QString, conninfo);
        QFETCH(QString, language);
        QFETCH(QString, options);
        QFETCH(QStringList, expected);
        ServerDatabase server(std::nullopt);
        if (conninfo.contains("user=visitante")) {
            ScopedConnection admin;
            admin.adopt(server.connect(ScopedConnection::uniqueName("visitante-")));
            if (count(admin.get(), "SELECT COUNT(*) FROM pg_roles WHERE rolname = 'visitante'") != 1)
                QSKIP("needs a login visitante outside kalvo_user, as scripts/pg-cluster.sh makes");
        }
        QProcessEnvironment env;
        env.insert("KALVO_ROLE_PASSWORD", "TESTE-SERVIDOR-7Q2W");
        if (!options.isEmpty()) env.insert("PGOPTIONS", options);
        const Run run = kalvo::test::runHost({"--postgres", conninfo.arg(server.conninfo()), "--language", language}, env);
        QCOMPARE(run.exitCode, 2);
        const QString shown = run.errorOutput.section(QRegularExpression("\n(?:Detalhe técnico|Detalle técnico|Technical detail): "), 0, 0);
        for (const QString& text : expected) QVERIFY2(shown.contains(text), qPrintable(run.errorOutput));
        for (const char* noise : {"ERROR:", "FATAL:", "QPSQL", "Unable to", "(42501)", "(25006)"})
            QVERIFY2(!shown.contains(QLatin1String(noise)), qPrintable(run.errorOutput));
        QVERIFY2(!run.errorOutput.contains("TESTE-URI-SENHA"), qPrintable(run.errorOutput));
        ScopedConnection check;
        check.adopt(server.connect(ScopedConnection::uniqueName("check-")));
        QCOMPARE(count(check.get(), "SELECT COUNT(*) FROM pg_namespace WHERE nspname LIKE 'kalvo%'"), 0);
    }

    // A registry a newer program upgraded is left as it is, with the cause in the session's language.
    void aNewerServerSchemaIsNamed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("english") << "3"
            << "The server's database is from a newer version of the system (version 99, expected ";
        QTest::newRow("spanish") << "2"
            << QString::fromUtf8("La base de datos del servidor es de una versión más nueva del sistema (versión 99, esperada ");
    }
    void aNewerServerSchemaIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        ServerDatabase server(std::nullopt);
        const Run first = runHost({"--postgres", server.conninfo(), "--screenshot", dir_.filePath("newer.png")});
        QVERIFY2(first.exitCode == 0, qPrintable(first.errorOutput));
        ScopedConnection admin;
        admin.adopt(server.connect(ScopedConnection::uniqueName("newer-")));
        QVERIFY(QSqlQuery(admin.get()).exec("UPDATE kalvo.versao_esquema SET versao = 99"));
        const Run run = runHost({"--postgres", server.conninfo(), "--language", language});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errorOutput.contains(expected), qPrintable(run.errorOutput));
        QVERIFY2(!run.errorOutput.contains(QString::fromUtf8("versão mais nova")), qPrintable(run.errorOutput));
        QCOMPARE(count(admin.get(), "SELECT versao FROM kalvo.versao_esquema"), 99);
    }

    // A login that may read but not write the registry: named as such, not as a read-only file.
    void aReadOnlyLoginIsNamed()
    {
        ServerDatabase server(std::nullopt);
        const Run first = runHost({"--postgres", server.conninfo(), "--screenshot", dir_.filePath("readonly.png")});
        QVERIFY2(first.exitCode == 0, qPrintable(first.errorOutput));
        QProcessEnvironment env;
        env.insert("KALVO_ROLE_PASSWORD", "TESTE-SERVIDOR-7Q2W");
        env.insert("PGOPTIONS", "-c default_transaction_read_only=on");
        const Run run = kalvo::test::runHost({"--postgres", server.conninfo(), "--language", "3"}, env);
        QCOMPARE(run.exitCode, 2);
        ScopedConnection check;
        check.adopt(server.connect(ScopedConnection::uniqueName("login-")));
        QSqlQuery login(check.get());
        QVERIFY(login.exec("SELECT session_user") && login.next());
        QVERIFY2(run.errorOutput.contains(QString("The login %1 has no write permission on the server").arg(login.value(0).toString())),
                 qPrintable(run.errorOutput));
        QVERIFY2(!run.errorOutput.contains("The file"), qPrintable(run.errorOutput));
    }
};

KALVO_TEST_SUITE_GUILESS(HostServerTest)

} // namespace tst_host_server

#include "tst_host_server.moc"
