// What the schema itself guarantees to the workstations that share one database, on both
// backends: a pair, a country link or an abbreviation is stored once however many workstations
// save it at the same moment; a child row is never written without its destination or origin,
// nor left behind when that row goes; and every refusal reaches the user as a sentence of its
// own, in the session's language where the library answers it.
#include "data/connection.h"
#include "data/errors.h"
#include "db/message_translation.h"
#include "suite_main.h"
#include "test_session.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <QThread>
#include <QTranslator>
#include <QtTest>
#include <latch>
#include <memory>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_database_constraints {

using kalvo::test::EmbeddedSession;
using kalvo::test::ScopedConnection;

namespace {

const QString kParRepetido = QStringLiteral(
    "Esta procedência já está habilitada para o destino: outra estação de trabalho gravou a mesma habilitação. "
    "Abra o registro novamente para ver o que está gravado.");
const QString kSiglaRepetida = QStringLiteral("Esta sigla de ponto de controle já existe para a procedência.");
const QString kPaisRepetido = QStringLiteral("Este país já está vinculado ao destino.");
const QString kReferenciaAusente = QStringLiteral(
    "O destino ou a procedência a que o registro se refere não está gravado (foi excluído por outra estação de "
    "trabalho, ou ainda não foi salvo).");

QVariant scalar(QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec() || !q.next()) throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
    return q.value(0);
}

// What the error window shows for a technical message: the database's own function answers it.
QString shownFor(QSqlDatabase& db, const QString& technical)
{
    return scalar(db, QStringLiteral("SELECT pkg_erro_mensagem_erro(?)"), {technical}).toString();
}

// Rows of the registry's child tables whose destination or origin is not stored.
int orphans(QSqlDatabase& db)
{
    const auto missing = [](const char* table, const char* column) {
        return QStringLiteral("(SELECT COUNT(*) FROM kalvo_pec.%1 c WHERE NOT EXISTS "
                              "(SELECT 1 FROM kalvo_pec.destino_abate d WHERE d.id_destino_abate = c.%2))")
            .arg(QLatin1String(table), QLatin1String(column));
    };
    return scalar(db, QStringLiteral("SELECT ") + missing("destino_abate_procedencia", "id_destino_abate") + " + "
                          + missing("destino_abate_procedencia", "id_destino_procedencia") + " + "
                          + missing("sigla_ident_rastreabilidade", "id_destino_procedencia") + " + "
                          + missing("destino_abate_class_carcaca", "id_destino_abate") + " + "
                          + missing("destino_abate_pais", "id_destino_abate"))
        .toInt();
}

// The children of one destination or origin, in every table that has them.
int childrenOf(QSqlDatabase& db, double id)
{
    return scalar(db, QStringLiteral(
                          "SELECT (SELECT COUNT(*) FROM kalvo_pec.destino_abate_procedencia WHERE id_destino_abate = ?)"
                          " + (SELECT COUNT(*) FROM kalvo_pec.destino_abate_procedencia WHERE id_destino_procedencia = ?)"
                          " + (SELECT COUNT(*) FROM kalvo_pec.sigla_ident_rastreabilidade WHERE id_destino_procedencia = ?)"
                          " + (SELECT COUNT(*) FROM kalvo_pec.destino_abate_class_carcaca WHERE id_destino_abate = ?)"
                          " + (SELECT COUNT(*) FROM kalvo_pec.destino_abate_pais WHERE id_destino_abate = ?)"),
                  {id, id, id, id, id})
        .toInt();
}

} // namespace

class DatabaseConstraintsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Two workstations write the same pair, country link or abbreviation, each in its own
    // transaction: the second waits for the first, and once the first commits it is refused.
    void aChildRowIsStoredOnceWhateverSavesItAtOnce_data()
    {
        QTest::addColumn<QString>("insert");   // ? is the row's own key
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("naturalKey");
        QTest::addColumn<QString>("message");
        QTest::newRow("pair") << "INSERT INTO kalvo_pec.destino_abate_procedencia (id_destino_abate_procedencia, "
                                 "id_destino_abate, id_destino_procedencia, permitir) VALUES (?, 1, 24, 1)"
                              << "kalvo_pec.destino_abate_procedencia"
                              << "id_destino_abate = 1 AND id_destino_procedencia = 24" << kParRepetido;
        QTest::newRow("country link") << "INSERT INTO kalvo_pec.destino_abate_pais (id_destino_abate_pais, "
                                         "id_destino_abate, id_pais) VALUES (?, 1, 6)"
                                      << "kalvo_pec.destino_abate_pais" << "id_destino_abate = 1 AND id_pais = 6"
                                      << kPaisRepetido;
        QTest::newRow("abbreviation") << "INSERT INTO kalvo_pec.sigla_ident_rastreabilidade (id_sigla_ident_rastreabilidade, "
                                         "sigla, identificacao_sigla, id_destino_procedencia) VALUES (?, 'CX', 'CX', 16)"
                                      << "kalvo_pec.sigla_ident_rastreabilidade"
                                      << "id_destino_procedencia = 16 AND sigla = 'CX'" << kSiglaRepetida;
    }
    void aChildRowIsStoredOnceWhateverSavesItAtOnce()
    {
        QFETCH(QString, insert);
        QFETCH(QString, table);
        QFETCH(QString, naturalKey);
        QFETCH(QString, message);
        EmbeddedSession s;
        const QString stored = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, naturalKey);
        QCOMPARE(scalar(s.db(), stored).toInt(), 0);

        ScopedConnection first;
        first.adopt(s.openAnother(ScopedConnection::uniqueName("first-")));
        QVERIFY(first.get().transaction());
        {
            QSqlQuery q(first.get());
            QVERIFY(q.prepare(insert));
            q.addBindValue(9001);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }

        QString secondError;
        std::latch started(1);
        std::unique_ptr<QThread> second(QThread::create([&] {
            ScopedConnection c;
            try {
                c.adopt(s.openAnother(ScopedConnection::uniqueName("second-")));
            } catch (const std::exception& e) {
                secondError = QString::fromUtf8(e.what());
                started.count_down();
                return;
            }
            started.count_down();
            c.get().transaction();
            QSqlQuery q(c.get());
            q.prepare(insert);
            q.addBindValue(9002);
            if (!q.exec()) secondError = q.lastError().text();
            else if (!c.get().commit()) secondError = c.get().lastError().text();
            if (!secondError.isEmpty()) c.get().rollback();
        }));
        second->start();
        started.wait();
        QTest::qWait(300);   // the second is now waiting for the first's row
        QVERIFY(first.get().commit());
        QVERIFY(second->wait(30000));

        QVERIFY2(!secondError.isEmpty(), "the second workstation stored the same row again");
        QCOMPARE(shownFor(s.db(), secondError), message);
        QCOMPARE(scalar(s.db(), stored).toInt(), 1);
    }

    // A child whose destination or origin is not stored is refused, at the statement or, for the
    // pairs whose keys wait for the commit, at the commit; nothing of it stays.
    void aChildNeedsItsDestinationOrOrigin_data()
    {
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::newRow("pair, destination side")
            << "INSERT INTO kalvo_pec.destino_abate_procedencia (id_destino_abate_procedencia, id_destino_abate, "
               "id_destino_procedencia) VALUES (9001, 99999, 16)"
            << "kalvo_pec.destino_abate_procedencia" << "id_destino_abate_procedencia";
        QTest::newRow("pair, origin side")
            << "INSERT INTO kalvo_pec.destino_abate_procedencia (id_destino_abate_procedencia, id_destino_abate, "
               "id_destino_procedencia) VALUES (9001, 1, 99999)"
            << "kalvo_pec.destino_abate_procedencia" << "id_destino_abate_procedencia";
        QTest::newRow("abbreviation") << "INSERT INTO kalvo_pec.sigla_ident_rastreabilidade (id_sigla_ident_rastreabilidade, "
                                         "sigla, identificacao_sigla, id_destino_procedencia) VALUES (9001, 'NR', 'NR', 99999)"
                                      << "kalvo_pec.sigla_ident_rastreabilidade" << "id_sigla_ident_rastreabilidade";
        QTest::newRow("Chile row") << "INSERT INTO kalvo_pec.destino_abate_class_carcaca (id_destino_abate_class_carcaca, "
                                      "id_destino_abate, id_idade, sexo, classificacao_idade_sexo) VALUES (9001, 99999, 1, 'F', 'V')"
                                   << "kalvo_pec.destino_abate_class_carcaca" << "id_destino_abate_class_carcaca";
        QTest::newRow("country link") << "INSERT INTO kalvo_pec.destino_abate_pais (id_destino_abate_pais, "
                                         "id_destino_abate, id_pais) VALUES (9001, 99999, 6)"
                                      << "kalvo_pec.destino_abate_pais" << "id_destino_abate_pais";
    }
    void aChildNeedsItsDestinationOrOrigin()
    {
        QFETCH(QString, insert);
        QFETCH(QString, table);
        QFETCH(QString, key);
        EmbeddedSession s;
        kalvo::data::Connection& c = s.connection();
        c.startTransaction();
        QString failure;
        try {
            c.execute(insert);
            c.commit();
        } catch (const kalvo::DatabaseError& e) {
            failure = e.message();
        }
        if (c.inTransaction()) c.rollback();
        QVERIFY2(!failure.isEmpty(), "a child of a row that is not stored was written");
        QCOMPARE(shownFor(s.db(), failure), kReferenciaAusente);
        QCOMPARE(scalar(s.db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 9001").arg(table, key)).toInt(), 0);
    }

    // Another program's delete of a destination or an origin, on a connection that enforces the
    // keys, takes every child with it; the demo data meets every key.
    void aDeletedRowTakesItsChildrenWithIt()
    {
        EmbeddedSession s;
        if (!s.isServer()) QCOMPARE(scalar(s.db(), "PRAGMA foreign_keys").toInt(), 1);
        QCOMPARE(orphans(s.db()), 0);
        // Destination 2 has pairs and countries; origin 19 has pairs as origin, abbreviations and
        // Chile rows. Each gets one of every other kind too.
        QSqlQuery q(s.db());
        QVERIFY(q.exec("INSERT INTO kalvo_pec.destino_abate_class_carcaca (id_destino_abate_class_carcaca, "
                       "id_destino_abate, id_idade, sexo, classificacao_idade_sexo) VALUES (9001, 2, 1, 'F', 'V')"));
        QVERIFY(q.exec("INSERT INTO kalvo_pec.sigla_ident_rastreabilidade (id_sigla_ident_rastreabilidade, sigla, "
                       "identificacao_sigla, id_destino_procedencia) VALUES (9001, 'NR', 'NR', 2)"));
        QVERIFY(q.exec("INSERT INTO kalvo_pec.destino_abate_pais (id_destino_abate_pais, id_destino_abate, id_pais) "
                       "VALUES (9001, 19, 6)"));
        QVERIFY(q.exec("INSERT INTO kalvo_pec.destino_abate_procedencia (id_destino_abate_procedencia, "
                       "id_destino_abate, id_destino_procedencia) VALUES (9001, 19, 16)"));
        QVERIFY(q.exec("INSERT INTO kalvo_pec.destino_abate_procedencia (id_destino_abate_procedencia, "
                       "id_destino_abate, id_destino_procedencia) VALUES (9002, 1, 2)"));
        const QString unrelated = QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM kalvo_pec.destino_abate_procedencia"
            "         WHERE id_destino_abate NOT IN (2, 19) AND id_destino_procedencia NOT IN (2, 19))"
            " + (SELECT COUNT(*) FROM kalvo_pec.sigla_ident_rastreabilidade WHERE id_destino_procedencia NOT IN (2, 19))"
            " + (SELECT COUNT(*) FROM kalvo_pec.destino_abate_class_carcaca WHERE id_destino_abate NOT IN (2, 19))"
            " + (SELECT COUNT(*) FROM kalvo_pec.destino_abate_pais WHERE id_destino_abate NOT IN (2, 19))");
        const int before = scalar(s.db(), unrelated).toInt();
        for (double id : {2.0, 19.0}) {
            QVERIFY(childrenOf(s.db(), id) >= 5);
            QVERIFY(q.prepare("DELETE FROM kalvo_pec.destino_abate WHERE id_destino_abate = ?"));
            q.addBindValue(id);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            QCOMPARE(childrenOf(s.db(), id), 0);
        }
        QCOMPARE(orphans(s.db()), 0);
        QCOMPARE(scalar(s.db(), unrelated).toInt(), before);
    }

    // The library's answer for the registry's keys follows the session's language.
    void aRefusalSpeaksTheSessionLanguage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("technical");
        QTest::addColumn<QString>("text");
        QTest::newRow("country twice, es")
            << "kalvo_es" << "UNIQUE constraint failed: DESTINO_ABATE_PAIS.ID_DESTINO_ABATE, DESTINO_ABATE_PAIS.ID_PAIS"
            << "Este país ya está vinculado al destino.";
        QTest::newRow("pair twice, en")
            << "kalvo_en"
            << "ERROR:  duplicate key value violates unique constraint \"uk_destino_abate_proc_par\"\n"
               "DETAIL:  Key (id_destino_abate, id_destino_procedencia)=(1, 24) already exists."
            << "This origin is already permitted for the destination: another workstation saved the same pair. "
               "Open the record again to see what is stored.";
        QTest::newRow("abbreviation twice, en")
            << "kalvo_en"
            << "UNIQUE constraint failed: SIGLA_IDENT_RASTREABILIDADE.ID_DESTINO_PROCEDENCIA, "
               "SIGLA_IDENT_RASTREABILIDADE.SIGLA Unable to fetch row"
            << "This control-point abbreviation already exists for the origin.";
        QTest::newRow("origin gone, es") << "kalvo_es" << "FOREIGN KEY constraint failed Unable to commit transaction"
                                         << "El destino o la procedencia a que se refiere el registro no está grabado "
                                            "(fue eliminado por otra estación de trabajo, o aún no fue guardado).";
    }
    void aRefusalSpeaksTheSessionLanguage()
    {
        QFETCH(QString, file);
        QFETCH(QString, technical);
        QFETCH(QString, text);
        QTranslator translator;
        QVERIFY(translator.load(file, QStringLiteral(KALVO_QM_DIR)));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        const QString shown = kalvo::db::translateDatabaseMessage(technical);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(shown, text);
    }
};

KALVO_TEST_SUITE_GUILESS(DatabaseConstraintsTest)

} // namespace tst_database_constraints

#include "tst_database_constraints.moc"
