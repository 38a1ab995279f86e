#pragma once
// The editable grid (a table view or banded table view of the enterprise grid suite): a table
// over a dataset (or in-memory table) whose columns carry editors — text, check box ("1"/"0"),
// drop-down list, text with a lookup button — per-column read-only, band headers spanning
// groups of columns, columns fitted to the width, a cell change posted at once where a column
// asks for it, Tab and Enter moving from cell to cell, and an optional footer with the count.
//
// The grid is a frame around an inner table view (the "grid site" that takes the focus).
#include "data/data_source.h"
#include "dataset_model.h"
#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QLabel;
class QTableView;

namespace kalvo::ui {

class CurrentRecordLink;
class BandHeader;

class EditableGrid : public QWidget {
    Q_OBJECT
public:
    explicit EditableGrid(QWidget* parent = nullptr);
    ~EditableGrid() override;

    void setDataSource(data::DataSource* source);
    void setDataset(data::Dataset* dataset);
    data::Dataset* dataset() const { return model_->dataset(); }

    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return model_->columns(); }
    int columnIndex(const QString& fieldName) const;   // -1 when no column shows that field
    void setColumnReadOnly(int column, bool readOnly);
    // The whole grid shows its rows without editing any cell, whatever its columns allow (a
    // window shown to a user who may not change records).
    void setReadOnly(bool on);
    bool isReadOnly() const { return readOnly_; }
    bool isColumnReadOnly(int column) const { return model_->column(column).readOnly; }

    // Captions of the bands; a column names its band by index.
    void setBands(const QStringList& captions);
    const QStringList& bands() const { return bands_; }

    void setFitToWidth(bool on);
    // Every column posts its row as soon as a cell changes.
    void setPostOnChange(bool on);
    // Ins adds a row, Ctrl+Del deletes the current one; off by default (screens use buttons).
    void setKeyboardInsertDelete(bool on) { keyboardInsertDelete_ = on; }
    // A click on a column title sorts the rows of an in-memory table (without cached updates) by
    // that column, ascending, then descending on the next click; text in the locale's order.
    void setSortByTitleClick(bool on) { sortByTitleClick_ = on; }
    void sortRowsBy(int column, Qt::SortOrder order);
    // A footer under the grid with the number of rows (reads every row of the dataset).
    void setFooterCount(bool on);
    QString footerText() const;

    void insertRow();    // a new row before the current one, in insert state
    void appendRow();    // a new row after the last one
    void deleteRow();    // deletes the current row

    // The column with the focus (the current cell's column), -1 without a current cell.
    int focusedColumn() const;
    void setFocusedCell(int row, int column);

    QTableView* view() const { return view_; }
    DatasetModel& gridModel() { return *model_; }

    // A key pressed in the grid site, or in an open cell editor, reaches these first; true
    // consumes it.
    std::function<bool(QKeyEvent& key)> onKeyDown;
    std::function<bool(QKeyEvent& key)> onEditKeyDown;

    // True for the grid's inner view and anything inside it (its cell editors).
    static bool isGridSite(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();
    void refreshFooter();
    void applyColumnLayout();
    void applyEditable();

    DatasetModel* model_;
    QTableView* view_;
    BandHeader* bandHeader_;
    QLabel* footer_;
    CurrentRecordLink* link_;
    QPointer<data::DataSource> source_;
    QMetaObject::Connection sourceLink_;
    QMetaObject::Connection stateLink_;
    QStringList bands_;
    bool readOnly_ = false;
    bool fitToWidth_ = false;
    bool postOnChange_ = false;
    bool keyboardInsertDelete_ = false;
    bool footerCount_ = false;
    bool sortByTitleClick_ = false;
    int sortedColumn_ = -1;
    Qt::SortOrder sortedOrder_ = Qt::AscendingOrder;
};

} // namespace kalvo::ui
