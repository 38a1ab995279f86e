/*
 * Exports a grid table in three stages that stop at the first failure: the target path is checked,
 * the table's remaining rows are fetched, then the CSV or XLSX branch writes them. Both branches
 * write through an ExportFile and share writeRows, which drives the loop, the progress calls and
 * cancelling. The commit comes last, after the writer has finished without an error. Failures come
 * back as an ExportResult, with system error numbers sorted into statuses by fromSystemError.
 */
#include "table_export.h"
#include "csv_writer.h"
#include "export_file.h"
#include "xlsx_writer.h"
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <optional>

namespace kalvo::ui {

namespace {

// Rows between two progress calls: 1000 rows give step(0, 1000), step(512, 1000) and the closing
// step(1000, 1000).
constexpr int kRowsPerStep = 512;

ExportResult failure(ExportStatus status, const QString& detail = {}) { return {status, detail}; }

// A detail passed in wins over the system's own text for the error. Error 0 has no such text and
// falls to the default case, so it gives WriteFailed with an empty detail.
ExportResult fromSystemError(int error, const QString& detail = {})
{
    const QString said = detail.isEmpty() && error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : detail;
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return failure(ExportStatus::DiskFull, said);
    case ENOENT:
    case ENOTDIR:
        return failure(ExportStatus::FolderMissing, said);
    case EACCES:
    case EPERM:
    case EROFS:
        return failure(ExportStatus::NoPermission, said);
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
        return failure(ExportStatus::CannotReplace, said);
    default:
        return failure(ExportStatus::WriteFailed, said);
    }
}

// What stands at the target decides before anything is written: a folder or a device is never
// replaced by a file, and a missing folder never gets one.
std::optional<ExportResult> checkTarget(const QString& path, bool devicesWritable)
{
    const QFileInfo target(path);
    if (target.isDir()) return failure(ExportStatus::CannotReplace);
    // With devicesWritable, which exportTable sets for CSV alone, an existing target that is
    // neither file nor folder passes on to the folder check.
    if (target.exists() && !target.isFile() && !devicesWritable) return failure(ExportStatus::CannotReplace);
    if (!target.absoluteDir().exists()) return failure(ExportStatus::FolderMissing);
    return std::nullopt;
}

// Calls the step after each successful fetch, so a table with nothing left to fetch returns true
// without calling it.
bool readAllRows(GridTable& table, const ExportStep& step)
{
    while (table.fetchMore())
        if (step && !step(table.rowCount(), 0)) return false;
    return true;
}

// Runs write(row) for every row, stepping the progress; false when the user cancelled.
template <typename WriteRow>
bool writeRows(GridTable& table, const ExportStep& step, WriteRow&& write)
{
    // The count is taken once, so the rows must all be fetched before this runs; exportTable sees
    // to that with readAllRows.
    const int rows = table.rowCount();
    for (int r = 0; r < rows; ++r) {
        if (step && r % kRowsPerStep == 0 && !step(r, rows)) return false;
        write(r);
    }
    // This last call comes before the commit, so returning false still cancels when every row is
    // written. An empty table gets just this one call, step(0, 0).
    return !step || step(rows, rows);
}

// One header row: a column under a band reads "Band – Column", as two columns of one name
// ("Classificação" by age, by weight, by quality) would tell nothing apart; a column that is
// its band's only name keeps it once.
QString csvCaption(const ExportColumn& column)
{
    if (column.band.isEmpty() || column.band == column.caption) return column.caption;
    return column.band + QStringLiteral(" – ") + column.caption;
}

ExportResult exportCsv(GridTable& table, const QString& path, const ExportOptions& options, const ExportStep& step)
{
    // A device (/dev/full, a pipe) is written in place, never replaced.
    const QFileInfo target(path);
    ExportFile file(path, target.exists() && !target.isFile() ? ExportFile::Mode::InPlace : ExportFile::Mode::Replace);
    if (!file.isOpen()) return fromSystemError(file.error());
    CsvWriter csv([&file](const QByteArray& bytes) { return file.write(bytes); });
    const QList<ExportColumn>& columns = table.columns();
    for (const ExportColumn& c : columns) csv.addText(csvCaption(c));
    csv.endRow();
    const bool done = writeRows(table, step, [&](int r) {
        for (int c = 0; c < columns.size(); ++c) {
            const ExportCell cell = table.cell(r, c);
            if (cell.type == CellType::Number) csv.addNumber(cell.text);
            else if (cell.type == CellType::Check) csv.addText(cell.checked ? options.trueText : options.falseText);
            else csv.addText(cell.text);
        }
        csv.endRow();
    });
    if (!done) return failure(ExportStatus::Cancelled);
    // The order matters: the flush must succeed before the commit is tried, and either failure is
    // reported through the file's error number.
    if (!csv.flush() || !file.commit()) return fromSystemError(file.error());
    return {};
}

ExportResult exportXlsx(GridTable& table, const QString& path, const ExportOptions& options, const ExportStep& step)
{
    ExportFile file(path, ExportFile::Mode::Replace);
    if (!file.isOpen()) return fromSystemError(file.error());
    table.setTypedText(false);
    XlsxWriter::Outcome outcome;
    {
        // The writer works on the path the file gives out, not on the target. The block ends its
        // life before the commit below; on the early returns it also goes before the file, being
        // declared later.
        XlsxWriter xlsx(file.writtenPath(), table.columns(), options.sheetName);
        if (!xlsx.isOpen()) return failure(ExportStatus::WriteFailed);
        const int columns = static_cast<int>(table.columns().size());
        const bool done = writeRows(table, step, [&](int r) {
            for (int c = 0; c < columns; ++c) xlsx.writeCell(c, table.cell(r, c));
            xlsx.endRow();
        });
        if (!done) return failure(ExportStatus::Cancelled);
        outcome = xlsx.finish();
    }
    if (!outcome.ok) {
        // With no system error number, the writer's own detail is the only explanation there is to
        // pass on.
        if (outcome.systemError == 0) return failure(ExportStatus::WriteFailed, outcome.detail);
        return fromSystemError(outcome.systemError);
    }
    if (!file.commit()) return fromSystemError(file.error());
    return {};
}

} // namespace

ExportResult exportTable(GridTable& table, const QString& path, ExportFormat format, const ExportOptions& options,
                         const ExportStep& step)
{
    if (auto refused = checkTarget(path, format == ExportFormat::Csv)) return *refused;
    if (!readAllRows(table, step)) return failure(ExportStatus::Cancelled);
    return format == ExportFormat::Csv ? exportCsv(table, path, options, step) : exportXlsx(table, path, options, step);
}

} // namespace kalvo::ui
