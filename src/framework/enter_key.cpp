/*
 * Chooses what Enter does from the kind of widget that has the focus, and carries it out.
 * handleEnterKey() first leaves out other keys and other windows, then follows the answer of
 * enterActionFor().
 */
#include "enter_key.h"
#include "ui/data_grid.h"
#include "ui/editable_grid.h"
#include <QApplication>
#include <QKeyEvent>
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
    // The order of the tests matters: a text edit inside a data grid counts as part of the grid,
    // not as a memo.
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
        // From column 3 of 4 this gives 0. The last step returns to the starting column, so a
        // single visible column stays selected.
        column = (column + 1) % count;
        if (!grid.isColumnHidden(column)) {
            grid.setSelectedIndex(column);
            return;
        }
    }
}

bool handleEnterKey(QWidget& window, const QKeyEvent& event, const std::function<void()>& nextField)
{
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) return false;
    // Shift is not in the mask, so Shift+Enter is treated like plain Enter.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->window() != &window) return false;
    switch (enterActionFor(focused, true)) {
    case EnterAction::NextField:
        nextField();
        return true;
    case EnterAction::NextGridColumn:
        // Not null here, since enterActionFor() answers NextGridColumn only after the same search
        // found a grid.
        selectNextColumn(*dataGridOf(focused));
        return false;   // the grid still gets its Enter
    case EnterAction::Keep:
        return false;
    }
    return false;
}

} // namespace kalvo::framework
