// The plain data grid over real datasets, driven with real key and mouse events.
#include "data/data_source.h"
#include "data/errors.h"
#include "data/memory_table.h"
#include "suite_main.h"
#include "ui/data_grid.h"
#include "ui/error_routing.h"
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

// The suite's own namespace: the suites of an executable are compiled a few to a unit.
namespace tst_data_grid {

using namespace kalvo::data;
using namespace kalvo::ui;

namespace {

// Builds three records, Alfa, Beta and Gama, with ID, NOME, SIGLA and PESO as fields 0 to 3. The
// tests rely on these positions: without declared columns, grid column 1 is NOME.
void fill(MemoryTable& table)
{
    table.addFieldDef(QStringLiteral("ID"), FieldKind::Integer);
    table.addFieldDef(QStringLiteral("NOME"), FieldKind::Text, 30);
    table.addFieldDef(QStringLiteral("SIGLA"), FieldKind::Text, 5);
    table.addFieldDef(QStringLiteral("PESO"), FieldKind::Float);
    table.createDataset();
    const QList<QVariantList> rows = {{1, "Alfa", "A", 1.5}, {2, "Beta", "B", 2.5}, {3, "Gama", "G", 3.5}};
    for (const QVariantList& r : rows) {
        table.append();
        // Values are set by position, so every list in rows must keep the order of the field
        // definitions above.
        for (int c = 0; c < r.size(); ++c) table.field(c).setValue(r.at(c));
        table.post();
    }
    // Appending leaves the last record current. The tests count on starting at row 0.
    table.first();
}

// A dataset that reads its rows a page at a time, as a large query does.
class PagedTable : public Dataset {
public:
    int total = 5000;
    int pageSize = 50;
    // The isActive test matters because a closed table has nothing loaded, and the count alone
    // would then promise more rows.
    bool canFetchMore() const override { return isActive() && loadedCount() < total; }
    void fetchMore() override
    {
        const int first = loadedCount();
        // Both bounds are inclusive. With 50 rows loaded and a page of 50, first is 50 and last is
        // min(5000, 100) - 1 = 99. Near the end the total caps the page, so last never passes
        // 4999.
        const int last = std::min(total, first + pageSize) - 1;
        for (int i = first; i <= last; ++i) {
            builder_.begin(1);
            builder_.addInteger(i);
            appendFetched(builder_);
        }
        // Sent once for the whole page, after its rows are in, so that a listener finds them
        // loaded. The first page reports 0 and 49.
        notifyRowsFetched(first, last);
    }

protected:
    void openData() override
    {
        // The field must exist before rows are fetched, since each row carries one integer for it.
        // Opening then reads a single page and leaves the rest for later calls.
        addField(QStringLiteral("N"), FieldKind::Integer);
        fetchMore();
    }

private:
    PackedRowBuilder builder_;
};

// The point is in viewport coordinates, so clicks that use it must be sent to the grid's viewport
// and not to the grid itself.
QPoint cellCentre(QTableView& view, int row, int column)
{
    return view.visualRect(view.model()->index(row, column)).center();
}

} // namespace

// Each test puts a DataGrid on a DataSource over its own table, then changes one side and checks
// the other. Errors routed to the application handler are collected in a member that init empties
// before each test, so a test can also check that nothing was reported.
class TestDataGrid : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        errors.clear();
        setApplicationErrorHandler([this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    }
    // The handler captures this, so it is taken out after every test, including one that failed
    // halfway.
    void cleanup() { setApplicationErrorHandler({}); }

    void currentRowFollowsTheDatasetBothWays()
    {
        MemoryTable table;
        fill(table);
        DataSource source(&table);
        DataGrid grid;
        grid.setDataSource(&source);
        grid.resize(400, 200);
        grid.show();
        // The click below needs a laid out, exposed window, otherwise the cell rectangles may not
        // be final.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.currentIndex().row(), 0);

        table.moveTo(2);
        QCOMPARE(grid.currentIndex().row(), 2);

        // Row 1 is Beta. The click moves the dataset, and the Down key then takes it from 1 to 2,
        // so both input paths are covered after the move made from the dataset's side.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, 1));
        QCOMPARE(table.currentRow(), 1);
        QCOMPARE(table.fieldByName("NOME").asString(), QStringLiteral("Beta"));

        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(table.currentRow(), 2);
    }

    void aMoveTheDatasetRefusesKeepsTheGridOnItsRecord()
    {
        MemoryTable table;
        fill(table);
        // Leaving an edited record posts it first. Aborting in beforePost therefore refuses the
        // move that the click on row 2 asks for.
        table.events.beforePost = [](Dataset&) { kalvo::abortSilently(); };
        DataSource source(&table);
        DataGrid grid;
        grid.setDataSource(&source);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        table.edit();
        table.fieldByName("NOME").setValue("Alterado");

        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 2, 1));
        // The grid may step back to row 0 only after the click has been handled, so the check
        // waits for it.
        QTRY_COMPARE(grid.currentIndex().row(), 0);
        QCOMPARE(table.currentRow(), 0);
        // The refused move must also leave the edit open, so that the typed value is not lost.
        QCOMPARE(table.state(), DatasetState::Edit);
        QVERIFY(errors.isEmpty());   // the silent abort stays silent
    }

    void columnsAreBoundByFieldNameAndKeepTheirLayoutWhenReopened()
    {
        MemoryTable table;
        fill(table);
        DataSource source(&table);
        DataGrid grid;
        grid.setDataSource(&source);
        // The columns are in a different order from the fields, so a grid that bound them by
        // position would fail here. The lower case "sigla" still has to find the field SIGLA.
        grid.setColumns({GridColumn::text("sigla", "Sigla", 40), GridColumn::text("NOME", "Nome", 150),
                         GridColumn::text("PESO", "Peso", 60), GridColumn::text("ID", "Código", 50)});
        QCOMPARE(grid.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Sigla"));
        // Row 1 is Beta, and column 0 is now SIGLA, hence B.
        QCOMPARE(grid.model()->index(1, 0).data().toString(), QStringLiteral("B"));
        QCOMPARE(grid.columnField(3)->name(), QStringLiteral("ID"));
        QCOMPARE(grid.columnWidth(1), 150);

        // Width and visibility are changed away from what was declared. After the reopening, 259
        // must remain and not the declared 150, and column 2 must stay hidden while its neighbour
        // stays visible.
        grid.setColumnWidth(1, 259);
        grid.setColumnVisible(2, false);
        table.close();
        QCOMPARE(grid.model()->rowCount(), 0);
        table.open();
        QCOMPARE(grid.columnWidth(1), 259);
        QVERIFY(grid.isColumnHidden(2));
        QVERIFY(!grid.isColumnHidden(3));
    }

    // Without declared columns every field gets one, wide enough for its title and for a value as
    // long as the field may hold, so that dates and codes are not cut short.
    void columnsWithoutAWidthFitTheirTitleAndField()
    {
        // The two fields have the same size but put different limits on the width. DATA_ALTERACAO
        // has 14 characters against a size of 10, so its title decides, while for D the ten
        // characters of the value do.
        MemoryTable table;
        table.addFieldDef(QStringLiteral("DATA_ALTERACAO"), FieldKind::Text, 10);
        table.addFieldDef(QStringLiteral("D"), FieldKind::Text, 10);
        table.createDataset();
        table.append();
        table.field(1).setValue(QStringLiteral("01/02/2024"));
        table.post();
        DataSource source(&table);
        DataGrid grid;
        grid.setDataSource(&source);
        // The comparison is strict because the text needs some room around it. The title is
        // measured with the header's font and the value with the grid's, as the two may differ.
        QVERIFY(grid.columnWidth(0) > grid.horizontalHeader()->fontMetrics().horizontalAdvance("DATA_ALTERACAO"));
        QVERIFY(grid.columnWidth(1) > grid.fontMetrics().horizontalAdvance("01/02/2024"));
        QVERIFY(grid.model()->headerData(0, Qt::Vertical, Qt::DisplayRole).isNull());   // no row numbers
    }

    void titleClickReportsTheColumnsField()
    {
        MemoryTable table;
        fill(table);
        DataSource source(&table);
        DataGrid grid;
        grid.setDataSource(&source);
        grid.setColumns({GridColumn::text("NOME", "Nome", 100), GridColumn::text("SIGLA", "Sigla", 60)});
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QStringList clicked;
        connect(&grid, &DataGrid::titleClicked, this, [&](const Field& f) { clicked << f.name(); });
        QHeaderView* header = grid.horizontalHeader();
        // The point lies 10 pixels inside section 1, at half the header's height. That keeps it
        // off the section's edge, where a press would start a resize instead of a title click.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
        QCOMPARE(clicked, QStringList{QStringLiteral("SIGLA")});
    }

    void selectedIndexIsTheCurrentColumn()
    {
        MemoryTable table;
        fill(table);
        DataSource source(&table);
        DataGrid grid;
        grid.setDataSource(&source);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.selectedIndex(), 0);
        // The fields take columns 0 to 3, so 3 is the last valid index. Changing the column must
        // leave the row, and with it the current record, alone.
        grid.setSelectedIndex(3);
        QCOMPARE(grid.selectedIndex(), 3);
        QCOMPARE(grid.currentIndex().row(), 0);
        grid.setSelectedIndex(9);   // no such column: nothing moves
        QCOMPARE(grid.selectedIndex(), 3);
    }

    void typingEditsOnlyWhenNotReadOnly()
    {
        MemoryTable table;
        fill(table);
        DataSource source(&table);
        DataGrid grid;
        grid.setDataSource(&source);
        grid.show();
        grid.activateWindow();
        // Keyboard focus needs an active window, not just an exposed one, and the key events below
        // go to whichever widget has the focus.
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
        grid.setSelectedIndex(1);

        grid.setReadOnly(true);
        QTest::keyClicks(&grid, "Z");
        // Return goes to the focus widget because that is the cell editor when one has opened, and
        // the grid when none has. In the read-only case nothing may have been opened or written.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(table.fieldByName("NOME").asString(), QStringLiteral("Alfa"));
        QCOMPARE(table.state(), DatasetState::Browse);

        grid.setReadOnly(false);
        QTest::keyClicks(&grid, "Z");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The editor's value may reach the dataset after the key event returns, so the state is
        // waited for. The first typed key replaces the old text, which gives Z and not AlfaZ.
        QTRY_COMPARE(table.state(), DatasetState::Edit);
        QCOMPARE(table.fieldByName("NOME").asString(), QStringLiteral("Z"));
    }

    void followsTheDatasetTheSourceIsGiven()
    {
        MemoryTable first, second;
        fill(first);
        fill(second);
        // The second table is made to differ in content at row 0 and in position, row 2. The
        // checks below can then tell a real switch from a grid that still shows the first table.
        second.first();
        second.edit();
        second.fieldByName("NOME").setValue("Outro");
        second.post();
        second.moveTo(2);
        DataSource source(&first);
        DataGrid grid;
        grid.setDataSource(&source);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        source.setDataset(&second);
        QCOMPARE(grid.dataset(), &second);
        QCOMPARE(grid.model()->index(0, 1).data().toString(), QStringLiteral("Outro"));
        QCOMPARE(grid.currentIndex().row(), 2);
        first.moveTo(1);   // the old dataset no longer moves the grid
        QCOMPARE(grid.currentIndex().row(), 2);
    }

    void lazyReadingStaysLazy()
    {
        PagedTable table;
        table.open();
        DataSource source(&table);
        DataGrid grid;
        grid.setDataSource(&source);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The limit of 500 is ten pages of 50. A grid 200 pixels high shows far fewer rows, so
        // reaching it would mean that the grid reads ahead without need.
        QVERIFY(table.loadedCount() < 500);

        // Moving the dataset far ahead brings the grid along without reading everything.
        table.moveTo(1200);
        QCOMPARE(grid.currentIndex().row(), 1200);
        // Row 1200 lies in the page from 1200 to 1249, so about 1250 of the 5000 rows are enough.
        QVERIFY(table.loadedCount() < table.total);
    }

private:
    // Filled by the handler that init installs, with the text of each exception it receives.
    QStringList errors;
};

KALVO_TEST_SUITE(TestDataGrid)

} // namespace tst_data_grid

#include "tst_data_grid.moc"
