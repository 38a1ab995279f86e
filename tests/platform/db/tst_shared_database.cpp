// What many workstations sharing one database rely on, on both backends: private session rows,
// sequences that never repeat a number under parallel use, and a row two sessions save at once.
// On the server, also the stored services against the embedded database's behaviour.
#include "data/connection.h"
#include "data/errors.h"
#include "data/sql_dataset.h"
#include "db/message_translation.h"
#include "suite_main.h"
#include "test_session.h"
#include <QSqlQuery>
#include <QThread>
#include <QtTest>
#include <latch>
#include <set>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_shared_database {

using kalvo::test::EmbeddedSession;
using kalvo::test::ScopedConnection;

namespace {

// Prepares the statement, binds the values to its ? placeholders in order and returns the first
// column of the first row. A failed statement and a result without rows both throw with the SQL
// text in front, so a null result here can only be an SQL NULL, which the NULL checks below rely
// on.
QVariant scalar(QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec() || !q.next()) throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
    return q.value(0);
}

// Ordered by n_value, so that the comparisons below can expect a fixed sequence of names whatever
// order the rows are stored in.
QStringList sessionNames(QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT name FROM kalvo.kalvo_session ORDER BY n_value"));
    QStringList names;
    while (q.next()) names << q.value(0).toString();
    return names;
}

} // namespace

// Each slot opens its own EmbeddedSession and adds further connections to the same database
// through openAnother. Three slots run on both backends; the other three skip themselves unless
// the session is on the server, because what they check is either done differently in the embedded
// database or covered by another suite.
class SharedDatabaseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Both connections insert a row with the same NAME but different values, then each reads the
    // table without any filter of its own. Privacy has to come from the table itself: nothing in
    // the statements says whose rows are meant.
    void sessionRowsArePrivateToTheirConnection()
    {
        EmbeddedSession s;
        ScopedConnection other;
        // Qt registers connections under a name and replaces an earlier one of the same name, so
        // each further connection gets a unique one.
        other.adopt(s.openAnother(ScopedConnection::uniqueName("other-")));
        QSqlQuery mine(s.db()), theirs(other.get());
        QVERIFY(mine.exec("INSERT INTO kalvo.kalvo_session (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '2', 1)"));
        QVERIFY(theirs.exec("INSERT INTO kalvo.kalvo_session (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '3', 1)"));
        QVERIFY(theirs.exec("INSERT INTO kalvo.kalvo_session (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*USER NAME', 'X', 2)"));
        QCOMPARE(sessionNames(s.db()), QStringList{"*BDE*LANGUAGE"});
        // No WHERE clause is needed: this connection sees a single row. A 3 here would be the
        // value the other connection stored under the same name.
        QCOMPARE(scalar(s.db(), "SELECT c_value FROM kalvo.kalvo_session").toString(), QStringLiteral("2"));

        // Deleting everything one sees leaves the other workstation's rows alone.
        QVERIFY(mine.exec("DELETE FROM kalvo.kalvo_session WHERE NAME LIKE '*BDE*%'"));
        QCOMPARE(sessionNames(s.db()), QStringList());
        QCOMPARE(sessionNames(other.get()), (QStringList{"*BDE*LANGUAGE", "*BDE*USER NAME"}));
    }

    // Two threads take 1500 numbers each through connections of their own. The numbers go into one
    // set, which drops duplicates, so a number handed out twice shows as a set smaller than 3000.
    void sequenceNumbersNeverRepeatAcrossConnections()
    {
        EmbeddedSession s;
        constexpr int kPerConnection = 1500;
        // Each thread writes only the elements at its own index, and the test reads them after
        // both threads have ended, so no lock is needed.
        std::vector<qint64> taken[2];
        QString failure[2];
        std::latch bothOpen(2);   // both connections take numbers at the same time
        // The connection is opened inside the thread because Qt allows a connection to be used
        // only from the thread that created it.
        auto take = [&](int which) {
            try {
                ScopedConnection c;
                try {
                    c.adopt(s.openAnother(ScopedConnection::uniqueName("seq-")));
                } catch (...) {
                    // A thread that cannot open its connection still has to count itself off;
                    // otherwise the other one would wait at the latch forever. It does not wait
                    // itself, but passes the error on to the outer handler.
                    bothOpen.count_down();
                    throw;
                }
                bothOpen.arrive_and_wait();
                QSqlQuery q(c.get());
                for (int i = 0; i < kPerConnection; ++i) {
                    if (!q.exec(QStringLiteral("SELECT nextval('kalvo_pec.sq_destino_abate') AS SEQUENCIAL")) || !q.next())
                        throw std::runtime_error(q.lastError().text().toStdString());
                    taken[which].push_back(q.value(0).toLongLong());
                }
            } catch (const std::exception& e) {
                // An exception must not leave the thread's function, so its text is kept here and
                // reported by the main thread.
                failure[which] = QString::fromUtf8(e.what());
            }
        };
        std::unique_ptr<QThread> threads[2] = {std::unique_ptr<QThread>(QThread::create(take, 0)),
                                               std::unique_ptr<QThread>(QThread::create(take, 1))};
        for (auto& t : threads) t->start();
        for (auto& t : threads) QVERIFY(t->wait(120000));
        // Checked before the numbers are counted, so that a database error is shown as its own
        // message and not as a wrong set size.
        QVERIFY2(failure[0].isEmpty() && failure[1].isEmpty(), qPrintable(failure[0] + failure[1]));
        // The set is also ordered: its first element is the smallest number taken by either
        // thread, which the last check compares with the demo data.
        std::set<qint64> all(taken[0].begin(), taken[0].end());
        all.insert(taken[1].begin(), taken[1].end());
        QCOMPARE(int(all.size()), 2 * kPerConnection);
        // Above every id the demo data holds.
        QVERIFY(*all.begin() > scalar(s.db(), "SELECT MAX(id_destino_abate) FROM kalvo_pec.destino_abate").toLongLong());
    }

    // Two sessions save the same destination inside their transactions: the one that holds the
    // row wins; the other gets the database's refusal, rolls back and keeps its typed values.
    void sameRowSavedByTwoSessions()
    {
        EmbeddedSession s;
        if (!s.isServer()) QSKIP("the embedded database serialises writers on the whole file: covered on the server");
        ScopedConnection otherDb;
        otherDb.adopt(s.openAnother(ScopedConnection::uniqueName("other-")));
        // Both sessions run in this one thread, so the second save could never outwait the first
        // one's transaction. The timeout turns that endless wait into an error after 300 ms.
        QVERIFY(QSqlQuery(otherDb.get()).exec("SET lock_timeout = '300ms'"));
        kalvo::data::Connection other;
        // The wrapper works on a connection that otherDb holds. Being declared after it, the
        // wrapper is destroyed first.
        other.attachBorrowed(otherDb.get());

        // Opens row 1 as a dataset with cached updates: post() only records the change in memory,
        // and applyUpdates() runs the UPDATE. That lets the test choose the moment at which each
        // session asks for the row lock.
        auto destination = [](kalvo::data::Connection& c) {
            auto d = std::make_unique<kalvo::data::SqlDataset>(&c);
            d->setSqlText("SELECT id_destino_abate, descricao FROM kalvo_pec.destino_abate WHERE id_destino_abate = 1");
            d->updateStatements.modifySql = {"UPDATE kalvo_pec.destino_abate SET descricao = :DESCRICAO",
                                             "WHERE id_destino_abate = :OLD_ID_DESTINO_ABATE"};
            d->setCachedUpdates(true);
            d->open();
            return d;
        };
        // Both datasets read the row before either one writes, so each session starts editing from
        // the same stored description.
        auto first = destination(s.connection());
        auto second = destination(other);

        s.connection().startTransaction();
        first->edit();
        first->fieldByName("DESCRICAO").setAsString("Primeira estação");
        first->post();
        first->applyUpdates();   // holds the row until its commit

        other.startTransaction();
        second->edit();
        second->fieldByName("DESCRICAO").setAsString("Segunda estação");
        second->post();
        try {
            second->applyUpdates();
            QFAIL("the second save must not pass a row the first one holds");
        } catch (const kalvo::DatabaseError& e) {
            // The refusal is checked in the wording the user gets, since the raw server text
            // passes through the translation first.
            QVERIFY2(kalvo::db::translateDatabaseMessage(e.message()).contains("em uso por outro usuário"),
                     qPrintable(e.message()));
        }
        // PostgreSQL refuses further statements in a transaction after an error until it is rolled
        // back. Without this the final SELECT, which uses the same connection, would fail.
        other.rollback();
        // The rollback concerns the database only. The edit stays pending in the dataset with the
        // typed text, so the user could try the save again.
        QVERIFY(second->updatesPending());
        QCOMPARE(second->fieldByName("DESCRICAO").asString(), QStringLiteral("Segunda estação"));

        // The database commit comes first: were it to throw, commitUpdates() would not be reached
        // and the cached change would not be marked as done.
        s.connection().commit();
        first->commitUpdates();
        // Read through the other connection, so the value seen is the committed one and not the
        // first session's own view of it.
        QCOMPARE(scalar(otherDb.get(), "SELECT descricao FROM kalvo_pec.destino_abate WHERE id_destino_abate = 1").toString(),
                 QStringLiteral("Primeira estação"));
    }

    // Two active rows never share a non-blank classification, whoever saves them; the refusal
    // reaches the user in the registry's own words.
    void activeClassificationIsUnique()
    {
        EmbeddedSession s;
        // Fills only the columns the rule depends on, besides the key and the short fixed values.
        // A refused row surfaces as a DatabaseError, so the plain calls below also assert that
        // their rows are accepted.
        auto insert = [&](int id, int ativo, const QVariant& classificacao) {
            s.exec("INSERT INTO kalvo_pec.destino_abate (id_destino_abate, sigla, tipo_destino, ativo, "
                   "classificacao_rastreabilidade) VALUES (:p1, 'T', 'P', :p2, :p3)",
                   {id, ativo, classificacao});
        };
        insert(9001, 1, "ZZ");
        insert(9002, 0, "ZZ");          // an inactive row blocks nothing
        insert(9003, 1, "");            // blanks are not classifications
        insert(9004, 1, "");
        insert(9005, 1, QVariant());
        // Two active rows without a value, like the two blank ones above, must not count as
        // duplicates of each other.
        insert(9006, 1, QVariant());
        try {
            // The id is new, so the key cannot be the reason for the refusal. Only 9001 stands in
            // the way, as 9002 has the same classification but is inactive.
            insert(9007, 1, "ZZ");
            QFAIL("a second active row with the classification ZZ was stored");
        } catch (const kalvo::DatabaseError& e) {
            QCOMPARE(kalvo::db::translateDatabaseMessage(e.message()),
                     QStringLiteral("Atenção! Já possui uma Procedencia ativa com a mesma classificação."));
        }
        // Making the inactive twin active is refused as well.
        QVERIFY_THROWS_EXCEPTION(kalvo::DatabaseError,
                                 s.exec("UPDATE kalvo_pec.destino_abate SET ativo = 1 WHERE id_destino_abate = 9002"));
    }

    // No expected texts are written down here: the C++ translation is the reference, and the
    // server's function must give the same result for each message. A change to one of the two
    // therefore has to be made in the other as well.
    void serverTranslatesMessagesAsTheEmbeddedDatabase()
    {
        EmbeddedSession s;
        if (!s.isServer()) QSKIP("the embedded database's function is this C++ translation itself");
        // Some entries carry the DETAIL, LINE and driver parts around the server's text, others
        // are the bare sentence. The last ones match no particular database error, so the handling
        // of unrecognised text is compared too.
        const char* messages[] = {
            "ERROR:  duplicate key value violates unique constraint \"pk_destino_abate\"\nDETAIL:  Key (id_destino_abate)=(5) already exists.\n(23505) QPSQL: Unable to create query",
            "ERROR:  duplicate key value violates unique constraint \"pk_x\"",
            "ERROR:  duplicate key value violates unique constraint \"ux_destino_abate_classif_ativa\"\nDETAIL:  Key (classificacao_rastreabilidade)=(A1) already exists.",
            "ERROR:  null value in column \"descricao\" of relation \"destino_abate\" violates not-null constraint",
            "ERROR:  update or delete on table \"destino_abate\" violates foreign key constraint \"fk_y\" on table \"destino_abate_procedencia\"",
            "ERROR:  insert or update on table \"destino_abate_procedencia\" violates foreign key constraint \"fk_y\"",
            "ERROR:  new row for relation \"destino_abate\" violates check constraint \"ck_destino_abate_tipo\"",
            "ERROR:  relation \"kalvo_pec.nao_existe\" does not exist\nLINE 1: SELECT * FROM kalvo_pec.nao_existe\n                      ^\n(42P01) QPSQL: Unable to create query",
            "ERROR:  column \"xyz\" does not exist",
            "ERROR:  column \"xyz\" of relation \"destino_abate\" does not exist",
            "ERROR:  function foo(integer) does not exist",
            "ERROR:  syntax error at or near \"FROMM\"",
            "ERROR:  syntax error at end of input",
            "ERROR:  invalid input syntax for type numeric: \"abc\"",
            "ERROR:  value too long for type character varying(10)",
            "ERROR:  division by zero",
            "ERROR:  permission denied for table destino_abate",
            "ERROR:  canceling statement due to lock timeout",
            "ERROR:  deadlock detected",
            "ERROR:  current transaction is aborted, commands ignored until end of transaction block",
            "server closed the connection unexpectedly",
            "CTB_ONLINE: existem inconsistências na contabilização on-line da empresa; o lançamento não foi gravado.",
            "Parameter count mismatch",
            "QPSQL: Unable to create query",
            "something nobody knows about (XX000)",
        };
        for (const char* m : messages) {
            const QString message = QString::fromUtf8(m);
            QCOMPARE(scalar(s.db(), "SELECT pkg_erro_mensagem_erro(?)", {message}).toString(),
                     kalvo::db::translateDatabaseMessage(message));
        }
    }

    // The steps build on each other within one session: the current company, the stored postings
    // and the log rows left by one block are what the next one starts from. Keep their order when
    // adding checks.
    void serverServices()
    {
        EmbeddedSession s;
        if (!s.isServer()) QSKIP("the embedded services have their own suite");
        QSqlDatabase& db = s.db();
        QCOMPARE(scalar(db, "SELECT pkg_kalvo_set_empresa(2)").toInt(), 2);
        QCOMPARE(scalar(db, "SELECT pkg_kalvo_get_empresa()").toInt(), 2);
        // The argument is a number of days: 1.5 × 24 gives 36 hours, which are not wrapped at 24.
        // In the next check -0.25 × 24 gives -6, with the sign placed before the padded hours.
        QCOMPARE(scalar(db, "SELECT converte_numero_em_horas(1.5)").toString(), QStringLiteral("36:00"));
        QCOMPARE(scalar(db, "SELECT converte_numero_em_horas(-0.25)").toString(), QStringLiteral("-06:00"));
        QVERIFY(scalar(db, "SELECT converte_numero_em_horas(NULL)").isNull());
        QCOMPARE(scalar(db, "SELECT kalvo_db_user()").toString(), QStringLiteral("KALVO"));

        // Denials of another login.
        ScopedConnection consulta;
        consulta.adopt(s.openAnother(ScopedConnection::uniqueName("consulta-"), "CONSULTA"));
        QCOMPARE(scalar(consulta.get(), "SELECT COALESCE(pkg_kalvo_get_no_delete(), 0)").toInt(), 1);
        // The same question on the first connection still gives 0, so the answer depends on the
        // login and not on the database as a whole.
        QCOMPARE(scalar(db, "SELECT COALESCE(pkg_kalvo_get_no_delete(), 0)").toInt(), 0);

        // Accounting: a posting is refused while the company has unseen inconsistencies.
        QSqlQuery q(db);
        // The first checks left company 2 selected. The services below work on the current
        // company, and the counts are taken for company 1.
        QVERIFY(q.exec("SELECT pkg_kalvo_set_empresa(1)"));
        const int pending = scalar(db, "SELECT COUNT(*) FROM kalvo_fis.inconsistencia_contabil_pendente "
                                        "WHERE processado = 0 AND codigo_empresa = 1").toInt();
        // With nothing pending the refusal below would not be put to the test, so the demo data
        // must hold at least one entry.
        QVERIFY(pending > 0);
        QVERIFY(!q.exec("INSERT INTO kalvo_fis.lancamento_contabil (id_lancamento, codigo_empresa, data) "
                        "VALUES (9001, 1, LOCALTIMESTAMP)"));
        QVERIFY(q.lastError().databaseText().contains("CTB_ONLINE"));
        // The first service copies the company's pending entries into the report table and returns
        // how many; the unfiltered count after it shows that no other company's entries came
        // along. The second marks them as processed, which lifts the block.
        QCOMPARE(scalar(db, "SELECT pkg_inconsistencia_contabil_grava_inconsistencia()").toInt(), pending);
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM kalvo_fis.inconsistencia_contabilizacao").toInt(), pending);
        QCOMPARE(scalar(db, "SELECT pkg_inconsistencia_contabil_zera_inconsistencia()").toInt(), pending);
        // The same statement with the same id as above: the refused attempt left no row behind,
        // and now that the inconsistencies are dealt with the posting goes through.
        QVERIFY2(q.exec("INSERT INTO kalvo_fis.lancamento_contabil (id_lancamento, codigo_empresa, data) "
                        "VALUES (9001, 1, LOCALTIMESTAMP)"), qPrintable(q.lastError().text()));

        // Change log of the control-point abbreviations, keyed by the origin's id. An origin has
        // each abbreviation once: origin 17's NR is made again.
        QVERIFY2(q.exec("DELETE FROM kalvo_pec.sigla_ident_rastreabilidade WHERE id_destino_procedencia = 17 AND sigla = 'NR'"),
                 qPrintable(q.lastError().text()));
        // Counted after the DELETE, so that whatever the DELETE itself may log stays out of the
        // difference.
        const int before = scalar(db, "SELECT COUNT(*) FROM kalvo.parametro_log").toInt();
        QVERIFY(q.exec("INSERT INTO kalvo_pec.sigla_ident_rastreabilidade "
                       "(id_sigla_ident_rastreabilidade, sigla, identificacao_sigla, id_destino_procedencia) "
                       "VALUES (9001, 'NR', NULL, 17)"));
        QVERIFY(q.exec("UPDATE kalvo_pec.sigla_ident_rastreabilidade SET identificacao_sigla = 'X' "
                       "WHERE id_sigla_ident_rastreabilidade = 9001"));
        // The INSERT and the UPDATE together add four log rows. The next check picks out the
        // single one that records the change from NULL to X.
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM kalvo.parametro_log").toInt(), before + 4);
        // The key text has 23 characters in front of the id, so SUBSTR from position 24 leaves the
        // id alone. It must be 17, the origin, and not 9001, the id of the changed row.
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM kalvo.parametro_log WHERE nome_campo = 'IDENTIFICACAO_SIGLA' "
                            "AND valor_anterior IS NULL AND valor_atual = 'X' AND usuario = 'KALVO' "
                            "AND SUBSTR(chave_tabela, 24, LENGTH(chave_tabela)) = '17'").toInt(), 1);
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM kalvo_pec.v_sigla_ident_rastreabilidade "
                            "WHERE id_sigla_ident_rastreabilidade = 9001 AND descricao_sigla = 'Não Rastreado'").toInt(), 1);
    }
};

KALVO_TEST_SUITE_GUILESS(SharedDatabaseTest)

} // namespace tst_shared_database

#include "tst_shared_database.moc"
