// The keys of both grids as a keyboard user meets them between other controls of a window: Tab
// walks the cells and then leaves (never going round inside), Home / End / Ctrl+Home / Ctrl+End
// reach the row's and the grid's ends (Ctrl+End also rows not read yet), and a cell tells a
// screen reader its column.
#include "data/data_source.h"
#include "data/memory_table.h"
#include "data/packed_row.h"
#include "suite_main.h"
#include "ui/data_grid.h"
#include "ui/editable_grid.h"
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_grid_keys {

using namespace kalvo::data;
using namespace kalvo::ui;

namespace {

// A dataset that reads its rows a page at a time, as a large query does.
class PagedTable : public Dataset {
public:
    int total = 500;
    bool canFetchMore() const override { return isActive() && loadedCount() < total; }
    void fetchMore() override
    {
        const int first = loadedCount();
        const int last = std::min(total, first + 50) - 1;
        for (int i = first; i <= last; ++i) {
            builder_.begin(2);
            builder_.addInteger(i);
            builder_.addInteger(i * 10);
            appendFetched(builder_);
        }
        notifyRowsFetched(first, last);
    }

protected:
    void openData() override
    {
        addField(QStringLiteral("N"), FieldKind::Integer);
        addField(QStringLiteral("DEZ"), FieldKind::Integer);
        fetchMore();
    }

private:
    PackedRowBuilder builder_;
};

// An edit, an editable grid of 2 rows × 3 columns, another edit: the grid between two stops.
struct Window {
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    EditableGrid* grid = new EditableGrid(&window);
    QLineEdit* after = new QLineEdit(&window);
    MemoryTable table;

    Window()
    {
        table.addFieldDef(QStringLiteral("A"), FieldKind::Text, 5);
        table.addFieldDef(QStringLiteral("B"), FieldKind::Text, 5);
        table.addFieldDef(QStringLiteral("C"), FieldKind::Text, 1);
        table.createDataset();
        for (const char* row : {"1", "2"}) {
            table.append();
            table.fieldByName("A").setValue(QStringLiteral("a%1").arg(row));
            table.fieldByName("B").setValue(QStringLiteral("b%1").arg(row));
            table.fieldByName("C").setValue(QStringLiteral("1"));
            table.post();
        }
        table.first();
        GridColumn c = GridColumn::text("C", "Marcado", 40);
        c.editor = ColumnEditor::CheckBox;
        grid->setDataset(&table);
        grid->setColumns({GridColumn::text("A", "Primeira", 60), GridColumn::text("B", "Segunda", 60), c});
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        window.show();
        window.activateWindow();
    }
    QTableView* view() const { return grid->view(); }
    QPoint cell() const { return {view()->currentIndex().row(), view()->currentIndex().column()}; }
};

} // namespace

class TestGridKeys : public QObject {
    Q_OBJECT
private slots:
    void tabWalksTheCellsAndLeavesAtEitherEnd()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.before->setFocus();
        QList<QPoint> cells;
        for (int step = 0; step < 6; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w.view());
            cells << w.cell();
        }
        QCOMPARE(cells, QList<QPoint>({{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
        QTest::keyClick(w.view(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.after);

        // Backwards: into the last cell it left, through the cells, out before the first.
        QTest::keyClick(w.after, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), w.view());
        QCOMPARE(w.cell(), QPoint(1, 2));
        for (int step = 0; step < 5; ++step) QTest::keyClick(w.view(), Qt::Key_Backtab);
        QCOMPARE(w.cell(), QPoint(0, 0));
        QTest::keyClick(w.view(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), w.before);
    }

    void tabInAnOpenEditorStopsAtTheLastCell()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.view()->setFocus();
        w.view()->setCurrentIndex(w.view()->model()->index(1, 1));
        QTest::keyClick(w.view(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("x"));
        QTest::keyClick(editor, Qt::Key_Tab);
        // Written, and on to the last cell (a check cell, no editor).
        QCOMPARE(w.table.fieldByName("B").asString(), QStringLiteral("x"));   // typed over the selected text
        QCOMPARE(w.cell(), QPoint(1, 2));
        QTest::keyClick(w.view(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.after);
    }

    void enterStillGoesRoundTheCells()
    {
        // The windows rely on Enter moving on from the last cell to the first.
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.view()->setFocus();
        w.view()->setCurrentIndex(w.view()->model()->index(1, 2));
        QTest::keyClick(w.view(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.view());
        QCOMPARE(w.cell(), QPoint(0, 0));
    }

    void homeEndAndControlReachTheEnds_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("Home") << int(Qt::Key_Home) << int(Qt::NoModifier) << QPoint(1, 0);
        QTest::newRow("End") << int(Qt::Key_End) << int(Qt::NoModifier) << QPoint(1, 2);
        QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << QPoint(0, 0);
    }
    void homeEndAndControlReachTheEnds()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QPoint, expected);
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.view()->setFocus();
        w.view()->setCurrentIndex(w.view()->model()->index(1, 1));
        QTest::keyClick(w.view(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.cell(), expected);
        QCOMPARE(w.table.currentRow(), expected.x());
    }

    void controlEndReachesRowsNotReadYet()
    {
        PagedTable rows;
        rows.open();
        DataSource source(&rows);
        DataGrid grid;
        grid.setDataSource(&source);
        grid.resize(300, 200);
        grid.show();
        grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        QVERIFY(grid.model()->rowCount() < rows.total);

        QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(grid.currentIndex().row(), rows.total - 1);
        QCOMPARE(grid.currentIndex().column(), 1);
        QCOMPARE(rows.currentRow(), rows.total - 1);
        QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(rows.currentRow(), 0);
    }

    void aCellTellsItsColumn()
    {
        Window w;
        const QAbstractItemModel* model = w.view()->model();
        QCOMPARE(model->index(1, 1).data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Segunda"));
        QCOMPARE(model->index(0, 2).data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Marcado"));
    }
};

KALVO_TEST_SUITE(TestGridKeys)

} // namespace tst_grid_keys

#include "tst_grid_keys.moc"
