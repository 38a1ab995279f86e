#pragma once
// A read-only table model over a dataset: one column per visible field, the field's display
// text, rows read from the dataset as the view scrolls (lazy reading stays lazy).
#include "data/dataset.h"
#include <QAbstractTableModel>
#include <QPointer>

namespace kalvo::ui {

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(data::Dataset* dataset, QObject* parent = nullptr);

    data::Dataset* dataset() const { return dataset_; }
    // Field index behind a model column.
    int fieldIndex(int column) const { return columns_.value(column, -1); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void rebuildColumns();

    QPointer<data::Dataset> dataset_;
    QList<int> columns_;
};

} // namespace kalvo::ui
