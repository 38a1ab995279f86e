/*
 * Reads a table view as typed cells. The constructor fixes the visible columns in their visual
 * order, fetchMore() pulls further rows batch by batch, and cell() turns a table position into a
 * model row and reads it. A dataset model is read through its fields, formats and editors; another
 * model only through its check, display and edit roles. The row list is a snapshot, so rows hidden
 * or added later do not show until it is collected again.
 */
#include "grid_table.h"
#include "dataset_model.h"
#include "editable_grid.h"
#include "mnemonics.h"
#include "spreadsheet_formats.h"
#include "data/date_time_text.h"
#include "data/value_conversion.h"
#include <QGroupBox>
#include <QHeaderView>
#include <QLocale>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <cmath>
#include <optional>

namespace kalvo::ui {

namespace {

// An empty text gives an Empty cell, so Text cells always hold something.
ExportCell textCell(const QString& text)
{
    ExportCell cell;
    if (text.isEmpty()) return cell;
    cell.type = CellType::Text;
    cell.text = text;
    return cell;
}

ExportCell numberCell(double value, int decimals, const QLocale& locale, bool withText)
{
    // An infinity or NaN (a masked floating-point fault) is no number a spreadsheet keeps.
    if (!std::isfinite(value)) return textCell(locale.toString(value));
    ExportCell cell;
    cell.type = CellType::Number;
    cell.number = value;
    if (withText) cell.text = GridTable::numberText(value, decimals, locale);
    return cell;
}

ExportCell checkCell(bool checked)
{
    ExportCell cell;
    cell.type = CellType::Check;
    cell.checked = checked;
    return cell;
}

} // namespace

// Kept in step with columns_: both lists get one entry per exported column, and the same index
// serves both. A field of -1 makes every cell of the column empty.
struct GridTable::Source {
    GridColumn column;
    int field = -1;
    data::FieldKind kind = data::FieldKind::Unknown;
    QString displayFormat;
    int decimals = -1;
    // A date column read from the stored text by wall time: its format shows no time zone, and
    // no check or list editor compares the value itself.
    bool wallTimes = false;
    std::optional<data::DateTimeText> dateText;   // DateTime: the text of its display format
};

GridTable::GridTable(const QTableView& view)
    : view_(view), model_(view.model()), datasetModel_(qobject_cast<const DatasetModel*>(view.model()))
{
    locale_.setNumberOptions(QLocale::OmitGroupSeparator);
    if (!model_) return;
    // The bands of a banded grid: the editable grid that holds the view names them.
    const auto* banded = qobject_cast<const EditableGrid*>(view.parentWidget());
    const QHeaderView& header = *view.horizontalHeader();
    for (int visual = 0; visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        // A section of width 0 shows nothing even where it is not flagged as hidden, so it is left
        // out too.
        if (logical < 0 || header.isSectionHidden(logical) || header.sectionSize(logical) == 0) continue;
        ExportColumn column;
        column.logical = logical;
        column.caption = model_->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
        Source source;
        if (datasetModel_) {
            source.column = datasetModel_->column(logical);
            if (const data::Field* f = datasetModel_->field(logical)) {
                source.field = f->index();
                source.kind = f->kind();
                // The grid column's own format wins over the field's.
                source.displayFormat = source.column.displayFormat.isEmpty() ? f->displayFormat : source.column.displayFormat;
            }
            if (source.kind == data::FieldKind::Float || source.kind == data::FieldKind::Integer) {
                column.numberFormat = spreadsheet::numberFormatCode(source.displayFormat);
                // Without a format the decimals stay at -1 and each number takes as many as it
                // needs.
                if (!source.displayFormat.isEmpty())
                    column.decimals = source.decimals = spreadsheet::decimalsOf(source.displayFormat);
            } else if (source.kind == data::FieldKind::DateTime) {
                column.numberFormat = spreadsheet::dateFormatCode(source.displayFormat);
                source.wallTimes = source.column.editor != ColumnEditor::CheckBox
                                   && source.column.editor != ColumnEditor::DropDown
                                   && !source.displayFormat.contains(u't', Qt::CaseInsensitive);
                // Set for every DateTime column, whatever its format; datasetCell dereferences it
                // without a test.
                source.dateText.emplace(source.displayFormat);
            }
            column.dateOnly = source.displayFormat.isEmpty();
            if (banded) column.band = banded->bands().value(source.column.band);
        }
        columns_ << column;
        sources_.push_back(std::move(source));
    }
    collectRows();
}

// Defined here because destroying the vector of Source needs the complete type, which the header
// only declares.
GridTable::~GridTable() = default;

// While this returns true the row list is still the old one: going from 100 to 200 model rows
// leaves rowCount() as it was, and only the final false call collects them. A model that promises
// more but adds no row also ends the reading, which keeps fetchAll() from looping for ever.
bool GridTable::fetchMore()
{
    if (model_ && model_->canFetchMore({})) {
        const int before = model_->rowCount();
        model_->fetchMore({});
        if (model_->rowCount() > before) return true;
    }
    collectRows();
    return false;
}

// With model rows 0 to 4 and rows 1 and 3 hidden, the list is 0, 2, 4, so table row 1 is model row
// 2.
void GridTable::collectRows()
{
    rows_.clear();
    const int count = model_ ? model_->rowCount() : 0;
    rows_.reserve(count);
    for (int r = 0; r < count; ++r)
        if (!view_.isRowHidden(r)) rows_.push_back(r);
}

ExportCell GridTable::cell(int row, int column) const
{
    const int modelRow = rows_.at(row);
    if (datasetModel_) return datasetCell(modelRow, sources_.at(column));
    return genericCell(modelRow, columns_.at(column));
}

ExportCell GridTable::datasetCell(int modelRow, const Source& source) const
{
    const data::Dataset* ds = datasetModel_->dataset();
    if (source.field < 0 || !ds) return {};
    // Date cells come as stored and are read by wall time: see data::StoredDateTimeReader.
    const QVariant value = source.wallTimes ? ds->heldValueAt(modelRow, source.field) : ds->valueAt(modelRow, source.field);
    const GridColumn& c = source.column;
    // The editors come before the null test: a null still gives a check cell, and the drop-down
    // captions it in its own way. Values are compared as text, so the number 1 matches a checked
    // value of "1".
    if (c.editor == ColumnEditor::CheckBox) return checkCell(value.toString() == c.checkedValue.toString());
    if (c.editor == ColumnEditor::DropDown) return textCell(dropDownCaption(c, value));
    if (value.isNull()) return {};
    switch (source.kind) {
    case data::FieldKind::Integer:
    case data::FieldKind::Float:
        return numberCell(data::variantToFloat(value), source.decimals, locale_, typedText_);
    case data::FieldKind::DateTime: {
        const QDateTime when = source.wallTimes ? dates_.read(value) : data::variantToDateTime(value);
        if (!when.isValid() && source.wallTimes) {
            // No date by wall time (a text that is none, a time the local clock skips): the cell
            // is what the field's own value makes of it.
            Source asField = source;
            asField.wallTimes = false;
            // The copy has wallTimes off, so this branch cannot be entered again and the recursion
            // ends after one step.
            return datasetCell(modelRow, asField);
        }
        // What neither reading accepts as a date is kept as text and not lost.
        if (!when.isValid()) return textCell(data::formatValue(value, source.kind, source.displayFormat));
        ExportCell cell;
        cell.type = CellType::DateTime;
        cell.when = when;
        if (typedText_) cell.text = source.dateText->text(when);
        return cell;
    }
    case data::FieldKind::Blob:
        return {};
    default:
        return textCell(data::formatValue(value, source.kind, source.displayFormat));
    }
}

ExportCell GridTable::genericCell(int modelRow, const ExportColumn& column) const
{
    const QModelIndex index = model_->index(modelRow, column.logical);
    // A valid check state wins over the cell's text and value; a partially checked cell counts as
    // unchecked.
    const QVariant check = model_->data(index, Qt::CheckStateRole);
    if (check.isValid()) return checkCell(check.toInt() == Qt::Checked);
    const QString shown = model_->data(index, Qt::DisplayRole).toString();
    const QVariant value = model_->data(index, Qt::EditRole);
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return numberCell(value.toDouble(), -1, locale_, typedText_);
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        ExportCell cell = textCell(shown);
        // A cell that shows nothing stays empty even when its value is a date. Otherwise the shown
        // text is kept and the cell becomes a date; a plain QDate gets the time 00:00.
        if (cell.type == CellType::Empty || !value.toDateTime().isValid()) return cell;
        cell.type = CellType::DateTime;
        cell.when = value.toDateTime();
        return cell;
    }
    default:
        return textCell(shown);
    }
}

// Walks up from the view and takes the nearest name, so a titled box inside a tab page wins over
// the tab.
QString GridTable::caption() const
{
    for (const QWidget* w = &view_; w; w = w->parentWidget()) {
        // QTabWidget keeps its pages in an inner QStackedWidget, so a page is recognised by its
        // parent and grandparent together.
        if (const auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget()))
            if (const auto* tabs = qobject_cast<const QTabWidget*>(stack->parentWidget()))
                if (const int page = tabs->indexOf(const_cast<QWidget*>(w)); page >= 0) return withoutMnemonic(tabs->tabText(page));
        if (const auto* box = qobject_cast<const QGroupBox*>(w); box && !box->title().isEmpty())
            return withoutMnemonic(box->title());
        if (w->isWindow()) return w->windowTitle();
    }
    return {};
}

QString GridTable::numberText(double value, int decimals, const QLocale& locale)
{
    if (decimals >= 0) return locale.toString(value, 'f', decimals);
    // Whole numbers below 1e15 fit a qint64 exactly and are written without a decimal part: 42.0
    // gives "42". With decimals at 2, the line above has already returned 2.5 as "2.50" in the
    // locale's separator.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) return QString::number(static_cast<qint64>(value));
    return locale.toString(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace kalvo::ui
