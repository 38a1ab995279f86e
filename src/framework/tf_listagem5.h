#pragma once
// The automatic listing: the default report page with a column-title band and a detail band
// filled at run time from the columns of a grid, one title and one field text per column, side
// by side in the grid's order and widths. When the columns do not fit the portrait page the
// listing turns to landscape (once); a column that does not fit even then is left out, and a
// later narrower one may still take the space that is left. Built on the user-interface thread,
// for one printing.
#include "data/field_kind.h"
#include "tf_relatorio_default5.h"

class QTableView;

namespace kalvo::data {
class Dataset;
}
namespace kalvo::ui {
class DataGrid;
class DatasetModel;
class EditableGrid;
}

namespace kalvo::framework {

class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TF_Listagem5(QObject* parent = nullptr);

    kalvo::report::Band& ColumnHeaderBand1;
    kalvo::report::Band& DetailBand1;

    // How an editable grid is printed: a table view prints all its columns, a banded view only
    // the visible ones.
    enum class GridView { Table, Banded };

    // Builds the listing from a grid; a grid without a dataset leaves the listing empty (title,
    // logo and footer only).
    void CriaRelatorio(kalvo::ui::DataGrid& Grid);
    void CriaRelatorio(kalvo::ui::EditableGrid& cxGrid, GridView view = GridView::Table);

    // Adds one column: its title label and its field text, widthPx design pixels wide. False when
    // the column does not fit even on a landscape page and was left out.
    bool AdicionaColuna(const QString& fieldName, const QString& caption, int widthPx, Qt::Alignment alignment);

    // The design pixels the four texts at the right of the footer move when the page turns.
    static constexpr double kLandscapeShiftPx = 328;

private:
    // The grid's rows become the report's; false when the grid has none.
    bool takeDataset(kalvo::data::Dataset* dataset);
    void addColumns(const kalvo::ui::DatasetModel& model, const QTableView& view, bool visibleOnly,
                    Qt::Alignment (*alignment)(kalvo::data::FieldKind));
    void turnToLandscape();
    kalvo::data::FieldKind fieldKind(const QString& fieldName) const;
};

// Alignment of a printed column by its field's kind: numbers right, other fields left; the
// editable grid's columns right-align texts and dates too (only binary and unknown stay left).
Qt::Alignment dataGridAlignment(kalvo::data::FieldKind kind);
Qt::Alignment editableGridAlignment(kalvo::data::FieldKind kind);

} // namespace kalvo::framework
