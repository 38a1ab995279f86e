#include "dataset_model.h"
#include "error_routing.h"

namespace kalvo::ui {

DatasetModel::DatasetModel(data::Dataset* dataset, QObject* parent)
    : QAbstractTableModel(parent), dataset_(dataset)
{
    rebuildColumns();
    if (!dataset_) return;
    // The dataset has already changed when it tells; the model reports it in one step.
    connect(dataset_, &data::Dataset::rowsReset, this, [this] {
        beginResetModel();
        rebuildColumns();
        endResetModel();
    });
    connect(dataset_, &data::Dataset::rowsInserted, this, [this](int first, int last) {
        beginInsertRows({}, first, last);
        endInsertRows();
    });
    connect(dataset_, &data::Dataset::rowsRemoved, this, [this](int first, int last) {
        beginRemoveRows({}, first, last);
        endRemoveRows();
    });
    connect(dataset_, &data::Dataset::rowChanged, this, [this](int row) {
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void DatasetModel::rebuildColumns()
{
    columns_.clear();
    if (!dataset_ || !dataset_->isActive()) return;
    for (int i = 0; i < dataset_->fieldCount(); ++i)
        if (dataset_->field(i).visible) columns_ << i;
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !dataset_ ? 0 : dataset_->loadedCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!dataset_ || !index.isValid()) return {};
    const int f = fieldIndex(index.column());
    if (f < 0 || f >= dataset_->fieldCount()) return {};
    const data::Field& field = dataset_->field(f);
    switch (role) {
    case Qt::DisplayRole:
        return data::formatValue(dataset_->valueAt(index.row(), f), field.kind(), field.displayFormat);
    case Qt::TextAlignmentRole:
        if (field.kind() == data::FieldKind::Float || field.kind() == data::FieldKind::Integer)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    const int f = fieldIndex(section);
    if (!dataset_ || f < 0 || f >= dataset_->fieldCount()) return {};
    return dataset_->field(f).title();
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && dataset_ && dataset_->canFetchMore();
}

void DatasetModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid() && dataset_) guard([this] { dataset_->fetchMore(); });
}

} // namespace kalvo::ui
