// The "Países" tab: each change of a country's mark saves the destination, then links or unlinks
// the country and commits it on its own. The database is read back after every step.
#include "fixture_lista.h"
#include "fixture_registry.h"
#include "suite_main.h"
#include "window_checks.h"
#include "ui/editable_grid.h"
#include "ui/message_service.h"
#include "ui/speed_button.h"
#include <QRadioButton>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_destino_abate_paises {

using namespace kalvo;
using kalvo::ui::MessageScript;
using Detalhe = TF_DestinoAbateDetalhe;

namespace {

// Used both for row counts through linhas and as the table whose INSERT a test makes fail. The SQL
// in linkedCodes, destinoSemPaises and the OutraEstacao statements spells the name out, so a
// rename has to reach those too.
const QString kLinks = QStringLiteral("kalvo_pec.destino_abate_pais");
// Positions in the grid's model, not field numbers. The first test pins the order through the
// column titles, so a column moved in the window shows up there first.
constexpr int cCodigo = 0, cNome = 1, cSelecionado = 2;

QAbstractItemModel& grid(Detalhe& d) { return *d.grdPaisesDestino->model(); }
// Reads the edit value rather than the displayed text, so formatting of the code cannot disturb
// comparisons with the database.
double codigoAt(Detalhe& d, int row) { return grid(d).index(row, cCodigo).data(Qt::EditRole).toDouble(); }
// Only a full check counts: a partial state (1) or a cell without any check state (0) reads as
// unmarked.
bool markedAt(Detalhe& d, int row)
{
    return grid(d).index(row, cSelecionado).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}
// A click on a row's check box, through the grid's item model as the view sends it.
void clickMark(Detalhe& d, int row)
{
    const QModelIndex cell = grid(d).index(row, cSelecionado);
    // The row becomes current before its mark changes, as with a real click, because the window
    // works on the current record as well as on the cell.
    d.grdPaisesDestino->setCurrentIndex(cell);
    // The new state is the opposite of the shown one, so two calls on a row undo each other. The
    // result of setData is dropped; callers judge the outcome by the database and the marks.
    grid(d).setData(cell, markedAt(d, row) ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}
// The name must be the object name of a SpeedButton in the window, since the pointer found is used
// at once.
void clickButton(Detalhe& d, const char* name) { d.findChild<kalvo::ui::SpeedButton*>(name)->click(); }

// The country codes the destination is linked to, read from the database.
QSet<double> linkedCodes(test::ListaDestinos& s, double destino)
{
    QSet<double> codes;
    // DISTINCT and the set both hide a link stored twice, and the join drops a link whose country
    // is gone. Tests that care about either also count the raw rows with linhas.
    kalvo::data::Query q(s.session.connection(),
                         "SELECT DISTINCT p.codigo_pais FROM kalvo_pec.destino_abate_pais dp "
                         "JOIN kalvo_fis.pais p ON p.id_pais = dp.id_pais WHERE dp.id_destino_abate = :p1");
    q.param("p1").setAsFloat(destino);
    for (q.open(); !q.eof(); q.next()) codes.insert(q.field(0).asFloat());
    return codes;
}
// The codes the grid shows marked; and every code it shows.
QSet<double> markedCodes(Detalhe& d, bool onlyMarked = true)
{
    // With onlyMarked false the result is the full list of codes, which the tests take as the
    // expected outcome of selecting all.
    QSet<double> codes;
    for (int r = 0; r < grid(d).rowCount(); ++r)
        if (!onlyMarked || markedAt(d, r)) codes.insert(codigoAt(d, r));
    return codes;
}
double idPais(test::ListaDestinos& s, double codigo)
{
    // MIN brings the answer down to one row. Without a matching country it is NULL and becomes 0,
    // so look the id up before deleting the country.
    return test::scalar(s.session, "SELECT MIN(id_pais) FROM kalvo_fis.pais WHERE codigo_pais = :p1", {codigo}).toDouble();
}

// An active destination with no country links, the list standing on it.
double destinoSemPaises(test::ListaDestinos& s)
{
    const double destino = test::scalar(s.session, "SELECT MIN(id_destino_abate) FROM kalvo_pec.destino_abate "
                                                   "WHERE tipo_destino = 'D' AND ativo = 1")
                               .toDouble();
    // Existing links go first, so that the tests can compare whole sets instead of differences
    // from the stored data.
    s.session.exec("DELETE FROM kalvo_pec.destino_abate_pais WHERE id_destino_abate = :p1", {destino});
    s.posicionaEm(destino);
    return destino;
}

void openCountries(Detalhe& d) { d.PageControl1->setCurrentWidget(d.TabPaises); }

// Another workstation: a connection of its own to the same database.
class OutraEstacao {
public:
    explicit OutraEstacao(test::ListaDestinos& s)
    {
        // Qt identifies connections by name and replaces one whose name is reused, hence a unique
        // name for each station. The scoped holder keeps the connection for as long as this object
        // lives.
        db_.adopt(s.session.openAnother(test::ScopedConnection::uniqueName("outra-estacao-")));
    }
    // Values are bound by position, so their order must follow the question marks. No transaction
    // is opened here. A failed check leaves only this function: the test is marked as failed but
    // its next statement still runs.
    void exec(const QString& sql, const QVariantList& values)
    {
        QSqlQuery q(db_.get());
        QVERIFY2(q.prepare(sql), qPrintable(q.lastError().text()));
        for (const QVariant& v : values) q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }

private:
    test::ScopedConnection db_;
};

} // namespace

// Each test builds its own list fixture, opens the detail window through a list button and does
// its work in the lambda run while that window is open. Marks are changed through the grid or the
// three buttons, then the same outcome is read twice, from the grid and from the database. A
// failed check inside a lambda leaves only the lambda, so the checks after it still run. Faults
// are forced by a failing trigger or by rows deleted behind the window's back.
class TestDestinoAbatePaises : public QObject {
    Q_OBJECT
private slots:
    void oneCountryIsLinkedAndUnlinkedAtOnceWithTheWindowLeftInEdit()
    {
        test::ListaDestinos s;
        const double destino = destinoSemPaises(s);
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe& d) {
            openCountries(d);
            // The view found by object name and the one inside cxGrid1 must be the same object,
            // otherwise the checks would watch a different grid from the one in the window.
            QCOMPARE(d.findChild<QTableView*>("grdPaisesDestino"), d.cxGrid1->view());
            QStringList titles;
            for (int c = 0; c < grid(d).columnCount(); ++c)
                titles << grid(d).headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            QCOMPARE(titles, (QStringList{"Código", "Nome", ".."}));
            // Countries without a link are listed too: one row for each row of the country table.
            QCOMPARE(grid(d).rowCount(), s.linhas("kalvo_fis.pais"));
            QVERIFY(!grid(d).index(0, cCodigo).flags().testFlag(Qt::ItemIsEditable));
            QVERIFY(!grid(d).index(0, cNome).flags().testFlag(Qt::ItemIsEditable));
            QVERIFY(markedCodes(d).isEmpty());

            clickMark(d, 1);
            // Read while the window is still open and with no save requested, which proves that
            // the click alone stored the link.
            QCOMPARE(linkedCodes(s, destino), QSet<double>{codigoAt(d, 1)});
            QVERIFY(markedAt(d, 1));
            QVERIFY(test::saveScreenshot(d, "destino-paises-um-marcado"));
            QVERIFY(d.isVisible());
            // Saving the destination ends its edit, so the window must have put the record back
            // into edit for the user to carry on.
            QCOMPARE(d.MainTable->state(), kalvo::data::DatasetState::Edit);
            QVERIFY(!s.session.connection().inTransaction());

            // The same row number is used again, so this also relies on the grid keeping its order
            // after the first change.
            clickMark(d, 1);
            QVERIFY(linkedCodes(s, destino).isEmpty());
            QVERIFY(!markedAt(d, 1));
        }));
        QVERIFY(s.errors.isEmpty());
    }

    void theButtonsLinkEveryCountryNoneOrTheOthers()
    {
        test::ListaDestinos s;
        const double destino = destinoSemPaises(s);
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe& d) {
            openCountries(d);
            // Taken before any click; the later expectations are computed from this set.
            const QSet<double> all = markedCodes(d, false);
            // Two countries linked beforehand (the schema keeps a link from being made twice).
            const double a = codigoAt(d, 0), b = codigoAt(d, 2);
            clickMark(d, 0);
            clickMark(d, 2);
            const QSet<double> ab{a, b};

            // With five countries and rows 0 and 2 marked, for example, inverting leaves rows 1, 3
            // and 4: the two old links are removed and three are made.
            clickButton(d, "btnInverterPaisesSelecionado");
            QCOMPARE(linkedCodes(s, destino), all - ab);
            QCOMPARE(markedCodes(d), all - ab);
            // Counts link rows rather than codes, so a country linked twice would be noticed here
            // although linkedCodes would not show it.
            QCOMPARE(s.linhas(kLinks, "id_destino_abate = :p1", {destino}), all.size() - 2);

            // Those already linked stay as they were: same rows, same keys, none added twice.
            const double keyBefore = test::scalar(s.session, "SELECT MIN(id_destino_abate_pais) FROM "
                                                             "kalvo_pec.destino_abate_pais WHERE id_destino_abate = :p1",
                                                  {destino}).toDouble();
            // The lowest key was stored by the inversion above. Finding it again afterwards rules
            // out an implementation that deletes all links and inserts them anew.
            clickButton(d, "btnSelecionarTodosPaises");
            QCOMPARE(linkedCodes(s, destino), all);
            QCOMPARE(markedCodes(d), all);
            QCOMPARE(s.linhas(kLinks, "id_destino_abate = :p1", {destino}), all.size());
            QCOMPARE(s.linhas(kLinks, "id_destino_abate_pais = :p1", {keyBefore}), 1);

            clickButton(d, "btnDesmarcarTodosPaises");
            QCOMPARE(s.linhas(kLinks, "id_destino_abate = :p1", {destino}), 0);
            QVERIFY(markedCodes(d).isEmpty());

            // Inverting from no marks at all must give the same result as selecting all.
            clickButton(d, "btnInverterPaisesSelecionado");
            QCOMPARE(linkedCodes(s, destino), all);
            QCOMPARE(d.MainTable->state(), kalvo::data::DatasetState::Edit);
        }));
        QVERIFY2(s.errors.isEmpty(), qPrintable(s.errors.join(u'|')));
    }

    // The window shows countries a and b linked; meanwhile another workstation unlinks a, links c
    // and, in one case, removes b from the country table. A button stores what the boxes show
    // afterwards, whatever was stored; a country gone from the table stops it and is named.
    void theButtonsStoreWhatTheBoxesShowWhateverAnotherWorkstationDid_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("countryRemoved");
        QTest::newRow("select all") << "btnSelecionarTodosPaises" << false;
        QTest::newRow("clear all") << "btnDesmarcarTodosPaises" << false;
        QTest::newRow("invert") << "btnInverterPaisesSelecionado" << false;
        QTest::newRow("select all, a marked country removed") << "btnSelecionarTodosPaises" << true;
    }
    void theButtonsStoreWhatTheBoxesShowWhateverAnotherWorkstationDid()
    {
        QFETCH(QString, button);
        QFETCH(bool, countryRemoved);
        test::ListaDestinos s;
        const double destino = destinoSemPaises(s);
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe& d) {
            openCountries(d);
            // Rows 0, 1 and 2 play the parts of a, b and c; a and b are linked through the window,
            // c stays unmarked in it.
            const double a = codigoAt(d, 0), b = codigoAt(d, 1), c = codigoAt(d, 2);
            clickMark(d, 0);
            clickMark(d, 1);
            const QSet<double> all = markedCodes(d, false);

            OutraEstacao outra(s);
            outra.exec("DELETE FROM kalvo_pec.destino_abate_pais WHERE id_destino_abate = ? AND id_pais = ?",
                       {destino, idPais(s, a)});
            outra.exec("INSERT INTO kalvo_pec.destino_abate_pais (id_destino_abate_pais, id_destino_abate, id_pais) "
                       "VALUES (nextval('kalvo_pec.sq_destino_abate_pais'), ?, ?)",
                       {destino, idPais(s, c)});
            if (countryRemoved) {
                // The links of all destinations to b go first, so none is left pointing at the
                // country deleted next. Its id is looked up here while the row still exists.
                outra.exec("DELETE FROM kalvo_pec.destino_abate_pais WHERE id_pais = ?", {idPais(s, b)});
                outra.exec("DELETE FROM kalvo_fis.pais WHERE codigo_pais = ?", {b});
            }
            QCOMPARE(markedCodes(d), (QSet<double>{a, b}));   // as read

            clickButton(d, qPrintable(button));
            // With b gone, c is present only because the other workstation linked it, and a only
            // because the button put it back before stopping.
            if (countryRemoved) {
                // a is linked again; the loop stopped at b, before c.
                QCOMPARE(linkedCodes(s, destino), (QSet<double>{a, c}));
                QVERIFY(markedAt(d, 0));
                QCOMPARE(s.errors.size(), 1);
                // Format 'f' with no decimals writes the code as plain digits; the default format
                // would turn 1234567 into 1.23457e+06 and miss the text.
                QVERIFY2(s.errors.first().contains(QString::number(b, 'f', 0)), qPrintable(s.errors.first()));
                return;
            }
            // The boxes decide, not the table: clearing must also remove c, which the window never
            // showed as linked, and inverting must keep c, whose box was unmarked, without storing
            // it a second time.
            const QSet<double> expected = button == "btnSelecionarTodosPaises" ? all
                                          : button == "btnDesmarcarTodosPaises" ? QSet<double>{}
                                                                                : all - QSet<double>{a, b};
            QCOMPARE(markedCodes(d), expected);
            QCOMPARE(linkedCodes(s, destino), expected);
            QCOMPARE(s.linhas(kLinks, "id_destino_abate = :p1", {destino}), expected.size());
            QVERIFY(!s.session.connection().inTransaction());
        }));
        // The case with the removed country expects an error and has checked it inside the lambda.
        if (!countryRemoved) QVERIFY2(s.errors.isEmpty(), qPrintable(s.errors.join(u'|')));
    }

    void checkingACountryOnANewDestinationSavesTheDestinationFirst()
    {
        test::ListaDestinos s;
        double destino = 0;
        QVERIFY(s.noDetalhe(s.lista.B_Novo, [&](Detalhe& d) {
            // The key is already set while the record is new. It is kept outside the lambda for
            // the count made after the window is done.
            destino = s.campo("ID_DESTINO_ABATE").asFloat();
            // The first pair is written out to fix the element type; the braced ones after it are
            // converted to that type.
            for (const auto& [name, text] : {std::pair{"DBEdit1", "PAI"}, {"DBEdit2", "Destino com paises"},
                                             {"DBEdit6", "px"}, {"DBEdit11", "41"}}) {
                QWidget* w = d.findChild<QWidget*>(name);
                w->setFocus();
                QTest::keyClicks(w, text);
            }
            openCountries(d);
            QVERIFY(markedCodes(d).isEmpty());
            clickMark(d, 0);
            // No save was asked for, yet the destination must already be stored here, since its
            // link needs a stored destination to belong to.
            QCOMPARE(s.linhas("kalvo_pec.destino_abate", "id_destino_abate = :p1 AND sigla = 'PAI'", {destino}), 1);
            QCOMPARE(linkedCodes(s, destino), QSet<double>{codigoAt(d, 0)});
            QVERIFY(d.isVisible());
            QCOMPARE(d.MainTable->state(), kalvo::data::DatasetState::Edit);
        }));
        // Exactly one row: the early save must not lead to a second insert of the same
        // destination.
        QCOMPARE(s.linhas("kalvo_pec.destino_abate", "id_destino_abate = :p1", {destino}), 1);
        QVERIFY(s.errors.isEmpty());
    }

    void aFailedChangeOfOneCountryStoresNothingAndShowsWhy_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("errorBox");      // the error box's text; empty: none
        QTest::addColumn<bool>("errorWindow");      // the error reached the error window
        QTest::newRow("link write fails") << "link" << "falha forcada pelo teste" << false;
        QTest::newRow("country removed meanwhile") << "removed" << "não está mais no cadastro de países" << false;
        // A failing save of the destination is reported through the error list and not by a
        // message box, hence the empty text.
        QTest::newRow("destination save fails") << "save" << QString() << true;
    }
    void aFailedChangeOfOneCountryStoresNothingAndShowsWhy()
    {
        QFETCH(QString, failure);
        QFETCH(QString, errorBox);
        QFETCH(bool, errorWindow);
        test::ListaDestinos s;
        const double destino = destinoSemPaises(s);
        // The triggers are in place before the window opens. The first makes only the writing of a
        // link fail; the second hits the update of the destination that comes before it.
        if (failure == "link") test::failOn(s.session, "trg_falha_pais", kLinks, "INSERT");
        if (failure == "save") test::failOn(s.session, "trg_falha_destino", "kalvo_pec.destino_abate", "UPDATE");
        MessageScript messages;
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe& d) {
            openCountries(d);
            const int row = 3;
            const double codigo = codigoAt(d, row);
            if (failure == "save") {
                // A change the save must write, so that its update runs and fails.
                QWidget* descricao = d.findChild<QWidget*>("DBEdit2");
                descricao->setFocus();
                QTest::keyClicks(descricao, "X");
                d.grdPaisesDestino->setFocus();
            }
            // Deleted after the grid was read, so the row is still there to be clicked.
            if (failure == "removed")
                s.session.exec("DELETE FROM kalvo_fis.pais WHERE codigo_pais = :p1", {codigo});
            clickMark(d, row);
            // Both checks are needed: the joined query cannot see a link to a country that is no
            // longer in the table, while the plain count can.
            QVERIFY(linkedCodes(s, destino).isEmpty());
            QCOMPARE(s.linhas(kLinks, "id_destino_abate = :p1", {destino}), 0);
            QVERIFY(markedCodes(d).isEmpty());
            QVERIFY(!s.session.connection().inTransaction());
            QVERIFY(d.isVisible());
            if (!errorBox.isEmpty() && failure == "link") {
                // Reloaded on the same country.
                QCOMPARE(d.Q_Paises.fieldByName("CODIGO_PAIS").asFloat(), codigo);
            }
            // The failure must have reloaded the grid, because the country was still listed when
            // it was clicked.
            if (failure == "removed") QVERIFY(!markedCodes(d, false).contains(codigo));
        }));
        QCOMPARE(s.errors.size(), errorWindow ? 1 : 0);
        QList<MessageScript::Shown> boxes;
        // Only error boxes are counted; a box of another style does not affect the result.
        for (const auto& shown : messages.shown())
            if (shown.style == MessageScript::Style::Error) boxes << shown;
        QCOMPARE(boxes.size(), errorBox.isEmpty() ? 0 : 1);
        if (!errorBox.isEmpty()) QVERIFY2(boxes.first().text.contains(errorBox), qPrintable(boxes.first().text));
    }

    void aFailureInSelectAllStopsThereAndKeepsTheCountriesBefore()
    {
        test::ListaDestinos s;
        const double destino = destinoSemPaises(s);
        QVERIFY(s.noDetalhe(s.lista.B_Altera, [&](Detalhe& d) {
            openCountries(d);
            const int failing = 3;
            // The condition limits the failure to the country on row 3, so the links of rows 0 to
            // 2 can be written.
            test::failOn(s.session, "trg_falha_pais", kLinks, "INSERT",
                         QStringLiteral("NEW.id_pais = %1").arg(idPais(s, codigoAt(d, failing))));
            clickButton(d, "btnSelecionarTodosPaises");
            QSet<double> before;
            for (int r = 0; r < failing; ++r) before.insert(codigoAt(d, r));
            // Rows 0, 1 and 2 stay linked because each link is committed on its own; a single
            // transaction around the loop would have lost them. Nothing after row 3 may be linked
            // either.
            QCOMPARE(linkedCodes(s, destino), before);
            QCOMPARE(markedCodes(d), before);
            QVERIFY(!s.session.connection().inTransaction());
        }));
        QCOMPARE(s.errors.size(), 1);
        QVERIFY2(s.errors.first().contains("falha forcada pelo teste"), qPrintable(s.errors.first()));
    }
};

// Makes the suite known to the test program. The moc include at the end of the file is needed
// because a class with Q_OBJECT is declared in a source file rather than a header.
KALVO_TEST_SUITE(TestDestinoAbatePaises)

} // namespace tst_destino_abate_paises

#include "tst_destino_abate_paises.moc"
