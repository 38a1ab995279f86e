#pragma once
// Sorting a screen's query by a column title: the query's SQL text gets the ORDER BY lines of the
// column (through the clause markers) and is opened again, under the hourglass cursor.
#include "sql_clauses.h"
#include "ui/grid_column.h"

namespace kalvo::data {
class Field;
class SqlDataset;
}
namespace kalvo::ui {
class EditableGrid;
}

namespace kalvo::framework {

// Ascending by the field's column. Fields of datasets that are not SQL queries are ignored.
// When reopening fails the query stays closed with the new lines, and the error goes on.
void sortByField(const kalvo::data::Field& field, clauses::WhereMarkerRule rule);

// The editable grid's variant: sorts by the focused column, descending when the column was last
// sorted ascending and ascending otherwise, and remembers the order on the column.
void sortByFocusedColumn(kalvo::ui::EditableGrid& grid, clauses::WhereMarkerRule rule);

} // namespace kalvo::framework
