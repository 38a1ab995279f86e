// What a screen reader is told of grids and tab bars: the interfaces KeyboardAccess puts in place
// of Qt's, read through QAccessible as the AT-SPI bridge reads them.
#include "suite_main.h"
#include "ui/keyboard_access.h"
#include <QAccessible>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <tuple>

namespace tst_accessible_views {

using namespace kalvo::ui;

namespace {

QStringList namesOf(QAccessibleInterface* parent, QAccessible::Role role)
{
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i)
        if (QAccessibleInterface* child = parent->child(i); child && child->role() == role)
            names << child->text(QAccessible::Name);
    return names;
}

// Columns A, B, C (hidden), D (check boxes); three rows.
struct Grid {
    QWidget window;
    QStandardItemModel model{3, 4};
    QTableView* view = new QTableView(&window);

    Grid()
    {
        new QVBoxLayout(&window);
        window.layout()->addWidget(view);
        model.setHorizontalHeaderLabels({"A", "B", "C", "D"});
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) model.setItem(r, c, new QStandardItem(QStringLiteral("%1%2").arg(QChar('a' + c)).arg(r)));
            auto* check = new QStandardItem;
            check->setCheckable(true);
            check->setCheckState(r == 1 ? Qt::Checked : Qt::Unchecked);
            model.setItem(r, 3, check);
        }
        view->setModel(&model);
        view->setColumnHidden(2, true);
        KeyboardAccess::install(window);
        window.resize(400, 200);
    }

    QAccessibleInterface* table() const { return QAccessible::queryAccessibleInterface(view); }
};

} // namespace

class TestAccessibleViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aGridShowsItsShownColumnsOnly()
    {
        Grid g;
        QAccessibleInterface* table = g.table();
        QAccessibleTableInterface* t = table->tableInterface();
        QVERIFY(t);
        QCOMPARE(t->columnCount(), 3);
        QCOMPARE(t->rowCount(), 3);
        QCOMPARE(namesOf(table, QAccessible::ColumnHeader), (QStringList{"A", "B", "D"}));
        QCOMPARE(t->columnDescription(2), QStringLiteral("D"));
        QCOMPARE(t->cellAt(2, 1)->text(QAccessible::Name), QStringLiteral("b2"));
        QCOMPARE(t->cellAt(2, 1)->tableCellInterface()->columnIndex(), 1);
        // No child of the grid reads out the hidden column.
        for (int i = 0; i < table->childCount(); ++i)
            if (QAccessibleInterface* child = table->child(i)) QVERIFY(!child->text(QAccessible::Name).startsWith('c'));

        // Shown again, it is read again.
        g.view->setColumnHidden(2, false);
        QCOMPARE(t->columnCount(), 4);
        QCOMPARE(t->cellAt(0, 2)->text(QAccessible::Name), QStringLiteral("c0"));
    }

    void aCheckCellIsACheckBox()
    {
        Grid g;
        QAccessibleTableInterface* t = g.table()->tableInterface();
        QAccessibleInterface* unchecked = t->cellAt(0, 2);
        QAccessibleInterface* checked = t->cellAt(1, 2);
        QCOMPARE(unchecked->role(), QAccessible::CheckBox);
        QVERIFY(unchecked->state().checkable && !unchecked->state().checked);
        QVERIFY(checked->state().checkable && checked->state().checked);
        QCOMPARE(t->cellAt(0, 0)->role(), QAccessible::Cell);
        QVERIFY(!t->cellAt(0, 0)->state().checkable);

        // Its action toggles it through the model, as Space does.
        QVERIFY(unchecked->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        unchecked->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(g.model.item(0, 3)->checkState(), Qt::Checked);
        QVERIFY(unchecked->state().checked);

        // A check box the model does not let the user change is read, not toggled.
        g.model.item(0, 3)->setFlags(g.model.item(0, 3)->flags() & ~Qt::ItemIsUserCheckable);
        QVERIFY(unchecked->state().readOnly);
        QVERIFY(!unchecked->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    }

    // QTableView names the cell it moves to, in its focus events, by its place among the grid's
    // children counted as Qt counts them: header row and row indicator included, hidden columns
    // too (QTableViewPrivate::accessibleTable2Index). That place must lead to that cell.
    void aCellKeepsQtsPlaceAmongTheChildren()
    {
        Grid g;
        QAccessibleInterface* grid = g.table();
        const int width = g.model.columnCount() + 1;   // the row indicator's place first
        for (const auto& [row, column, shown] : {std::tuple{0, 0, 0}, {2, 1, 1}, {1, 3, 2}}) {
            const int place = (row + 1) * width + column + 1;
            QAccessibleInterface* cell = grid->tableInterface()->cellAt(row, shown);
            QCOMPARE(grid->child(place), cell);
            QCOMPARE(grid->indexOfChild(cell), place);
        }
        QCOMPARE(grid->child(1 * width + 2 + 1), nullptr);   // a cell of the hidden column
        QCOMPARE(grid->child(0), nullptr);                   // the corner
        QCOMPARE(grid->child(4)->role(), QAccessible::ColumnHeader);   // the header row: D's title
        QCOMPARE(grid->child(4)->text(QAccessible::Name), QStringLiteral("D"));
    }

    void aHiddenTabIsNotRead()
    {
        QTabWidget tabs;
        for (const char* caption : {"&Um", "Dois", "Três"}) tabs.addTab(new QWidget, QString::fromUtf8(caption));
        tabs.setTabVisible(1, false);
        KeyboardAccess::install(tabs);
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabs.findChild<QTabBar*>());
        QCOMPARE(bar->role(), QAccessible::PageTabList);
        QCOMPARE(namesOf(bar, QAccessible::PageTab), (QStringList{"Um", "Três"}));
        QAccessibleInterface* first = bar->child(0);
        QCOMPARE(first->text(QAccessible::Accelerator), QKeySequence(Qt::ALT | Qt::Key_U).toString(QKeySequence::NativeText));
        QCOMPARE(first->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList{first->text(QAccessible::Accelerator)});
        QVERIFY(first->state().selected);
        QCOMPARE(bar->indexOfChild(bar->child(1)), 1);

        // Pressing a tab shows its page.
        bar->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(tabs.currentIndex(), 2);
        QVERIFY(bar->child(1)->state().selected);

        tabs.setTabVisible(1, true);
        QCOMPARE(namesOf(bar, QAccessible::PageTab), (QStringList{"Um", "Dois", "Três"}));
    }
};

KALVO_TEST_SUITE(TestAccessibleViews)

} // namespace tst_accessible_views

#include "tst_accessible_views.moc"
