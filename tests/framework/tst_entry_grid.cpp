// The list window on a fresh database, driven through its real widgets.
#include "error_capture.h"
#include "data/errors.h"
#include "fixture_screens.h"
#include "sql_clauses.h"
#include "suite_main.h"
#include "test_session.h"
#include "tf_filtro_global2.h"
#include "ui/data_grid.h"
#include "ui/db_edit.h"
#include "ui/editable_grid.h"
#include "ui/error_routing.h"
#include "ui/message_service.h"
#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <QTranslator>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_entry_grid {

using namespace kalvo;
using kalvo::framework::TF_EntryGrid5;
using kalvo::ui::MessageResult;
using kalvo::ui::MessageScript;

namespace {

// Owns all that one test needs: its own session, the list window and the list that captured errors
// go into. Each test builds one on its stack, so rows, permissions and SQL text changed by one
// test do not reach the next.
struct ListScreen {
    test::EmbeddedSession session;
    std::unique_ptr<test::TF_TesteItemLista> window;
    QStringList errors;
    test::ErrorCapture errorCapture{errors};

    // The table is created, and emptied if asked, before the window is built, so the window never
    // meets a missing or half-prepared table. The window is not shown yet, which leaves a test
    // room to change permissions, SQL or columns first.
    explicit ListScreen(bool withRows = true)
    {
        test::createTesteItem(session);
        if (!withRows) session.exec("DELETE FROM kalvo_pec.TESTE_ITEM");
        window = std::make_unique<test::TF_TesteItemLista>();
    }
    // Members are destroyed in reverse order, which would end the error capture before the window.
    // Resetting the window here lets it go while the capture, the error list and the session still
    // exist.
    ~ListScreen() { window.reset(); }
    // Returns false if the window does not become active in time. Tests check this result first
    // because the key presses and focus checks that follow depend on an active window.
    bool show()
    {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
    // Copies the three denial flags of another user's row onto KALVO's row, nulls included, so one
    // login can be tested with different rights. With 'KALVO' itself the row keeps its values.
    // Call it before show(), since the denials are read while the window is being shown.
    void setPermissions(const QString& likeUser)
    {
        session.exec(QStringLiteral("UPDATE kalvo.usuario_permissao SET "
                                    "NO_INSERT = (SELECT NO_INSERT FROM kalvo.usuario_permissao WHERE USUARIO = :p1), "
                                    "NO_UPDATE = (SELECT NO_UPDATE FROM kalvo.usuario_permissao WHERE USUARIO = :p1), "
                                    "NO_DELETE = (SELECT NO_DELETE FROM kalvo.usuario_permissao WHERE USUARIO = :p1) "
                                    "WHERE USUARIO = 'KALVO'"),
                     {likeUser});
    }
    // Clicks 5 pixels inside the left edge of the title, at half the header's height. The position
    // is relative to the header's viewport, so the click must go to the viewport and not to the
    // header itself.
    void clickTitle(int column)
    {
        QHeaderView* header = window->DBGrid1->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
    // Reads DESCRICAO row by row in the dataset's present order, so one comparison checks both
    // which rows are listed and how they are sorted. An empty table gives an empty list.
    QStringList descriptions()
    {
        QStringList result;
        auto& t = window->MainTable;
        for (int r = 0; r < t.recordCount(); ++r) result << t.valueAt(r, t.fieldByName("DESCRICAO").index()).toString();
        return result;
    }
    // Runs the filter command; `fill` sets the dialog's criteria and says whether to confirm.
    void filter(const std::function<bool(framework::TF_FiltroGlobal2&)>& fill)
    {
        // The timer is set before the click because the click does not return until the dialog
        // closes. The callback then runs inside the dialog's own event loop, finds the dialog as a
        // child of the window and closes it by one of its two commands.
        QTimer::singleShot(0, window.get(), [this, fill] {
            auto* dialog = window->findChild<framework::TF_FiltroGlobal2*>();
            QVERIFY(dialog);
            if (fill(*dialog)) dialog->B_OK1Click();
            else dialog->B_Cancela1Click();
        });
        window->B_Filtro->click();
    }
};

// Adds one complete criterion row, joined by "E". Just the first value is filled in, so it suits
// operators that take a single value, such as IGUAL or CONTENDO.
void addCriterion(framework::TF_FiltroGlobal2& dialog, const QString& field, const QString& op, const QString& value)
{
    data::MemoryTable& c = dialog.Q_Criterio();
    c.append();
    c.fieldByName("CONECTOR").setAsString("E");
    c.fieldByName("CAMPO").setAsString(field);
    c.fieldByName("OPERADOR").setAsString(op);
    c.fieldByName("VALOR1").setAsString(value);
    c.post();
}

// An unquoted column as the backend reports it (PostgreSQL folds it to lower case), quoted.
QString quoted(const char* column)
{
    const QString name = QString::fromLatin1(column);
    return u'"' + (test::onPostgres() ? name.toLower() : name) + u'"';
}

// Drops everything up to and including the line ") t", leaving the clauses that the window has
// added. If there is no such line, indexOf gives -1 and mid(0) returns the whole text, so a
// comparison with the expected clauses still fails visibly.
QStringList afterSubquery(const QStringList& sql)
{
    return sql.mid(sql.indexOf(QStringLiteral(") t")) + 1);
}

} // namespace

class TestEntryGrid : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a user whose denials are copied to KALVO, whether the table has rows, and the
    // expected states. For example, KALVO on an empty list gives "1000": Novo stays available,
    // while the three commands that need a record are off.
    void commandsFollowDenialsAndWhetherTheListIsEmpty_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("withRows");
        QTest::addColumn<QString>("enabled");   // of Novo, Altera, Exclui, Print: "1" / "0"
        QTest::newRow("KALVO, rows") << "KALVO" << true << "1111";
        QTest::newRow("KALVO, empty") << "KALVO" << false << "1000";
        QTest::newRow("CONSULTA, rows") << "CONSULTA" << true << "0101";   // NO_Update leaves Altera on
        QTest::newRow("CONSULTA, empty") << "CONSULTA" << false << "0000";
        QTest::newRow("OPERADOR, rows") << "OPERADOR" << true << "1101";
        QTest::newRow("FATURAMENTO (nulls allow), rows") << "FATURAMENTO" << true << "1111";
    }
    void commandsFollowDenialsAndWhetherTheListIsEmpty()
    {
        QFETCH(QString, user);
        QFETCH(bool, withRows);
        QFETCH(QString, enabled);
        ListScreen s(withRows);
        // The permissions must be in place before the window is shown, or it would apply KALVO's
        // own flags.
        s.setPermissions(user);
        QVERIFY(s.show());
        auto& w = *s.window;
        const QList<QPair<QWidget*, QAction*>> commands = {
            {w.B_Novo, w.Novo1}, {w.B_Altera, w.Altera1}, {w.B_Exclui, w.Exclui1}, {w.B_Print, w.Imprime1}};
        // The states are collected into strings such as "1101", so a failure shows all four
        // commands at once. Buttons and menu items are collected apart because both have to follow
        // the same rules.
        QString buttons, items;
        for (const auto& c : commands) {
            buttons += c.first->isEnabled() ? u'1' : u'0';
            items += c.second->isEnabled() ? u'1' : u'0';
        }
        QCOMPARE(buttons, enabled);
        QCOMPARE(items, enabled);
        // These commands depend on neither the denials nor the rows, so they are checked for every
        // data row, even the one where all four record commands are off.
        QVERIFY(w.B_Filtro->isEnabled() && w.B_Localiza->isEnabled() && w.B_Sair->isEnabled());
        QVERIFY(w.Filtro1->isEnabled() && w.Sair1->isEnabled());
        QVERIFY(s.errors.isEmpty());
    }

    void rulesRunAfterDeleteAndAHiddenButtonKeepsItsState()
    {
        ListScreen s;
        // Hidden before the window is shown, so the button is already out of sight the first time
        // the rules run.
        s.window->B_Print->hide();
        QVERIFY(s.show());
        MessageScript messages;
        // The table starts with three rows, so the third deletion empties it. Each answer is
        // queued before its click, because the confirmation is asked while the click is still
        // being handled.
        for (int i = 0; i < 3; ++i) {
            messages.answer(MessageResult::Yes);
            s.window->B_Exclui->click();
        }
        QCOMPARE(test::countTesteItem(s.session), 0);
        QVERIFY(!s.window->B_Altera->isEnabled());
        QVERIFY(!s.window->B_Exclui->isEnabled());
        QVERIFY(s.window->B_Print->isEnabled());   // hidden: untouched
        // The menu item goes with its hidden button: it stays enabled on an empty list, where a
        // visible button and its item would both be off.
        QVERIFY(s.window->Imprime1->isEnabled());
    }

    void sortingByATitleTwiceGivesTheSameTextAsOnce()
    {
        ListScreen s;
        QVERIFY(s.show());
        const QStringList original = s.window->MainTable.sql();
        s.clickTitle(1);
        const QStringList once = s.window->MainTable.sql();
        // The WHERE marker is written even though no filter is set. Sorting therefore adds exactly
        // three lines after the subquery: two markers and the ORDER BY line.
        QCOMPARE(afterSubquery(once), (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                                   "ORDER BY " + quoted("DESCRICAO")}));
        QCOMPARE(s.descriptions(), (QStringList{"Arruela", "Parafuso", "Porca"}));
        QVERIFY(QApplication::overrideCursor() == nullptr);   // the hourglass went away
        s.clickTitle(1);
        // A second click on the same title neither reverses the direction nor adds another clause.
        // The grid view's title sort, tested further down, does toggle.
        QCOMPARE(s.window->MainTable.sql(), once);
        s.clickTitle(0);
        QCOMPARE(afterSubquery(s.window->MainTable.sql()).last(), "ORDER BY " + quoted("ID"));
        // Whatever has been sorted, the first lines must still be the text the window started
        // with, and the total may grow by no more than the three added lines. Leftovers of the
        // earlier sort would break the second check.
        QCOMPARE(s.window->MainTable.sql().mid(0, original.size()), original);
        QCOMPARE(s.window->MainTable.sql().size(), original.size() + 3);
    }

    void aFieldNameWithADoubleQuoteIsQuotedDoubled()
    {
        ListScreen s;
        // In SQL, "NOME""X" is a quoted name that contains one double quote, so the column is
        // called NOME"X. The sort has to double that quote again; otherwise the name would end
        // after NOME and the statement would fail. The text is replaced before showing, so the
        // window opens with it.
        s.window->MainTable.setSql({"SELECT * FROM (", "  SELECT I.ID, I.DESCRICAO AS \"NOME\"\"X\" FROM kalvo_pec.TESTE_ITEM I",
                                    ") t"});
        s.window->DBGrid1->setColumns({ui::GridColumn::text("ID", "Código"), ui::GridColumn::text("NOME\"X", "Nome")});
        QVERIFY(s.show());
        s.clickTitle(1);
        QCOMPARE(s.window->MainTable.sql().last(), QStringLiteral("ORDER BY \"NOME\"\"X\""));
        QVERIFY(s.window->MainTable.isActive());
        QCOMPARE(s.window->MainTable.field(1).asString(), QStringLiteral("Arruela"));
        QVERIFY(s.errors.isEmpty());
    }

    void sortingAndFilteringKeepEachOthersLines()
    {
        ListScreen s;
        QVERIFY(s.show());
        s.clickTitle(1);
        s.filter([](framework::TF_FiltroGlobal2& d) {
            addCriterion(d, "ATIVO", "IGUAL", "1");
            return true;
        });
        QStringList tail = afterSubquery(s.window->MainTable.sql());
        QCOMPARE(tail.first(), QStringLiteral("/* Clausula WHERE */"));
        // The ORDER BY lines are taken from the end, since the number of lines the filter writes
        // between the two markers is not part of this check.
        QCOMPARE(tail.mid(tail.size() - 2), (QStringList{"/* Clausula ORDER BY */", "ORDER BY " + quoted("DESCRICAO")}));
        // Porca does not match ATIVO = 1, so it drops out while the earlier sort by description
        // still holds.
        QCOMPARE(s.descriptions(), (QStringList{"Arruela", "Parafuso"}));

        s.clickTitle(0);   // sort after filtering keeps the filter's lines
        tail = afterSubquery(s.window->MainTable.sql());
        QCOMPARE(tail.count(QStringLiteral("/* Clausula WHERE */")), 1);
        QCOMPARE(tail.last(), "ORDER BY " + quoted("ID"));
        // By ID, Parafuso comes before Arruela, the reverse of the alphabetical order. This shows
        // that the new sort took effect and that the filter still leaves Porca out.
        QCOMPARE(s.descriptions(), (QStringList{"Parafuso", "Arruela"}));
        QVERIFY(s.errors.isEmpty());
    }

    void confirmedCriteriaAreKeptWhileTheWindowIsOpen()
    {
        ListScreen s;
        QVERIFY(s.show());
        s.filter([](framework::TF_FiltroGlobal2& d) {
            addCriterion(d, "DESCRICAO", "CONTENDO", "a");
            return true;
        });
        QCOMPARE(s.window->Q_Criterio_Filtro2.recordCount(), 1);

        // The next dialog starts with them; cancelling it leaves them as they were.
        int startedWith = -1;
        // The dialog works on its own copy of the criteria. Deleting the row there and then
        // cancelling must leave the window's single row in place. startedWith begins at -1, so a
        // callback that did not run cannot pass for an empty dialog.
        s.filter([&](framework::TF_FiltroGlobal2& d) {
            startedWith = d.Q_Criterio().recordCount();
            d.Q_Criterio().first();
            d.Q_Criterio().deleteRecord();
            return false;
        });
        QCOMPARE(startedWith, 1);
        QCOMPARE(s.window->Q_Criterio_Filtro2.recordCount(), 1);
        QCOMPARE(s.window->Q_Criterio_Filtro2.fieldByName("VALOR1").asString().trimmed(), QStringLiteral("a"));
        QVERIFY(s.window->findChild<framework::TF_FiltroGlobal2*>() == nullptr);   // released

        // Closing discards the criteria; the query keeps its filter lines.
        const QStringList sql = s.window->MainTable.sql();
        s.window->B_Sair->click();
        QVERIFY(!s.window->isVisible());
        // The criteria table is closed with the window and is open and empty at the next showing.
        // The SQL is not reset, so the list can come back filtered while the dialog has no
        // criteria to show.
        QVERIFY(!s.window->Q_Criterio_Filtro2.isActive());
        QVERIFY(s.show());
        QCOMPARE(s.window->Q_Criterio_Filtro2.recordCount(), 0);
        QCOMPARE(s.window->MainTable.sql(), sql);
    }

    void copyingCriteriaReplacesTheRowsFieldByField()
    {
        data::MemoryTable from, to;
        framework::defineCriteriaFields(from);
        framework::defineCriteriaFields(to);
        from.createDataset();
        to.createDataset();
        // The destination starts with a row of its own. After the copy the count must be 2 and not
        // 3, which proves that old rows are removed and not added to.
        to.append();
        to.fieldByName("CAMPO").setAsString("VELHO");
        to.post();
        const QList<QStringList> rows = {{"E", "ID", "IGUAL", "1", ""}, {"OU", "DESCRICAO", "ENTRE", "A", "M"}};
        for (const QStringList& r : rows) {
            from.append();
            for (int i = 0; i < r.size(); ++i) from.field(i).setAsString(r.at(i));
            from.post();
        }
        // The destination is the first argument and the source the second.
        TF_EntryGrid5::CopiaCriterios(to, from);
        QCOMPARE(to.recordCount(), 2);
        to.first();
        for (const QStringList& r : rows) {
            for (int i = 0; i < r.size(); ++i) QCOMPARE(to.field(i).asString().trimmed(), r.at(i));
            to.next();
        }
    }

    void recordCommandsRunTheDetailWindow()
    {
        ListScreen s;
        QVERIFY(s.show());
        MessageScript messages;
        auto& detail = *s.window->F_Detalhe;
        // Set before the key press, because the detail window is shown, filled in and saved while
        // that key press is still being handled.
        detail.whenShown = [&] {
            detail.edtDescricao->setFocus();
            QTest::keyClicks(detail.edtDescricao, "Rebite");
            detail.B_Grava->click();
        };
        QTest::keyClick(s.window->DBGrid1, Qt::Key_Insert);   // Novo1
        QCOMPARE(test::countTesteItem(s.session, "DESCRICAO = 'Rebite'"), 1);
        // Three rows at the start plus the new one: the list has been read again after the save,
        // without any further command.
        QCOMPARE(s.window->MainTable.recordCount(), 4);

        s.window->MainTable.locate("DESCRICAO", "Porca");
        detail.whenShown = [&] {
            detail.edtDescricao->setFocus();
            // Puts the cursor at the end without selecting, so the typed "s" is added to "Porca"
            // to give "Porcas". With the text selected, it would replace the whole description.
            detail.edtDescricao->end(false);
            QTest::keyClicks(detail.edtDescricao, "s");
            detail.B_Grava->click();
        };
        // The cell is looked up after locate(), so the double click lands on the row of Porca and
        // opens that record.
        const QPoint cell = s.window->DBGrid1->visualRect(s.window->DBGrid1->currentIndex()).center();
        // A plain press and release come first, as in a user's double click, so the grid has
        // handled the first click before the double one arrives.
        QTest::mousePress(s.window->DBGrid1->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseRelease(s.window->DBGrid1->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(s.window->DBGrid1->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(test::countTesteItem(s.session, "DESCRICAO = 'Porcas'"), 1);
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(s.errors.isEmpty());
    }

    void enterMovesToTheNextFieldOrTheGridsNextColumn()
    {
        ListScreen s;
        QVERIFY(s.show());
        s.window->edtBusca->setFocus();
        QTest::keyClick(s.window->edtBusca, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), s.window->DBGrid1);
        // From column index 3, Return wraps round to index 0, and the focus stays in the grid
        // instead of moving on to the next control.
        s.window->DBGrid1->setSelectedIndex(3);
        QTest::keyClick(s.window->DBGrid1, Qt::Key_Return);
        QCOMPARE(s.window->DBGrid1->selectedIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), s.window->DBGrid1);
    }

    void printListsTheFirstGridThatIsSet()
    {
        ListScreen s;
        QVERIFY(s.show());
        ui::EditableGrid view(s.window.get());
        s.window->cxGridTV = &view;
        s.window->B_Print->click();   // the screen sets Grid too: the data grid wins
        QCOMPARE(s.window->printed.size(), 1);
        QCOMPARE(s.window->printed.at(0).variant, TF_EntryGrid5::PrintVariant::DataGrid);
        QCOMPARE(s.window->printed.at(0).grid, s.window->DBGrid1);
        QCOMPARE(s.window->printTitles.at(0), QStringLiteral("Listagem Itens"));

        s.window->Grid = nullptr;
        s.window->cxGridTV = nullptr;
        // The qualified name calls the base class version directly, passing over any override in
        // the test window.
        s.window->TF_EntryGrid5::B_PrintClick();   // nothing set: nothing printed
        QCOMPARE(s.window->printed.size(), 1);
        s.window->cxGridBandTV = &view;
        s.window->TF_EntryGrid5::B_PrintClick();
        QCOMPARE(s.window->printed.at(1).variant, TF_EntryGrid5::PrintVariant::BandedView);
    }

    void gridViewTitleSortToggles()
    {
        ListScreen s;
        QVERIFY(s.show());
        // Declared after the screen, so the view is destroyed first, before the window whose data
        // source it uses.
        ui::EditableGrid view(s.window.get());
        view.setDataSource(&s.window->DS_MainTable);
        view.setColumns({ui::GridColumn::text("ID", "Código"), ui::GridColumn::text("DESCRICAO", "Descrição")});
        // The focused column is DESCRICAO (index 1) while the call passes 0, the index of ID. The
        // expected ORDER BY shows which of the two decides.
        view.setFocusedCell(0, 1);
        s.window->CliqueTituloCxGrid(view, 0);   // the focused column counts, not the argument
        QCOMPARE(s.window->MainTable.sql().last(), "ORDER BY " + quoted("DESCRICAO") + " ASC");
        QCOMPARE(s.descriptions().first(), QStringLiteral("Arruela"));
        // The focus is set again so that the second call is sure to sort by the same column,
        // whatever the first sort did to the focused cell.
        view.setFocusedCell(0, 1);
        s.window->CliqueTituloCxGrid(view, 0);
        QCOMPARE(s.window->MainTable.sql().last(), "ORDER BY " + quoted("DESCRICAO") + " DESC");
        QCOMPARE(s.descriptions().first(), QStringLiteral("Porca"));
        QCOMPARE(s.window->MainTable.sql().count(QStringLiteral("/* Clausula ORDER BY */")), 1);
    }

    void bothFormsRetranslateWhenTheLanguageChanges()
    {
        // Stands in for the compiled Spanish file: answers the two forms' "&Novo".
        class Spanish : public QTranslator {
        public:
            // Qt sends no language change for a translator that reports itself empty, and this one
            // has no file loaded, so it must say otherwise.
            bool isEmpty() const override { return false; }
            QString translate(const char* context, const char* source, const char*, int) const override
            {
                const QByteArray ctx(context);
                if (QByteArray(source) == "&Novo"
                    && (ctx == "kalvo::framework::TF_EntryGrid5" || ctx == "kalvo::framework::TF_DetailGrid5"))
                    return QStringLiteral("&Nuevo");
                // A null string means "not translated here", so Qt goes on to other translators
                // and finally to the source text.
                return {};
            }
        } spanish;
        ListScreen s;
        QVERIFY(s.show());
        QCOMPARE(s.window->B_Novo->text(), QStringLiteral("&Novo"));
        QCoreApplication::installTranslator(&spanish);
        // Qt posts the language change to the top-level windows instead of delivering it at once,
        // so the texts change when the pending events are processed.
        QCoreApplication::processEvents();
        QCOMPARE(s.window->B_Novo->text(), QStringLiteral("&Nuevo"));
        QCOMPARE(s.window->Novo1->text(), QStringLiteral("&Nuevo"));
        QCOMPARE(s.window->F_Detalhe->B_Novo->text(), QStringLiteral("&Nuevo"));
        // Taking the translator out checks the way back to the source text, and leaves the
        // application without it for the tests that follow.
        QCoreApplication::removeTranslator(&spanish);
        QCoreApplication::processEvents();
        QCOMPARE(s.window->B_Novo->text(), QStringLiteral("&Novo"));
    }

    void aFailingDenialQueryEndsTheShowingWithAnError()
    {
        ListScreen s;
        // The table is dropped once the window exists, so the failure comes from the showing and
        // not from the constructor. The window still appears, with exactly one error reported and
        // its list left closed.
        s.session.exec("DROP TABLE kalvo.usuario_permissao");
        QVERIFY(s.show());
        QCOMPARE(s.errors.size(), 1);
        QVERIFY(!s.window->MainTable.isActive());
    }
};

KALVO_TEST_SUITE(TestEntryGrid)

} // namespace tst_entry_grid

#include "tst_entry_grid.moc"
