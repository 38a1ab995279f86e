#pragma once
// Tab follows the layout of a window: top to bottom, and left to right within a row, in every
// frame and tab page, whatever order the controls were created in. A frame (or page, or any
// container) is taken as one block of its parent and walked through before the next block.
//
// A tab widget's bar is its stop, before its pages (the pages in the order of the tabs); a widget
// that hands the focus to a part of itself (a grid) is one stop.
//
// Blocks placed by a layout keep the layout's order (rows of a form, cells of a grid, items of a
// box). Blocks placed by hand are read as a page: cut into bands by horizontal lines that cross
// no block, each band into columns by vertical lines that cross none, and so on inside; what
// cannot be cut goes by its top edge, then its left.
//
// Rules for callers: GUI thread only; run once the window's controls exist (at show), and again
// after controls are added.
class QWidget;

namespace kalvo::ui {

void orderTabsByLayout(QWidget& window);

} // namespace kalvo::ui
