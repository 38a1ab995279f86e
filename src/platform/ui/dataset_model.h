#pragma once
// A table model over a dataset: one column per described field (or per visible field when no
// columns are described), rows read from the dataset as the view scrolls (lazy reading stays
// lazy). Read-only unless made editable; an edit puts the dataset on the cell's row, into edit
// state, and writes the field, posting at once where the column asks for it.
#include "data/dataset.h"
#include "grid_column.h"
#include <QAbstractTableModel>
#include <QPointer>

namespace kalvo::ui {

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(data::Dataset* dataset, QObject* parent = nullptr);

    data::Dataset* dataset() const { return dataset_; }
    void setDataset(data::Dataset* dataset);

    // Empty: one plain column per visible field.
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return columns_; }
    const GridColumn& column(int column) const { return columns_.at(column); }
    void setColumnReadOnly(int column, bool readOnly) { editColumn(column, [&](GridColumn& c) { c.readOnly = readOnly; }); }
    // Changes a column in place (no reset); the change survives reopening when columns were
    // described.
    void editColumn(int column, const std::function<void(GridColumn&)>& change);

    bool isEditable() const { return editable_; }
    void setEditable(bool on);

    // Field index behind a model column, -1 when the field is missing or the dataset closed.
    int fieldIndex(int column) const { return fieldIndexes_.value(column, -1); }
    data::Field* field(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Writes one cell the way an editor does; throws what the dataset or the column's handlers
    // throw (setData routes those to the error handler instead).
    void writeCell(int row, int column, QVariant value);

private:
    void resolveColumns();
    void reset();
    bool cellEditable(int row, int column) const;

    QPointer<data::Dataset> dataset_;
    QList<QMetaObject::Connection> links_;
    QList<GridColumn> declared_;
    QList<GridColumn> columns_;
    QList<int> fieldIndexes_;
    bool editable_ = false;
};

// The shown text of a drop-down value: the caption of the item whose value matches, as text.
QString dropDownCaption(const GridColumn& column, const QVariant& value);

} // namespace kalvo::ui
