// The base single window: exit button and Esc, Enter as the next field, the next grid column or
// a line break, and its toolbar look.
#include "data/data_source.h"
#include "data/errors.h"
#include "data/memory_table.h"
#include "suite_main.h"
#include "tf_single_form5.h"
#include "ui/data_grid.h"
#include "ui/db_edit.h"
#include "ui/editable_grid.h"
#include "window_checks.h"
#include <QTableView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_single_form {

using kalvo::framework::TF_Single_Form5;

namespace {

// A window as the derived screens build one: two edits, a memo and a grid of four columns.
class Screen : public TF_Single_Form5 {
public:
    Screen()
    {
        // The grids are given no columns of their own here, so these four fields are what the
        // column grid shows; its test counts on exactly four.
        table.addFieldDef(QStringLiteral("A"), kalvo::data::FieldKind::Text, 5);
        table.addFieldDef(QStringLiteral("B"), kalvo::data::FieldKind::Text, 5);
        table.addFieldDef(QStringLiteral("C"), kalvo::data::FieldKind::Text, 5);
        table.addFieldDef(QStringLiteral("D"), kalvo::data::FieldKind::Text, 5);
        table.createDataset();
        // Two records with A set to 0 and 1 and the other fields left unset.
        for (int i = 0; i < 2; ++i) {
            table.append();
            table.fieldByName(QStringLiteral("A")).setAsString(QString::number(i));
            table.post();
        }
        auto* column = new QVBoxLayout(clientArea());
        first->setObjectName(QStringLiteral("first"));
        second->setObjectName(QStringLiteral("second"));
        // Both the creation and the layout order run first, second, memo, and that is the path the
        // Enter tests expect the focus to take.
        column->addWidget(first);
        column->addWidget(second);
        column->addWidget(memo);
        column->addWidget(grid);
        column->addWidget(editable);
        // Both grids hang on one source and so share the table and its current record.
        grid->setDataSource(&source);
        editable->setDataSource(&source);
        resize(500, 400);
    }

    kalvo::data::MemoryTable table;
    // Takes the address of the table, so it is declared after it.
    kalvo::data::DataSource source{&table};
    // The widgets are created with a parent, and Qt's parent ownership deletes them; no test may
    // do so.
    QLineEdit* first = new QLineEdit(this);
    QLineEdit* second = new QLineEdit(this);
    QPlainTextEdit* memo = new QPlainTextEdit(this);
    kalvo::ui::DataGrid* grid = new kalvo::ui::DataGrid(this);
    kalvo::ui::EditableGrid* editable = new kalvo::ui::EditableGrid(this);
};

// A window whose exit button asks first: its own handler.
class AskingScreen : public TF_Single_Form5 {
public:
    int asked = 0;
    // Counts the request and does not call the base handler, so the window stays open.
    void B_SairClick() override { ++asked; }
};

// The focus checks need an active window, because hasFocus is false in any other. The result is
// returned so that the test itself can verify it and stop there.
bool showActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

} // namespace

class tst_SingleForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hasTheFrameworkLook();
    void enterInAnEditMovesToTheNextField();
    void enterInAGridMovesTheColumnAndWraps();
    void enterInAMemoIsALineBreak();
    void enterInTheEditableGridStaysThere();
    void enterLeavesACodeEditOnlyWhenItsCheckPasses();
    void escapeClosesAModalWindowAsCancel();
    void escapeRunsTheDerivedExitHandler();
    void exitButtonHidesAModelessWindow();
};

void tst_SingleForm::hasTheFrameworkLook()
{
    TF_Single_Form5 form;
    QCOMPARE(form.windowTitle(), QStringLiteral("<Inserir um Título>"));
    auto* panel = form.findChild<QWidget*>(QStringLiteral("Panel_ToolBar"));
    QVERIFY(panel);
    QCOMPARE(panel->height(), 37);
    // The name is passed as the failure message too, so that a missing part is named in the
    // report.
    for (const char* name : {"Panel_TopToolBar", "ToolBar1", "Bevel_Panel", "Panel_Separator_1"})
        QVERIFY2(form.findChild<QWidget*>(QLatin1String(name)), name);
    QCOMPARE(form.B_Sair->objectName(), QStringLiteral("B_Sair"));
    QCOMPARE(form.B_Sair->size(), QSize(65, 26));
    QCOMPARE(form.B_Sair->text(), QStringLiteral("&Sair"));
    QCOMPARE(form.B_Sair->toolTip(), QStringLiteral("Fechar a tela"));
    QVERIFY(form.B_Sair->font().bold());
    // The button takes no focus, so clicking it leaves the focus in the field being edited.
    QCOMPARE(form.B_Sair->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    QCOMPARE(form.PopupMenu3->objectName(), QStringLiteral("PopupMenu3"));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(showActive(form));
    QVERIFY(kalvo::test::saveScreenshot(form, QStringLiteral("single_form")));
}

void tst_SingleForm::enterInAnEditMovesToTheNextField()
{
    Screen screen;
    QVERIFY(showActive(screen));
    screen.first->setFocus();
    screen.first->setText(QStringLiteral("abc"));
    // Catches the edit's own reaction to Enter: the window must take the key before the edit sees
    // it, so the count has to stay 0.
    QSignalSpy returns(screen.first, &QLineEdit::returnPressed);
    QTest::keyClick(screen.first, Qt::Key_Return);
    QVERIFY(screen.second->hasFocus());
    QCOMPARE(screen.first->text(), QStringLiteral("abc"));
    QCOMPARE(returns.size(), 0);   // the edit never saw the key
    QTest::keyClick(screen.second, Qt::Key_Enter);   // the keypad's Enter too
    QVERIFY(screen.memo->hasFocus());
}

void tst_SingleForm::enterInAGridMovesTheColumnAndWraps()
{
    Screen screen;
    QVERIFY(showActive(screen));
    QCOMPARE(screen.grid->columnCount(), 4);
    screen.grid->setFocus();
    // Starting at column 2 of 0 to 3, the first Enter goes to 3 and the second wraps to 0.
    screen.grid->setSelectedIndex(2);
    QSignalSpy activated(screen.grid, &QAbstractItemView::activated);
    QTest::keyClick(screen.grid, Qt::Key_Return);
    QCOMPARE(screen.grid->selectedIndex(), 3);
    QTest::keyClick(screen.grid, Qt::Key_Return);
    QCOMPARE(screen.grid->selectedIndex(), 0);
    QVERIFY(screen.grid->hasFocus());
    QCOMPARE(activated.size(), 2);   // the grid still received Enter
}

// The line break must land between the two words and the focus must stay, where a line edit would
// have passed it on.
void tst_SingleForm::enterInAMemoIsALineBreak()
{
    Screen screen;
    QVERIFY(showActive(screen));
    screen.memo->setFocus();
    QTest::keyClicks(screen.memo, QStringLiteral("um"));
    QTest::keyClick(screen.memo, Qt::Key_Return);
    QTest::keyClicks(screen.memo, QStringLiteral("dois"));
    QCOMPARE(screen.memo->toPlainText(), QStringLiteral("um\ndois"));
    QVERIFY(screen.memo->hasFocus());
}

void tst_SingleForm::enterInTheEditableGridStaysThere()
{
    // The grid platform's grid applies its own Enter: the window does not move the focus on.
    Screen screen;
    QVERIFY(showActive(screen));
    QTableView* view = screen.editable->view();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    QVERIFY(view->hasFocus());
    QTest::keyClick(view, Qt::Key_Return);
    // Asks whether the focus is on some part of the grid and not on the view itself, since Enter
    // may leave it in another of the grid's widgets.
    QVERIFY(kalvo::ui::EditableGrid::isGridSite(QApplication::focusWidget()));
    // The current record is still the first one, and its value came through the Enter unchanged.
    QCOMPARE(screen.table.fieldByName(QStringLiteral("A")).asString(), QStringLiteral("0"));
}

void tst_SingleForm::enterLeavesACodeEditOnlyWhenItsCheckPasses()
{
    Screen screen;
    auto* code = new kalvo::ui::DBEdit(screen.clientArea());
    // A plain QLayout has no insertWidget, hence the cast to the box layout that Screen installed.
    static_cast<QVBoxLayout*>(screen.clientArea()->layout())->insertWidget(0, code);
    // The edit was created after the others, so without this it would come late in the tab order
    // and Enter would not lead from it to the first edit.
    QWidget::setTabOrder(code, screen.first);
    code->setDataSource(&screen.source);
    code->setDataField(QStringLiteral("B"));
    // Runs when the edit is about to be left. By then the typed text is in the field, so the check
    // reads the field; the silent abort keeps the focus where it is.
    code->setExitHandler([](kalvo::ui::DBEdit& e) {
        if (e.field()->asString() != QLatin1String("OK")) kalvo::abortSilently();   // told the user already
    });
    QVERIFY(showActive(screen));
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("XX"));
    QTest::keyClick(code, Qt::Key_Return);
    QVERIFY(code->hasFocus());
    // The refused text stays in the field for the user to correct.
    QCOMPARE(screen.table.fieldByName(QStringLiteral("B")).asString(), QStringLiteral("XX"));
    // Selecting the text makes OK replace XX instead of following it, which would fail the check
    // again.
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("OK"));
    QTest::keyClick(code, Qt::Key_Return);
    QVERIFY(screen.first->hasFocus());
}

void tst_SingleForm::escapeClosesAModalWindowAsCancel()
{
    Screen screen;
    bool wasVisible = false;
    // exec blocks until the window closes, so the key is queued beforehand and runs once the
    // dialog's event loop is turning.
    QTimer::singleShot(0, &screen, [&] {
        wasVisible = screen.isVisible();
        // Escape is sent to an edit and not to the window, to show that the exit shortcut works
        // from inside a field.
        screen.first->setFocus();
        QTest::keyClick(screen.first, Qt::Key_Escape);
    });
    QCOMPARE(screen.exec(), int(QDialog::Rejected));
    // Proves that the queued steps ran while the window was on show.
    QVERIFY(wasVisible);
    QVERIFY(!screen.isVisible());
}

void tst_SingleForm::escapeRunsTheDerivedExitHandler()
{
    AskingScreen screen;
    QVERIFY(showActive(screen));
    QTest::keyClick(&screen, Qt::Key_Escape);
    QCOMPARE(screen.asked, 1);
    QVERIFY(screen.isVisible());   // its handler decided to stay
    // The menu action must reach the same overridden handler as the key did.
    screen.Sair1->trigger();
    QCOMPARE(screen.asked, 2);
}

void tst_SingleForm::exitButtonHidesAModelessWindow()
{
    TF_Single_Form5 form;
    QVERIFY(showActive(form));
    QTest::mouseClick(form.B_Sair, Qt::LeftButton);
    // The window is hidden and not deleted: the form lives on the stack and is still asked about
    // its state afterwards.
    QVERIFY(!form.isVisible());
}

KALVO_TEST_SUITE(tst_SingleForm)

} // namespace tst_single_form

#include "tst_single_form.moc"
