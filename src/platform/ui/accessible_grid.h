#pragma once
// What a screen reader hears of a grid (any QTableView): its shown columns only, and its check
// cells as check boxes. Qt 6.4 announces a hidden column (QTableView::setColumnHidden) with a
// blank cell in every row, and gives a check cell no checkable state.
//
// The table's AT-SPI children keep Qt's numbering (header row first, a place for the row
// indicator), so the focus events the view sends name the right cell; hidden columns and the row
// indicator leave their places empty. Columns, as the Table interface counts them, are the shown
// ones in the view's order; a cell whose model column is checkable (Qt::CheckStateRole) is a
// checkable cell, checked by that role, toggled by its action when the model lets it.
//
// Rules for callers: a factory for QAccessible::installFactory (KeyboardAccess installs it); GUI
// thread only.
#include <QString>

class QAccessibleInterface;
class QObject;

namespace kalvo::ui {

QAccessibleInterface* accessibleGrid(const QString& className, QObject* object);

} // namespace kalvo::ui
