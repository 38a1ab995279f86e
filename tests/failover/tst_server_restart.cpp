// Workstations ride through a restart of their server (pg_ctl restart, on a cluster of the suite's
// own): an idle one saves at its next "Grava" without a message, its session as it was; a list half
// read goes on reading; a save whose connection goes inside its transaction, or during its COMMIT,
// keeps the window as typed, says so once and is saved once.
#include "data/connection.h"
#include "data/field.h"
#include "data/sql_dataset.h"
#include "db/message_translation.h"
#include "fixture_lista.h"
#include "fixture_registry.h"
#include "private_cluster.h"
#include "suite_main.h"
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <libpq-fe.h>
#include <memory>
#include <thread>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_server_restart {

using namespace kalvo;
using Detalhe = TF_DestinoAbateDetalhe;

namespace {

const QString kDescricao = QStringLiteral("Gravado depois da queda");

// A workstation on the list window whose session took a role and a company, as a plant's
// session has them, on the first active destination.
struct Posto {
    test::ListaDestinos s;
    double id = 0;
    qint64 versao = 0;

    Posto()
    {
        s.session.exec(QStringLiteral(
            "GRANT USAGE ON SCHEMA kalvo, kalvo_pec, kalvo_pcp, kalvo_ven, kalvo_fis TO posto;"
            "GRANT ALL ON ALL TABLES IN SCHEMA kalvo, kalvo_pec, kalvo_pcp, kalvo_ven, kalvo_fis TO posto;"
            "GRANT ALL ON ALL SEQUENCES IN SCHEMA kalvo, kalvo_pec, kalvo_pcp, kalvo_ven, kalvo_fis TO posto;"
            "GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA kalvo, kalvo_pec, kalvo_pcp, kalvo_ven, kalvo_fis TO posto"));
        s.session.exec(QStringLiteral("SET ROLE posto"));
        s.session.module().SetEmpresa(7);   // remembers what the session has, as DBSync does
        id = test::scalar(s.session, QStringLiteral("SELECT MIN(id_destino_abate) FROM kalvo_pec.destino_abate "
                                                    "WHERE ativo = 1 AND tipo_destino = 'D'")).toDouble();
        versao = lido(QStringLiteral("versao_registro")).toLongLong();
        s.posicionaEm(id);
    }
    QVariant lido(const QString& coluna)
    {
        return test::scalar(s.session, QStringLiteral("SELECT %1 FROM kalvo_pec.destino_abate WHERE id_destino_abate = :p1")
                                           .arg(coluna), {id});
    }
    QString banco() const { return const_cast<test::ListaDestinos&>(s).session.db().databaseName(); }
    // What the session was given, and which server process it is.
    QStringList sessao()
    {
        kalvo::data::Query q(s.session.connection(),
                             QStringLiteral("SELECT current_user AS PAPEL, pkg_kalvo_get_empresa() AS EMPRESA,\n"
                                            "       current_setting('search_path') AS CAMINHO,\n"
                                            "       current_setting('TimeZone') AS ZONA, current_setting('DateStyle') AS DATAS"));
        q.open();
        QStringList out;
        for (int i = 0; i < q.fieldCount(); ++i) out << q.field(i).asString();
        return out;
    }
    int processo() { return test::scalar(s.session, QStringLiteral("SELECT pg_backend_pid()")).toInt(); }
    // Opens the detail window on the row, types a new description, lets `queda` happen and saves.
    bool grava(const std::function<void()>& queda, bool esperaFechar)
    {
        bool fechou = false;
        const bool aberto = s.noDetalhe(s.lista.B_Altera, [&](Detalhe&) {
            s.campo("DESCRICAO").setValue(kDescricao);
            queda();
            fechou = s.grava();
            if (fechou != esperaFechar || fechou) return;
            // Still in edit, with what was typed.
            if (s.campo("DESCRICAO").asString() != kDescricao) qWarning("The typed description was lost");
        });
        return aberto && fechou == esperaFechar;
    }
};

bool lostConnectionMessage(const QString& text)
{
    return kalvo::db::translateDatabaseMessage(text).startsWith(QStringLiteral("A conexão com o servidor de banco de dados foi perdida"));
}

} // namespace

class TestServerRestart : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> root_;
    std::unique_ptr<test::PrivateCluster> server_;

    // Makes the save's statements on the table end the session they run in, while the trigger
    // exists: inside the UPDATE, or at the COMMIT (a deferred trigger).
    void cortaSessao(Posto& p, bool noCommit)
    {
        server_->sql(QStringLiteral("CREATE FUNCTION kalvo_pec.corta_sessao() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$\n"
                                    "BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); RETURN NULL; END $$;\n"
                                    "CREATE %1 TRIGGER corta_sessao AFTER UPDATE ON kalvo_pec.destino_abate %2\n"
                                    "FOR EACH ROW EXECUTE FUNCTION kalvo_pec.corta_sessao()")
                         .arg(noCommit ? QStringLiteral("CONSTRAINT") : QString(),
                              noCommit ? QStringLiteral("DEFERRABLE INITIALLY DEFERRED") : QString()),
                     p.banco());
    }
    void restabelece(Posto& p)
    {
        server_->sql(QStringLiteral("DROP TRIGGER corta_sessao ON kalvo_pec.destino_abate; DROP FUNCTION kalvo_pec.corta_sessao()"),
                     p.banco());
    }

private slots:
    void initTestCase()
    {
        try {
            root_ = test::PrivateCluster::makeFolder();
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        server_ = std::make_unique<test::PrivateCluster>(root_->path(), QStringLiteral("servidor"));
        server_->createPrimary();
        // The registry's fixtures open their databases on this server.
        qputenv("KALVO_TEST_BACKEND", "postgres");
        qputenv("KALVO_TEST_POSTGRES", server_->conninfo().toUtf8());
    }

    void cleanupTestCase()
    {
        server_.reset();
        root_.reset();
    }

    void anIdleWorkstationSavesAfterARestartWithItsSessionAsBefore()
    {
        Posto p;
        const QStringList antes = p.sessao();
        QCOMPARE(antes.at(0), QStringLiteral("posto"));
        QCOMPARE(antes.at(1), QStringLiteral("7"));
        const int processo = p.processo();
        QVERIFY(p.grava([this] { server_->restart(); }, true));
        QCOMPARE(p.s.errors, QStringList());
        QCOMPARE(p.lido(QStringLiteral("descricao")).toString(), kDescricao);
        QCOMPARE(p.lido(QStringLiteral("versao_registro")).toLongLong(), p.versao + 1);
        QVERIFY(p.processo() != processo);
        QCOMPARE(p.sessao(), antes);
    }

    void aListHalfReadReadsOnAfterARestart()
    {
        test::EmbeddedSession session;
        const int total = test::count(session, QStringLiteral("kalvo_pec.destino_abate"));
        QVERIFY(total > 4);
        kalvo::data::Query q(session.connection(),
                             QStringLiteral("SELECT id_destino_abate FROM kalvo_pec.destino_abate ORDER BY id_destino_abate"));
        q.fetchSize = 2;
        q.open();
        QVERIFY(q.canFetchMore());
        server_->restart();
        QCOMPARE(q.recordCount(), total);
        double anterior = -1;
        for (q.first(); !q.eof(); q.next()) {
            QVERIFY(q.field(0).asFloat() > anterior);   // every row once, in order
            anterior = q.field(0).asFloat();
        }
    }

    // Inside the transaction the save cannot go on elsewhere: its window keeps what was typed, the
    // loss is told once, and the next "Grava" reconnects and saves.
    void aSaveCutInsideItsTransactionStaysInEditAndTheNextGoesThrough_data()
    {
        QTest::addColumn<bool>("noCommit");
        QTest::newRow("in the UPDATE") << false;
        QTest::newRow("in the COMMIT, before it committed") << true;
    }
    void aSaveCutInsideItsTransactionStaysInEditAndTheNextGoesThrough()
    {
        QFETCH(bool, noCommit);
        Posto p;
        cortaSessao(p, noCommit);
        bool segunda = false;
        QVERIFY(p.s.noDetalhe(p.s.lista.B_Altera, [&](Detalhe&) {
            p.s.campo("DESCRICAO").setValue(kDescricao);
            if (p.s.grava()) return;
            if (p.s.campo("DESCRICAO").asString() != kDescricao) return;
            restabelece(p);
            segunda = p.s.grava();
        }));
        QVERIFY2(p.s.errors.size() == 1, qPrintable(p.s.errors.join(QStringLiteral("\n---\n"))));
        QVERIFY2(lostConnectionMessage(p.s.errors.first()), qPrintable(p.s.errors.first()));
        QVERIFY(segunda);
        QCOMPARE(p.lido(QStringLiteral("descricao")).toString(), kDescricao);
        QCOMPARE(p.lido(QStringLiteral("versao_registro")).toLongLong(), p.versao + 1);
        QCOMPARE(p.sessao().at(0), QStringLiteral("posto"));
    }

    // A server that stays away longer than the tries last: the save says so, the window keeps what
    // was typed, and once the server is back the next "Grava" saves.
    void aServerStillAwayIsToldAndTheNextSaveGoesThroughOnceItIsBack()
    {
        Posto p;
        bool segunda = false;
        QVERIFY(p.s.noDetalhe(p.s.lista.B_Altera, [&](Detalhe&) {
            p.s.campo("DESCRICAO").setValue(kDescricao);
            server_->stop();
            const bool primeira = p.s.grava();
            server_->start();
            if (primeira || p.s.campo("DESCRICAO").asString() != kDescricao) return;
            segunda = p.s.grava();
        }));
        QVERIFY2(p.s.errors.size() == 1, qPrintable(p.s.errors.join(QStringLiteral("\n---\n"))));
        QVERIFY2(lostConnectionMessage(p.s.errors.first()), qPrintable(p.s.errors.first()));
        QVERIFY(segunda);
        QCOMPARE(p.lido(QStringLiteral("descricao")).toString(), kDescricao);
        QCOMPARE(p.lido(QStringLiteral("versao_registro")).toLongLong(), p.versao + 1);
        QCOMPARE(p.sessao().at(0), QStringLiteral("posto"));
    }

    // The server committed, and the session ended before the answer came: the row's version shows
    // the save went through, so it is done, without a message and without a second write.
    void aCommitCutAfterTheServerCommittedCountsAsTheSave()
    {
        Posto p;
        // A synchronous standby that never comes keeps the COMMIT waiting after the server
        // committed locally, until the session is ended from outside.
        server_->sql(QStringLiteral("ALTER SYSTEM SET synchronous_standby_names = 'ninguem'"));
        server_->sql(QStringLiteral("SELECT pg_reload_conf()"));
        const auto semEspera = qScopeGuard([this] {
            server_->sql(QStringLiteral("ALTER SYSTEM RESET synchronous_standby_names"));
            server_->sql(QStringLiteral("SELECT pg_reload_conf()"));
        });
        p.s.session.exec(QStringLiteral("SET synchronous_commit = on"));
        std::atomic<bool> cortou = false;
        std::atomic<bool> fim = false;
        const QByteArray admin = QStringLiteral("host=%1 port=5432 user=postgres dbname=postgres").arg(server_->folder()).toUtf8();
        std::thread vigia([&] {
            PGconn* conn = PQconnectdb(admin.constData());
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!fim && !cortou && std::chrono::steady_clock::now() < limite) {
                PGresult* r = PQexec(conn, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE wait_event = 'SyncRep'");
                if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0) cortou = true;
                PQclear(r);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            // An ending session may commit once more on its way out (its temporary objects), and
            // would wait for ever: no standby is asked for any more.
            PQclear(PQexec(conn, "ALTER SYSTEM RESET synchronous_standby_names"));
            PQclear(PQexec(conn, "SELECT pg_reload_conf()"));
            PQfinish(conn);
        });
        const auto junta = qScopeGuard([&] {
            fim = true;
            vigia.join();
        });
        QVERIFY(p.grava([] {}, true));
        QVERIFY(cortou);
        QCOMPARE(p.s.errors, QStringList());
        QCOMPARE(p.lido(QStringLiteral("descricao")).toString(), kDescricao);
        QCOMPARE(p.lido(QStringLiteral("versao_registro")).toLongLong(), p.versao + 1);
    }
};

KALVO_TEST_SUITE(TestServerRestart)

} // namespace tst_server_restart

#include "tst_server_restart.moc"
