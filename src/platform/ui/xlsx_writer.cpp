/*
 * Streams a grid into one XLSX sheet row by row and fits the column widths at the end. The
 * constructor starts the workbook, builds the formats and writes the header; writeCell() then
 * fills the row at row_, which endRow() moves on, and finish() sets the widths and closes the
 * file. columns_ carries each column's formats and the widest text met so far. When the workbook
 * cannot be started columns_ stays empty, so isOpen() must be asked before writing, and no cell
 * may follow finish(), which frees the sheet and the formats.
 */
#include "xlsx_writer.h"
#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <xlsxwriter.h>

namespace kalvo::ui {

namespace {

constexpr qsizetype kMaxCellText = 32767;   // the most a spreadsheet cell holds
constexpr qsizetype kMaxSheetName = 31;
constexpr double kMinWidth = 6;
constexpr double kMaxWidth = 80;
constexpr qsizetype kBooleanWidth = 5;      // TRUE, FALSE

// The workbook owns the format and frees it with itself, so the pointers kept in columns_ are
// never deleted here.
lxw_format* numberFormat(lxw_workbook* book, const char* code)
{
    lxw_format* format = workbook_add_format(book);
    format_set_num_format(format, code);
    return format;
}

// Cuts before encoding, because the limit counts characters and not UTF-8 bytes. The library
// refuses a longer string, which would leave the cell empty.
QByteArray cellText(const QString& text) { return text.left(kMaxCellText).toUtf8(); }

// The characters a number takes in its column's format, without writing it out.
qsizetype numberWidth(double value, int decimals)
{
    if (decimals < 0) return QString::number(value, 'g', 15).size();
    const double magnitude = std::fabs(value);
    // Magnitudes below 10 are settled first, so zero never reaches the logarithm. For -1234.5 with
    // 2 decimals log10 is about 3.09, which gives 4 whole digits; 3 more for the point and
    // decimals and 1 for the sign make 8.
    const qsizetype whole = magnitude < 10 ? 1 : static_cast<qsizetype>(std::floor(std::log10(magnitude))) + 1;
    return whole + (decimals > 0 ? decimals + 1 : 0) + (value < 0 ? 1 : 0);
}

bool trimmedAtEnds(QChar c) { return c.isSpace() || c == u'.' || c == u'\''; }

QString trimEnds(QString text)
{
    while (!text.isEmpty() && trimmedAtEnds(text.front())) text.remove(0, 1);
    while (!text.isEmpty() && trimmedAtEnds(text.back())) text.chop(1);
    return text;
}

} // namespace

// The fallback is returned as given, so it has to be a valid sheet name itself.
QString XlsxWriter::sheetNameFor(const QString& caption, const QString& fallback)
{
    QString name = caption;
    for (QChar& c : name)
        if (QStringLiteral("[]:*?/\\").contains(c) || c.category() == QChar::Other_Control) c = u' ';
    // Forbidden characters have become blanks, which keeps the words apart: "Sales: 2024/25." ends
    // up as "Sales 2024 25".
    name = trimEnds(name.simplified());
    if (name.size() > kMaxSheetName) {
        name.truncate(kMaxSheetName);
        // The cut may fall between the two halves of a surrogate pair; the half left over is no
        // character.
        if (name.back().isHighSurrogate()) name.chop(1);
        // The cut can bring a blank, dot or apostrophe to the end that stood inside the name
        // before.
        name = trimEnds(name);
    }
    // Excel keeps "History" for a sheet of its own.
    if (name.isEmpty() || name.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0) return fallback;
    return name;
}

XlsxWriter::XlsxWriter(const QString& path, const QList<ExportColumn>& columns, const QString& sheetName)
{
    lxw_workbook_options options{};
    // In this mode a row leaves memory once a later one begins, so cells cannot go back to an
    // earlier row.
    options.constant_memory = LXW_TRUE;
    book_ = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!book_) return;
    sheet_ = workbook_add_worksheet(book_, sheetName.isEmpty() ? nullptr : sheetName.toUtf8().constData());
    // A name the library refuses yields no sheet; the second try lets the library choose one.
    if (!sheet_) sheet_ = workbook_add_worksheet(book_, nullptr);
    lxw_format* date = numberFormat(book_, "dd/mm/yyyy");
    lxw_format* dateTime = numberFormat(book_, "dd/mm/yyyy hh:mm:ss");
    columns_.resize(columns.size());
    for (int c = 0; c < columns.size(); ++c) {
        Column& column = columns_[c];
        const ExportColumn& source = columns.at(c);
        column.hasFormat = !source.numberFormat.isEmpty();
        column.number = column.hasFormat ? numberFormat(book_, source.numberFormat.toUtf8().constData()) : nullptr;
        column.date = date;
        column.dateTime = dateTime;
        column.dateOnly = source.dateOnly;
        column.decimals = source.decimals;
        column.formatWidth = source.numberFormat.size();
        // The caption sets the least width. A band's caption does not count.
        column.widest = source.caption.size();
    }
    writeHeader(columns);
}

void XlsxWriter::writeHeader(const QList<ExportColumn>& columns)
{
    lxw_format* bold = workbook_add_format(book_);
    format_set_bold(bold);
    const bool banded = std::any_of(columns.begin(), columns.end(), [](const ExportColumn& c) { return !c.band.isEmpty(); });
    if (banded) {
        lxw_format* band = workbook_add_format(book_);
        format_set_bold(band);
        format_set_align(band, LXW_ALIGN_CENTER);
        // A band whose columns the user split apart gets its caption over each run of them.
        for (qsizetype first = 0; first < columns.size();) {
            qsizetype last = first;
            while (last + 1 < columns.size() && columns.at(last + 1).band == columns.at(first).band) ++last;
            const QByteArray caption = cellText(columns.at(first).band);
            const auto from = static_cast<lxw_col_t>(first), to = static_cast<lxw_col_t>(last);
            // The library refuses to merge a single cell, so a run of one column is written
            // plainly. Bands A, A, none, B give a merge over columns 0 and 1, nothing over 2 and a
            // plain cell over 3.
            if (!caption.isEmpty() && last > first)
                worksheet_merge_range(sheet_, row_, from, row_, to, caption.constData(), band);
            else if (!caption.isEmpty())
                worksheet_write_string(sheet_, row_, from, caption.constData(), band);
            first = last + 1;
        }
        ++row_;
    }
    for (qsizetype c = 0; c < columns.size(); ++c)
        worksheet_write_string(sheet_, row_, static_cast<lxw_col_t>(c), cellText(columns.at(c).caption).constData(), bold);
    ++row_;
    // row_ is now the first data row, 1 without bands and 2 with them: everything above it stays
    // in view.
    worksheet_freeze_panes(sheet_, row_, 0);
}

XlsxWriter::~XlsxWriter()
{
    if (book_) lxw_workbook_free(book_);
}

void XlsxWriter::writeCell(int column, const ExportCell& cell)
{
    Column& c = columns_.at(column);
    const auto col = static_cast<lxw_col_t>(column);
    switch (cell.type) {
    case CellType::Empty:
        return;
    case CellType::Number:
        worksheet_write_number(sheet_, row_, col, cell.number, c.number);
        // The text the grid shows decides the width when there is one; otherwise it is worked out
        // from the number.
        c.widest = std::max(c.widest, cell.text.isEmpty() ? numberWidth(cell.number, c.decimals) : cell.text.size());
        return;
    case CellType::Check:
        worksheet_write_boolean(sheet_, row_, col, cell.checked, nullptr);
        c.widest = std::max(c.widest, kBooleanWidth);
        return;
    case CellType::DateTime: {
        const QDate d = cell.when.date();
        const QTime t = cell.when.time();
        // The spreadsheet's calendar starts in 1900: an earlier date stays the text shown.
        if (d.year() < 1900) {
            // An invalid date has year 0 and comes this way too.
            const QString text = cell.text.isEmpty() ? cell.when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : cell.text;
            worksheet_write_string(sheet_, row_, col, cellText(text).constData(), nullptr);
            c.widest = std::max(c.widest, text.size());
            return;
        }
        // Milliseconds travel as a fraction of the second: 30 s and 250 ms become 30.25.
        lxw_datetime when{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
        // The column's own format wins. Without one, a date-only column still shows the time when
        // the value has one, so 08:30 is not hidden.
        lxw_format* format = c.hasFormat ? c.number
                             : c.dateOnly && t == QTime(0, 0) ? c.date
                                                              : c.dateTime;
        worksheet_write_datetime(sheet_, row_, col, &when, format);
        c.widest = std::max(c.widest, cell.text.isEmpty() ? (format == c.date ? 10 : format == c.dateTime ? 19 : c.formatWidth)
                                                          : cell.text.size());
        return;
    }
    case CellType::Text:
        worksheet_write_string(sheet_, row_, col, cellText(cell.text).constData(), nullptr);
        c.widest = std::max(c.widest, cell.text.size());
        return;
    }
}

XlsxWriter::Outcome XlsxWriter::finish()
{
    Outcome outcome;
    if (!book_) return outcome;
    for (size_t c = 0; c < columns_.size(); ++c) {
        // Two characters of margin, then the limits: a widest text of 3 gives 6, one of 20 gives
        // 22, one of 200 gives 80.
        const double width = std::clamp(static_cast<double>(columns_[c].widest) + 2, kMinWidth, kMaxWidth);
        worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, nullptr);
    }
    // Cleared so that a failure does not report the error of some earlier call.
    errno = 0;
    const lxw_error error = workbook_close(book_);
    book_ = nullptr;   // closed or not, the library has freed it
    outcome.ok = error == LXW_NO_ERROR;
    if (!outcome.ok) {
        outcome.systemError = errno;
        outcome.detail = QString::fromUtf8(lxw_strerror(error));
    }
    return outcome;
}

} // namespace kalvo::ui
