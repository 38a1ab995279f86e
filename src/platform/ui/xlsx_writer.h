#pragma once
// One worksheet of typed cells in an XLSX workbook, through libxlsxwriter: the sheet named after
// the grid, a bold header that stays in view when the rows scroll (the bands' captions merged
// over their columns in a row above the columns' own, when the grid has bands), numbers and
// dates as the spreadsheet's own values in the number formats of their columns, checks as the
// spreadsheet's TRUE and FALSE, and each column as wide as its widest text. Rows go to a
// temporary file as they are written (constant memory), so a large grid costs no more memory
// than a small one.
//
// Rules for callers: rows in order; finish() writes the file, and a writer destroyed without it
// writes nothing.
#include "grid_table.h"
#include <QList>
#include <QString>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace kalvo::ui {

class XlsxWriter {
public:
    // sheetName: a valid name (sheetNameFor), or empty for the library's own.
    XlsxWriter(const QString& path, const QList<ExportColumn>& columns, const QString& sheetName);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    // A caption as a sheet's name: without the characters a sheet's name cannot hold ([]:*?/\),
    // the blanks, dots and apostrophes at its ends, at most 31 characters; the fallback when
    // nothing is left.
    static QString sheetNameFor(const QString& caption, const QString& fallback);

    // False when the workbook could not even be started (no memory for it).
    bool isOpen() const { return book_ != nullptr; }

    // The next data row, one cell per column.
    void writeCell(int column, const ExportCell& cell);
    void endRow() { ++row_; }

    struct Outcome {
        bool ok = false;
        int systemError = 0;   // errno after a failure, 0 when the system reported none
        QString detail;        // the library's description of what failed
    };
    Outcome finish();

private:
    struct Column {
        lxw_format* number = nullptr;     // numbers, and dates with a format of their column
        lxw_format* date = nullptr;       // a date with no time of day
        lxw_format* dateTime = nullptr;   // a date with its time
        bool dateOnly = false;
        bool hasFormat = false;
        int decimals = -1;                // the decimals its numbers show; -1: as each takes
        qsizetype formatWidth = 0;        // characters of its number or date format
        qsizetype widest = 0;             // characters
    };

    void writeHeader(const QList<ExportColumn>& columns);

    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    std::vector<Column> columns_;
    unsigned row_ = 0;
};

} // namespace kalvo::ui
