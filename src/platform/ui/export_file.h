#pragma once
// Where an export's bytes go. An ordinary target is written under a temporary name beside it
// (same folder, same disk), which takes the target's name only at commit(); the destructor
// removes a temporary that was not committed, so a cancelled or failed export leaves the target
// as it was. A device or pipe named as the target (/dev/stdout, a FIFO) is written in place.
//
// Every failure keeps the system's own error number (errno), so the caller can tell a full disk
// from a missing folder or a refused permission; the first failure is the one kept.
#include <QByteArray>
#include <QString>

namespace kalvo::ui {

class ExportFile {
public:
    enum class Mode { Replace, InPlace };

    ExportFile(const QString& target, Mode mode);
    ~ExportFile();
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    int error() const { return error_; }   // errno of the first failure; 0 when none
    // The file the bytes go to; a writer that opens files by name (libxlsxwriter) writes there.
    const QString& writtenPath() const { return written_; }

    bool write(const QByteArray& bytes);
    // Puts the bytes on the disk and, for Replace, the file under the target's name, with the
    // permissions of the file it replaces (a new file's usual ones when there was none).
    bool commit();

private:
    void setError(int error);

    QString target_;
    QString written_;
    QByteArray temporary_;   // the temporary's name, encoded; empty once committed or InPlace
    int descriptor_ = -1;
    int error_ = 0;
};

} // namespace kalvo::ui
