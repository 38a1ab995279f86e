// The rights of a plant's login on the server, after it switched to the library's role as the
// library does: what the screens never write is refused (the rights of the users, the change logs,
// the history, the role's password, the session rows of others), the triggers cannot be bypassed,
// and what the library records in the change logs comes from the server alone, whatever the
// session sets. What the library does write still works, and an older database is upgraded to
// these rights. Runs in the suites' server pass only: the embedded database has no logins.
#include "data/connection.h"
#include "data/sql_dataset.h"
#include "db/postgres_database.h"
#include "plant_login.h"
#include "suite_main.h"
#include <QDateTime>
#include <QtTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_server_rights {

using kalvo::test::ScopedConnection;
using kalvo::test::ServerDatabase;

namespace {

// The insert a hand-made history row would take.
const char kHistoricoForjado[] =
    "INSERT INTO kalvo_pec.destino_abate_historico (data_alteracao, usuario, sessao, nome_tabela, chave_registro, "
    "id_destino_abate, operacao, nome_campo, valor_anterior, valor_novo) VALUES ('2026-12-01 10:00', 'FATURAMENTO', "
    "'x', 'KALVO_PEC.DESTINO_ABATE', 1, 1, 'A', 'DESCRICAO', 'a', 'b')";

// The session's error code of a statement that must fail; empty when it ran.
QString refusalOf(QSqlDatabase& db, const QStringList& statements)
{
    QSqlQuery q(db);
    for (const QString& sql : statements)
        if (!q.exec(sql)) return q.lastError().nativeErrorCode();
    return {};
}

} // namespace

class ServerRightsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ServerDatabase> server_;

private Q_SLOTS:
    void initTestCase()
    {
        if (!kalvo::test::onPostgres()) QSKIP("the embedded database has no logins: runs in the server pass");
        server_ = std::make_unique<ServerDatabase>(kalvo::test::serverTemplate());
        ScopedConnection owner;
        owner.adopt(server_->connect(ScopedConnection::uniqueName("owner-")));
        kalvo::test::storePlantRolePassword(owner.get());
    }
    void cleanupTestCase() { server_.reset(); }

    // Each in a session of its own, as a plant's login that switched to kalvo_user: refused by the
    // server for want of a right (SQLSTATE 42501), whatever the statement is.
    void whatTheLibraryNeverWritesIsRefused_data()
    {
        QTest::addColumn<QStringList>("statements");
        const auto row = [](const char* name, QStringList statements) { QTest::newRow(name) << statements; };
        row("give oneself every right", {"UPDATE kalvo.usuario_permissao SET no_insert = 0, no_update = 0, no_delete = 0"});
        row("add a right", {"INSERT INTO kalvo.usuario_permissao (usuario, no_insert) VALUES ('OPERADOR', 0)"});
        row("drop a denial", {"DELETE FROM kalvo.usuario_permissao"});
        row("erase the change log", {"DELETE FROM kalvo.parametro_log"});
        row("rewrite the change log", {"UPDATE kalvo.parametro_log SET usuario = 'OUTRO'"});
        row("empty the change log", {"TRUNCATE kalvo.parametro_log"});
        row("write the change log by hand",
            {"INSERT INTO kalvo.parametro_log (data_alteracao, usuario, nome_tabela) VALUES (now(), 'X', 'T')"});
        row("write the history by hand", {kHistoricoForjado});
        row("rewrite the history", {"UPDATE kalvo_pec.destino_abate_historico SET usuario = 'OUTRO'"});
        row("erase the history", {"DELETE FROM kalvo_pec.destino_abate_historico"});
        row("empty the history", {"TRUNCATE kalvo_pec.destino_abate_historico"});
        row("read the role's hash", {"SELECT hash_senha FROM kalvo.kalvo_papel"});
        row("replace the role's password", {"SELECT kalvo.kalvo_store_role('KALVO_USER', 'outra')"});
        row("read other sessions' rows", {"SELECT * FROM kalvo.kalvo_session_dados"});
        row("mark pending inconsistencies", {"UPDATE kalvo_fis.inconsistencia_contabil_pendente SET processado = 1"});
        row("write another session's report",
            {"INSERT INTO kalvo_fis.inconsistencia_contabilizacao_dados (sessao, descricao_erro) VALUES ('x', 'y')"});
        row("change the schema's version", {"UPDATE kalvo.versao_esquema SET versao = 99"});
        row("change a company", {"UPDATE kalvo_fis.empresa SET razao_social = 'X'"});
        row("change a company's parameters", {"UPDATE kalvo_pec.parametros SET modo_classificacao_final = 1"});
        row("change a lookup", {"DELETE FROM kalvo_pcp.motivo_bloqueio"});
        row("take another module's number", {"SELECT nextval('kalvo_fis.sq_lancamento_contabil')"});
        row("replicate without triggers", {"SET session_replication_role = replica"});
        row("switch the history off",
            {"ALTER TABLE kalvo_pec.destino_abate DISABLE TRIGGER trg_destino_abate_historico"});
        row("replace the history's function",
            {"CREATE OR REPLACE FUNCTION kalvo.kalvo_db_user() RETURNS varchar LANGUAGE sql AS $$ SELECT 'X'::varchar $$"});
        row("create in the registry's schema", {"CREATE TABLE kalvo_pec.outra (a integer)"});
        // A session table of the login's own, made before the first change it records.
        row("name one's own session",
            {"CREATE TEMPORARY TABLE kalvo_sessao (sessao varchar(64))", "INSERT INTO kalvo_sessao VALUES ('inventada')",
             "UPDATE kalvo_pec.destino_abate SET descricao = descricao WHERE id_destino_abate = "
             "(SELECT MIN(id_destino_abate) FROM kalvo_pec.destino_abate)"});
    }
    void whatTheLibraryNeverWritesIsRefused()
    {
        QFETCH(QStringList, statements);
        ScopedConnection plant;
        plant.adopt(kalvo::test::plantConnection(*server_, "operador", ScopedConnection::uniqueName("plant-")));
        QCOMPARE(refusalOf(plant.get(), statements), QStringLiteral("42501"));
    }

    // What the screens do, as the same login: read, save the registry, number new rows, keep the
    // session's own rows and report, and have the server word a message. Rolled back at the end.
    void whatTheScreensDoIsAllowed()
    {
        ScopedConnection plant;
        plant.adopt(kalvo::test::plantConnection(*server_, "consulta", ScopedConnection::uniqueName("plant-")));
        const QStringList statements = {
            "BEGIN",
            "SELECT COUNT(*) FROM kalvo_pec.destino_abate d JOIN kalvo_pec.destino_abate_procedencia p "
            "ON p.id_destino_abate = d.id_destino_abate",
            "SELECT * FROM kalvo.parametro_log, kalvo_pec.destino_abate_historico, kalvo.usuario_permissao LIMIT 1",
            "SELECT * FROM kalvo_pec.v_sigla_ident_rastreabilidade, kalvo_pec.parametros, kalvo_ven.layout_exp, "
            "kalvo_fis.pais, kalvo_fis.empresa LIMIT 1",
            "SELECT COALESCE(pkg_kalvo_get_no_update(), 0), converte_numero_em_horas(1.5), kalvo_db_user()",
            "UPDATE kalvo_pec.destino_abate SET descricao = descricao || '.' WHERE id_destino_abate = "
            "(SELECT MIN(id_destino_abate) FROM kalvo_pec.destino_abate)",
            "UPDATE kalvo_pec.sigla_ident_rastreabilidade SET identificacao_sigla = 'PLANTA' WHERE "
            "id_sigla_ident_rastreabilidade = (SELECT MIN(id_sigla_ident_rastreabilidade) FROM kalvo_pec.sigla_ident_rastreabilidade)",
            "INSERT INTO kalvo_pec.destino_abate_pais (id_destino_abate_pais, id_destino_abate, id_pais) "
            "SELECT nextval('kalvo_pec.sq_destino_abate_pais'), MIN(id_destino_abate), 990001 FROM kalvo_pec.destino_abate",
            "DELETE FROM kalvo_pec.destino_abate_pais WHERE id_pais = 990001",
            "SELECT nextval('kalvo_pec.sq_destino_abate'), nextval('kalvo_pec.sq_destino_abate_procedencia'), "
            "nextval('kalvo_pec.sq_sigla_ident_rastreabilidade'), nextval('kalvo_pec.sq_destino_abate_class_carcaca')",
            "INSERT INTO kalvo.kalvo_session (name, c_value, n_value) VALUES ('*BDE*TESTE', 'x', 1)",
            "SELECT * FROM kalvo.kalvo_session",
            "DELETE FROM kalvo.kalvo_session WHERE name = '*BDE*TESTE'",
            "SELECT pkg_inconsistencia_contabil_grava_inconsistencia()",
            "SELECT * FROM kalvo_fis.inconsistencia_contabilizacao",
            "SELECT pkg_inconsistencia_contabil_zera_inconsistencia()",
            "DELETE FROM kalvo_fis.inconsistencia_contabilizacao",
            "SELECT pkg_erro_mensagem_erro('ERROR: permission denied for table x')",
            "ROLLBACK",
        };
        QSqlQuery q(plant.get());
        for (const QString& sql : statements) QVERIFY2(q.exec(sql), qPrintable(sql + ": " + q.lastError().text()));
    }

    // A save through the library's own connection, after the session moved its clock a week back
    // and named itself: the history and the change log record the login, the session's real
    // identity and the server's time.
    void theLogsRecordWhatTheServerKnows()
    {
        ScopedConnection owner;
        owner.adopt(server_->connect(ScopedConnection::uniqueName("owner-")));
        const qint64 historico = kalvo::test::scalarOf(owner.get(), "SELECT MAX(id_destino_abate_historico) FROM "
                                                                    "kalvo_pec.destino_abate_historico").toLongLong();
        const qint64 log = kalvo::test::scalarOf(owner.get(), "SELECT MAX(id_parametro_log) FROM kalvo.parametro_log").toLongLong();

        kalvo::test::PlantLibrary library(*server_, "faturamento");
        kalvo::data::Connection& c = library.connection();
        c.execute("SET TimeZone = '<X>+167'");
        c.execute("SET kalvo.historico_sessao = 'inventada'");
        c.execute("UPDATE kalvo_pec.destino_abate SET descricao = 'Pela planta' WHERE id_destino_abate = "
                  "(SELECT MIN(id_destino_abate) FROM kalvo_pec.destino_abate)");
        c.execute("UPDATE kalvo_pec.sigla_ident_rastreabilidade SET identificacao_sigla = 'PLANTA' WHERE "
                  "id_sigla_ident_rastreabilidade = (SELECT MIN(id_sigla_ident_rastreabilidade) FROM "
                  "kalvo_pec.sigla_ident_rastreabilidade)");
        kalvo::data::Query session(c, "SELECT kalvo_session_id() AS SESSAO, pg_backend_pid() AS PID, "
                                      "current_user AS PAPEL");
        session.open();
        const QString sessao = session.fieldByName("SESSAO").asString();
        QVERIFY2(sessao.startsWith(session.fieldByName("PID").asString() + u'@'), qPrintable(sessao));
        QCOMPARE(session.fieldByName("PAPEL").asString(), QStringLiteral("kalvo_user"));
        session.close();

        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QSqlQuery h = kalvo::test::exec(owner.get(), QStringLiteral(
            "SELECT DISTINCT usuario, sessao, extract(epoch FROM data_alteracao)::bigint FROM kalvo_pec.destino_abate_historico "
            "WHERE id_destino_abate_historico > %1 AND nome_tabela = 'KALVO_PEC.DESTINO_ABATE'").arg(historico));
        QVERIFY(h.next());
        QCOMPARE(h.value(0).toString(), QStringLiteral("FATURAMENTO"));
        QCOMPARE(h.value(1).toString(), sessao);
        QVERIFY2(qAbs(h.value(2).toLongLong() - now) < 120, qPrintable(h.value(2).toString()));
        QVERIFY2(!h.next(), "one save, one author, one session, one time");

        QSqlQuery p = kalvo::test::exec(owner.get(), QStringLiteral(
            "SELECT DISTINCT usuario, extract(epoch FROM data_alteracao)::bigint FROM kalvo.parametro_log "
            "WHERE id_parametro_log > %1").arg(log));
        QVERIFY(p.next());
        QCOMPARE(p.value(0).toString(), QStringLiteral("FATURAMENTO"));
        QVERIFY2(qAbs(p.value(1).toLongLong() - now) < 120, qPrintable(p.value(1).toString()));
        QVERIFY(!p.next());
    }

    // A database of version 6 (its change logs stamped with wall times, its role allowed to write
    // the rights): the upgrade reads the old times in the server's zone, and leaves the role only
    // its rights.
    void anOlderDatabaseIsUpgradedToTheseRights()
    {
        ServerDatabase older(kalvo::test::serverTemplate());
        {
            ScopedConnection owner;
            owner.adopt(older.connect(ScopedConnection::uniqueName("v6-")));
            for (const char* sql : {
                     "ALTER TABLE kalvo_pec.destino_abate_historico ALTER COLUMN data_alteracao TYPE timestamp(0)",
                     "ALTER TABLE kalvo.parametro_log ALTER COLUMN data_alteracao TYPE timestamp(0)",
                     "GRANT SELECT, INSERT, UPDATE, DELETE ON kalvo.usuario_permissao, kalvo.parametro_log TO kalvo_user",
                     "UPDATE kalvo.versao_esquema SET versao = 6",
                     "DELETE FROM kalvo.parametro_log",
                     "INSERT INTO kalvo.parametro_log (data_alteracao, usuario, nome_tabela) VALUES ('2026-06-01 10:00:00', 'ANA', 'T')"})
                kalvo::test::exec(owner.get(), QString::fromLatin1(sql));
            // The server's zone, as new sessions of this database get it.
            kalvo::test::exec(owner.get(), QStringLiteral("ALTER DATABASE %1 SET TimeZone = 'America/Sao_Paulo'")
                                               .arg(kalvo::test::scalarOf(owner.get(), "SELECT current_database()").toString()));
        }
        {
            kalvo::db::PostgresOptions options;
            options.conninfo = older.conninfo();
            ScopedConnection upgraded;
            upgraded.adopt(kalvo::db::openPostgres(options, ScopedConnection::uniqueName("v7-")));
            QCOMPARE(kalvo::db::postgresSchemaVersion(upgraded.get()), 7);
            // 10:00 in São Paulo (UTC-3) is 13:00 UTC.
            QCOMPARE(kalvo::test::scalarOf(upgraded.get(), "SELECT extract(epoch FROM data_alteracao)::bigint FROM kalvo.parametro_log")
                         .toLongLong(),
                     QDateTime(QDate(2026, 6, 1), QTime(13, 0), Qt::UTC).toSecsSinceEpoch());
        }
        ScopedConnection plant;
        plant.adopt(kalvo::test::plantConnection(older, "operador", ScopedConnection::uniqueName("plant-")));
        QCOMPARE(refusalOf(plant.get(), {"UPDATE kalvo.usuario_permissao SET no_update = 0"}), QStringLiteral("42501"));
        QCOMPARE(refusalOf(plant.get(), {"DELETE FROM kalvo.parametro_log"}), QStringLiteral("42501"));
    }
};

KALVO_TEST_SUITE_GUILESS(ServerRightsTest)

} // namespace tst_server_rights

#include "tst_server_rights.moc"
