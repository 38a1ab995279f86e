#pragma once
// Writes what a grid shows to a CSV or XLSX file, all or nothing: the rows go to a temporary file
// beside the target, which takes the target's name only when every row is written. A cancelled
// or failed export leaves the target as it was (absent, or the old file) and no temporary file.
//
// Rules for callers: GUI thread (the table reads the grid's model). No dialogs here: the caller
// shows progress through the step and tells the user what failed.
#include "grid_table.h"
#include <QString>
#include <functional>

namespace kalvo::ui {

enum class ExportFormat { Csv, Xlsx };

enum class ExportStatus {
    Written,
    Cancelled,
    FolderMissing,   // the folder does not exist (any more), or a file stands where it should
    NoPermission,    // the folder refuses new files, or its disk is read-only
    DiskFull,        // no space left, or the user's quota is spent
    CannotReplace,   // the target is a folder, a device, or will not give way to the new file
    WriteFailed      // any other failure; detail says what the system said
};

struct ExportResult {
    ExportStatus status = ExportStatus::Written;
    QString detail;
    bool ok() const { return status == ExportStatus::Written; }
};

// What the session's language decides in a file.
struct ExportOptions {
    QString sheetName;                                  // XLSX: a valid sheet name; empty: the library's own
    QString trueText = QStringLiteral("VERDADEIRO");    // CSV: a check's words, as a spreadsheet
    QString falseText = QStringLiteral("FALSO");        // of the language writes TRUE and FALSE
};

// Called while the export runs: rows read so far with total 0 while the grid's rows are still
// being read, then rows written of total. Returning false cancels the export.
using ExportStep = std::function<bool(int done, int total)>;

ExportResult exportTable(GridTable& table, const QString& path, ExportFormat format, const ExportOptions& options = {},
                         const ExportStep& step = {});

} // namespace kalvo::ui
