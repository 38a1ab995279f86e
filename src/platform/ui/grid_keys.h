#pragma once
// Where the cursor keys take a grid's current cell, beyond what the table view does on its own:
//   - Tab on the last cell and Shift+Tab on the first go nowhere inside the grid, so the focus
//     leaves it for the next (previous) control instead of going round the cells for ever;
//   - Ctrl+End reaches the last row of the dataset, also when only part of it has been read.
// Home / End (first / last column), Ctrl+Home (first cell) and the arrows stay the view's own.
#include <QAbstractItemView>
#include <functional>

class QTableView;

namespace kalvo::ui {

// The moves the rules change; the view's own cursor actions are protected, so grids translate them.
enum class GridMove { Next, Previous, LastRow, Other };

// The cell `viewMove` (the view's own moveCursor for that move) reaches, with the rules above.
QModelIndex gridCursorMove(QTableView& view, GridMove move, const std::function<QModelIndex()>& viewMove);

// The rules' move for one of the view's cursor actions (QAbstractItemView::CursorAction).
GridMove gridMoveOf(int action, Qt::KeyboardModifiers modifiers);

} // namespace kalvo::ui
