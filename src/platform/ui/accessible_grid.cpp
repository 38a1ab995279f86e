/*
 * Describes a QTableView to assistive technology as a table of column titles and cells.
 * accessibleGrid makes a GridAccessible for the view, which hands out HeaderAccessible and
 * CellAccessible objects through parts_, keyed by place. Two column numberings meet here: child
 * numbers count the model's columns, hidden ones included, while the table interface counts shown
 * columns in header order, and shownColumns translates between them. The parts hold a guarded view
 * pointer and a position, and read text, state and geometry from the view and model on each call.
 */
#include "ui/accessible_grid.h"
#include "ui/accessible_parts.h"
#include <QAccessibleWidget>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

namespace kalvo::ui {

namespace {

// The view's columns as a reader meets them: shown ones, in the order the header shows them.
QList<int> shownColumns(const QTableView& view)
{
    // The position in this list is the column number the table interface uses, and the value is
    // the model column. If the header shows columns 2, 0, 1 and column 0 is hidden, the list is
    // {2, 1}, so table column 0 is model column 2. It is built anew on each call and so follows
    // moved and hidden columns.
    QList<int> columns;
    const QHeaderView* header = view.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!view.isColumnHidden(logical)) columns << logical;
    }
    return columns;
}

// The view must have a model. A text meant for readers takes precedence over the displayed title,
// which may be an abbreviation or empty.
QString headerText(const QTableView& view, int column)
{
    const QAbstractItemModel* model = view.model();
    const QString accessible = model->headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString();
    return accessible.isEmpty() ? model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() : accessible;
}

// A column's title.
class HeaderAccessible : public AccessibleLeaf {
public:
    HeaderAccessible(QTableView* view, int column) : view_(view), column_(column) {}

    // The pointer becomes null when the view is destroyed, and a reader may still hold this object
    // then. The tests run in this order so that nothing is read through a missing view or model.
    bool isValid() const override { return view_ && view_->model() && column_ < view_->model()->columnCount(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return headerText(*view_, column_);
        if (t == QAccessible::Description)
            return view_->model()->headerData(column_, Qt::Horizontal, Qt::AccessibleDescriptionRole).toString();
        return {};
    }

    QRect rect() const override
    {
        if (!isValid()) return {};
        const QHeaderView* header = view_->horizontalHeader();
        const QPoint origin = header->mapToGlobal(QPoint(0, 0));
        // The section position already takes horizontal scrolling into account. With the header at
        // (100, 50) on screen and the section at 80, the title starts at x = 180.
        return {origin.x() + header->sectionViewportPosition(column_), origin.y(), header->sectionSize(column_),
                header->height()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invalid = !isValid();
        s.invisible = !isValid() || view_->horizontalHeader()->isHidden();
        return s;
    }

private:
    QPointer<QTableView> view_;
    int column_;
};

// One cell, by its model row and column.
class CellAccessible : public AccessibleLeaf, public QAccessibleTableCellInterface, public QAccessibleActionInterface {
public:
    CellAccessible(QTableView* view, int row, int column) : view_(view), row_(row), column_(column) {}

    bool isValid() const override { return view_ && view_->model() && index().isValid(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    // Qt 6.4's AT-SPI bridge passes no checkable state on, so a check cell says what it is by its
    // role: a reader then announces it checked or not checked.
    QAccessible::Role role() const override
    {
        return isValid() && index().data(Qt::CheckStateRole).isValid() ? QAccessible::CheckBox : QAccessible::Cell;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid()) return {};
        const QModelIndex i = index();
        if (t == QAccessible::Name) {
            const QString accessible = i.data(Qt::AccessibleTextRole).toString();
            return accessible.isEmpty() ? i.data(Qt::DisplayRole).toString() : accessible;
        }
        if (t == QAccessible::Description) return i.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }

    QRect rect() const override
    {
        if (!isValid()) return {};
        // The cell's rectangle is relative to the viewport, not to the whole view, so the viewport
        // has to do the mapping; the view's own origin would be off by the headers and the frame.
        const QRect r = view_->visualRect(index());
        return {view_->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const QModelIndex i = index();
        // A cell scrolled out of sight has a rectangle outside the viewport, and a cell in a
        // hidden column has an empty one. Both fail the intersection and count as invisible.
        s.invisible = !view_->isVisible() || !view_->viewport()->rect().intersects(view_->visualRect(i));
        const Qt::ItemFlags flags = i.flags();
        s.selectable = s.focusable = flags.testFlag(Qt::ItemIsSelectable);
        s.selected = view_->selectionModel() && view_->selectionModel()->isSelected(i);
        s.focused = view_->currentIndex() == i;
        s.editable = flags.testFlag(Qt::ItemIsEditable);
        // A cell is a check cell when the model gives any value for the check state, unchecked
        // included. A partly checked one is reported as not checked, and one the user may not
        // change as read-only.
        if (const QVariant check = i.data(Qt::CheckStateRole); check.isValid()) {
            s.checkable = true;
            s.checked = check.toInt() == Qt::Checked;
            s.readOnly = !flags.testFlag(Qt::ItemIsUserCheckable);
        }
        return s;
    }

    // The caller takes the returned pointer for the interface it asked for. Each base sits at its
    // own address within this object, so the static_cast is needed to give the right one;
    // returning `this` unconverted would not.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // Table cell
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Gives the position among the shown columns, matching what cellAt expects, or -1 while the
    // column is hidden. The row needs no such translation.
    int columnIndex() const override { return view_ ? static_cast<int>(shownColumns(*view_).indexOf(column_)) : -1; }
    int rowIndex() const override { return row_; }
    bool isSelected() const override { return state().selected; }
    QAccessibleInterface* table() const override { return parent(); }

    // Actions: a check cell toggles as its box does; any cell can be made the current one.
    QStringList actionNames() const override
    {
        // Toggling is offered only where doAction would carry it out, and is then listed before
        // setting the focus.
        QStringList names{setFocusAction()};
        if (isValid() && index().data(Qt::CheckStateRole).isValid() && index().flags().testFlag(Qt::ItemIsUserCheckable))
            names.prepend(toggleAction());
        return names;
    }
    void doAction(const QString& name) override
    {
        if (!isValid()) return;
        const QModelIndex i = index();
        if (name == setFocusAction()) {
            view_->setCurrentIndex(i);
        } else if (name == toggleAction() && i.flags().testFlag(Qt::ItemIsUserCheckable)) {
            // The cell becomes the current one before its value changes, as it would with a click.
            view_->setCurrentIndex(i);
            // Anything other than checked turns into checked, so a partly checked cell becomes
            // checked first and unchecked the next time.
            const bool checked = i.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            view_->model()->setData(i, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The index is looked up on each use, since a stored QModelIndex must not outlive a change of
    // the model. A place that no longer exists gives an invalid index, and isValid then turns
    // false. After a row is inserted above, the same object stands for whatever cell is now at its
    // place.
    QModelIndex index() const
    {
        const QAbstractItemModel* model = view_ ? view_->model() : nullptr;
        return model ? model->index(row_, column_, view_->rootIndex()) : QModelIndex();
    }

    QPointer<QTableView> view_;
    int row_;
    int column_;
};

// The grid. Children are numbered as QTableView numbers them in its focus events.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}

    // Other interface types go to the base class, so what it offers for an ordinary widget remains
    // available.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override
    {
        const QAbstractItemModel* model = view()->model();
        // The title row and the row-indicator column take up numbers whenever they are not hidden.
        // With 10 rows, 4 columns and both headers there are 11 * 5 = 55 children.
        return model ? (rows() + headerRow()) * (model->columnCount() + indicatorColumn()) : 0;
    }

    QAccessibleInterface* child(int index) const override
    {
        const QAbstractItemModel* model = view()->model();
        if (!model || index < 0 || index >= childCount()) return nullptr;
        const int width = model->columnCount() + indicatorColumn();
        // With 4 columns and both headers the width is 5. Child 7 gives row 7 / 5 - 1 = 0 and
        // column 7 % 5 - 1 = 1; child 3 gives row -1, the title of column 2.
        const int row = index / width - headerRow();
        const int column = index % width - indicatorColumn();
        // Row indicators, the corner and hidden columns keep their numbers but have no object.
        // Skipping them in the count instead would shift every number after them.
        if (column < 0 || view()->isColumnHidden(column)) return nullptr;
        return row < 0 ? header(column) : cell(row, column);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QAbstractItemModel* model = view()->model();
        if (!model || !child) return -1;
        // The fallback row is -2 because -1 already stands for the titles, so an unknown object is
        // told apart from a title.
        const auto [row, column] = parts_.keyOf(child, {-2, -1});
        if (row < -1) return -1;
        // This is the inverse of child() and must change together with it: row 0, column 1 with
        // both headers and 4 columns gives 1 * 5 + 1 + 1 = 7.
        return (row + headerRow()) * (model->columnCount() + indicatorColumn()) + column + indicatorColumn();
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex i = view()->indexAt(at);
        return i.isValid() ? cell(i.row(), i.column()) : nullptr;
    }

    // Table
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override
    {
        const QList<int> shown = shownColumns(*view());
        return column >= 0 && column < shown.size() ? headerText(*view(), shown.at(column)) : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return view()->model() ? static_cast<int>(shownColumns(*view()).size()) : 0; }
    int rowCount() const override { return rows(); }

    // Here `column` is a position among the shown columns, unlike in child(). It is translated to
    // the model column before the cell is looked up, so both ways lead to the same key in parts_.
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const QList<int> shown = shownColumns(*view());
        if (row < 0 || row >= rows() || column < 0 || column >= shown.size()) return nullptr;
        return cell(row, shown.at(column));
    }

    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        if (!view()->selectionModel()) return cells;
        // Selecting a whole row also selects its cells in hidden columns. They are left out, as a
        // reader cannot reach them, and selectedCellCount counts this same list.
        for (const QModelIndex& i : view()->selectionModel()->selectedIndexes())
            if (!view()->isColumnHidden(i.column())) cells << cell(i.row(), i.column());
        return cells;
    }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        const QList<int> shown = shownColumns(*view());
        // The results are shown positions, which is also what isColumnSelected and selectColumn
        // take.
        for (int c = 0; c < shown.size(); ++c)
            if (isColumnSelected(c)) columns << c;
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> result;
        if (!view()->selectionModel()) return result;
        for (const QModelIndex& i : view()->selectionModel()->selectedRows()) result << i.row();
        return result;
    }
    bool isColumnSelected(int column) const override
    {
        const QList<int> shown = shownColumns(*view());
        // The selection model is tested first, and the position is checked against the list before
        // it is used to read from it.
        return view()->selectionModel() && column >= 0 && column < shown.size()
               && view()->selectionModel()->isColumnSelected(shown.at(column), view()->rootIndex());
    }
    bool isRowSelected(int row) const override
    {
        return view()->selectionModel() && view()->selectionModel()->isRowSelected(row, view()->rootIndex());
    }
    bool selectRow(int row) override
    {
        if (row < 0 || row >= rows()) return false;
        view()->selectRow(row);
        return true;
    }
    bool selectColumn(int column) override
    {
        const QList<int> shown = shownColumns(*view());
        if (column < 0 || column >= shown.size()) return false;
        view()->selectColumn(shown.at(column));
        return true;
    }
    // Taking a selection back is not offered here; false tells the caller that nothing was
    // changed.
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // Rows and columns came or went: the cells known by place are told apart again.
    void modelChange(QAccessibleTableModelChangeEvent*) override { parts_.forget(); }

private:
    // The cast holds because the constructor accepts nothing but a QTableView.
    QTableView* view() const { return static_cast<QTableView*>(object()); }
    // Rows are counted below the view's root index, the same parent CellAccessible::index uses.
    int rows() const { return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0; }
    // isHidden tells whether the header itself was hidden, not whether it is on screen now, so the
    // numbering does not shift while the window is closed.
    int headerRow() const { return view()->horizontalHeader()->isHidden() ? 0 : 1; }
    int indicatorColumn() const { return view()->verticalHeader()->isHidden() ? 0 : 1; }

    QAccessibleInterface* header(int column) const
    {
        return parts_.at({-1, column}, [&] { return new HeaderAccessible(view(), column); });
    }
    QAccessibleInterface* cell(int row, int column) const
    {
        return parts_.at({row, column}, [&] { return new CellAccessible(view(), row, column); });
    }

    // Mutable because const queries such as child() and cellAt() ask it for parts that may have to
    // be made first.
    mutable AccessibleParts<QPair<int, int>> parts_;   // by (row, model column); row -1: the header
};

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const
{
    QAccessibleInterface* grid = table();
    if (!grid || !isValid() || view_->horizontalHeader()->isHidden()) return {};
    // The header row comes first, after the row indicator's place.
    const int indicator = view_->verticalHeader()->isHidden() ? 0 : 1;
    // In the title row the child number is just the column plus the indicator's place: model
    // column 2 beside visible row indicators is child 3. A hidden column has no title object, and
    // the list is then empty.
    QAccessibleInterface* header = grid->child(column_ + indicator);
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

} // namespace

QAccessibleInterface* accessibleGrid(const QString& className, QObject* object)
{
    // The name must match exactly, yet subclasses of QTableView are served too, because Qt asks
    // again with each base class name until a factory answers. A null result leaves the object to
    // other factories.
    if (className != QLatin1String("QTableView")) return nullptr;
    auto* view = qobject_cast<QTableView*>(object);
    return view ? new GridAccessible(view) : nullptr;
}

} // namespace kalvo::ui
