/*
 * Shows a dataset in a table whose cells can be edited, with optional captions over column groups
 * and a row count below. The view, its delegate and the header all work on one DatasetModel: the
 * delegate creates an editor, fills it from the model and writes it back through setData. Keys go
 * to the screen's handlers first, then to the grid's own handling, then to Qt. A model reset
 * reapplies column widths and visibility, and a title click can sort by rewriting the rows of a
 * memory table.
 */
#include "editable_grid.h"
#include "data_grid.h"
#include "grid_export.h"
#include "data/value_conversion.h"
#include "connect_handler.h"
#include "font_scale.h"
#include "grid_keys.h"
#include <QApplication>
#include "data/memory_table.h"
#include <QScopeGuard>
#include <numeric>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kalvo::ui {

namespace {

// Text cell with an ellipsis button; the button raises the column's handler for the row.
class LookupEditor : public QWidget {
public:
    explicit LookupEditor(QWidget* parent) : QWidget(parent)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        edit = new QLineEdit(this);
        edit->setFrame(false);
        button = new QToolButton(this);
        button->setObjectName(QStringLiteral("lookupButton"));
        button->setText(QStringLiteral("..."));
        // The button takes no focus, so a click on it leaves the focus in the line edit and the
        // cell editor stays open.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(edit, 1);
        layout->addWidget(button);
        // The view gives the focus to the editor as a whole; the proxy passes it on to the line
        // edit so that typing works at once.
        setFocusProxy(edit);
    }
    QLineEdit* edit;
    QToolButton* button;
};

// A drop-down cell editor that tells a choice made in its open list (a close-up) from a change
// made with the arrow keys while the list is closed. The list closes just before the choice is
// announced; a list closed without a choice (Escape) is forgotten once the events settle.
class DropDownEditor : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Reading the flag also clears it, so one closing of the list counts for one choice at most.
    bool takeCloseUp() { return std::exchange(listClosed_, false); }
    void showPopup() override
    {
        listClosed_ = false;
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        listClosed_ = true;
        QTimer::singleShot(0, this, [this] { listClosed_ = false; });
    }

protected:
    // Keys and the wheel change a closed list's choice: no close-up.
    void keyPressEvent(QKeyEvent* event) override
    {
        listClosed_ = false;
        QComboBox::keyPressEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override
    {
        listClosed_ = false;
        QComboBox::wheelEvent(event);
    }

private:
    bool listClosed_ = false;
};

// Returns null for an editor without a line edit, such as a drop-down. LookupEditor has no
// Q_OBJECT macro, so it is recognised by dynamic_cast and not by qobject_cast.
QLineEdit* lineEditOf(QWidget* editor)
{
    if (auto* lookup = dynamic_cast<LookupEditor*>(editor)) return lookup->edit;
    return qobject_cast<QLineEdit*>(editor);
}

void makeUpperCase(QLineEdit* edit)
{
    // textEdited is emitted for the user's edits only, so the setText below does not call this
    // handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text) return;
        const int at = edit->cursorPosition();
        edit->setText(upper);
        // setText clears the modified flag and moves the cursor to the end, so both are put back.
        // Without the flag, setModelData would take the cell for untouched and drop what was
        // typed.
        edit->setModified(true);
        edit->setCursorPosition(at);
    });
}

// Creates and serves the cell editors. The view calls createEditor and setEditorData to open a
// cell, and commitData leads it to setModelData. Check-box cells have no editor and are toggled in
// editorEvent.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(EditableGrid* grid, DatasetModel* model, QObject* parent)
        : QStyledItemDelegate(parent), grid_(grid), model_(model)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const GridColumn& c = model_->column(index.column());
        switch (c.editor) {
        case ColumnEditor::DropDown: {
            auto* combo = new DropDownEditor(parent);
            for (const DropDownItem& item : c.items) combo->addItem(item.caption, item.value);
            if (c.onCloseUp) {
                // createEditor is const, but emitting the delegate's signals needs a non-const
                // object.
                auto* self = const_cast<CellDelegate*>(this);
                // A persistent index follows its row when others are inserted or removed and turns
                // invalid when the row goes away, so the handler can test it later.
                const QPersistentModelIndex cell(index);
                DatasetModel* model = model_;
                QObject::connect(combo, &QComboBox::activated, combo, [self, combo, cell, model] {
                    if (!combo->takeCloseUp()) return;
                    // The choice is written and the editor closed before the column's handler
                    // runs, so the handler finds the new value in the model if it was accepted.
                    Q_EMIT self->commitData(combo);
                    Q_EMIT self->closeEditor(combo, QAbstractItemDelegate::NoHint);
                    // Writing the value may have changed the rows, so the cell is tested again
                    // before its column is looked up.
                    if (!cell.isValid()) return;
                    // The column is copied, so the handler being run stays alive even if it
                    // replaces the grid's columns.
                    const GridColumn column = model->column(cell.column());
                    if (column.onCloseUp) guard([&] { column.onCloseUp(); });
                });
            }
            return combo;
        }
        case ColumnEditor::LookupButton: {
            auto* lookup = new LookupEditor(parent);
            if (c.upperCase) makeUpperCase(lookup->edit);
            // The line edit has the focus: its keys reach the grid's editor-key handler too.
            lookup->edit->installEventFilter(const_cast<CellDelegate*>(this));
            const QPersistentModelIndex cell(index);
            DatasetModel* model = model_;
            // The dataset is first moved to the clicked row, so the handler works on that record.
            // Setting the text afterwards clears the modified flag, so closing the editor writes
            // nothing more unless the user types again.
            QObject::connect(lookup->button, &QToolButton::clicked, lookup, [lookup, cell, model] {
                if (!cell.isValid()) return;
                const GridColumn column = model->column(cell.column());
                if (column.onButtonClick) {
                    guard([&] {
                        data::Dataset* ds = model->dataset();
                        if (ds && ds->currentRow() != cell.row()) ds->moveTo(cell.row());
                        column.onButtonClick(cell.row());
                    });
                }
                // The handler writes the field itself; the editor shows what it wrote.
                if (cell.isValid()) lookup->edit->setText(data::variantToText(model->data(cell, Qt::EditRole)));
            });
            return lookup;
        }
        case ColumnEditor::Text: {
            auto* edit = new QLineEdit(parent);
            edit->setFrame(false);
            if (c.upperCase) makeUpperCase(edit);
            return edit;
        }
        default:
            // Without an editor the view opens nothing; this is the path of check-box cells.
            return nullptr;
        }
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QVariant value = model_->data(index, Qt::EditRole);
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // Values are compared as text, so a number 1 in the field matches an item whose value
            // is the string "1".
            const QString text = data::variantToText(value);
            for (int i = 0; i < combo->count(); ++i)
                if (data::variantToText(combo->itemData(i)) == text) { combo->setCurrentIndex(i); return; }
            // A value that matches no item leaves the drop-down without a selection. setModelData
            // then writes nothing, so opening and leaving the cell keeps the unknown value.
            combo->setCurrentIndex(-1);
        } else if (QLineEdit* edit = lineEditOf(editor)) {
            // Setting the text here leaves the line edit unmodified, which is the state
            // setModelData tests for.
            const data::Field* f = model_->field(index.column());
            // Numbers and dates are edited in the field's own display form.
            edit->setText(f && f->kind() != data::FieldKind::Text && !value.isNull()
                              ? data::formatValue(value, f->kind(), {})
                              : data::variantToText(value));
        }
    }

    // Writes the editor's value through the model, and returns without writing when a drop-down
    // has no selection or a line edit was not changed.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        QVariant value;
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (combo->currentIndex() < 0) return;
            value = combo->currentData();
        } else if (QLineEdit* edit = lineEditOf(editor)) {
            // An untouched cell is not written: opening and leaving it changes nothing.
            if (!edit->isModified()) return;
            // For a cleared text the value stays an invalid QVariant, so the cell is emptied and
            // does not receive an empty string.
            if (!edit->text().isEmpty()) value = edit->text();
        } else {
            return;
        }
        model->setData(index, value, Qt::EditRole);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // The editor covers the whole cell, not just the area where the style would place the
        // text.
        editor->setGeometry(option.rect);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        const GridColumn& c = model_->column(index.column());
        // Other columns, and check boxes the model does not let the user change, take Qt's normal
        // path.
        if (c.editor != ColumnEditor::CheckBox || !(index.flags() & Qt::ItemIsUserCheckable))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        // A click anywhere in a check-box cell, or Space on it, toggles the box.
        bool toggle = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The release counts only inside the cell, so a press that is dragged out before
            // letting go changes nothing.
            toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            return true;   // a double click toggles once, not three times
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        }
        // False tells the view that the event was not used here, so it goes on with its own
        // handling.
        if (!toggle) return false;
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The base sets this flag only when the model returns something to display. These two
        // column kinds keep it for empty cells as well.
        if (model_->column(index.column()).editor == ColumnEditor::LookupButton
            || model_->column(index.column()).editor == ColumnEditor::DropDown)
            option->features |= QStyleOptionViewItem::HasDisplay;
    }

protected:
    // Sees the keys of an open editor before the editor does. The view installs the delegate as a
    // filter on the editor itself, while createEditor installs it on the line edit within a lookup
    // editor.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && grid_->onEditKeyDown) {
            // Stays false unless the handler returns true, so a key the handler does not claim
            // goes on to the normal handling.
            bool consumed = false;
            guard([&] { consumed = grid_->onEditKeyDown(*static_cast<QKeyEvent*>(event)); });
            if (consumed) return true;
        }
        // The line edit inside a lookup editor is watched for the keys above only; the editor
        // itself is the one the view knows.
        if (dynamic_cast<LookupEditor*>(object->parent())) return false;
        // Enter in a cell editor writes the cell and goes on to the next one, as Tab does.
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
                // The filter sits on the editor itself (a lookup editor gets the key when its
                // line edit passes Enter on).
                if (auto* editor = qobject_cast<QWidget*>(object)) {
                    // The commit must come before the close, because closing destroys the editor
                    // together with its text. EditNextItem then makes the view open the next cell.
                    Q_EMIT commitData(editor);
                    Q_EMIT closeEditor(editor, QAbstractItemDelegate::EditNextItem);
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    EditableGrid* grid_;
    DatasetModel* model_;
};

// The grid site: Enter without an open editor also moves to the next cell; Ins and Ctrl+Del
// reach the grid when it allows them.
class GridSite : public QTableView {
public:
    GridSite(EditableGrid* grid) : QTableView(grid), grid_(grid) {}
    // Set by EditableGrid's constructor for inserting and deleting rows; returns true when it has
    // used the key.
    std::function<bool(QKeyEvent*)> onKey;

protected:
    // Tries the screen's onKeyDown, then onKey, then Enter, and leaves the rest to QTableView. A
    // key claimed at one step does not reach the next.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (grid_->onKeyDown) {
            bool consumed = false;
            guard([&] { consumed = grid_->onKeyDown(*event); });
            if (consumed) {
                event->accept();
                return;
            }
        }
        if (onKey && onKey(event)) return;
        // The step uses QTableView's own moveCursor by its qualified name, because the override
        // below would apply the grid's rule for Tab and stop at the last cell.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier
            && state() != QAbstractItemView::EditingState) {
            // Enter goes round the cells; only Tab stops at the last one.
            const QModelIndex next = QTableView::moveCursor(QAbstractItemView::MoveNext, Qt::NoModifier);
            if (next.isValid()) setCurrentIndex(next);
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        // The lambda hands over Qt's own movement, so gridCursorMove can fall back on it.
        return gridCursorMove(*this, gridMoveOf(action, modifiers),
                              [&] { return QTableView::moveCursor(action, modifiers); });
    }

private:
    EditableGrid* grid_;
};

} // namespace

// A header row above the column titles with one caption over each group of columns.
class BandHeader : public QWidget {
public:
    BandHeader(EditableGrid* grid, QTableView* view) : QWidget(grid), grid_(grid), view_(view) {}
    // The height follows the column titles. The width of 0 asks for nothing, as the layout
    // stretches the row over the grid.
    QSize sizeHint() const override { return {0, view_->horizontalHeader()->sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QHeaderView* header = view_->horizontalHeader();
        // Converts viewport positions into this widget's coordinates by adding the view's offset,
        // its frame and a visible row header. With the view and this header both at x 0, a frame
        // of 1 and no row header, left is 1.
        const int left = view_->geometry().left() + view_->frameWidth()
                         + (view_->verticalHeader()->isVisible() ? view_->verticalHeader()->width() : 0) - x();
        const QList<GridColumn>& columns = grid_->columns();
        for (int band = 0; band < grid_->bands().size(); ++band) {
            // Both start at the opposite extreme, so a band without visible columns ends with from
            // > to and is skipped below.
            int from = INT_MAX, to = INT_MIN;
            for (int c = 0; c < columns.size(); ++c) {
                if (columns.at(c).band != band || view_->isColumnHidden(c)) continue;
                // Viewport positions move with horizontal scrolling and can be negative, which is
                // why the constructor repaints the bands when the scroll bar moves.
                const int start = header->sectionViewportPosition(c);
                // A band reaches from its leftmost to its rightmost visible column. Columns at 40
                // to 100 and 100 to 180 give 40 to 180, a caption 140 wide. Columns of one band
                // should stand side by side, as the caption also covers whatever lies between
                // them.
                from = std::min(from, start);
                to = std::max(to, start + header->sectionSize(c));
            }
            if (from > to) continue;
            QStyleOptionHeader option;
            option.initFrom(this);
            option.rect = QRect(left + from, 0, to - from, height());
            option.text = grid_->bands().at(band);
            option.textAlignment = Qt::AlignCenter;
            option.section = band;
            style()->drawControl(QStyle::CE_Header, &option, &painter, this);
        }
    }

private:
    EditableGrid* grid_;
    QTableView* view_;
};

EditableGrid::EditableGrid(QWidget* parent)
    : QWidget(parent)
{
    // The model starts without a dataset; setDataSource or setDataset supplies one later.
    model_ = new DatasetModel(nullptr, this);
    model_->setEditable(true);
    auto* site = new GridSite(this);
    view_ = site;
    view_->setObjectName(QStringLiteral("gridSite"));
    view_->setModel(model_);
    view_->setItemDelegate(new CellDelegate(this, model_, view_));
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                           | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    view_->setTabKeyNavigation(true);
    view_->verticalHeader()->setVisible(false);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 8);
    view_->horizontalHeader()->setHighlightSections(false);
    // The viewport's resize events reach eventFilter below, where the columns are fitted again.
    view_->viewport()->installEventFilter(this);
    link_ = new CurrentRecordLink(view_, model_);
    GridExport::install(view_);
    // Without keyboardInsertDelete_ both keys count as unused and go on to the view. Otherwise
    // they are reported as used whatever the dataset does with them.
    site->onKey = [this](QKeyEvent* event) {
        if (!keyboardInsertDelete_) return false;
        if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
            guard([this] { insertRow(); });
            return true;
        }
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
            guard([this] { deleteRow(); });
            return true;
        }
        return false;
    };

    bandHeader_ = new BandHeader(this, view_);
    bandHeader_->hide();
    footer_ = new QLabel(this);
    footer_->setObjectName(QStringLiteral("footer"));
    footer_->setFrameShape(QFrame::StyledPanel);
    footer_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bandHeader_);
    layout->addWidget(view_, 1);
    layout->addWidget(footer_);
    setFocusProxy(view_);

    connectHandler(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (!sortByTitleClick_) return;
        // A second click on the column sorted ascending turns it to descending. Any other click,
        // also on a column already descending, starts with ascending.
        const Qt::SortOrder order = column == sortedColumn_ && sortedOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                                 : Qt::AscendingOrder;
        sortRowsBy(column, order);
    });
    auto repaintBands = [this] { bandHeader_->update(); };
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this, repaintBands);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaintBands);
    // The view holds column widths and visibility itself, so they are taken from the model's
    // columns again after each reset.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnLayout();
        refreshFooter();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { refreshFooter(); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { refreshFooter(); });
}

EditableGrid::~EditableGrid()
{
    // Taking the model away hides an open cell editor, and the view then moves the focus on by
    // sending itself a Tab: the screen's key handlers must not run now, as what they refer to may
    // already be gone (the screen's own members, or its handler's captures).
    onKeyDown = nullptr;
    onEditKeyDown = nullptr;
    // The link was built on the view and the model, so it goes before the two are separated.
    delete link_;
    // Done here while the grid's members still exist. The view is a child widget and would
    // otherwise be destroyed by the QWidget base, after those members are gone.
    view_->setModel(nullptr);
}

void EditableGrid::setDataSource(data::DataSource* source)
{
    // The old source's connections go first, so its later signals cannot change the model. On the
    // first call there is nothing to disconnect.
    disconnect(sourceLink_);
    disconnect(stateLink_);
    source_ = source;
    model_->setDataset(source ? source->dataset() : nullptr);
    if (!source) return;
    // The source can be given another dataset later. The handler reads source_ when it runs and
    // passes the current dataset to the model.
    sourceLink_ = connect(source, &data::DataSource::datasetChanged, this,
                          [this] { model_->setDataset(source_ ? source_->dataset() : nullptr); });
    // A disabled source allows no editing through the grid.
    stateLink_ = connect(source, &data::DataSource::stateChanged, this, [this] { applyEditable(); });
    applyEditable();
}

void EditableGrid::setDataset(data::Dataset* dataset)
{
    disconnect(sourceLink_);
    disconnect(stateLink_);
    // With no source left, applyEditable looks at readOnly_ alone.
    source_ = nullptr;
    applyEditable();
    model_->setDataset(dataset);
}

void EditableGrid::setReadOnly(bool on)
{
    readOnly_ = on;
    applyEditable();
}

// Derives the model's state from readOnly_ and the source together, so neither setting overwrites
// the other: a grid marked read-only stays so when its source is enabled again.
void EditableGrid::applyEditable()
{
    model_->setEditable(!readOnly_ && (!source_ || source_->enabled()));
}

void EditableGrid::setColumns(const QList<GridColumn>& columns)
{
    // The flag is set in a copy, leaving the caller's list unchanged. Together with
    // setPostOnChange this makes the order of the two calls irrelevant when switching on.
    QList<GridColumn> cols = columns;
    if (postOnChange_)
        for (GridColumn& c : cols) c.postOnChange = true;
    model_->setColumns(cols);
}

// Ignores case and returns the first match, or -1 when no column shows the field.
int EditableGrid::columnIndex(const QString& fieldName) const
{
    const QList<GridColumn>& cols = model_->columns();
    for (int c = 0; c < cols.size(); ++c)
        if (cols.at(c).fieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

void EditableGrid::setColumnReadOnly(int column, bool readOnly)
{
    model_->setColumnReadOnly(column, readOnly);
}

void EditableGrid::setBands(const QStringList& captions)
{
    // A caption's position in the list is the number that columns name in their band member. An
    // empty list hides the whole row.
    bands_ = captions;
    bandHeader_->setVisible(!bands_.isEmpty());
    bandHeader_->update();
}

void EditableGrid::setFitToWidth(bool on)
{
    fitToWidth_ = on;
    // Fitted columns are meant to fill the width exactly, so the scroll bar is switched off along
    // with it.
    view_->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    fit();
}

void EditableGrid::setPostOnChange(bool on)
{
    postOnChange_ = on;
    // Switching off leaves the columns already set as they are; it takes effect for lists given to
    // setColumns afterwards.
    if (!on) return;
    for (int c = 0; c < model_->columnCount(); ++c) model_->editColumn(c, [](GridColumn& col) { col.postOnChange = true; });
}

void EditableGrid::setFooterCount(bool on)
{
    // Must be set before refreshFooter, which does nothing while the flag is off.
    footerCount_ = on;
    footer_->setVisible(on);
    refreshFooter();
}

QString EditableGrid::footerText() const { return footer_->text(); }

void EditableGrid::refreshFooter()
{
    if (!footerCount_) return;
    data::Dataset* ds = dataset();
    // A missing or closed dataset counts as 0 rows.
    const int count = ds && ds->isActive() ? ds->recordCount() : 0;
    footer_->setText(QString::number(count));
}

void EditableGrid::applyColumnLayout()
{
    for (int c = 0; c < model_->columnCount(); ++c) {
        const GridColumn& col = model_->column(c);
        // A width of 0 or less leaves the view's current width. Visibility and widths are set
        // before fit, which therefore has the last word when the columns fill the grid.
        view_->setColumnHidden(c, !col.visible);
        // Declared widths are the design's, grown with the font as the window is.
        if (col.width > 0) view_->setColumnWidth(c, scaled(col.width));
    }
    fit();
    bandHeader_->update();
}

void EditableGrid::fit()
{
    if (fitToWidth_) fitColumnsToWidth(*view_, model_->columns());
}

void EditableGrid::insertRow()
{
    if (data::Dataset* ds = dataset()) ds->insert();
}

void EditableGrid::appendRow()
{
    if (data::Dataset* ds = dataset()) ds->append();
}

void EditableGrid::deleteRow()
{
    if (data::Dataset* ds = dataset()) ds->deleteRecord();
}

// Sorts by reading all loaded rows, emptying the table and appending them in the new order.
// Returns without change when the dataset is not a memory table, the column has no field or
// updates are cached.
void EditableGrid::sortRowsBy(int column, Qt::SortOrder order)
{
    auto* table = qobject_cast<data::MemoryTable*>(dataset());
    const data::Field* key = model_->field(column);
    // Rows of a query come sorted by its SQL; cached rows would turn into new inserts.
    if (!table || !key || table->cachedUpdates()) return;
    table->checkBrowseMode();
    const int fields = table->fieldCount();
    // A full copy of the values is needed because emptyDataset removes the rows before they are
    // written back.
    QList<QVariantList> rows;
    for (int r = 0; r < table->loadedCount(); ++r) {
        QVariantList values;
        for (int f = 0; f < fields; ++f) values << table->valueAt(r, f);
        rows << values;
    }
    const int current = table->currentRow();
    // Row numbers are sorted instead of the rows, so each row's former place stays known. Keys C,
    // A, B give the sequence 1, 2, 0; if the first row was current, it is found again at position
    // 2.
    QList<int> sequence(rows.size());
    std::iota(sequence.begin(), sequence.end(), 0);
    const int k = key->index();
    const bool text = key->kind() == data::FieldKind::Text;
    const bool ascending = order == Qt::AscendingOrder;
    // Empty values come first going up and last going down.
    std::stable_sort(sequence.begin(), sequence.end(), [&](int a, int b) {
        const QVariant& x = rows.at(a).at(k);
        const QVariant& y = rows.at(b).at(k);
        // Going up, a null x against a filled y gives true and comes first; going down it gives
        // false and comes last. Two nulls give false both ways, which counts as equal and keeps
        // their order.
        if (x.isNull() || y.isNull()) return x.isNull() != y.isNull() && x.isNull() == ascending;
        const int cmp = text ? QString::localeAwareCompare(x.toString(), y.toString())
                             : (x.toDouble() < y.toDouble() ? -1 : x.toDouble() > y.toDouble() ? 1 : 0);
        // Equal keys give false in both directions, as the sort requires, and so keep their former
        // order. Negating the ascending result would break this.
        return ascending ? cmp < 0 : cmp > 0;
    });
    int newCurrent = -1;
    {
        // The rows are written back as they were: the screen's handlers are not the ones to run.
        const data::Dataset::Events handlers = std::exchange(table->events, {});
        table->disableControls();
        // The guard puts the handlers back and enables the controls on leaving the block, also
        // when a write below throws.
        auto restore = qScopeGuard([&] {
            table->events = handlers;
            table->enableControls();
        });
        table->emptyDataset();
        for (int i = 0; i < sequence.size(); ++i) {
            table->append();
            for (int f = 0; f < fields; ++f) table->field(f).setValue(rows.at(sequence.at(i)).at(f));
            table->post();
            if (sequence.at(i) == current) newCurrent = i;
        }
    }
    // Runs after the block, so the move happens with the screen's handlers and controls active
    // again. An empty table has no row to return to.
    if (newCurrent >= 0) table->moveTo(newCurrent);
    // Remembered only after the rows are rewritten, so an ignored sort does not affect the
    // direction of the next title click.
    sortedColumn_ = column;
    sortedOrder_ = order;
}

int EditableGrid::focusedColumn() const
{
    const QModelIndex i = view_->currentIndex();
    // Gives -1 when no cell is current.
    return i.isValid() ? i.column() : -1;
}

void EditableGrid::setFocusedCell(int row, int column)
{
    view_->setCurrentIndex(model_->index(row, column));
}

// True for a widget inside an EditableGrid, such as its view or an open cell editor. The grid
// itself, a null pointer and widgets outside give false.
bool EditableGrid::isGridSite(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<const EditableGrid*>(w)) return w != widget;
    return false;
}

bool EditableGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport also changes size when a vertical scroll bar appears, so watching it catches
    // more than the grid's own resizing. The event is only observed and still reaches the view.
    if (watched == view_->viewport() && event->type() == QEvent::Resize) {
        fit();
        bandHeader_->update();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kalvo::ui
