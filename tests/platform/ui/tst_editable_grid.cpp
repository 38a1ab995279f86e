// The editable grid over an in-memory table, driven with real key and mouse events.
#include "data/errors.h"
#include "data/data_source.h"
#include "data/memory_table.h"
#include "suite_main.h"
#include "ui/editable_grid.h"
#include "ui/error_routing.h"
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_editable_grid {

using namespace kalvo::data;
using namespace kalvo::ui;

namespace {

// Columns: 0 SIGLA (text, upper case), 1 SEXO (drop-down), 2 ATIVO (check box, posts at once),
// 3 CODIGO (lookup button), 4 DESCRICAO (label).
struct Fixture {
    // The table is declared before the grid because members are destroyed in reverse order: the
    // grid goes first, while the dataset it points to still exists.
    MemoryTable table;
    EditableGrid grid;
    // Rows handed to the CODIGO button's handler, one entry per run, so comparing the list checks
    // the number of runs as well as the row.
    QList<int> lookupRows;

    Fixture()
    {
        table.addFieldDef(QStringLiteral("SIGLA"), FieldKind::Text, 5);
        table.addFieldDef(QStringLiteral("SEXO"), FieldKind::Text, 1);
        table.addFieldDef(QStringLiteral("ATIVO"), FieldKind::Text, 1);
        table.addFieldDef(QStringLiteral("CODIGO"), FieldKind::Float);
        table.addFieldDef(QStringLiteral("DESCRICAO"), FieldKind::Text, 40);
        table.createDataset();
        // Values stand in field order, since the loop below writes them by index. SEXO holds the
        // stored code, not the caption, and row 0 alone starts with ATIVO at "1".
        const QList<QVariantList> rows = {{"NR", "F", "1", 10, "Dez"}, {"SB", "I", "0", 20, "Vinte"},
                                          {"EX", "C", "0", 30, "Trinta"}};
        for (const QVariantList& r : rows) {
            table.append();
            for (int c = 0; c < r.size(); ++c) table.field(c).setValue(r.at(c));
            table.post();
        }
        // Back to row 0 after the appends: the tests start from there, and the title sort test
        // needs NR as the current record.
        table.first();

        GridColumn sigla = GridColumn::text("SIGLA", "Sigla", 60);
        sigla.upperCase = true;
        sigla.band = 0;
        GridColumn sexo = GridColumn::text("SEXO", "Sexo", 120);
        sexo.editor = ColumnEditor::DropDown;
        sexo.items = {{"Fêmea", "F"}, {"Macho Inteiro", "I"}, {"Macho Castrado", "C"}};
        sexo.band = 0;
        GridColumn ativo = GridColumn::text("ATIVO", "Ativo", 40);
        ativo.editor = ColumnEditor::CheckBox;
        // Changing this column posts the record at once, so the table is back in Browse after a
        // click. SEXO lacks the flag, and a choice there leaves the table in Edit.
        ativo.postOnChange = true;
        ativo.band = 1;
        GridColumn codigo = GridColumn::text("CODIGO", "Código", 60);
        codigo.editor = ColumnEditor::LookupButton;
        codigo.band = 1;
        // The handler writes to the table's current record and uses the row only for its log, so
        // the grid must have moved the table to the clicked row before the call. It calls edit()
        // before setting the value and does not post.
        codigo.onButtonClick = [this](int row) {
            lookupRows << row;
            table.edit();
            table.fieldByName("CODIGO").setValue(99);
        };
        GridColumn descricao = GridColumn::text("DESCRICAO", "Descrição", 120);
        descricao.editor = ColumnEditor::Label;
        descricao.band = 1;

        grid.setDataset(&table);
        grid.setColumns({sigla, sexo, ativo, codigo, descricao});
        // A column's band number is a position in this list: 0 puts SIGLA and SEXO under
        // "Identificação", 1 puts the other three under "Situação".
        grid.setBands({"Identificação", "Situação"});
        // The column widths add up to 400 (60 + 120 + 40 + 60 + 120), which leaves room to spare
        // in a grid 500 wide.
        grid.resize(500, 200);
        grid.show();
        // This only asks for activation, which the window system grants later. Tests that send
        // keys or look at the focus widget therefore wait for the active window first.
        grid.activateWindow();
    }

    QTableView& view() { return *grid.view(); }
    // visualRect() answers in viewport coordinates, which is why the mouse events go to the
    // viewport and not to the view itself.
    QPoint cell(int row, int column) { return view().visualRect(view().model()->index(row, column)).center(); }
    void click(int row, int column) { QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, cell(row, column)); }
    // Reads by row number and leaves the current record alone, so a test can look at other rows
    // and still check where the table stands.
    QString value(int row, const char* field) { return table.valueAt(row, table.fieldByName(field).index()).toString(); }
};

} // namespace

class TestEditableGrid : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function. The suite object is shared by them, so errors
    // left by one test must be cleared before the next.
    void init()
    {
        errors.clear();
        setApplicationErrorHandler([this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    }
    // Runs after each test, failed ones included, and takes away the handler, which holds a
    // pointer to this object.
    void cleanup() { setApplicationErrorHandler({}); }

    void checkBoxStoresOneAndZeroAndPostsAtOnce()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        QCOMPARE(f.view().model()->index(0, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

        // Row 0 is current and row 1 holds "0", so this single click has to move the record,
        // toggle the value and post it.
        f.click(1, 2);
        QCOMPARE(f.value(1, "ATIVO"), QStringLiteral("1"));
        QCOMPARE(f.table.currentRow(), 1);
        QCOMPARE(f.table.state(), DatasetState::Browse);   // posted with the change

        QCOMPARE(f.grid.focusedColumn(), 2);
        // The space bar toggles the focused cell from "1" back to "0", so mouse and keyboard are
        // both covered.
        QTest::keyClick(&f.view(), Qt::Key_Space);
        QCOMPARE(f.value(1, "ATIVO"), QStringLiteral("0"));

        f.grid.setColumnReadOnly(2, true);
        // The value is "0" here; a click that got through the read-only column would turn it into
        // "1".
        f.click(1, 2);
        QCOMPARE(f.value(1, "ATIVO"), QStringLiteral("0"));
    }

    void dropDownShowsCaptionsAndStoresValues()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        QCOMPARE(f.view().model()->index(1, 1).data().toString(), QStringLiteral("Macho Inteiro"));

        f.grid.setFocusedCell(0, 1);
        QTest::keyClick(&f.view(), Qt::Key_F2);
        // An open editor takes the focus, so the focus widget tells whether F2 opened one and of
        // which kind.
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), QStringLiteral("Fêmea"));
        combo->setCurrentIndex(2);
        QTest::keyClick(combo, Qt::Key_Return);
        // Polled, because the editor may hand over its value only when the event loop runs again
        // after the key.
        QTRY_COMPARE(f.value(0, "SEXO"), QStringLiteral("C"));
        QCOMPARE(f.grid.focusedColumn(), 2);   // Enter went on to the next cell
        QCOMPARE(f.table.state(), DatasetState::Edit);   // no post asked for on this column
    }

    void typingTextAndEnterMovesOnAndWrapsToTheNextRow()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        f.grid.setFocusedCell(0, 0);
        QTest::keyClicks(&f.view(), "s");   // opens the editor, which takes the rest
        // The focus widget is looked up again for each key, since the first one moved the focus
        // from the view to the new editor. The typed text replaces "NR" instead of being added to
        // it.
        QTest::keyClicks(QApplication::focusWidget(), "b");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(f.value(0, "SIGLA"), QStringLiteral("SB"));   // upper case column
        QCOMPARE(f.grid.focusedColumn(), 1);

        // Enter with no editor open moves too; from the last column it goes to the next row.
        f.grid.setFocusedCell(0, 4);
        QTest::keyClick(&f.view(), Qt::Key_Return);
        QCOMPARE(f.view().currentIndex().row(), 1);
        QCOMPARE(f.grid.focusedColumn(), 0);
        QCOMPARE(f.table.currentRow(), 1);   // and the dataset follows (posting row 0)
        QCOMPARE(f.table.state(), DatasetState::Browse);

        QTest::keyClick(&f.view(), Qt::Key_Tab);
        QCOMPARE(f.grid.focusedColumn(), 1);
    }

    void labelColumnsAndReadOnlyColumnsCannotBeEdited()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        f.grid.setFocusedCell(0, 4);
        QTest::keyClicks(&f.view(), "x");
        // Focus still in the view means that no editor opened.
        QCOMPARE(QApplication::focusWidget(), &f.view());
        f.grid.setColumnReadOnly(0, true);
        f.grid.setFocusedCell(0, 0);
        QTest::keyClicks(&f.view(), "x");
        QCOMPARE(QApplication::focusWidget(), &f.view());
        QCOMPARE(f.table.state(), DatasetState::Browse);
        // The same key on the same cell now opens an editor, which shows that the keys do arrive
        // and that the read-only flag was what stopped them before.
        f.grid.setColumnReadOnly(0, false);
        QTest::keyClicks(&f.view(), "x");
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    }

    void aColumnCanBeEditableOnlyOnSomeRows()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        // SIGLA can be edited only on active rows (row 0; rows 1 and 2 are not).
        f.grid.gridModel().editColumn(0, [&](GridColumn& c) {
            // The rule is asked for a given row each time the flags are read, not stored once: row
            // 1 turns editable below as soon as its ATIVO becomes "1".
            c.editableAt = [&](int row) { return f.value(row, "ATIVO") == QStringLiteral("1"); };
        });
        QAbstractItemModel& model = *f.view().model();
        auto editable = [&](int row) { return model.index(row, 0).flags().testFlag(Qt::ItemIsEditable); };
        QVERIFY(editable(0));
        QVERIFY(!editable(1) && !editable(2));   // whichever row is current

        f.grid.setFocusedCell(1, 0);
        QTest::keyClicks(&f.view(), "x");
        QCOMPARE(QApplication::focusWidget(), &f.view());
        // Writing straight to the model goes round the view and its editor, so the model itself
        // has to apply the row's rule. "SB" must survive.
        model.setData(model.index(1, 0), QStringLiteral("XX"), Qt::EditRole);
        QCOMPARE(f.value(1, "SIGLA"), QStringLiteral("SB"));

        f.click(1, 2);   // row 1 becomes active
        QVERIFY(editable(1));
        QVERIFY(!editable(2));
        f.grid.setFocusedCell(1, 0);
        QTest::keyClicks(&f.view(), "x");
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    }

    void lookupButtonRaisesTheHandlerWithTheRow()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        f.grid.setFocusedCell(2, 3);
        QTest::keyClick(&f.view(), Qt::Key_F2);
        // Item views create their editors as children of the viewport, so the button is searched
        // for there, by its object name.
        auto* button = f.view().viewport()->findChild<QToolButton*>(QStringLiteral("lookupButton"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(f.lookupRows, QList<int>{2});
        QCOMPARE(f.table.currentRow(), 2);
        QCOMPARE(f.table.fieldByName("CODIGO").asInteger(), 99);
        // The line edit shares its parent with the button. It must show the 99 written by the
        // handler while the editor is still open.
        auto* edit = button->parentWidget()->findChild<QLineEdit*>();
        QCOMPARE(edit->text(), QStringLiteral("99"));
    }

    void aDropDownChoiceRunsItsCloseUpAndKeysReachTheHandlersFirst()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        int closeUps = 0;
        QString valueSeen;
        f.grid.gridModel().editColumn(1, [&](GridColumn& c) {
            // The handler reads the row and then moves the focus to column 3. Reading "I" there
            // proves that the choice was stored before the call, and the move must hold after the
            // editor is done.
            c.onCloseUp = [&] {
                ++closeUps;
                valueSeen = f.value(0, "SEXO");
                f.grid.setFocusedCell(0, 3);
            };
        });
        QStringList keys;
        const auto name = [](QKeyEvent& k) { return QKeySequence(k.key()).toString(); };
        // Returning true consumes the key. Both handlers log what they get but consume only Tab,
        // so the other keys must go on to their usual effect.
        f.grid.onKeyDown = [&](QKeyEvent& k) {
            keys << "grid " + name(k);
            return k.key() == Qt::Key_Tab;
        };
        f.grid.onEditKeyDown = [&](QKeyEvent& k) {
            keys << "edit " + name(k);
            return k.key() == Qt::Key_Tab;
        };

        f.grid.setFocusedCell(0, 1);
        QTest::keyClick(&f.view(), Qt::Key_F2);
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(combo);
        // Down on the closed list changes the index directly, from 0 (F) to 1 (I).
        QTest::keyClick(combo, Qt::Key_Down);   // the list is closed: no close-up
        QCOMPARE(closeUps, 0);
        QCOMPARE(combo->currentIndex(), 1);
        combo->showPopup();
        // While the list is open its keys go to the popup's own view. Escape leaves the index at
        // 1, and the next Down on the closed combo takes it to 2 (C).
        QTest::keyClick(combo->view(), Qt::Key_Escape);   // closed without a choice
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(closeUps, 0);
        combo->showPopup();
        // Up moves from 2 (C) to 1 (I) in the open list and Return takes it, hence one close-up
        // and the value "I".
        QTest::keyClick(combo->view(), Qt::Key_Up);
        QTest::keyClick(combo->view(), Qt::Key_Return);   // a choice in the open list
        QCOMPARE(closeUps, 1);
        QCOMPARE(valueSeen, QStringLiteral("I"));   // the choice reached the row first
        QCOMPARE(f.grid.focusedColumn(), 3);

        // A consumed Tab stays where it is, in the grid and in a lookup editor's line edit.
        QTest::keyClick(&f.view(), Qt::Key_Tab);
        QCOMPARE(f.grid.focusedColumn(), 3);
        QTest::keyClick(&f.view(), Qt::Key_F2);
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(edit);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_5);   // not consumed: typed as usual
        QVERIFY(edit->text().endsWith(QLatin1Char('5')));
        // The Escape, Up and Return sent to the open list are missing here: the handlers see the
        // keys of the view and of the editor, not those of the popup.
        QCOMPARE(keys, QStringList({"grid F2", "edit Down", "edit Down", "grid Tab", "grid F2", "edit Tab", "edit End", "edit 5"}));
        QVERIFY(errors.isEmpty());
    }

    void validationCanReplaceOrRefuseAValue()
    {
        Fixture f;
        // This is a copy of the columns, so the change takes effect only when the list is set
        // again below.
        QList<GridColumn> cols = f.grid.columns();
        // The value comes by reference, so the validator can replace it in place. Aborting leaves
        // the function before the "!" is added and makes setData() return false.
        cols[0].onValidate = [](QVariant& v) {
            if (v.toString().contains(u'X')) {
                MessageLog::last = QStringLiteral("refused");
                kalvo::abortSilently();
            }
            v = v.toString() + QStringLiteral("!");
        };
        f.grid.setColumns(cols);
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));

        QAbstractItemModel& model = *f.view().model();
        QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("XY"), Qt::EditRole));
        QCOMPARE(f.value(0, "SIGLA"), QStringLiteral("NR"));
        QCOMPARE(MessageLog::last, QStringLiteral("refused"));
        // A silent abort must not reach the application's error handler; the validator has already
        // said what it had to say.
        QVERIFY(errors.isEmpty());
        QVERIFY(model.setData(model.index(0, 0), QStringLiteral("ab"), Qt::EditRole));
        // "ab" is put in capitals by the column and gets its "!" from the validator, giving "AB!".
        QCOMPARE(f.value(0, "SIGLA"), QStringLiteral("AB!"));

        // A number column refuses text that is not a number, through the error handler.
        QVERIFY(!model.setData(model.index(0, 3), QStringLiteral("doze"), Qt::EditRole));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(f.value(0, "CODIGO"), QStringLiteral("10"));
    }

    void fitToWidthFillsTheViewInProportion()
    {
        Fixture f;
        f.grid.setFitToWidth(true);
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        const int available = f.view().viewport()->width();
        int total = 0;
        for (int c = 0; c < 5; ++c) total += f.view().columnWidth(c);
        // The sum must match to the pixel, so what rounding leaves over has to go to some column.
        // With 480 available, widths of 60, 120, 40, 60 and 120 would become 72, 144, 48, 72 and
        // 144.
        QCOMPARE(total, available);
        // Up to 2 pixels of difference are accepted, because widths are whole numbers and an exact
        // ratio of two cannot always be had.
        QVERIFY(qAbs(f.view().columnWidth(1) - 2 * f.view().columnWidth(0)) <= 2);   // 120 : 60

        f.grid.resize(800, 200);
        QTRY_COMPARE(f.view().columnWidth(0) + f.view().columnWidth(1) + f.view().columnWidth(2)
                         + f.view().columnWidth(3) + f.view().columnWidth(4),
                     f.view().viewport()->width());
    }

    void rowsAreInsertedAndDeletedThroughTheDatasetAndCounted()
    {
        Fixture f;
        f.grid.setFooterCount(true);
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        QCOMPARE(f.grid.footerText(), QStringLiteral("3"));

        QTest::keyClick(&f.view(), Qt::Key_Insert);    // not allowed by default
        QCOMPARE(f.table.state(), DatasetState::Browse);

        f.grid.setKeyboardInsertDelete(true);
        QTest::keyClick(&f.view(), Qt::Key_Insert);
        QCOMPARE(f.table.state(), DatasetState::Insert);
        // The new record counts in the model and in the footer before it is posted, and cancelling
        // it takes both back to 3.
        QCOMPARE(f.view().model()->rowCount(), 4);
        QCOMPARE(f.grid.footerText(), QStringLiteral("4"));
        f.table.cancel();
        QCOMPARE(f.grid.footerText(), QStringLiteral("3"));

        f.grid.setFocusedCell(1, 0);
        // Ctrl+Delete removes the focused row 1 (SB), so EX moves up from row 2 to row 1.
        QTest::keyClick(&f.view(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(f.table.recordCount(), 2);
        QCOMPARE(f.value(1, "SIGLA"), QStringLiteral("EX"));
        QCOMPARE(f.grid.footerText(), QStringLiteral("2"));
    }

    void titleClickSortsAnInMemoryTableAndKeepsTheCurrentRecord()
    {
        Fixture f;
        f.grid.setSortByTitleClick(true);
        int handlerRuns = 0;
        // Counts posts, to show that sorting reorders the rows without editing and posting them,
        // which would run the screen's own handlers.
        f.table.events.beforePost = [&](Dataset&) { ++handlerRuns; };
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        QHeaderView* header = f.view().horizontalHeader();
        auto clickTitle = [&](int column) {
            // The section's position is in the header viewport's coordinates; 5 pixels more puts
            // the click inside that title.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        };
        auto siglas = [&] { return QStringList{f.value(0, "SIGLA"), f.value(1, "SIGLA"), f.value(2, "SIGLA")}; };

        clickTitle(0);
        QCOMPARE(siglas(), (QStringList{"EX", "NR", "SB"}));
        QCOMPARE(f.table.fieldByName("SIGLA").asString(), QStringLiteral("NR"));   // still on its record
        // NR went from row 0 to row 1 in the sort, and the view's current cell must go with it.
        QCOMPARE(f.view().currentIndex().row(), 1);
        // A second click on the same title reverses the order, while a first click on another
        // title starts ascending again.
        clickTitle(0);
        QCOMPARE(siglas(), (QStringList{"SB", "NR", "EX"}));
        clickTitle(3);   // numbers by value
        QCOMPARE(siglas(), (QStringList{"NR", "SB", "EX"}));
        QCOMPARE(handlerRuns, 0);
        QCOMPARE(f.view().model()->rowCount(), 3);
        QVERIFY(!f.table.updatesPending());
    }

    void aDisabledSourceAllowsNoEditing()
    {
        Fixture f;
        DataSource source(&f.table);
        f.grid.setDataSource(&source);
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        source.setEnabled(false);
        f.click(1, 2);
        QCOMPARE(f.value(1, "ATIVO"), QStringLiteral("0"));
        source.setEnabled(true);
        // The same click works once the source is enabled, so the refusal above came from the
        // source and not from the cell.
        f.click(1, 2);
        QCOMPARE(f.value(1, "ATIVO"), QStringLiteral("1"));
    }

    void aReadOnlyGridEditsNothingUntilUnlocked()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        f.grid.setReadOnly(true);
        f.click(1, 2);
        QCOMPARE(f.value(1, "ATIVO"), QStringLiteral("0"));
        // The lock must hold in the model too, not only against the mouse: SIGLA at row 0 is a
        // cell that can otherwise be edited.
        QVERIFY(!f.view().model()->setData(f.view().model()->index(0, 0), QStringLiteral("XX")));
        QCOMPARE(f.value(0, "SIGLA"), QStringLiteral("NR"));
        f.grid.setReadOnly(false);
        f.click(1, 2);
        QCOMPARE(f.value(1, "ATIVO"), QStringLiteral("1"));
    }

    void aColumnsFormatWinsOverItsFields()
    {
        Fixture f;
        // The field's format has no comma, so it shows no thousands separator: 1250.5 reads
        // "1250,50". The column's own format set below starts with one and gives "1.250,50".
        f.table.fieldByName("CODIGO").displayFormat = QStringLiteral("0.00");
        f.table.first();
        f.table.edit();
        f.table.fieldByName("CODIGO").setValue(1250.5);
        f.table.post();
        // A default-constructed QLocale takes the current default, so it has to be made before
        // setDefault(). The guard puts it back even when a failed QCOMPARE returns early.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        const QModelIndex codigo = f.view().model()->index(0, 3);
        QCOMPARE(codigo.data().toString(), QStringLiteral("1250,50"));
        f.grid.gridModel().editColumn(3, [](GridColumn& c) { c.displayFormat = QStringLiteral(",0.00"); });
        QCOMPARE(codigo.data().toString(), QStringLiteral("1.250,50"));
        // The edit role gives the number itself, whatever format is used for display.
        QCOMPARE(codigo.data(Qt::EditRole).toDouble(), 1250.5);
    }

    void theCurrentRowFollowsTheMouseWhileTheLeftButtonIsHeld()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        QWidget* viewport = f.view().viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, f.cell(0, 0));
        QCOMPARE(f.table.currentRow(), 0);
        for (int row : {1, 2}) {
            const QPoint at = f.cell(row, 0);
            // A move event is caused by no button, so the first argument is NoButton and the held
            // left button goes in the state of pressed buttons.
            QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &move);
            // Checked at every step, before the release: the table has to follow during the drag
            // and not only at its end.
            QCOMPARE(f.table.currentRow(), row);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, f.cell(2, 0));
        QCOMPARE(f.table.currentRow(), 2);
    }

    void gridSiteIsTheInnerViewAndItsEditors()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        QVERIFY(!EditableGrid::isGridSite(&f.grid));
        QVERIFY(EditableGrid::isGridSite(&f.view()));
        f.grid.setFocusedCell(0, 0);
        QTest::keyClicks(&f.view(), "a");
        QVERIFY(EditableGrid::isGridSite(QApplication::focusWidget()));
        // A line edit with no grid around it, to show that the answer depends on where the widget
        // stands and not on its type.
        QLineEdit outside;
        QVERIFY(!EditableGrid::isGridSite(&outside));
    }

private:
    // A static member lets the validator write here without capturing anything. init() does not
    // clear it, so a text stays until the next one is written.
    struct MessageLog {
        static inline QString last;
    };
    // Messages caught by the handler set in init(). An empty list means that nothing reached the
    // application's error handler during the test.
    QStringList errors;
};

KALVO_TEST_SUITE(TestEditableGrid)

} // namespace tst_editable_grid

#include "tst_editable_grid.moc"
