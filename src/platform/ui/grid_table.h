#pragma once
// What a table view shows, read as a table of typed cells for writing elsewhere: its visible
// columns in the order the user sees them (moved columns where they were moved to), under their
// captions, and its rows in the view's order. Each cell keeps the text the view shows and, where
// the cell stands for a number, a date or a check, that value as such, so a spreadsheet gets
// numbers it can add up and dates it can sort.
//
// Rules for callers: GUI thread only; the view and its model must outlive the table. Rows the
// model has not read yet are read by fetchAll(), which a caller may run in steps.
#include "data/value_conversion.h"
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <vector>

class QAbstractItemModel;
class QTableView;

namespace kalvo::ui {

class DatasetModel;

enum class CellType { Empty, Text, Number, DateTime, Check };

struct ExportCell {
    CellType type = CellType::Empty;
    QString text;          // as the view shows it (Number: the regional form without thousands);
                           // empty for checks, and for numbers and dates read without their text
    double number = 0;     // Number
    QDateTime when;        // DateTime
    bool checked = false;  // Check
};

struct ExportColumn {
    int logical = 0;       // the model column
    QString caption;
    QString band;          // the caption of the band header above the column; empty for none
    // How its numbers and dates read in a spreadsheet: a number-format code ("0.00", "#,##0.000",
    // "dd/mm/yyyy hh:mm"), or empty for the spreadsheet's general form.
    QString numberFormat;
    int decimals = -1;     // the decimals its numbers show; -1: as many as each one takes
    bool dateOnly = false; // DateTime cells with no display format: a date when the time is 00:00
};

class GridTable {
public:
    explicit GridTable(const QTableView& view);
    ~GridTable();

    const QList<ExportColumn>& columns() const { return columns_; }
    // What the grid is called where it stands: the tab it fills, the titled box around it, else
    // its window's title; as shown (no Alt+letter marks).
    QString caption() const;

    // Whether number and date cells carry their text too (on by default). A workbook takes them
    // as values and needs no text, which is the dearest part of reading them.
    void setTypedText(bool on) { typedText_ = on; }

    // Reads one more batch of rows the model has not read yet; false when there are no more.
    bool fetchMore();
    void fetchAll() { while (fetchMore()) {} }

    // The rows the view shows (hidden rows left out), in its order; valid after fetchAll().
    int rowCount() const { return static_cast<int>(rows_.size()); }
    ExportCell cell(int row, int column) const;

    // The number's text as a spreadsheet of the locale reads it: its decimal separator, no
    // thousands separator, the decimals given (every one it takes for -1).
    // locale: one that omits the thousands separator.
    static QString numberText(double value, int decimals, const QLocale& locale);

private:
    struct Source;   // where a column's cells come from in a dataset model
    void collectRows();
    ExportCell datasetCell(int modelRow, const Source& source) const;
    ExportCell genericCell(int modelRow, const ExportColumn& column) const;

    const QTableView& view_;
    QAbstractItemModel* model_;
    const DatasetModel* datasetModel_;
    QList<ExportColumn> columns_;
    std::vector<Source> sources_;
    std::vector<int> rows_;
    QLocale locale_;   // the regional settings at the start, without thousands separators
    bool typedText_ = true;
    mutable data::StoredDateTimeReader dates_;
};

} // namespace kalvo::ui
