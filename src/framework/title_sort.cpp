/*
 * Rewrites a query's ORDER BY and runs it again. Both entry points find the SQL dataset behind a
 * field or grid, copy the field's SQL name, and pass it to sortQuery, which edits a copy of the
 * text, sets it and reopens. Without such a dataset they return and change nothing.
 */
#include "title_sort.h"
#include "data/connection.h"
#include "data/sql_dataset.h"
#include "shared_routines.h"
#include "ui/editable_grid.h"
#include "ui/wait_cursor.h"
#include <QApplication>
#include <QGuiApplication>

namespace kalvo::framework {

namespace {

void sortQuery(kalvo::data::SqlDataset& query, const QString& sqlName, const QString& direction,
               clauses::WhereMarkerRule rule)
{
    // The ORDER BY line is built for the connection's dialect, so a query without a connection
    // keeps its text.
    if (!query.connection()) return;
    QStringList sql = query.sql();
    clauses::setOrderBy(sql, clauses::orderByLine(query.connection()->dialect(), sqlName, direction), rule);
    query.setSql(sql);   // closes the query; its parameters keep their values
    query.open();
}

} // namespace

void sortByField(const kalvo::data::Field& field, clauses::WhereMarkerRule rule)
{
    kalvo::ui::WaitCursor wait;
    auto* query = qobject_cast<kalvo::data::SqlDataset*>(&field.dataset());
    if (!query) return;
    // Changing the text drops the fields: keep what is needed of this one first.
    const QString sqlName = field.sqlName();
    sortQuery(*query, sqlName, {}, rule);
}

void sortByFocusedColumn(kalvo::ui::EditableGrid& grid, clauses::WhereMarkerRule rule)
{
    kalvo::ui::WaitCursor wait;
    const int column = grid.focusedColumn();
    auto* query = qobject_cast<kalvo::data::SqlDataset*>(grid.dataset());
    if (column < 0 || !query) return;
    const kalvo::data::Field* field = grid.gridModel().field(column);
    if (!field) return;
    // Any state but Ascending counts as not ascending: an unsorted column gets ASC first, then
    // DESC, then ASC again.
    const bool ascending = grid.columns().at(column).sortOrder == kalvo::ui::ColumnSort::Ascending;
    const QString direction = kalvo::plugin::Iif(ascending, QStringLiteral("DESC"), QStringLiteral("ASC")).toString();
    const QString sqlName = field->sqlName();
    // Marked before the query reopens, so the column keeps the new order even when open() throws.
    grid.gridModel().editColumn(column, [&](kalvo::ui::GridColumn& c) {
        c.sortOrder = ascending ? kalvo::ui::ColumnSort::Descending : kalvo::ui::ColumnSort::Ascending;
    });
    sortQuery(*query, sqlName, direction, rule);
}

} // namespace kalvo::framework
