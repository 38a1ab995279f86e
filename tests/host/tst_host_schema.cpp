// What the real host does with the schema of the database it is given, on both backends: a new
// database without demo data (--no-demo), a server database of another application left alone
// unless --create-schema asks, and a version-3 database upgraded after the host said what it does.
#include "host_process.h"
#include "suite_main.h"
#include "test_session.h"
#include "version3_database.h"
#include <QtTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_host_schema {

using kalvo::test::ScopedConnection;
using kalvo::test::ServerDatabase;

namespace {

const QString kDestinations = QStringLiteral("SELECT COUNT(*) FROM kalvo_pec.destino_abate");

kalvo::test::HostRun runHost(QStringList arguments, const QString& picture)
{
    QProcessEnvironment env;
    env.insert("KALVO_ROLE_PASSWORD", "TESTE-ESQUEMA-4K8P");
    return kalvo::test::runHost(arguments << "--screenshot" << picture, env);
}

} // namespace

class HostSchemaTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    QString picture() const { return dir_.filePath("janela.png"); }

private Q_SLOTS:
    void aNewDatabaseWithoutDemoData()
    {
        std::unique_ptr<ServerDatabase> server;
        QStringList where;
        if (kalvo::test::onPostgres()) {
            server = std::make_unique<ServerDatabase>(std::nullopt);
            where << "--postgres" << server->conninfo();
        } else {
            where << "--database" << dir_.filePath("sem-demo");
        }
        const auto run = runHost(where << "--no-demo", picture());
        QVERIFY2(run.exitCode == 0, qPrintable(run.errorOutput));

        ScopedConnection db;
        if (server) {
            db.adopt(server->connect(ScopedConnection::uniqueName("check-")));
        } else {
            kalvo::db::EmbeddedOptions options;
            options.folder = dir_.filePath("sem-demo");
            options.createIfMissing = false;
            db.adopt(kalvo::db::openEmbedded(options, ScopedConnection::uniqueName("check-")));
        }
        QCOMPARE(kalvo::test::v3::value(db.get(), kDestinations).toInt(), 0);
    }

    void anotherApplicationsDatabaseIsLeftAloneUnlessAsked()
    {
        if (!kalvo::test::onPostgres()) QSKIP("a server database only");
        ServerDatabase server(std::nullopt);
        {
            ScopedConnection other;
            other.adopt(server.connect(ScopedConnection::uniqueName("other-")));
            kalvo::test::v3::exec(other.get(), "CREATE TABLE public.pedidos (numero integer PRIMARY KEY)");
            kalvo::test::v3::exec(other.get(), "INSERT INTO public.pedidos VALUES (1), (2)");
        }
        const auto refused = runHost({"--postgres", server.conninfo()}, picture());
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.errorOutput.contains("--create-schema"), qPrintable(refused.errorOutput));
        {
            ScopedConnection check;
            check.adopt(server.connect(ScopedConnection::uniqueName("check-")));
            QVERIFY(!kalvo::db::hasPostgresSchema(check.get()));
        }

        const auto asked = runHost({"--postgres", server.conninfo(), "--create-schema", "--no-demo"}, picture());
        QVERIFY2(asked.exitCode == 0, qPrintable(asked.errorOutput));
        ScopedConnection check;
        check.adopt(server.connect(ScopedConnection::uniqueName("check-")));
        QCOMPARE(kalvo::test::v3::value(check.get(), kDestinations).toInt(), 0);
        QCOMPARE(kalvo::test::v3::value(check.get(), "SELECT COUNT(*) FROM public.pedidos").toInt(), 2);
    }

    // What is about to happen, each step and the end, in the session's language.
    void aVersion3DatabaseIsUpgradedAfterTheHostSaysSo_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("said");   // in this order
        QTest::newRow("portuguese") << "1"
            << QStringList{QString::fromUtf8("é da versão 3 e será atualizado"), QString::fromUtf8("\n  versão 6: histórico das alterações do cadastro"),
                           QString::fromUtf8("Banco de dados atualizado para a versão")};
        QTest::newRow("english") << "3"
            << QStringList{"is at version 3 and will be upgraded", "\n  version 6: history of the registry's changes",
                           "Database upgraded to version"};
    }
    void aVersion3DatabaseIsUpgradedAfterTheHostSaysSo()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, said);
        kalvo::test::v3::Version3Database v3;
        QStringList where;
        if (kalvo::test::onPostgres()) {
            // The version-3 database holds the registry's schemas: it is ours, whatever else it has.
            ScopedConnection db;
            db.adopt(v3.raw());
            where << "--postgres" << kalvo::test::withDatabase(kalvo::test::serverConninfo(), db.get().databaseName());
        } else {
            where << "--database" << v3.folder();
        }
        const auto run = runHost(where << "--language" << language, picture());
        QVERIFY2(run.exitCode == 0, qPrintable(run.errorOutput));
        qsizetype from = 0;
        for (const QString& text : said) {
            from = run.errorOutput.indexOf(text, from);
            QVERIFY2(from >= 0, qPrintable(text + u'\n' + run.errorOutput));
        }
        QVERIFY(v3.versions().first() > 3);
    }
};

KALVO_TEST_SUITE(HostSchemaTest)

} // namespace tst_host_schema

#include "tst_host_schema.moc"
