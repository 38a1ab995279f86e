/*
 * Writes bytes through a raw descriptor, either straight into an existing target or into a hidden
 * temporary that a rename turns into the target. The constructor opens, write() may be called
 * repeatedly, and commit() ends the sequence by closing the descriptor. The first error recorded
 * in error_ blocks later writes and the rename.
 */
#include "export_file.h"
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvo::ui {

namespace {

constexpr mode_t kNewFileMode = 0644;

} // namespace

ExportFile::ExportFile(const QString& target, Mode mode) : target_(target)
{
    if (mode == Mode::InPlace) {
        written_ = target;
        descriptor_ = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CLOEXEC);
        if (descriptor_ < 0) error_ = errno;
        return;
    }
    const QFileInfo info(target);
    QByteArray name = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) + ".XXXXXX.tmp";
    // The 4 is the length of ".tmp": mkostemps replaces the six X before it and puts the result
    // back into this buffer, so name is copied only afterwards. A target /tmp/a.csv starts as
    // /tmp/.a.csv.XXXXXX.tmp.
    descriptor_ = ::mkostemps(name.data(), 4, O_CLOEXEC);
    if (descriptor_ < 0) {
        error_ = errno;
        return;
    }
    temporary_ = name;
    written_ = QFile::decodeName(name);
}

ExportFile::~ExportFile()
{
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!temporary_.isEmpty()) ::unlink(temporary_.constData());
}

void ExportFile::setError(int error)
{
    if (error_ == 0) error_ = error;
}

bool ExportFile::write(const QByteArray& bytes)
{
    if (descriptor_ < 0 || error_ != 0) return false;
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor_, data, static_cast<size_t>(left));
        // A signal interrupted the call before a byte was taken, so the same piece is tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            setError(written < 0 ? errno : ENOSPC);   // a write of nothing: the device took no more
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

bool ExportFile::commit()
{
    if (descriptor_ < 0 || error_ != 0) return false;
    // A file system that writes late (a network share, a full quota) tells only here that it
    // could not keep the bytes; one that cannot sync this file (a device, a pipe) says EINVAL.
    if (::fsync(descriptor_) != 0 && errno != EINVAL && errno != EROFS) setError(errno);
    if (::close(descriptor_) != 0 && errno != EINTR) setError(errno);
    // Cleared even when close failed, so the destructor does not close the same number twice.
    descriptor_ = -1;
    if (error_ != 0 || temporary_.isEmpty()) return error_ == 0;
    const QByteArray target = QFile::encodeName(target_);
    struct stat old {};
    ::chmod(temporary_.constData(), ::stat(target.constData(), &old) == 0 ? (old.st_mode & 07777) : kNewFileMode);
    if (::rename(temporary_.constData(), target.constData()) != 0) {
        setError(errno);
        return false;
    }
    // Disarms the destructor's unlink, since the temporary name no longer exists.
    temporary_.clear();
    return true;
}

} // namespace kalvo::ui
