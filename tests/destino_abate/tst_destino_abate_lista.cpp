// The destination list: what it lists by situation and kind, its columns, and the commands that
// reach the detail window from the grid.
#include "fixture_lista.h"
#include "data/memory_table.h"
#include "data/sql_dataset.h"
#include "radio_group.h"
#include "sql_clauses.h"
#include "suite_main.h"
#include "tf_filtro_global2.h"
#include "ui/data_grid.h"
#include "ui/speed_button.h"
#include <QAbstractButton>
#include <QHeaderView>
#include <QTimer>
#include <QTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_destino_abate_lista {

using namespace kalvo;
using kalvo::data::DatasetState;

// Each test builds its own ListaDestinos fixture, works the list through its radio buttons, speed
// buttons and grid, and compares what the dataset and grid then hold with rows read straight from
// the table. Errors gather in the fixture, so a closing check of s.errors fails a test even when
// its rows match. Modal windows block the call that opens them; what happens inside one is
// therefore handed over beforehand, as a callback or a zero timer.
class TestDestinoAbateLista : public QObject {
    Q_OBJECT
private slots:
    // The two numbers are button positions in grbTipo and rdgSituacao, and the condition is the
    // WHERE text used to count the same rows without the list. Position 2 of the kind drops the
    // TIPO_DESTINO term: 2 and 1 give plain ATIVO = 0.
    void listsBySituationAndKind_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QString>("condition");
        QTest::newRow("active destinations") << 0 << 0 << "TIPO_DESTINO = 'D' AND ATIVO = 1";
        QTest::newRow("active origins") << 1 << 0 << "TIPO_DESTINO = 'P' AND ATIVO = 1";
        QTest::newRow("active of both kinds") << 2 << 0 << "ATIVO = 1";
        QTest::newRow("inactive of both kinds") << 2 << 1 << "ATIVO = 0";
        QTest::newRow("inactive destinations") << 0 << 1 << "TIPO_DESTINO = 'D' AND ATIVO = 0";
    }
    void listsBySituationAndKind()
    {
        QFETCH(int, tipo);
        QFETCH(int, situacao);
        QFETCH(QString, condition);
        test::ListaDestinos s;
        auto& grid = *s.lista.DBGrid1;
        // Opened: active destinations, the description wide, no deactivation columns.
        QCOMPARE(s.lista.MainTable.recordCount(), s.linhas("kalvo_pec.destino_abate", "TIPO_DESTINO = 'D' AND ATIVO = 1"));

        s.lista.grbTipo->button(tipo)->click();
        s.lista.rdgSituacao->button(situacao)->click();
        const int expected = s.linhas("kalvo_pec.destino_abate", condition);
        // An empty selection would let zero equal zero below, so every data row needs at least one
        // matching record in the demo.
        QVERIFY(expected > 0);
        QCOMPARE(s.lista.MainTable.recordCount(), expected);
        QCOMPARE(grid.model()->rowCount(), expected);
        const bool inativos = situacao == 1;
        // Column 1 is DESCRICAO. It gives up width, from 464 to 259, when columns 3 and 4, the
        // user and date of deactivation, come into view.
        QCOMPARE(grid.columnWidth(1), inativos ? 259 : 464);
        QCOMPARE(grid.isColumnHidden(3), !inativos);
        QCOMPARE(grid.isColumnHidden(4), !inativos);

        // Back to the active rows: the wide description again, the stamp columns gone.
        s.lista.rdgSituacao->button(0)->click();
        // For the data rows with situacao 1 this proves that the layout is restored and not merely
        // set once on opening.
        QCOMPARE(grid.columnWidth(1), 464);
        QVERIFY(grid.isColumnHidden(3) && grid.isColumnHidden(4));
        QVERIFY(s.errors.isEmpty());
    }

    void aFilterStaysInForceAcrossRefreshes()
    {
        test::ListaDestinos s;
        s.lista.grbTipo->button(2)->click();
        // Taken from a row that is listed now, so the filter below is certain to have something to
        // match.
        const QString sigla = s.lista.MainTable.fieldByName("SIGLA").asString();
        // The list form's filter lives in its own section of the text; a refresh changes only the
        // parameters.
        QStringList sql = s.lista.MainTable.sql();
        // setWhere changes only the local copy of the text; the dataset sees the filter once
        // setSql hands the copy back.
        framework::clauses::setWhere(sql, {"WHERE SIGLA = '" + sigla + "'"});
        s.lista.MainTable.setSql(sql);
        // Called directly because the chosen situation does not change; what is wanted here is
        // only the refresh.
        s.lista.rdgSituacaoClick();
        QCOMPARE(s.lista.MainTable.recordCount(), 1);
        s.lista.grbTipo->button(0)->click();
        // The abbreviation may belong to an origin, which the destinations-only choice leaves out,
        // so zero rows are as right as one. A lost filter would bring back the whole list of
        // active destinations.
        QVERIFY(s.lista.MainTable.recordCount() <= 1);
    }

    // The rows come by priority, then by key, because the outer query says so; a filter keeps
    // that order, and a title click sorts by its column instead, keeping the filter.
    void theListComesByPriorityThroughFiltersAndSorts()
    {
        test::ListaDestinos s;
        // Reads the first column of a query of its own, past the list's dataset, so that expected
        // and listed keys come by different ways.
        const auto ids = [&](const QString& sql) {
            data::Query q(s.session.connection(), sql);
            q.open();
            QList<double> result;
            for (q.first(); !q.eof(); q.next()) result << q.field(0).asFloat();
            return result;
        };
        // The same rows the list shows on opening, active destinations. The trailing space lets an
        // ORDER BY be appended.
        const QString ativos = "FROM kalvo_pec.destino_abate WHERE ATIVO = 1 AND TIPO_DESTINO = 'D' ";
        const QList<double> chaves = ids("SELECT ID_DESTINO_ABATE " + ativos + "ORDER BY ID_DESTINO_ABATE");
        QVERIFY(chaves.size() >= 3);
        // Two of one priority, the later key written first (the server then stores it first).
        for (double id : {chaves.at(1), chaves.at(0)})
            s.session.exec("UPDATE kalvo_pec.destino_abate SET PRIORIDADE = -1 WHERE ID_DESTINO_ABATE = :p1", {id});
        // Reads by row number, so the current row plays no part; the rows are all fetched before
        // they are addressed.
        const auto listed = [&] {
            QList<double> result;
            data::SqlDataset& t = s.lista.MainTable;
            const int key = t.fieldByName("ID_DESTINO_ABATE").index();
            t.fetchAll();
            for (int r = 0; r < t.recordCount(); ++r) result << t.valueAt(r, key).toDouble();
            return result;
        };
        const QList<double> porPrioridade = ids("SELECT ID_DESTINO_ABATE " + ativos + "ORDER BY PRIORIDADE, ID_DESTINO_ABATE");
        // The updates went round the dataset, so the list has to be read again before its order
        // can be compared.
        s.lista.rdgSituacaoClick();
        QCOMPARE(listed(), porPrioridade);
        // With keys 3, 5 and 9, for example, 3 and 5 share priority -1 and 5 was updated first;
        // the list must still give 3 and then 5 directly after it.
        QCOMPARE(listed().indexOf(chaves.at(1)), listed().indexOf(chaves.at(0)) + 1);

        // The click on B_Filtro does not return while the dialog is open. The zero timer is queued
        // first and fires in the dialog's own event loop, where it fills in one criterion and
        // confirms.
        QTimer::singleShot(0, &s.lista, [&] {
            auto* dialog = s.lista.findChild<framework::TF_FiltroGlobal2*>();
            QVERIFY(dialog);
            data::MemoryTable& c = dialog->Q_Criterio();
            // ATIVO equal to 1 already holds for each listed row, so the filter removes nothing
            // and the order before and after can be compared key by key.
            c.append();
            c.fieldByName("CONECTOR").setAsString("E");
            c.fieldByName("CAMPO").setAsString("ATIVO");
            c.fieldByName("OPERADOR").setAsString("IGUAL");
            c.fieldByName("VALOR1").setAsString("1");
            c.post();
            dialog->B_OK1Click();
        });
        s.lista.B_Filtro->click();
        // Since the rows are meant to stay the same, only this mark in the text shows that the
        // filter was really applied.
        QVERIFY(s.lista.MainTable.sql().contains("/* Clausula WHERE */"));
        QCOMPARE(listed(), porPrioridade);

        QHeaderView* header = s.lista.DBGrid1->horizontalHeader();
        // The point lies five pixels inside the left edge of section 1, the DESCRICAO title, at
        // half its height.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        QStringList descricoes;
        data::SqlDataset& t = s.lista.MainTable;
        t.fetchAll();
        for (int r = 0; r < t.recordCount(); ++r) descricoes << t.valueAt(r, t.fieldByName("DESCRICAO").index()).toString();
        QStringList esperadas;
        // The server sorts the expected names, so both sides follow its collation and not Qt's
        // string order.
        data::Query q(s.session.connection(), "SELECT DESCRICAO " + ativos + "ORDER BY DESCRICAO");
        for (q.open(), q.first(); !q.eof(); q.next()) esperadas << q.field(0).asString();
        QCOMPARE(descricoes, esperadas);
        QVERIFY(s.lista.MainTable.sql().contains("/* Clausula WHERE */"));
        QVERIFY(s.errors.isEmpty());
    }

    void gridColumnsAndToolbar()
    {
        test::ListaDestinos s;
        auto& grid = *s.lista.DBGrid1;
        // This order gives the column numbers the other tests rely on: 1 for the description, 3
        // and 4 for the deactivation.
        const QStringList fields = {"SIGLA", "DESCRICAO", "DESCRICAO_TIPO", "USUARIO_DESATIVACAO", "DATA_DESATIVACAO"};
        const QStringList titles = {"Sigla", "Descrição", "Tipo", "Usuário Inativação", "Data Inativação"};
        QCOMPARE(grid.columnCount(), 5);
        for (int c = 0; c < 5; ++c) {
            QCOMPARE(grid.gridColumn(c).fieldName, fields[c]);
            QCOMPARE(grid.model()->headerData(c, Qt::Horizontal).toString(), titles[c]);
            // Only the horizontal centre bit is compared; a vertical flag beside it does not
            // matter.
            QCOMPARE(Qt::Alignment(grid.model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt())
                         & Qt::AlignHCenter,
                     Qt::AlignHCenter);
        }
        QCOMPARE(s.lista.windowTitle(), QString("Destino"));
        // The search command is gone and the commands after it close up behind the divider.
        QVERIFY(!s.lista.B_Localiza->isVisible());
        const QWidget* divider = s.lista.Template_Separator2;
        // Each button must start exactly where its left neighbour ends: the filter at the
        // divider's right edge, print at the filter's.
        QCOMPARE(s.lista.B_Filtro->x(), divider->x() + divider->width());
        QCOMPARE(s.lista.B_Print->x(), s.lista.B_Filtro->x() + s.lista.B_Filtro->width());
    }

    void doubleClickChangesTheRowAndRefreshes()
    {
        test::ListaDestinos s;
        auto& grid = *s.lista.DBGrid1;
        const QRect second = grid.visualRect(grid.model()->index(1, 1));
        QString seen;
        DatasetState state = DatasetState::Inactive;
        // State and description are read while the window is open, because the refresh that
        // follows moves the list off this row.
        const bool opened = test::whileModal(
            [&] {
                // A plain click goes before the double click, as it does under a user's hand.
                QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, second.center());
                QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, second.center());
                QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, second.center());
            },
            [&](QWidget& modal) {
                state = s.lista.MainTable.state();
                seen = s.lista.MainTable.fieldByName("DESCRICAO").asString();
                // The double click does not return until the detail window ends, so it has to be
                // closed from in here.
                s.fechaSemGravar();
                Q_UNUSED(modal);
            });
        QVERIFY(opened);
        QCOMPARE(state, DatasetState::Edit);
        // Nothing was saved, so the second grid row still shows the record that was opened.
        QCOMPARE(seen, grid.model()->index(1, 1).data().toString());
        // The change command refreshes the list, which stands on its first row again.
        QCOMPARE(s.lista.MainTable.currentRow(), 0);
        QVERIFY(s.errors.isEmpty());
    }

    void doubleClickOnAnEmptyListDoesNothing()
    {
        test::ListaDestinos s;
        // No inactive origin left (their classifications are taken by active ones).
        s.session.exec("DELETE FROM kalvo_pec.destino_abate WHERE TIPO_DESTINO = 'P' AND ATIVO = 0");
        // Origins and inactive together select exactly the rows deleted above.
        s.lista.grbTipo->button(1)->click();
        s.lista.rdgSituacao->button(1)->click();
        QVERIFY(s.lista.MainTable.isEmpty());
        QVERIFY(!s.lista.B_Altera->isEnabled());
        auto& grid = *s.lista.DBGrid1;
        // The second callback runs only if a window does come up. It dismisses it, so the test
        // fails on the next check and does not hang.
        const bool opened = test::whileModal(
            [&] { QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, QPoint(20, 10)); },
            [&](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
        QVERIFY(!opened);
        QVERIFY(s.errors.isEmpty());
    }

    void printListsTheGrid()
    {
        test::ListaDestinos s;
        s.lista.B_Print->click();
        QCOMPARE(s.lista.printed.size(), 1);
        QCOMPARE(s.lista.printed[0].variant, framework::TF_EntryGrid5::PrintVariant::DataGrid);
        // The cast gives both sides of the comparison the same pointer type, which QCOMPARE needs.
        QCOMPARE(s.lista.printed[0].grid, static_cast<QWidget*>(s.lista.DBGrid1));
    }
};

KALVO_TEST_SUITE(TestDestinoAbateLista)

} // namespace tst_destino_abate_lista

#include "tst_destino_abate_lista.moc"
