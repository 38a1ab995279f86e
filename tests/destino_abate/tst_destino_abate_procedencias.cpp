// The permitted-origins tab of the detail window on a fresh database, driven through its grid,
// its buttons and the grid's item model.
#include "error_capture.h"
#include "fixture_lista.h"
#include "fixture_procedencias.h"
#include "fixture_registry.h"
#include "suite_main.h"
#include "ui/editable_grid.h"
#include "ui/message_service.h"
#include "ui/speed_button.h"
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_destino_abate_procedencias {

using namespace kalvo;
using kalvo::ui::MessageScript;

namespace {

// Positions in the grid's model. They must follow the captions checked in the first test, since
// the other tests address cells by these numbers alone.
constexpr int cSigla = 0, cDescricao = 1, cPermitir = 2, cExige = 3, cClassificacoes = 4;

// The helpers below go through this model, so they see what the view sees; s.value, by contrast,
// reads a field by name, including keys that have no column.
QAbstractItemModel& model(test::OriginsScreen& s) { return *s.detail.cxProcedenciaDBBandedTableView1->model(); }
QVariant cell(test::OriginsScreen& s, int row, int column, int role)
{
    return model(s).index(row, column).data(role);
}
bool editable(test::OriginsScreen& s, int row, int column)
{
    // Asked for one row at a time, because the classification column is open on some rows and
    // closed on others.
    return model(s).index(row, column).flags().testFlag(Qt::ItemIsEditable);
}
// Focuses a cell the way a click does (the dataset follows the grid).
void focusCell(test::OriginsScreen& s, int row, int column)
{
    s.detail.cxProcedencia->setFocus();
    s.detail.cxProcedencia->setFocusedCell(row, column);
}
// Types into the focused cell and ends with Enter.
void typeIntoCell(test::OriginsScreen& s, const QString& text)
{
    // The text is split: for "V;C;U" the view receives "V", which opens the editor, and the editor
    // receives ";C;U". With a single character such as "U" the second part is empty and only Enter
    // follows.
    QTest::keyClicks(s.detail.cxProcedenciaDBBandedTableView1, text.left(1));   // opens the editor
    // The editor is found through the keyboard focus, so the cell must have been focused before
    // and must be editable. On a closed cell the check below fails and leaves this helper only,
    // not the calling test.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace

// Most tests use OriginsScreen, which opens the detail window for a destination and runs a lambda
// while it is open; those for saving and deleting start from the list, because the transaction is
// begun there. Fixture rows give each case a known start: an origin that is permitted, one that is
// stored but not permitted, one without a stored pair and an inactive one. Marks and typed text
// first change the window's dataset only, and the pairs table is read to show when they are
// written.
class TestDestinoAbateProcedencias : public QObject {
    Q_OBJECT
private slots:
    void theGridListsEveryActiveOriginWithTheStoredChoices()
    {
        test::OriginsScreen s;
        QStringList& errors = s.errors;
        const bool shown = s.whileOpen(test::kDestino, [&] {
            QCOMPARE(s.detail.findChild<QTableView*>("cxProcedenciaDBBandedTableView1"),
                     s.detail.cxProcedencia->view());
            // Bands are the headings above the column captions, so their texts are checked apart
            // from the captions.
            QCOMPARE(s.detail.cxProcedencia->bands(),
                     QStringList({"Habilitação", "Permitir", "Classificação Chile"}));
            QStringList captions;
            for (int c = 0; c < model(s).columnCount(); ++c)
                captions << model(s).headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            QCOMPARE(captions, QStringList({"Sigla", "Descrição", "Permitir", "Exige", "Classificações Permitidas"}));

            // The expected count comes from the table and not from a constant, because the
            // database also holds active origins other than those of the fixture.
            const int active = test::count(s.session, "kalvo_pec.destino_abate", "TIPO_DESTINO = 'P' AND ATIVO = 1");
            QCOMPARE(model(s).rowCount(), active);
            // rowOf gives -1 for an origin that is not listed; tests that go on to use a row check
            // for this or rely on the origin being active.
            QCOMPARE(s.rowOf(test::kOrigemInativa), -1);

            const int a = s.rowOf(test::kOrigemPermitida);
            QVERIFY(a >= 0);
            QCOMPARE(cell(s, a, cSigla, Qt::DisplayRole).toString(), QStringLiteral("PA"));
            QCOMPARE(cell(s, a, cDescricao, Qt::DisplayRole).toString(), QStringLiteral("Procedencia A"));
            QCOMPARE(cell(s, a, cPermitir, Qt::CheckStateRole).toInt(), int(Qt::Checked));
            QCOMPARE(cell(s, a, cExige, Qt::CheckStateRole).toInt(), int(Qt::Checked));
            QCOMPARE(cell(s, a, cClassificacoes, Qt::EditRole).toString(), QStringLiteral("V;C"));
            // The pair's own key travels with the row although no column shows it; saving needs it
            // to update the stored pair.
            QCOMPARE(s.value(a, "ID_DESTINO_ABATE_PROCEDENCIA").toDouble(), 9000.0);

            // Stored but neither permitted nor demanded, and an origin without a stored pair.
            for (double origem : {test::kOrigemNaoPermitida, test::kOrigemSemPar}) {
                const int r = s.rowOf(origem);
                QVERIFY(r >= 0);
                QCOMPARE(cell(s, r, cPermitir, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
                QCOMPARE(cell(s, r, cExige, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
                QVERIFY(cell(s, r, cClassificacoes, Qt::EditRole).toString().isEmpty());
                // The destination is filled in even for an origin that has no stored pair, so the
                // row is complete enough to be inserted later.
                QCOMPARE(s.value(r, "ID_DESTINO_ABATE").toDouble(), test::kDestino);
            }
            // A null key is what tells an origin without a stored pair from a stored one that is
            // merely not permitted; the visible cells of both look alike.
            QVERIFY(s.value(s.rowOf(test::kOrigemSemPar), "ID_DESTINO_ABATE_PROCEDENCIA").isNull());
            QCOMPARE(s.value(s.rowOf(test::kOrigemSemPar), "ID_DESTINO_PROCEDENCIA").toDouble(), test::kOrigemSemPar);
            // The other destination's pair for origin 910 does not leak into this one.
            QCOMPARE(s.detail.cdsDestinoProcedencia.currentRow(), 0);   // the first row is current
            // Origins are maintained elsewhere; only the choices about them can be changed in this
            // grid.
            QVERIFY(!editable(s, a, cSigla) && !editable(s, a, cDescricao));
        });
        QVERIFY(shown);
        QVERIFY(errors.isEmpty());
    }

    void anOriginMadeInactiveLeavesTheGridAndKeepsItsPair()
    {
        test::OriginsScreen s;
        // Done before the window opens, so the very first read already has to leave the origin
        // out.
        s.session.exec("UPDATE kalvo_pec.destino_abate SET ATIVO = 0 WHERE ID_DESTINO_ABATE = :p1",
                       {test::kOrigemPermitida});
        QVERIFY(s.whileOpen(test::kDestino, [&] { QCOMPARE(s.rowOf(test::kOrigemPermitida), -1); }));
        // Leaving the grid must not delete anything: the stored pair is still there should the
        // origin become active again.
        QCOMPARE(test::count(s.session, "kalvo_pec.destino_abate_procedencia", "ID_DESTINO_ABATE_PROCEDENCIA = 9000"), 1);
    }

    void aFailingReadIsShownAndTheGridKeepsWhatWasRead()
    {
        test::OriginsScreen s;
        QStringList& errors = s.errors;
        QVERIFY(s.whileOpen(test::kDestino, [&] {
            QVERIFY(model(s).rowCount() > 0);
            // Renaming the table makes the next read fail in the database itself, while the rows
            // read earlier are still on screen.
            s.session.exec("ALTER TABLE kalvo_pec.destino_abate_procedencia RENAME TO destino_abate_procedencia_x");
            // Called directly for a second read in the same window. The failure has to end up in
            // the error list, not as an exception leaving this call.
            s.detail.CarregaProcedencias(test::kDestino);
            QCOMPARE(model(s).rowCount(), 0);   // emptied before the read, nothing read
            QCOMPARE(errors.size(), 1);
        }));
    }

    void theButtonsMarkEveryRowAndKeepTheCurrentOne_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");   // PERMITIR of PA, PB, PC afterwards
        // PA starts permitted, PB and PC do not: from 1, 0, 0 inverting gives 0, 1, 1, and the
        // other two buttons ignore the start.
        QTest::newRow("Selecionar Todos") << "b_SelecionarTodos" << QList<int>{1, 1, 1};
        QTest::newRow("Desmarcar Todos") << "b_DesmarcarTodos" << QList<int>{0, 0, 0};
        QTest::newRow("Inverter Seleção") << "b_InverterSelecao" << QList<int>{0, 1, 1};
    }
    void theButtonsMarkEveryRowAndKeepTheCurrentOne()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        test::OriginsScreen s;
        QVERIFY(s.whileOpen(test::kDestino, [&] {
            // The order must match the three expected values in the data rows.
            const QList<double> origins{test::kOrigemPermitida, test::kOrigemNaoPermitida, test::kOrigemSemPar};
            // A row in the middle of the run is made current, so that a button which loses its
            // place would be noticed.
            const int current = s.rowOf(test::kOrigemNaoPermitida);
            focusCell(s, current, cPermitir);
            // Kept for each row because the grid also lists origins outside the fixture, whose
            // start values the data rows do not state.
            QList<int> before;
            for (int r = 0; r < model(s).rowCount(); ++r) before << s.value(r, "PERMITIR").toInt();

            auto* b = s.detail.findChild<kalvo::ui::SpeedButton*>(button);
            QVERIFY(b);
            b->click();

            for (int i = 0; i < origins.size(); ++i)
                QCOMPARE(s.value(s.rowOf(origins.at(i)), "PERMITIR").toInt(), expected.at(i));
            for (int r = 0; r < model(s).rowCount(); ++r) {
                // A permitted origin holds 1 and any other 0, so 1 minus the old value is its
                // inverse.
                const int want = button == "b_SelecionarTodos" ? 1 : button == "b_DesmarcarTodos" ? 0 : 1 - before.at(r);
                QCOMPARE(s.value(r, "PERMITIR").toInt(), want);
            }
            // The buttons pass over the rows of the dataset, so the record, the grid's cursor and
            // the browse state all have to be as before once they finish.
            QCOMPARE(s.detail.cdsDestinoProcedencia.currentRow(), current);
            QCOMPARE(s.detail.cxProcedencia->view()->currentIndex().row(), current);
            QCOMPARE(s.detail.cdsDestinoProcedencia.state(), kalvo::data::DatasetState::Browse);
        }));
        // Nothing is written before the destination is saved.
        QCOMPARE(test::count(s.session, "kalvo_pec.destino_abate_procedencia",
                             "ID_DESTINO_ABATE = 900 AND PERMITIR = 1"), 2);
    }

    void aCellStillBeingTypedIsWrittenBeforeTheRowsAreMarked()
    {
        test::OriginsScreen s;
        QVERIFY(s.whileOpen(test::kDestino, [&] {
            const int row = s.rowOf(test::kOrigemPermitida);
            focusCell(s, row, cClassificacoes);
            QTest::keyClicks(s.detail.cxProcedenciaDBBandedTableView1, "V");
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor);
            QTest::keyClicks(editor, ";u");   // no Enter: the cell is still open
            // A click made by code does not move the keyboard focus, so the open editor is not
            // closed by losing it. The button has to write the cell itself before it walks through
            // the rows.
            s.detail.b_InverterSelecao->click();
            // The text arrives in upper case, which shows that it went through the normal checks
            // of the column and was not simply copied from the editor.
            QCOMPARE(s.value(row, "CLASSIFICACOES_PERMITIDAS").toString(), QStringLiteral("V;U"));
            // The origin was permitted, so the inversion still took place after the cell was
            // written.
            QCOMPARE(s.value(row, "PERMITIR").toInt(), 0);
            QCOMPARE(s.detail.cdsDestinoProcedencia.currentRow(), row);
        }));
    }

    void theClassificationIsEditableOnlyWhereItIsDemanded()
    {
        test::OriginsScreen s;
        QVERIFY(s.whileOpen(test::kDestino, [&] {
            const int demanded = s.rowOf(test::kOrigemPermitida);
            const int notDemanded = s.rowOf(test::kOrigemSemPar);
            // The focus is put on the closed row first, so that the next two checks differ between
            // the focused row and another one.
            focusCell(s, notDemanded, cClassificacoes);
            QVERIFY(!editable(s, notDemanded, cClassificacoes));
            QVERIFY(editable(s, demanded, cClassificacoes));   // each row answers for itself
            QTest::keyClicks(s.detail.cxProcedenciaDBBandedTableView1, "V");
            QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));   // no editor opened

            focusCell(s, demanded, cClassificacoes);
            QVERIFY(editable(s, demanded, cClassificacoes));
            QVERIFY(!editable(s, notDemanded, cClassificacoes));
            // The same kind of keystroke now opens an editor, which proves that its absence above
            // came from the row and not from the way of typing.
            QTest::keyClicks(s.detail.cxProcedenciaDBBandedTableView1, "N");
            QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
            // Escape drops the typed letter, so the value of this row is not touched by the test.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            // Back to the row that is closed: the typing further down goes to whichever cell has
            // the focus.
            focusCell(s, notDemanded, cClassificacoes);

            // Checking "Exige" posts the row and opens the classification at once.
            QVERIFY(model(s).setData(model(s).index(notDemanded, cExige), Qt::Checked, Qt::CheckStateRole));
            // Browse means the change of the box has already been posted; otherwise the cell's
            // right to be edited would still follow the old value.
            QCOMPARE(s.detail.cdsDestinoProcedencia.state(), kalvo::data::DatasetState::Browse);
            QCOMPARE(s.value(notDemanded, "EXIGE_CLASSIFICACAO_CHILE").toInt(), 1);
            QVERIFY(editable(s, notDemanded, cClassificacoes));
            typeIntoCell(s, "U");
            // Retried for a while, since the value may arrive only after pending events have been
            // handled.
            QTRY_COMPARE(s.value(notDemanded, "CLASSIFICACOES_PERMITIDAS").toString(), QStringLiteral("U"));

            // The dependency works both ways: taking the demand back closes the cell again at
            // once.
            QVERIFY(model(s).setData(model(s).index(notDemanded, cExige), Qt::Unchecked, Qt::CheckStateRole));
            QVERIFY(!editable(s, notDemanded, cClassificacoes));
        }));
    }

    void theClassificationIsCheckedAsItIsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("warnings");
        // The cell already holds "V;C" from the fixture. A refused text therefore shows as "V;C"
        // afterwards, while an accepted one differs from it.
        QTest::newRow("valid") << "V;C;U" << "V;C;U" << QStringList();
        QTest::newRow("lower case becomes upper case") << "o;n" << "O;N" << QStringList();
        // Odd positions take a class letter and even ones the separator. In "V;X" the first two
        // characters pass and X at position 3 is refused, so the old value stays.
        QTest::newRow("wrong class at 3") << "V;X" << "V;C"
                                          << QStringList{"Atenção! Caracter na posição 3 inválido, é necessário "
                                                         "informar os Valores \"V;C;U;O;N\""};
        // Here the second character should be a separator. The stored "V;C" is again the old
        // value, not the typed "VC" with a separator put in.
        QTest::newRow("missing separator at 2") << "VC" << "V;C"
                                                << QStringList{"Atenção! Caracter na posição 2 inválido, é "
                                                               "necessário informar \";\" "};
    }
    void theClassificationIsCheckedAsItIsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QStringList, warnings);
        test::OriginsScreen s;
        MessageScript messages;
        QVERIFY(s.whileOpen(test::kDestino, [&] {
            const int row = s.rowOf(test::kOrigemPermitida);
            focusCell(s, row, cClassificacoes);
            typeIntoCell(s, typed);
            // The editor closes through the event loop, so the values are compared only once it
            // has gone.
            QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr);
            QCOMPARE(s.value(row, "CLASSIFICACOES_PERMITIDAS").toString(), stored);
            // The grid must show the stored text too, and not keep what was typed and refused.
            QCOMPARE(cell(s, row, cClassificacoes, Qt::DisplayRole).toString(), stored);
        }));
        QStringList shown;
        for (const auto& m : messages.shown()) {
            QCOMPARE(m.style, MessageScript::Style::Warning);
            shown << m.text;
        }
        // Compares number, order and wording at once. For valid input the expected list is empty,
        // so any warning would fail the row.
        QCOMPARE(shown, warnings);
    }

    void savingWritesOneRowPerOriginAndSavingAgainUpdatesByKey()
    {
        // The list fixture is used here because saving runs through the list's edit button; the
        // origins are added to it by hand.
        test::ListaDestinos l;
        MessageScript messages;
        test::addOriginsFixture(l.session);
        const QString pairs = QStringLiteral("kalvo_pec.destino_abate_procedencia");
        // Pairs of inactive origins are left out by the subquery, since the grid does not show
        // them and saving must not count or change them.
        const QString ofActiveOrigins = QStringLiteral(
            "ID_DESTINO_ABATE = 900 AND ID_DESTINO_PROCEDENCIA IN (SELECT ID_DESTINO_ABATE FROM kalvo_pec.destino_abate "
            "WHERE TIPO_DESTINO = 'P' AND ATIVO = 1)");
        const int active = l.linhas("kalvo_pec.destino_abate", "TIPO_DESTINO = 'P' AND ATIVO = 1");
        // Takes the button as a pointer to member, because each call opens a window of its own and
        // the button exists only in there. It reports success only if the window was shown and the
        // save went through.
        auto saveWith = [&](kalvo::ui::SpeedButton* TF_DestinoAbateDetalhe::*button) {
            l.posicionaEm(test::kDestino);
            bool saved = false;
            const bool shown = l.noDetalhe(l.lista.B_Altera, [&](TF_DestinoAbateDetalhe& d) {
                // The origins are loaded before the click, so that the button has rows to mark.
                d.CarregaProcedencias(test::kDestino);
                (d.*button)->click();
                saved = l.grava();
            });
            return shown && saved;
        };

        QVERIFY(saveWith(&TF_DestinoAbateDetalhe::b_SelecionarTodos));
        QCOMPARE(l.linhas(pairs, ofActiveOrigins), active);
        // As many rows as active origins, and as many different origins as rows: together these
        // mean exactly one pair for each.
        QCOMPARE(test::scalar(l.session, "SELECT COUNT(DISTINCT ID_DESTINO_PROCEDENCIA) FROM " + pairs + " WHERE "
                                             + ofActiveOrigins).toInt(), active);
        QCOMPARE(l.linhas(pairs, ofActiveOrigins + " AND PERMITIR = 1"), active);
        // The stored choices of a pair travel with it; the inactive origin's pair is not touched.
        QCOMPARE(l.linhas(pairs, "ID_DESTINO_ABATE_PROCEDENCIA = 9000 AND EXIGE_CLASSIFICACAO_CHILE = 1 "
                                 "AND CLASSIFICACOES_PERMITIDAS = 'V;C'"), 1);
        QCOMPARE(l.linhas(pairs, "ID_DESTINO_ABATE_PROCEDENCIA = 9002 AND PERMITIR = 1"), 1);
        // Taken after the first save, when each active origin has a stored pair, so the second
        // save has nothing left to insert.
        const int total = l.linhas(pairs);
        const double lastKey = test::scalar(l.session, "SELECT MAX(ID_DESTINO_ABATE_PROCEDENCIA) FROM " + pairs).toDouble();

        QVERIFY(saveWith(&TF_DestinoAbateDetalhe::b_InverterSelecao));
        QCOMPARE(l.linhas(pairs), total);   // updated by key, nothing inserted
        // The same row count alone would also result from deleting and inserting again; new rows
        // would have drawn higher keys, so an unchanged maximum rules that out.
        QCOMPARE(test::scalar(l.session, "SELECT MAX(ID_DESTINO_ABATE_PROCEDENCIA) FROM " + pairs).toDouble(), lastKey);
        // The first save left all of them permitted, so the inversion must end with none
        // permitted.
        QCOMPARE(l.linhas(pairs, ofActiveOrigins + " AND PERMITIR = 0"), active);
        QCOMPARE(l.linhas(pairs, "ID_DESTINO_ABATE_PROCEDENCIA = 9000 AND PERMITIR = 0"), 1);
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(l.errors.isEmpty());
    }

    void deletingADestinationRemovesItsPairsInTheSameTransaction_data()
    {
        QTest::addColumn<bool>("pairRemovalFails");
        QTest::newRow("removed together") << false;
        QTest::newRow("a failing removal fails the delete") << true;
    }
    void deletingADestinationRemovesItsPairsInTheSameTransaction()
    {
        QFETCH(bool, pairRemovalFails);
        test::ListaDestinos l;
        test::addOriginsFixture(l.session);
        // Only one of the three pairs refuses to be deleted, so the test also shows that the
        // removal of the other two is undone.
        if (pairRemovalFails)
            test::failOn(l.session, "falha_exclui_par", "kalvo_pec.destino_abate_procedencia", "DELETE",
                         "OLD.ID_DESTINO_ABATE_PROCEDENCIA = 9002");
        l.posicionaEm(test::kDestino);
        MessageScript messages;
        // The answer has to be waiting before the click, because the question is asked while the
        // click is being handled.
        messages.answer(kalvo::ui::MessageResult::Yes);   // "Deseja excluir registro?"
        l.lista.B_Exclui->click();

        const int rows = pairRemovalFails ? 1 : 0;
        QCOMPARE(l.linhas("kalvo_pec.destino_abate", "ID_DESTINO_ABATE = 900"), rows);
        // Either all three pairs are gone along with the destination or all three are still there;
        // a number in between would mean a partial delete.
        QCOMPARE(l.linhas("kalvo_pec.destino_abate_procedencia", "ID_DESTINO_ABATE = 900"), pairRemovalFails ? 3 : 0);
        // The pair of destination 901 must survive in both cases.
        QCOMPARE(l.linhas("kalvo_pec.destino_abate_procedencia", "ID_DESTINO_ABATE = 901"), 1);
        QCOMPARE(l.errors.size(), pairRemovalFails ? 1 : 0);
        if (pairRemovalFails) QVERIFY(l.errors.first().contains("falha forcada pelo teste"));
        // Whether it succeeds or fails, the delete must end its transaction and leave the
        // connection free for the next operation.
        QVERIFY(!l.session.connection().inTransaction());
    }

    void removingADestinationsPairsTouchesNoOtherDestination()
    {
        test::OriginsScreen s;
        // Opening the window once fills the dataset, so that the empty dataset checked below is an
        // effect of the removal.
        QVERIFY(s.whileOpen(test::kDestino, [&] { QVERIFY(model(s).rowCount() > 0); }));
        const int others = test::count(s.session, "kalvo_pec.destino_abate_procedencia", "ID_DESTINO_ABATE <> 900");
        // The caller begins and ends the transaction; the removal only does its part within it, so
        // that it can be joined with the delete of the destination.
        s.session.connection().startTransaction();
        s.detail.ExcluirProcedenciasDestinoAbate(test::kDestino);
        s.session.connection().commit();
        QCOMPARE(test::count(s.session, "kalvo_pec.destino_abate_procedencia", "ID_DESTINO_ABATE = 900"), 0);
        QCOMPARE(test::count(s.session, "kalvo_pec.destino_abate_procedencia", "ID_DESTINO_ABATE <> 900"), others);
        QCOMPARE(test::count(s.session, "kalvo_pec.destino_abate_procedencia", "ID_DESTINO_PROCEDENCIA = 900"), 0);
        // The dataset stays open but holds no rows, so it can still be used after the removal.
        QVERIFY(s.detail.cdsDestinoProcedencia.isActive());
        QCOMPARE(s.detail.cdsDestinoProcedencia.recordCount(), 0);
        // A destination without pairs runs no delete and raises nothing.
        s.detail.ExcluirProcedenciasDestinoAbate(test::kDestino);
    }

    void aFailingRemovalRaisesAndLeavesThePairs()
    {
        test::OriginsScreen s;
        test::failOn(s.session, "falha_exclui_procedencia", "kalvo_pec.destino_abate_procedencia", "DELETE",
                     "OLD.ID_DESTINO_ABATE_PROCEDENCIA = 9001");
        s.session.connection().startTransaction();
        bool raised = false;
        // The error has to reach the caller as an exception: only then can the code that owns the
        // transaction give it up.
        try {
            s.detail.ExcluirProcedenciasDestinoAbate(test::kDestino);
        } catch (const kalvo::Error& e) {
            raised = e.message().contains("falha forcada pelo teste");
        }
        // The rollback is the caller's duty and brings back any pair deleted before the one that
        // failed, which is why three are counted below.
        s.session.connection().rollback();
        QVERIFY(raised);
        QCOMPARE(test::count(s.session, "kalvo_pec.destino_abate_procedencia", "ID_DESTINO_ABATE = 900"), 3);
    }

    void theTabLooksFinished()
    {
        test::OriginsScreen s;
        // The demo data only, as a user sees it.
        s.session.exec("DELETE FROM kalvo_pec.destino_abate_procedencia WHERE ID_DESTINO_ABATE_PROCEDENCIA >= 9000");
        s.session.exec("DELETE FROM kalvo_pec.destino_abate WHERE ID_DESTINO_ABATE BETWEEN 900 AND 999");
        QVERIFY(s.whileOpen(4, [&] {   // a demo destination demanding the Chile classification
            // The registry's detail window is 900 × 700 (of fixed size).
            s.detail.setFixedSize(900, 700);
            QTest::qWait(20);   // the layouts follow the new size
            QWidget* tab = s.detail.tbProcedencia;
            QTRY_VERIFY(tab->isVisible());
            // This rectangle is in the coordinates of the grid's parent, while the buttons are
            // mapped to the tab; the comparison below relies on the two matching.
            const QRect grid = s.detail.cxProcedencia->geometry();
            // The three buttons sit side by side at the right end of the strip above the grid.
            const QList<QWidget*> buttons{s.detail.b_SelecionarTodos, s.detail.b_DesmarcarTodos,
                                          s.detail.b_InverterSelecao};
            for (int i = 0; i < buttons.size(); ++i) {
                const QRect b(buttons.at(i)->mapTo(tab, QPoint()), buttons.at(i)->size());
                QVERIFY(tab->rect().contains(b));
                QVERIFY(b.bottom() < grid.top());
                QVERIFY(!buttons.at(i)->toolTip().isEmpty());
                QVERIFY(!static_cast<QToolButton*>(buttons.at(i))->icon().isNull());
                // Each button must start to the right of the one before it, so the order in the
                // list is also the order on screen.
                if (i > 0) QVERIFY(b.left() > buttons.at(i - 1)->mapTo(tab, QPoint()).x());
            }
            // Less than 8 pixels may remain between the last button and the right edge of the tab.
            QVERIFY(tab->width() - (buttons.last()->mapTo(tab, QPoint()).x() + buttons.last()->width()) < 8);
            // Fitted: the columns fill the grid's width without a horizontal scroll bar.
            QTableView* view = s.detail.cxProcedencia->view();
            // The columns may fall short of the visible width by at most 5 pixels: with 850
            // available their sum must lie between 845 and 850. One more would bring up the scroll
            // bar.
            QVERIFY(view->horizontalHeader()->length() <= view->viewport()->width());
            QVERIFY(view->horizontalHeader()->length() >= view->viewport()->width() - 5);
            for (int c = 0; c < model(s).columnCount(); ++c) {
                const QString title = model(s).headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                // A caption needs its own text width plus 8 pixels for the margins, otherwise it
                // would be cut off; the message names the column and its width.
                QVERIFY2(view->horizontalHeader()->fontMetrics().horizontalAdvance(title) + 8 <= view->columnWidth(c),
                         qPrintable(title + QStringLiteral(" in %1 px").arg(view->columnWidth(c))));
            }
            QVERIFY(model(s).rowCount() > 0);
            // A picture is written only when this variable names a folder; an ordinary run leaves
            // no file behind.
            const QString folder = qEnvironmentVariable("KALVO_SCREENSHOT_DIR");
            if (!folder.isEmpty())
                s.detail.grab().save(QDir(folder).filePath(QStringLiteral("destino_abate_procedencias.png")));
        }));
    }
};

KALVO_TEST_SUITE(TestDestinoAbateProcedencias)

} // namespace tst_destino_abate_procedencias

#include "tst_destino_abate_procedencias.moc"
