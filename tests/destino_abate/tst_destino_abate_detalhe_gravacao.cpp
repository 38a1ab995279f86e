// What the detail window adds to a save, through the real list window: the removal of origin
// links that a change of type asked for, the post of a new origin when its control-point page is
// opened, a save stopped by a code check, and the stop time as stored.
#include "data/field.h"
#include "fixture_lista.h"
#include "fixture_registry.h"
#include "suite_main.h"
#include "ui/db_check_box.h"
#include "ui/db_mask_edit.h"
#include "ui/message_service.h"
#include "ui/speed_button.h"
#include <QApplication>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_destino_abate_detalhe_gravacao {

using namespace kalvo;
using kalvo::ui::MessageResult;
using kalvo::ui::MessageScript;
using Detalhe = TF_DestinoAbateDetalhe;

namespace {

const QString kTabela = QStringLiteral("kalvo_pec.destino_abate");
const QString kPares = QStringLiteral("kalvo_pec.destino_abate_procedencia");

// Finds a widget of the window by object name and type. The result is null when no widget has
// both, and the callers use it without a check, so a renamed widget has to be renamed here too.
template <typename T = QWidget>
T* child(Detalhe& d, const char* name)
{
    return d.findChild<T*>(QString::fromLatin1(name));
}

// Setting the focus first also makes the previously focused edit lose it, as when a user moves on.
// The text goes in at the cursor and nothing is cleared, so this suits the empty edits of a new
// record.
void typeInto(QWidget* w, const QString& text)
{
    w->setFocus();
    QTest::keyClicks(w, text);
}

// The type of a stored destination can be changed only by hand: only inserts offer it.
void makeOrigin(Detalhe& d)
{
    // Qt ignores click() on a disabled button, so the group is enabled first. Button 1 is the
    // origin type.
    QWidget* group = child(d, "rgTipoDestino");
    group->setEnabled(true);
    group->findChildren<QRadioButton*>().at(1)->click();
}

// Picks the lowest id among active destinations that have origin links. With no such row MIN gives
// null and the result is 0, an id for which no links would be counted.
double destinoComPares(test::ListaDestinos& s)
{
    return test::scalar(s.session, "SELECT MIN(p.id_destino_abate) FROM kalvo_pec.destino_abate_procedencia p "
                                   "JOIN kalvo_pec.destino_abate d ON d.id_destino_abate = p.id_destino_abate "
                                   "WHERE d.ativo = 1 AND d.tipo_destino = 'D'")
        .toDouble();
}

} // namespace

// Here the window is opened by the buttons of the list and saved through the fixture's grava().
// Most results are then read back with SQL, so they show what reached the database and not only
// what the window holds.
class TestDestinoAbateDetalheGravacao : public QObject {
    Q_OBJECT
private slots:
    // One window saves twice: the first save is made to fail, the second goes through. The links
    // must survive the failure and be gone after the success.
    void removalAskedByTheChangeOfTypeGoesWithTheSaveOnly()
    {
        test::ListaDestinos s;
        const double id = destinoComPares(s);
        const int pares = s.linhas(kPares, "ID_DESTINO_ABATE = :p1", {id});
        QVERIFY(pares > 0);
        s.posicionaEm(id);
        // Makes every UPDATE of the destination table fail while the link table is left alone. If
        // the links were removed outside the save's transaction, they would be missing after the
        // failed save.
        test::failOn(s.session, "falha_destino", kTabela, "UPDATE");
        MessageScript messages;
        messages.answer(MessageResult::Yes);   // remove the links
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe& d) {
            makeOrigin(d);
            s.campo("PRIORIDADE").setValue(77);
            s.campo("CLASSIFICACAO_RASTREABILIDADE").setValue("ZZ9");
            // The save fails: everything rolls back, the links included, and the removal still
            // waits for the next save.
            QVERIFY(!s.grava());
            QCOMPARE(s.linhas(kPares, "ID_DESTINO_ABATE = :p1", {id}), pares);
            QVERIFY(!s.session.connection().inTransaction());
            QVERIFY(d.hasPendingOriginLinkRemoval());
            // The cause is taken away while the window is still open, so the second save has to
            // rely on the removal mark that survived the first.
            test::dropFailure(s.session, "falha_destino", kTabela);
            QVERIFY(s.grava());
        }));
        // The single error belongs to the first save, and its text proves that the forced failure
        // stopped it and not some other check.
        QCOMPARE(s.errors.size(), 1);
        QVERIFY(s.errors.at(0).contains("falha forcada pelo teste"));
        QCOMPARE(s.linhas(kPares, "ID_DESTINO_ABATE = :p1", {id}), 0);
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND TIPO_DESTINO = 'P'", {id}), 1);
    }

    // Answers Yes to the removal and then leaves without saving, so both the links and the type D
    // must still be in the database.
    void leavingWithoutSavingKeepsTheLinks()
    {
        test::ListaDestinos s;
        const double id = destinoComPares(s);
        const int pares = s.linhas(kPares, "ID_DESTINO_ABATE = :p1", {id});
        s.posicionaEm(id);
        MessageScript messages;
        messages.answer(MessageResult::Yes);
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe& d) {
            makeOrigin(d);
            s.fechaSemGravar();
        }));
        QCOMPARE(s.linhas(kPares, "ID_DESTINO_ABATE = :p1", {id}), pares);
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND TIPO_DESTINO = 'D'", {id}), 1);
        QVERIFY(!s.session.connection().inTransaction());
        // A later save of the same record removes nothing.
        s.posicionaEm(id);
        // Opens and saves the same record without touching the type. A removal mark left over from
        // the first visit would delete the links here.
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe&) { QVERIFY(s.grava()); }));
        QCOMPARE(s.linhas(kPares, "ID_DESTINO_ABATE = :p1", {id}), pares);
        QVERIFY(s.errors.isEmpty());
    }

    // Opening the page has two effects on a new origin: the record is stored, and three
    // abbreviation rows are there for it.
    void openingTheControlPointPageStoresANewOriginAndShowsItsAbbreviations()
    {
        test::ListaDestinos s;
        double id = 0;
        QVERIFY(s.noDetalhe(s.lista.B_Novo, [&](Detalhe& d) {
            // The new record has its id before it is stored, so the rows can be looked up by it
            // later.
            id = s.campo("ID_DESTINO_ABATE").asFloat();
            typeInto(child(d, "DBEdit1"), "BOI");
            typeInto(child(d, "DBEdit2"), "Boi Verde");
            typeInto(child(d, "DBEdit6"), "bv");
            typeInto(child(d, "DBEdit11"), "40");
            child(d, "rgTipoDestino")->findChildren<QRadioButton*>().at(1)->click();
            d.PageControl1->setCurrentWidget(d.tbPontoControle);
            // Counted before any call to grava(), so only the page change can have stored the row.
            // The classification was typed as "bv" and must be stored as "BV".
            QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND TIPO_DESTINO = 'P' AND "
                                       "CLASSIFICACAO_RASTREABILIDADE = 'BV'", {id}), 1);
            QVERIFY(!s.session.connection().inTransaction());
            QCOMPARE(d.qryPontoControle.recordCount(), 3);
            QStringList siglas;
            for (d.qryPontoControle.first(); !d.qryPontoControle.eof(); d.qryPontoControle.next())
                siglas << d.qryPontoControle.fieldByName("SIGLA").asString();
            // Sorted before comparing, so the test does not depend on the order in which the query
            // returns the rows.
            siglas.sort();
            QCOMPARE(siglas, (QStringList{"NR", "SB", "SB-EX"}));
            QVERIFY(s.grava());
        }));
        QCOMPARE(s.linhas("kalvo_pec.sigla_ident_rastreabilidade", "ID_DESTINO_PROCEDENCIA = :p1", {id}), 3);
        QVERIFY(s.errors.isEmpty());
    }

    // A Chile row keys a stored origin: adding the first row of a new origin saves the origin.
    void aNewOriginIsStoredBeforeItsFirstChileRow()
    {
        test::ListaDestinos s;
        double id = 0;
        QVERIFY(s.noDetalhe(s.lista.B_Novo, [&](Detalhe& d) {
            id = s.campo("ID_DESTINO_ABATE").asFloat();
            typeInto(child(d, "DBEdit1"), "CHI");
            typeInto(child(d, "DBEdit2"), "Chile novo");
            typeInto(child(d, "DBEdit6"), "cn");
            typeInto(child(d, "DBEdit11"), "42");
            child(d, "rgTipoDestino")->findChildren<QRadioButton*>().at(1)->click();
            child<ui::DBCheckBox>(d, "DBCheckBox14")->click();
            // Nothing is stored yet, although the type has changed and a box was clicked. The row
            // found after the next call must therefore come from adding the Chile row.
            QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1", {id}), 0);
            d.btnAddClassifClick();
            // Both must hold together: the Chile row is open for input and its origin is already
            // in the table.
            QCOMPARE(d.Q_ClassChile.state(), kalvo::data::DatasetState::Insert);
            QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND TIPO_DESTINO = 'P'", {id}), 1);
            QVERIFY(!s.session.connection().inTransaction());
            // The Chile row was never filled in. It is cancelled so that the save that follows
            // concerns the origin alone.
            d.Q_ClassChile.cancel();
            QVERIFY(s.grava());
        }));
        QVERIFY2(s.errors.isEmpty(), qPrintable(s.errors.join(u'|')));
    }

    // The code is typed and the save started without leaving the edit, so the save itself has to
    // bring about the check that normally comes with leaving it.
    void aBadSectorCodeInFocusStopsTheSave()
    {
        test::ListaDestinos s;
        const int antes = s.linhas(kTabela);
        MessageScript messages;
        QVERIFY(s.noDetalhe(s.lista.B_Novo, [&](Detalhe& d) {
            typeInto(child(d, "DBEdit1"), "NOV");
            typeInto(child(d, "DBEdit2"), "Novo destino");
            d.PageControl1->setCurrentWidget(d.TabSheet2);
            // The sector edit is read-only until this box is checked, and the typed code would not
            // get in.
            child<ui::DBCheckBox>(d, "ckbGerarProducaoBloqueada")->click();
            typeInto(child(d, "edtSetorResponsavel"), "99");
            QVERIFY(!s.grava());
            QCOMPARE(d.focusWidget(), child(d, "edtSetorResponsavel"));   // the focus stays in the edit
            // The refused 99 must not stay in the record, where a second attempt could store it.
            QVERIFY(s.campo("CODIGO_SETOR_INDUSTRIA").isNull());
        }));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().at(0).text, QString("Setor Responsável inválido ou não esta ativo no Sistema!"));
        QCOMPARE(s.linhas(kTabela), antes);
        QVERIFY(s.errors.isEmpty());
    }

    void theStopTimeIsStoredAsAFractionOfADay()
    {
        test::ListaDestinos s;
        double id = 0;
        QVERIFY(s.noDetalhe(s.lista.B_Novo, [&](Detalhe& d) {
            id = s.campo("ID_DESTINO_ABATE").asFloat();
            typeInto(child(d, "DBEdit1"), "TMP");
            typeInto(child(d, "DBEdit2"), "Tempo de parada");
            d.PageControl1->setCurrentWidget(d.TabSheet2);
            // Enables the stop time edit, which is disabled while the box is off.
            child<ui::DBCheckBox>(d, "chkControleSeparacao")->click();
            auto* tempo = child<ui::DBMaskEdit>(d, "edtTempoParada");
            tempo->setFocus();
            // Moves the cursor to the start of the mask, so the four digits fill hours and minutes
            // from the left: 2359 becomes 23:59.
            QTest::keyClick(tempo, Qt::Key_Home);
            QTest::keyClicks(tempo, "2359");
            QVERIFY(s.grava());
        }));
        QVERIFY(s.errors.isEmpty());
        const double stored = test::scalar(s.session, "SELECT TEMPO_PARADA_LOTE FROM kalvo_pec.destino_abate "
                                                      "WHERE ID_DESTINO_ABATE = :p1", {id}).toDouble();
        // Hours count as 1/24 of a day and minutes as 1/1440, so 23:59 is about 0.999306. One
        // minute is about 0.0007, so the tolerance absorbs rounding but not a wrong minute.
        QVERIFY(qAbs(stored - (23.0 / 24 + 59.0 / 1440)) < 1e-9);
    }

    // On a Brazilian workstation the numbers typed in the window are read as its edits show
    // them, and stored as the decimals typed: SQL finds them with the same literal.
    void typedNumbersAreStoredAsTheDecimalsTyped_data()
    {
        // The first column is what is typed and the second the SQL literal it must equal. In
        // Brazil the point groups thousands and the comma marks decimals: "25.000" is 25000, where
        // a reading with a decimal point would give 25.
        QTest::addColumn<QString>("qtdeDigitada");
        QTest::addColumn<QString>("qtdeGravada");
        QTest::newRow("thousands") << "25.000" << "25000";
        QTest::newRow("thousands and decimals") << "25.000,5" << "25000.5";
    }
    void typedNumbersAreStoredAsTheDecimalsTyped()
    {
        QFETCH(QString, qtdeDigitada);
        QFETCH(QString, qtdeGravada);
        // A default-constructed QLocale takes the current default, so this copy has to be made
        // before the default is changed.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // The default locale is shared by the whole executable, so it is put back even after a
        // failed check. The guard is declared before the fixture and so runs after the fixture is
        // destroyed.
        auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        test::ListaDestinos s;
        double id = 0;
        QVERIFY(s.noDetalhe(s.lista.B_Novo, [&](Detalhe& d) {
            id = s.campo("ID_DESTINO_ABATE").asFloat();
            typeInto(child(d, "DBEdit1"), "PHX");
            typeInto(child(d, "DBEdit2"), "Faixas de pH");
            d.PageControl1->setCurrentWidget(d.TabSheet2);
            // Enables the four pH edits filled in below.
            child<ui::DBCheckBox>(d, "DBCheckBox8")->click();
            typeInto(child(d, "DBEdit9"), "5,4");
            typeInto(child(d, "DBEdit8"), "5,8");
            typeInto(child(d, "DBEdit5"), "5,8");
            typeInto(child(d, "DBEdit7"), "6,1");
            child<ui::DBCheckBox>(d, "chkControleSeparacao")->click();
            typeInto(child(d, "edtQtdeMaximaLote"), qtdeDigitada);
            QVERIFY(s.grava());
        }));
        QVERIFY2(s.errors.isEmpty(), qPrintable(s.errors.join(u'\n')));
        // Plain equality is intended: a value stored as 5.7999999 instead of 5.8 would not be
        // found. The quantity literal is appended to the SQL text, so it is compared in the same
        // way.
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND MINIMO_PH = 5.4 AND LIMITE_PH = 5.8 AND "
                                   "MINIMO_PH_MATURADO = 5.8 AND LIMITE_PH_MATURADO = 6.1 AND "
                                   "QTDE_MAXIMA_KG_LOTE = " + qtdeGravada, {id}), 1);
        // A carcass at exactly the limit is within it.
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND 5.8 <= LIMITE_PH AND 6.1 <= LIMITE_PH_MATURADO", {id}), 1);
    }

    // Passing through an empty stop time leaves it empty: closing runs the focused edit's exit,
    // which must not write "00:00" and 0 over no value, so nothing asks to be saved.
    void leavingAnEmptyStopTimeChangesNothing()
    {
        test::ListaDestinos s;
        const double id = s.campo("ID_DESTINO_ABATE").asFloat();
        // The separation flag is set so that the edit is enabled and can take the focus, and the
        // time is emptied so that there is nothing to show.
        s.session.exec("UPDATE kalvo_pec.destino_abate SET UTILIZA_SEPARACAO_LOTE = 1, TEMPO_PARADA_LOTE = NULL "
                       "WHERE ID_DESTINO_ABATE = :p1", {id});
        s.posicionaEm(id);
        MessageScript messages;
        // Should the question about changed data appear after all, it gets a No, and the count of
        // messages below then reports it.
        messages.answer(MessageResult::No);
        bool fechou = false;
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe& d) {
            d.PageControl1->setCurrentWidget(d.TabSheet2);
            auto* tempo = child<ui::DBMaskEdit>(d, "edtTempoParada");
            QVERIFY(tempo->isEnabled());
            tempo->setFocus(Qt::TabFocusReason);
            QCOMPARE(d.focusWidget(), tempo);
            // Closes with the focus still in the edit, so its exit code runs as part of the
            // closing.
            d.close();
            // Noted while the window still exists, because a refused close would leave it visible.
            fechou = !d.isVisible();
        }));
        QVERIFY(fechou);
        QCOMPARE(messages.shown().size(), 0);   // no "Dados alterados"
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND TEMPO_PARADA_LOTE IS NULL", {id}), 1);
        QVERIFY(s.errors.isEmpty());
    }

    // Emptying a stored stop time removes it, rather than storing midnight.
    void anEmptiedStopTimeIsStoredAsNone()
    {
        test::ListaDestinos s;
        const double id = s.campo("ID_DESTINO_ABATE").asFloat();
        // 0.0625 of a day is 1.5 hours, so the edit starts with 01:30.
        s.session.exec("UPDATE kalvo_pec.destino_abate SET UTILIZA_SEPARACAO_LOTE = 1, TEMPO_PARADA_LOTE = 0.0625 "
                       "WHERE ID_DESTINO_ABATE = :p1", {id});
        s.posicionaEm(id);
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe& d) {
            d.PageControl1->setCurrentWidget(d.TabSheet2);
            auto* tempo = child<ui::DBMaskEdit>(d, "edtTempoParada");
            tempo->setFocus(Qt::TabFocusReason);
            QCOMPARE(d.focusWidget(), tempo);
            // Makes sure the stored time was loaded. If it were already null, the final check
            // would pass without anything having been emptied.
            QVERIFY(!s.campo("TEMPO_PARADA_LOTE").isNull());
            tempo->selectAll();
            QTest::keyClick(tempo, Qt::Key_Delete);
            // Saves while the emptied edit still has the focus, so the save must take in the
            // change first.
            QVERIFY(s.grava());
        }));
        QVERIFY(s.errors.isEmpty());
        // IS NULL tells no time apart from midnight, which would be stored as 0.
        QCOMPARE(s.linhas(kTabela, "ID_DESTINO_ABATE = :p1 AND TEMPO_PARADA_LOTE IS NULL", {id}), 1);
    }
};

KALVO_TEST_SUITE(TestDestinoAbateDetalheGravacao)

} // namespace tst_destino_abate_detalhe_gravacao

#include "tst_destino_abate_detalhe_gravacao.moc"
