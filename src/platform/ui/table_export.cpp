#include "table_export.h"
#include "csv_writer.h"
#include "xlsx_writer.h"
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace kalvo::ui {

namespace {

constexpr int kRowsPerStep = 512;

ExportResult failure(ExportStatus status, const QString& detail = {}) { return {status, detail}; }

ExportResult fromSystemError(int error, const QString& detail)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return failure(ExportStatus::DiskFull, detail);
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case EPERM:
    case EROFS:
        return failure(ExportStatus::CannotCreate, detail);
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
        return failure(ExportStatus::CannotReplace, detail);
    default:
        return failure(ExportStatus::WriteFailed, detail);
    }
}

// What stands at the target decides before anything is written: a folder or a device is never
// replaced by a file, and a missing folder never gets one.
std::optional<ExportResult> checkTarget(const QString& path, bool devicesWritable)
{
    const QFileInfo target(path);
    if (target.isDir()) return failure(ExportStatus::CannotReplace);
    if (target.exists() && !target.isFile() && !devicesWritable) return failure(ExportStatus::CannotReplace);
    if (!target.absoluteDir().exists()) return failure(ExportStatus::CannotCreate);
    return std::nullopt;
}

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
    const int rows = table.rowCount();
    for (int r = 0; r < rows; ++r) {
        if (step && r % kRowsPerStep == 0 && !step(r, rows)) return false;
        write(r);
    }
    return !step || step(rows, rows);
}

ExportResult exportCsv(GridTable& table, const QString& path, const ExportStep& step)
{
    // A device (/dev/full, a pipe) is written in place, never replaced; a file only whole, by
    // a temporary file that takes its name at the end.
    const QFileInfo target(path);
    std::unique_ptr<QFileDevice> file;
    QSaveFile* whole = nullptr;
    if (target.exists() && !target.isFile()) {
        file = std::make_unique<QFile>(path);
    } else {
        auto save = std::make_unique<QSaveFile>(path);
        whole = save.get();
        file = std::move(save);
    }
    errno = 0;
    if (!file->open(QIODevice::WriteOnly)) return fromSystemError(errno, file->errorString());
    CsvWriter csv(*file);
    const QList<ExportColumn>& columns = table.columns();
    for (const ExportColumn& c : columns) csv.addField(c.caption);
    csv.endRow();
    const bool done = writeRows(table, step, [&](int r) {
        for (int c = 0; c < columns.size(); ++c) csv.addField(table.cell(r, c).text);
        csv.endRow();
    });
    if (!done) {
        if (whole) whole->cancelWriting();
        return failure(ExportStatus::Cancelled);
    }
    if (csv.flush() && (whole ? whole->commit() : file->flush())) return {};
    const QFileDevice::FileError error = file->error();
    const QString detail = file->errorString();
    if (whole) whole->cancelWriting();
    if (error == QFileDevice::ResourceError) return failure(ExportStatus::DiskFull, detail);
    if (error == QFileDevice::RenameError) return failure(ExportStatus::CannotReplace, detail);
    return failure(ExportStatus::WriteFailed, detail);
}

// The new file gets the permissions of the one it replaces, or a new file's usual ones, not the
// private ones of a temporary file.
void givePermissions(QFile& file, const QString& target)
{
    const QFileInfo old(target);
    file.setPermissions(old.exists() ? old.permissions()
                                     : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                           | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

ExportResult exportXlsx(GridTable& table, const QString& path, const ExportStep& step)
{
    const QFileInfo target(path);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                             + QStringLiteral(".XXXXXX.tmp"));
    if (!temporary.open()) return fromSystemError(errno, temporary.errorString());
    temporary.close();

    table.setTypedText(false);
    XlsxWriter::Outcome outcome;
    {
        XlsxWriter xlsx(temporary.fileName(), table.columns());
        if (!xlsx.isOpen()) return failure(ExportStatus::WriteFailed);
        const int columns = static_cast<int>(table.columns().size());
        const bool done = writeRows(table, step, [&](int r) {
            for (int c = 0; c < columns; ++c) xlsx.writeCell(c, table.cell(r, c));
            xlsx.endRow();
        });
        if (!done) return failure(ExportStatus::Cancelled);
        outcome = xlsx.finish();
    }
    if (!outcome.ok) return fromSystemError(outcome.systemError, outcome.detail);
    givePermissions(temporary, path);
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(temporary.fileName()).toStdString()),
                            std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    if (error) return failure(ExportStatus::CannotReplace, QString::fromStdString(error.message()));
    temporary.setAutoRemove(false);
    return {};
}

} // namespace

ExportResult exportTable(GridTable& table, const QString& path, ExportFormat format, const ExportStep& step)
{
    if (auto refused = checkTarget(path, format == ExportFormat::Csv)) return *refused;
    if (!readAllRows(table, step)) return failure(ExportStatus::Cancelled);
    return format == ExportFormat::Csv ? exportCsv(table, path, step) : exportXlsx(table, path, step);
}

} // namespace kalvo::ui
