#pragma once
// The plain data grid: a table view over the dataset of a data source. Its current row is the
// dataset's current record (moving either moves the other), its columns are bound to fields by
// name, a click on a column title is reported with the column's field, and the selected column
// can be read and set (the windows' Enter key moves it).
#include "data/data_source.h"
#include "dataset_model.h"
#include <QPointer>
#include <QTableView>

namespace kalvo::ui {

// Keeps a view's current row and its dataset's current record together, both ways. A move the
// dataset refuses (the pending post failed) puts the view back on the dataset's record.
class CurrentRecordLink : public QObject {
    Q_OBJECT
public:
    CurrentRecordLink(QAbstractItemView* view, DatasetModel* model);
    // The column the view goes to when it has no current cell yet.
    int preferredColumn = 0;
    void followDataset();

private:
    void viewMoved(const QModelIndex& current);

    QAbstractItemView* view_;
    DatasetModel* model_;
    QMetaObject::Connection recordLink_;
    bool syncing_ = false;
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    data::DataSource* dataSource() const { return source_; }
    void setDataSource(data::DataSource* source);
    data::Dataset* dataset() const { return model_.dataset(); }

    // Empty: one column per visible field of the dataset.
    void setColumns(const QList<GridColumn>& columns);
    int columnCount() const { return model_.columnCount(); }
    const GridColumn& gridColumn(int column) const { return model_.column(column); }
    data::Field* columnField(int column) const { return model_.field(column); }
    void setColumnWidth(int column, int width);
    void setColumnVisible(int column, bool visible);

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool on);

    // The column of the current cell (0-based, among all columns); -1 when there is none.
    int selectedIndex() const;
    void setSelectedIndex(int column);

    DatasetModel& gridModel() { return model_; }

Q_SIGNALS:
    void titleClicked(const kalvo::data::Field& field);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void applyColumnLayout();
    int naturalWidth(int column) const;

    DatasetModel model_;
    CurrentRecordLink* link_ = nullptr;   // child of the grid
    QPointer<data::DataSource> source_;
    QList<QMetaObject::Connection> links_;
    bool readOnly_ = false;
};

// Sizes the visible columns of a view so that they fill its width, in the proportions of the
// columns' declared widths.
void fitColumnsToWidth(QTableView& view, const QList<GridColumn>& columns);

} // namespace kalvo::ui
