#include "xlsx_writer.h"
#include <QByteArray>
#include <cerrno>
#include <cmath>
#include <xlsxwriter.h>

namespace kalvo::ui {

namespace {

constexpr qsizetype kMaxCellText = 32767;   // the most a spreadsheet cell holds
constexpr double kMinWidth = 6;
constexpr double kMaxWidth = 80;

lxw_format* numberFormat(lxw_workbook* book, const char* code)
{
    lxw_format* format = workbook_add_format(book);
    format_set_num_format(format, code);
    return format;
}

QByteArray cellText(const QString& text) { return text.left(kMaxCellText).toUtf8(); }

int decimalsOf(const QString& numberFormat)
{
    const qsizetype dot = numberFormat.indexOf(u'.');
    return dot < 0 ? 0 : static_cast<int>(numberFormat.size() - dot - 1);
}

// The characters a number takes in its column's format, without writing it out.
qsizetype numberWidth(double value, int decimals)
{
    const double magnitude = std::fabs(value);
    const qsizetype whole = magnitude < 10 ? 1 : static_cast<qsizetype>(std::floor(std::log10(magnitude))) + 1;
    return whole + (decimals > 0 ? decimals + 1 : 0) + (value < 0 ? 1 : 0);
}

} // namespace

XlsxWriter::XlsxWriter(const QString& path, const QList<ExportColumn>& columns)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    book_ = workbook_new_opt(path.toLocal8Bit().constData(), &options);
    if (!book_) return;
    sheet_ = workbook_add_worksheet(book_, nullptr);
    lxw_format* bold = workbook_add_format(book_);
    format_set_bold(bold);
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
        column.decimals = decimalsOf(source.numberFormat);
        column.formatWidth = source.numberFormat.size();
        column.widest = source.caption.size();
        worksheet_write_string(sheet_, 0, static_cast<lxw_col_t>(c), cellText(source.caption).constData(), bold);
    }
    worksheet_freeze_panes(sheet_, 1, 0);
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
        c.widest = std::max(c.widest, cell.text.isEmpty() ? numberWidth(cell.number, c.decimals) : cell.text.size());
        return;
    case CellType::Check:
        worksheet_write_boolean(sheet_, row_, col, cell.checked, nullptr);
        break;
    case CellType::DateTime: {
        const QDate d = cell.when.date();
        const QTime t = cell.when.time();
        // The spreadsheet's calendar starts in 1900: an earlier date stays the text shown.
        if (d.year() < 1900) {
            const QString text = cell.text.isEmpty() ? cell.when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : cell.text;
            worksheet_write_string(sheet_, row_, col, cellText(text).constData(), nullptr);
            c.widest = std::max(c.widest, text.size());
            return;
        }
        lxw_datetime when{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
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
        break;
    }
    c.widest = std::max(c.widest, cell.text.size());
}

XlsxWriter::Outcome XlsxWriter::finish()
{
    Outcome outcome;
    if (!book_) return outcome;
    for (size_t c = 0; c < columns_.size(); ++c) {
        const double width = std::clamp(static_cast<double>(columns_[c].widest) + 2, kMinWidth, kMaxWidth);
        worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, nullptr);
    }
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
