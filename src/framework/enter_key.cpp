#include "enter_key.h"
#include "ui/data_grid.h"
#include "ui/editable_grid.h"
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kalvo::framework {

kalvo::ui::DataGrid* dataGridOf(QWidget* focused)
{
    for (QWidget* w = focused; w; w = w->parentWidget())
        if (auto* grid = qobject_cast<kalvo::ui::DataGrid*>(w)) return grid;
    return nullptr;
}

EnterAction enterActionFor(const QWidget* focused, bool memosKeepEnter)
{
    if (!focused) return EnterAction::Keep;
    if (kalvo::ui::EditableGrid::isGridSite(focused)) return EnterAction::Keep;
    if (dataGridOf(const_cast<QWidget*>(focused))) return EnterAction::NextGridColumn;
    if (memosKeepEnter && (qobject_cast<const QPlainTextEdit*>(focused) || qobject_cast<const QTextEdit*>(focused)))
        return EnterAction::Keep;
    return EnterAction::NextField;
}

void selectNextColumn(kalvo::ui::DataGrid& grid)
{
    const int count = grid.columnCount();
    int column = grid.selectedIndex();
    // Hidden columns are passed over; with none shown nothing moves.
    for (int step = 0; step < count; ++step) {
        column = (column + 1) % count;
        if (!grid.isColumnHidden(column)) {
            grid.setSelectedIndex(column);
            return;
        }
    }
}

} // namespace kalvo::framework
