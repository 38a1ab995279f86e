// Two workstations on one database, through the real windows: this session's list and detail
// window is workstation A; a second connection to the same database is workstation B. A change B
// commits is never overwritten unseen by A, a row B holds makes A wait only a bounded time, and no
// question waits for the user while A's save holds locks.
#include "data/field.h"
#include "db/message_translation.h"
#include "fixture_lista.h"
#include "fixture_registry.h"
#include "suite_main.h"
#include "ui/message_service.h"
#include "ui/speed_button.h"
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_destino_abate_concorrencia {

using namespace kalvo;
using kalvo::ui::MessageResult;
using kalvo::ui::MessageScript;
using Detalhe = TF_DestinoAbateDetalhe;

namespace {

const QString kTabela = QStringLiteral("kalvo_pec.destino_abate");
const QString kPares = QStringLiteral("kalvo_pec.destino_abate_procedencia");

// Workstation B: a connection of its own to the same database.
class EstacaoB {
public:
    explicit EstacaoB(test::EmbeddedSession& session)
    {
        db_.adopt(session.openAnother(test::ScopedConnection::uniqueName("estacao-b-")));
    }
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(db_.get());
        QVERIFY2(q.prepare(sql), qPrintable(q.lastError().text()));
        for (const QVariant& v : values) q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    QSqlDatabase& db() { return db_.get(); }

private:
    test::ScopedConnection db_;
};

bool conflitoMostrado(const MessageScript& messages)
{
    for (const MessageScript::Shown& m : messages.shown())
        if (m.text.contains(QStringLiteral("Outra estação de trabalho"))) return true;
    return false;
}

double destinoComPares(test::ListaDestinos& s)
{
    return test::scalar(s.session, "SELECT MIN(p.id_destino_abate) FROM kalvo_pec.destino_abate_procedencia p "
                                   "JOIN kalvo_pec.destino_abate d ON d.id_destino_abate = p.id_destino_abate "
                                   "WHERE d.ativo = 1 AND d.tipo_destino = 'D'")
        .toDouble();
}

// The first stored pair of the destination whose origin is active (the window lists those).
double parDe(test::ListaDestinos& s, double destino)
{
    return test::scalar(s.session, "SELECT MIN(p.id_destino_abate_procedencia) FROM kalvo_pec.destino_abate_procedencia p "
                                   "JOIN kalvo_pec.destino_abate o ON o.id_destino_abate = p.id_destino_procedencia "
                                   "WHERE o.ativo = 1 AND p.id_destino_abate = :p1",
                        {destino})
        .toDouble();
}

// Sets PERMITIR of the row of that pair in the window's origins table, as a click in the grid does.
void permite(Detalhe& d, double par, int valor)
{
    kalvo::data::MemoryTable& t = d.cdsDestinoProcedencia;
    QVERIFY(t.locate(QStringLiteral("ID_DESTINO_ABATE_PROCEDENCIA"), par));
    t.edit();
    t.fieldByName(QStringLiteral("PERMITIR")).setAsInteger(valor);
    t.post();
}

} // namespace

class TestDestinoAbateConcorrencia : public QObject {
    Q_OBJECT
private slots:
    void aChangeStartsFromTheRowAsStoredNow()
    {
        test::ListaDestinos s;
        const double id = destinoComPares(s);
        s.posicionaEm(id);   // the list holds its copy from now on
        EstacaoB b(s.session);
        b.exec("UPDATE kalvo_pec.destino_abate SET descricao = 'Mudado por B' WHERE id_destino_abate = ?", {id});
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe&) {
            QCOMPARE(s.campo("DESCRICAO").asString(), QStringLiteral("Mudado por B"));
            s.campo("PRIORIDADE").setValue(41);
            QVERIFY(s.grava());
        }));
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND DESCRICAO = 'Mudado por B' AND PRIORIDADE = 41", {id}), 1);
        QVERIFY(s.errors.isEmpty());
    }

    void aSaveOverAChangeMadeElsewhereStopsUntilTheUserReloads()
    {
        test::ListaDestinos s;
        const double id = destinoComPares(s);
        const QVariant prioridade = test::scalar(s.session, "SELECT prioridade FROM kalvo_pec.destino_abate WHERE id_destino_abate = :p1", {id});
        s.posicionaEm(id);
        EstacaoB b(s.session);
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe& d) {
            // B changes another column while A's window is open.
            b.exec("UPDATE kalvo_pec.destino_abate SET descricao = 'Mudado por B' WHERE id_destino_abate = ?", {id});
            s.campo("PRIORIDADE").setValue(77);
            {
                MessageScript messages;
                messages.answer(MessageResult::No);   // keep what was typed
                QVERIFY(!s.grava());
                QVERIFY(conflitoMostrado(messages));
            }
            // Nothing written; the window still holds what A typed.
            QVERIFY(!s.session.connection().inTransaction());
            QCOMPARE(s.campo("PRIORIDADE").asInteger(), 77);
            QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND DESCRICAO = 'Mudado por B'", {id}), 1);
            QCOMPARE(test::scalar(s.session, "SELECT prioridade FROM kalvo_pec.destino_abate WHERE id_destino_abate = :p1", {id}).toString(),
                     prioridade.toString());
            {
                // A gives in: the window shows the stored row, still open for a change.
                MessageScript messages;
                messages.answer(MessageResult::Yes);
                QVERIFY(!s.grava());
                QVERIFY(d.isVisible());
                QCOMPARE(s.campo("DESCRICAO").asString(), QStringLiteral("Mudado por B"));
                QCOMPARE(s.campo("PRIORIDADE").asString(), prioridade.toString());
            }
            s.campo("PRIORIDADE").setValue(78);
            QVERIFY(s.grava());
        }));
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND DESCRICAO = 'Mudado por B' AND PRIORIDADE = 78", {id}), 1);
        QVERIFY(s.errors.isEmpty());
    }

    void aRowRemovedElsewhereIsNeitherUpdatedNorMadeAgain()
    {
        test::ListaDestinos s;
        const double id = destinoComPares(s);
        s.posicionaEm(id);
        EstacaoB b(s.session);
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe& d) {
            b.exec("DELETE FROM kalvo_pec.destino_abate_procedencia WHERE id_destino_abate = ?", {id});
            b.exec("DELETE FROM kalvo_pec.destino_abate WHERE id_destino_abate = ?", {id});
            s.campo("PRIORIDADE").setValue(5);
            MessageScript messages;
            messages.answer(MessageResult::Yes);   // reload: the row is gone, and so is the window
            s.grava();
            QVERIFY(conflitoMostrado(messages));
            QVERIFY(!d.isVisible());
        }));
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1", {id}), 0);
        QCOMPARE(s.linhas(kPares, "ID_DESTINO_ABATE = :p1", {id}), 0);
    }

    void aDeleteOfARowChangedElsewhereDeletesNothing()
    {
        test::ListaDestinos s;
        const double id = destinoComPares(s);
        const int pares = s.linhas(kPares, "ID_DESTINO_ABATE = :p1", {id});
        s.posicionaEm(id);
        EstacaoB b(s.session);
        b.exec("UPDATE kalvo_pec.destino_abate SET descricao = 'Mudado por B' WHERE id_destino_abate = ?", {id});
        MessageScript messages;
        messages.answer(MessageResult::Yes);   // "Deseja excluir registro?"
        s.lista.B_Exclui->click();
        QVERIFY(conflitoMostrado(messages));
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND DESCRICAO = 'Mudado por B'", {id}), 1);
        QCOMPARE(s.linhas(kPares, "ID_DESTINO_ABATE = :p1", {id}), pares);
        QVERIFY(!s.session.connection().inTransaction());
        QVERIFY(s.errors.isEmpty());
    }

    void aPairChangedOrRemovedElsewhereStopsTheSave()
    {
        test::ListaDestinos s;
        const double id = destinoComPares(s);
        const double par = parDe(s, id);
        s.posicionaEm(id);
        EstacaoB b(s.session);
        // B's change of a pair A does not touch survives A's save.
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe&) {
            b.exec("UPDATE kalvo_pec.destino_abate_procedencia SET classificacoes_permitidas = 'V;C' "
                   "WHERE id_destino_abate_procedencia = ?", {par});
            s.campo("DESCRICAO").setValue(QStringLiteral("Mudado por A"));
            QVERIFY(s.grava());
        }));
        QCOMPARE(s.linhas(kPares, "ID_DESTINO_ABATE_PROCEDENCIA = :p1 AND CLASSIFICACOES_PERMITIDAS = 'V;C'", {par}), 1);

        // A's change of a pair B changed meanwhile is refused, and so is the rest of the save.
        const int permitido = test::scalar(s.session, "SELECT permitir FROM kalvo_pec.destino_abate_procedencia "
                                                      "WHERE id_destino_abate_procedencia = :p1", {par}).toInt();
        s.posicionaEm(id);
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe& d) {
            b.exec("UPDATE kalvo_pec.destino_abate_procedencia SET classificacoes_permitidas = 'U' "
                   "WHERE id_destino_abate_procedencia = ?", {par});
            permite(d, par, permitido == 1 ? 0 : 1);
            s.campo("DESCRICAO").setValue(QStringLiteral("Outra de A"));
            MessageScript messages;
            messages.answer(MessageResult::No);
            QVERIFY(!s.grava());
            QVERIFY2(conflitoMostrado(messages), qPrintable(s.errors.join(u'|')));
            s.fechaSemGravar();
        }));
        QCOMPARE(s.linhas(kPares, "ID_DESTINO_ABATE_PROCEDENCIA = :p1 AND CLASSIFICACOES_PERMITIDAS = 'U' AND PERMITIR = :p2",
                          {par, permitido}), 1);
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND DESCRICAO = 'Mudado por A'", {id}), 1);

        // A pair B removed is not made again by A's change of it.
        const int pares = s.linhas(kPares, "ID_DESTINO_ABATE = :p1", {id});
        s.posicionaEm(id);
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe& d) {
            b.exec("DELETE FROM kalvo_pec.destino_abate_procedencia WHERE id_destino_abate_procedencia = ?", {par});
            permite(d, par, permitido == 1 ? 0 : 1);
            MessageScript messages;
            messages.answer(MessageResult::No);
            QVERIFY(!s.grava());
            QVERIFY(conflitoMostrado(messages));
            s.fechaSemGravar();
        }));
        QCOMPARE(s.linhas(kPares, "ID_DESTINO_ABATE = :p1", {id}), pares - 1);
        QVERIFY(s.errors.isEmpty());
    }

    void aRowHeldElsewhereMakesTheSaveGiveUpAfterTheSetWait()
    {
        test::ListaDestinos s;
        s.session.connection().setLockTimeout(700);
        const double id = destinoComPares(s);
        s.posicionaEm(id);
        EstacaoB b(s.session);
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe& d) {
            // B holds the row with a change it has not committed.
            QVERIFY(b.db().transaction());
            b.exec("UPDATE kalvo_pec.destino_abate SET texto_adicional = 'B segura' WHERE id_destino_abate = ?", {id});
            s.campo("PRIORIDADE").setValue(66);
            QVERIFY(!s.grava());
            QCOMPARE(s.errors.size(), 1);
            QVERIFY2(kalvo::db::translateDatabaseMessage(s.errors.at(0)).contains(QStringLiteral("em uso por outro usuário ou processo")),
                     qPrintable(s.errors.at(0)));
            QVERIFY(d.isVisible());
            QCOMPARE(s.campo("PRIORIDADE").asInteger(), 66);
            QVERIFY(!s.session.connection().inTransaction());
            // Once B lets go, the same save goes through.
            QVERIFY(b.db().rollback());
            QVERIFY2(s.grava(), qPrintable(s.errors.join(u'|')));
        }));
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND PRIORIDADE = 66", {id}), 1);
    }

    void noQuestionWaitsInsideTheSaveTransaction()
    {
        test::ListaDestinos s;
        const double id = destinoComPares(s);
        const double par = parDe(s, id);
        s.posicionaEm(id);
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe& d) {
            // A pair that demands the Chile classification without one: the save asks for it.
            kalvo::data::MemoryTable& t = d.cdsDestinoProcedencia;
            QVERIFY(t.locate(QStringLiteral("ID_DESTINO_ABATE_PROCEDENCIA"), par));
            t.edit();
            t.fieldByName(QStringLiteral("EXIGE_CLASSIFICACAO_CHILE")).setAsInteger(1);
            t.fieldByName(QStringLiteral("CLASSIFICACOES_PERMITIDAS")).clear();
            t.post();
            s.campo("PRIORIDADE").setValue(12);
            MessageScript messages;
            bool emTransacao = false;
            messages.onShown = [&](const MessageScript::Shown&) { emTransacao |= s.session.connection().inTransaction(); };
            QVERIFY(!s.grava());
            QCOMPARE(messages.shown().size(), 1);
            QCOMPARE(messages.shown().at(0).text, QStringLiteral("Informe a Classificação Chile!"));
            QVERIFY(!emTransacao);
            s.fechaSemGravar();
        }));
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND PRIORIDADE = 12", {id}), 0);
    }
};

KALVO_TEST_SUITE(TestDestinoAbateConcorrencia)

} // namespace tst_destino_abate_concorrencia

#include "tst_destino_abate_concorrencia.moc"
