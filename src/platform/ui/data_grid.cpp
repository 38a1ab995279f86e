/*
 * Shows a dataset as a table and ties the current cell to the dataset's current record. A move in
 * the view reaches the dataset through viewMoved, and a record change reaches the view through
 * followDataset; both share syncing_, so that one side's move does not come back as a new one.
 * After a model reset the link attaches to the model's present dataset, and the grid applies its
 * column widths and visibility again. The grid sets its model before making the link, because the
 * link listens to the selection model that setModel creates.
 */
#include "data_grid.h"
#include "error_routing.h"
#include "grid_keys.h"
#include "grid_export.h"
#include <QHeaderView>

namespace kalvo::ui {

CurrentRecordLink::CurrentRecordLink(QAbstractItemView* view, DatasetModel* model)
    : QObject(view), view_(view), model_(model)
{
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { viewMoved(current); });
    // After a reset the model may hold another dataset, so the old connection is dropped and the
    // present dataset is connected. On the first call the connection is still empty and disconnect
    // has nothing to do.
    auto relink = [this] {
        disconnect(recordLink_);
        if (data::Dataset* ds = model_->dataset())
            recordLink_ = connect(ds, &data::Dataset::recordChanged, this, [this] { followDataset(); });
        followDataset();
    };
    connect(model_, &QAbstractItemModel::modelReset, this, relink);
    relink();
}

void CurrentRecordLink::followDataset()
{
    if (syncing_) return;
    data::Dataset* ds = model_->dataset();
    const int row = ds && ds->isActive() ? ds->currentRow() : -1;
    if (row < 0 || row >= model_->rowCount()) return;
    const QModelIndex current = view_->currentIndex();
    if (current.isValid() && current.row() == row) return;
    // With no current cell the preferred column is cut to the last one: a preference of 5 in a
    // 3-column model gives 2. A model without columns gives -1, and there is no cell to go to.
    const int column = current.isValid() ? current.column() : std::min(preferredColumn, model_->columnCount() - 1);
    if (column < 0) return;
    // setCurrentIndex leads straight into viewMoved; the flag keeps it from asking the dataset to
    // move.
    syncing_ = true;
    const QModelIndex target = model_->index(row, column);
    view_->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    view_->scrollTo(target);
    syncing_ = false;
}

void CurrentRecordLink::viewMoved(const QModelIndex& current)
{
    // Recorded before the syncing_ test, so that moves made by followDataset count too.
    if (current.isValid()) preferredColumn = current.column();
    if (syncing_ || !current.isValid()) return;
    data::Dataset* ds = model_->dataset();
    if (!ds || !ds->isActive() || ds->currentRow() == current.row()) return;
    // A recordChanged sent during moveTo must not make followDataset set the view again inside the
    // view's own move.
    syncing_ = true;
    guard([&] { ds->moveTo(current.row()); });
    syncing_ = false;
    // The dataset stayed where it was: the view goes back there once the view's own move ends.
    if (ds->currentRow() != current.row())
        QMetaObject::invokeMethod(this, [this] { followDataset(); }, Qt::QueuedConnection);
}

// The last visible column takes what the others leave, which absorbs the rounding of the integer
// division. Declared widths 100, 50 and 50 in a 301-pixel viewport give 150, 75 and 76. A declared
// width of 0 or less counts as 1, so the divisor is never zero.
void fitColumnsToWidth(QTableView& view, const QList<GridColumn>& columns)
{
    QList<int> shown;
    int declared = 0;
    for (int c = 0; c < columns.size() && c < view.model()->columnCount(); ++c) {
        if (view.isColumnHidden(c)) continue;
        shown << c;
        declared += std::max(columns.at(c).width, 1);
    }
    if (shown.isEmpty()) return;
    const int available = view.viewport()->width();
    int used = 0;
    for (int i = 0; i < shown.size(); ++i) {
        const int c = shown.at(i);
        const int width = i + 1 == shown.size() ? available - used
                                                : std::max(columns.at(c).width, 1) * available / declared;
        view.setColumnWidth(c, std::max(width, 8));
        used += width;
    }
}

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent), model_(nullptr)
{
    setModel(&model_);
    link_ = new CurrentRecordLink(this, &model_);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    model_.setEditable(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setVisible(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (data::Field* f = model_.field(section)) Q_EMIT titleClicked(*f);
    });
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] { applyColumnLayout(); });
    GridExport::install(this);
}

// The link is a child of the grid, but Qt deletes children only in the base destructor, after the
// member model_ is gone. Deleting it here keeps its model pointer valid for as long as it lives.
DataGrid::~DataGrid()
{
    // The model is a member: the view lets go of it before it goes.
    delete link_;
    setModel(nullptr);
}

QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    return gridCursorMove(*this, gridMoveOf(action, modifiers),
                          [&] { return QTableView::moveCursor(action, modifiers); });
}

void DataGrid::setDataSource(data::DataSource* source)
{
    for (const auto& link : links_) disconnect(link);
    links_.clear();
    source_ = source;
    model_.setDataset(source ? source->dataset() : nullptr);
    if (!source) return;
    links_ << connect(source, &data::DataSource::datasetChanged, this, [this] {
        model_.setDataset(source_ ? source_->dataset() : nullptr);
    });
    links_ << connect(source, &data::DataSource::stateChanged, this, [this] {
        // Editing needs both a grid that is not read-only and an enabled source.
        model_.setEditable(!readOnly_ && source_ && source_->enabled());
    });
}

void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    model_.setColumns(columns);
}

void DataGrid::applyColumnLayout()
{
    for (int c = 0; c < model_.columnCount(); ++c) {
        const GridColumn& col = model_.column(c);
        setColumnHidden(c, !col.visible);
        // The call is qualified because the grid's own setColumnWidth would store a computed
        // natural width as the declared one.
        QTableView::setColumnWidth(c, col.width > 0 ? col.width : naturalWidth(c));
    }
}

int DataGrid::naturalWidth(int column) const
{
    // As wide as the title and, for a field of known length, as its widest value (digits are the
    // widest characters of dates and codes); other fields get the header's default.
    const int title = horizontalHeader()->fontMetrics().horizontalAdvance(
                          model_.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString())
                      + 16;
    const data::Field* field = model_.field(column);
    // A size of 10 with 7-pixel digits gives 10 * 7 + 10 = 80 pixels; sizes above 40 count as 40.
    const int content = field && field->size() > 0
                            ? std::min(field->size(), 40) * fontMetrics().horizontalAdvance(QLatin1Char('0')) + 10
                            : horizontalHeader()->defaultSectionSize();
    return std::max(title, content);
}

// The width is kept in the model's column as well, so applyColumnLayout finds it again after a
// reset.
void DataGrid::setColumnWidth(int column, int width)
{
    model_.editColumn(column, [&](GridColumn& c) { c.width = width; });
    QTableView::setColumnWidth(column, width);
}

void DataGrid::setColumnVisible(int column, bool visible)
{
    model_.editColumn(column, [&](GridColumn& c) { c.visible = visible; });
    setColumnHidden(column, !visible);
}

void DataGrid::setReadOnly(bool on)
{
    readOnly_ = on;
    model_.setEditable(!on && (!source_ || source_->enabled()));
}

int DataGrid::selectedIndex() const
{
    const QModelIndex i = currentIndex();
    if (i.isValid()) return i.column();
    return model_.columnCount() > 0 ? link_->preferredColumn : -1;
}

void DataGrid::setSelectedIndex(int column)
{
    if (column < 0 || column >= model_.columnCount()) return;
    // Stored before a row is looked for, so the choice is kept even when there is no current
    // record.
    link_->preferredColumn = column;
    const int row = currentIndex().isValid() ? currentIndex().row() : (dataset() ? dataset()->currentRow() : -1);
    if (row < 0) return;
    const QModelIndex target = model_.index(row, column);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    scrollTo(target);
}

} // namespace kalvo::ui
