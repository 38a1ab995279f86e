/*
 * Feeds a Qt item view from a dataset and carries the view's edits back to it. The dataset's
 * signals are turned into model resets, row insertions, row removals and data changes, while cell
 * values are read from the dataset at each request. resolveColumns() fills columns_ and
 * fieldIndexes_ side by side, so a view column leads through fieldIndex() and field() to its
 * dataset field. Edits enter through setData(), which translates check states and runs writeCell()
 * under guard().
 */
#include "dataset_model.h"
#include "error_routing.h"
#include "typed_number.h"
#include <algorithm>

namespace kalvo::ui {

// Values are compared as text, so an integer 1 matches an item holding the string "1". Null counts
// as empty text, which lets an item with a null value caption the null cells. The first match
// wins, and a value without an item shows its own text.
QString dropDownCaption(const GridColumn& column, const QVariant& value)
{
    const QString text = value.isNull() ? QString() : value.toString();
    for (const DropDownItem& item : column.items)
        if ((item.value.isNull() ? QString() : item.value.toString()) == text) return item.caption;
    return text;
}

DatasetModel::DatasetModel(data::Dataset* dataset, QObject* parent)
    : QAbstractTableModel(parent)
{
    setDataset(dataset);
}

void DatasetModel::setDataset(data::Dataset* dataset)
{
    // The old links must go first, or signals of the previous dataset would keep changing this
    // model after the switch.
    for (const auto& link : links_) disconnect(link);
    links_.clear();
    dataset_ = dataset;
    if (dataset_) {
        // The dataset has already changed when it tells; the model reports it in one step.
        links_ << connect(dataset_, &data::Dataset::rowsReset, this, [this] { reset(); });
        links_ << connect(dataset_, &data::Dataset::rowsInserted, this, [this](int first, int last) {
            beginInsertRows({}, first, last);
            endInsertRows();
        });
        links_ << connect(dataset_, &data::Dataset::rowsRemoved, this, [this](int first, int last) {
            beginRemoveRows({}, first, last);
            endRemoveRows();
        });
        links_ << connect(dataset_, &data::Dataset::rowChanged, this, [this](int row) {
            if (row >= 0 && columnCount() > 0) Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
        // The whole current row is reported, whichever field changed. A current row outside the
        // loaded ones is skipped, since index() has no valid cell for it.
        links_ << connect(dataset_, &data::Dataset::fieldChanged, this, [this](int) {
            const int row = dataset_->currentRow();
            if (row >= 0 && row < rowCount() && columnCount() > 0)
                Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
    }
    reset();
}

void DatasetModel::reset()
{
    beginResetModel();
    // The columns may change in number here, so the rebuild has to stay between the begin and end
    // calls that make views drop their old indexes.
    resolveColumns();
    endResetModel();
}

void DatasetModel::setColumns(const QList<GridColumn>& columns)
{
    // declared_ keeps the description as given; columns_ is the working copy that each reset
    // rebuilds from it.
    declared_ = columns;
    reset();
}

void DatasetModel::editColumn(int column, const std::function<void(GridColumn&)>& change)
{
    if (column < 0 || column >= columns_.size()) return;
    // The change runs on the working column and again on the described one, so it must give the
    // same result both times. Without described columns it lasts only until the next reset.
    change(columns_[column]);
    if (column < declared_.size()) change(declared_[column]);
    if (rowCount() > 0) Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column));
}

void DatasetModel::setEditable(bool on)
{
    if (editable_ == on) return;
    editable_ = on;
    if (rowCount() > 0 && columnCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void DatasetModel::resolveColumns()
{
    fieldIndexes_.clear();
    const bool open = dataset_ && dataset_->isActive();
    if (!declared_.isEmpty()) {
        columns_ = declared_;
        for (const GridColumn& c : columns_) {
            // A described column stays in place when its field is missing or the dataset is
            // closed. The -1 keeps both lists aligned: three columns with the second field missing
            // could give 0, -1, 1, and data() leaves the second one blank.
            data::Field* f = open ? dataset_->findField(c.fieldName) : nullptr;
            fieldIndexes_ << (f ? f->index() : -1);
        }
        return;
    }
    columns_.clear();
    if (!open) return;
    for (int i = 0; i < dataset_->fieldCount(); ++i) {
        const data::Field& f = dataset_->field(i);
        // Skipping hidden fields makes column and field numbers differ: of fields 0, 1 and 2 with
        // 1 hidden, column 1 stands for field 2.
        if (!f.visible) continue;
        GridColumn c;
        c.fieldName = f.name();
        c.readOnly = f.readOnly;
        c.width = 0;   // no width given: the grid sizes the column to its title and field
        columns_ << c;
        fieldIndexes_ << i;
    }
}

data::Field* DatasetModel::field(int column) const
{
    const int f = fieldIndex(column);
    // The stored index dates from the last reset, so it is checked again against the fields the
    // dataset has now.
    if (!dataset_ || f < 0 || f >= dataset_->fieldCount()) return nullptr;
    return &dataset_->field(f);
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, hence 0 under a valid parent. Only loaded rows count; the view
    // asks for more through canFetchMore() and fetchMore().
    return parent.isValid() || !dataset_ || !dataset_->isActive() ? 0 : dataset_->loadedCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    const data::Field* f = index.isValid() ? field(index.column()) : nullptr;
    if (!f) return {};
    const GridColumn& c = columns_.at(index.column());
    const QVariant value = dataset_->valueAt(index.row(), f->index());
    switch (role) {
    case Qt::DisplayRole:
        // A check box cell gives no text, only the state under Qt::CheckStateRole.
        if (c.editor == ColumnEditor::CheckBox) return {};
        if (c.editor == ColumnEditor::DropDown) return dropDownCaption(c, value);
        // The column's own format goes before the field's.
        return data::formatValue(value, f->kind(), c.displayFormat.isEmpty() ? f->displayFormat : c.displayFormat);
    case Qt::EditRole:
        return value;
    case Qt::CheckStateRole:
        if (c.editor != ColumnEditor::CheckBox) return {};
        // Compared as text. A value that differs from checkedValue shows unchecked, even when it
        // is not uncheckedValue either.
        return value.toString() == c.checkedValue.toString() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (f->kind() == data::FieldKind::Float || f->kind() == data::FieldKind::Integer)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::AccessibleDescriptionRole:
        // A screen reader says which column a cell belongs to.
        return headerData(index.column(), Qt::Horizontal, Qt::DisplayRole);
    default:
        return {};
    }
}

// One refusal is enough to lock the cell, and a column without editableAt has no rule per row. The
// column must lie within columns_, which is why writeCell() tests field() before calling this.
bool DatasetModel::cellEditable(int row, int column) const
{
    const data::Field* f = field(column);
    const GridColumn& c = columns_.at(column);
    return editable_ && f && !f->readOnly && !c.readOnly && c.editor != ColumnEditor::Label
           && (!c.editableAt || c.editableAt(row));
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (!cellEditable(index.row(), index.column())) return flags;
    // A check box is toggled in place, so it gets the checkable flag instead of the one that opens
    // an editor.
    if (columns_.at(index.column()).editor == ColumnEditor::CheckBox) return flags | Qt::ItemIsUserCheckable;
    return flags | Qt::ItemIsEditable;
}

void DatasetModel::writeCell(int row, int column, QVariant value)
{
    data::Field* f = field(column);
    if (!f || !cellEditable(row, column)) return;
    const GridColumn c = columns_.at(column);   // handlers may change the columns
    data::Dataset& ds = *dataset_;
    // Editing and writing act on the current record, so the dataset has to stand on the cell's row
    // first.
    if (ds.currentRow() != row) ds.moveTo(row);
    if (c.upperCase && value.typeId() == QMetaType::QString) value = value.toString().toUpper();
    // Validation sees the upper-cased value. If it throws, neither edit() nor the write below is
    // reached.
    if (c.onValidate) c.onValidate(value);
    if (!ds.isEditing()) ds.edit();
    // Typed text is read as typed (numbers in the regional format the cell shows, dates as the
    // field reads them), and refused when it is not one.
    if (value.typeId() == QMetaType::QString && f->kind() != data::FieldKind::Text) writeTypedText(*f, value.toString());
    else f->setValue(value);
    // Posting comes before the notification, so onValueChanged runs after the post and is not
    // reached when the post throws.
    if (c.postOnChange) ds.post();
    if (c.onValueChanged) c.onValueChanged();
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !dataset_) return false;
    // What the view would not let the user edit, no caller writes either.
    if (!cellEditable(index.row(), index.column())) return false;
    QVariant v = value;
    if (role == Qt::CheckStateRole) {
        const GridColumn& c = columns_.at(index.column());
        // The view passes the check state as a number; it is replaced here by the value the column
        // stores for it.
        v = value.toInt() == Qt::Checked ? c.checkedValue : c.uncheckedValue;
    } else if (role != Qt::EditRole) {
        return false;
    }
    // Stays false when writeCell() throws, so the view learns that the edit failed although
    // guard() has dealt with the error.
    bool written = false;
    guard([&] {
        writeCell(index.row(), index.column(), v);
        written = true;
    });
    return written;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A row of a dataset has no number of its own: the row header is only the record indicator.
    if (orientation == Qt::Vertical) return {};
    if (section < 0 || section >= columns_.size()) return {};
    const GridColumn& c = columns_.at(section);
    if (role == Qt::TextAlignmentRole) return QVariant(c.titleAlignment | Qt::AlignVCenter);
    // A check column titled by a mark only ("..") is read out by what its boxes say.
    if (role == Qt::AccessibleTextRole && c.editor == ColumnEditor::CheckBox
        && std::none_of(c.title.begin(), c.title.end(), [](QChar ch) { return ch.isLetterOrNumber(); }))
        return tr("Selecionado");
    if (role != Qt::DisplayRole) return {};
    // The title falls back in steps: the column's own, then the field's, then the bare field name
    // when no field is found.
    if (!c.title.isEmpty()) return c.title;
    const data::Field* f = field(section);
    return f ? f->title() : c.fieldName;
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && dataset_ && dataset_->canFetchMore();
}

void DatasetModel::fetchMore(const QModelIndex& parent)
{
    // Views call this while scrolling, so a read error is handled by guard() and does not travel
    // up through Qt's event handling.
    if (!parent.isValid() && dataset_) guard([this] { dataset_->fetchMore(); });
}

} // namespace kalvo::ui
