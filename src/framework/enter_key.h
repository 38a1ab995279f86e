#pragma once
// Enter in the record windows: in a field it acts as Tab; a data grid moves its selected column
// one to the right (back to the first from the last) and still gets the key; multi-line text and
// the editable grid keep Enter for themselves.
#include <functional>

class QKeyEvent;
class QWidget;

namespace kalvo::ui {
class DataGrid;
}

namespace kalvo::framework {

enum class EnterAction { NextField, NextGridColumn, Keep };

// What Enter does with the focus on `focused`. memosKeepEnter: multi-line text keeps the key.
EnterAction enterActionFor(const QWidget* focused, bool memosKeepEnter);

// The data grid that `focused` is, or whose cell editor it is; null otherwise.
kalvo::ui::DataGrid* dataGridOf(QWidget* focused);

void selectNextColumn(kalvo::ui::DataGrid& grid);

// The key-preview handling of Enter for `window`: true when the key was used up (moved to the
// next field through nextField, the window's own focusNextChild); false when the focused control
// must still get it.
bool handleEnterKey(QWidget& window, const QKeyEvent& event, const std::function<void()>& nextField);

} // namespace kalvo::framework
