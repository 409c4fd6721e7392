/*
 * Collects output in a buffer, writes it to a temporary file in the target's folder and renames
 * that file over the target. write() fills the buffer, flush() and writeRaw() empty it, and the
 * file is opened on the first raw write. commit() works once per object; whatever fails before its
 * rename leaves the temporary name set, and the destructor then removes that file.
 */
#include "engine/zyvoutputfile.h"

#include "engine/zyvengineerror.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kOutputBufferBytes = qsizetype(1) << 20;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The mask can only be read by setting another one, so it is put back at once. The static makes
// this happen a single time in the process.
mode_t creationMask()
{
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return mask;
}

// What stands at a path that is no regular file, in words; empty for a regular file or nothing.
QString obstacle(const QString& path)
{
    // lstat looks at a link itself rather than at what it points to, so that a link is told from a
    // file.
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    if (S_ISREG(st.st_mode))
        return QString();
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("a symbolic link");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("a pipe (FIFO)");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("a device");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("a folder");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a file");
}

} // namespace

void ZYVOutputFile::checkReplaceable(const QString& path)
{
    const QString what = obstacle(path);
    if (!what.isEmpty())
        throw ZYVEngineError(path, 0, QStringLiteral("is %1, not a regular file; it is left as it is").arg(what));
}

ZYVOutputFile::ZYVOutputFile(QString path) : path_(std::move(path))
{
    checkReplaceable(path_);
    buffer_.reserve(kOutputBufferBytes);
}

void ZYVOutputFile::open()
{
    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath()))
        throw ZYVEngineError(path_, 0, QStringLiteral("the folder cannot be made"));
    // The temporary file lies in the target's own folder because rename() cannot move a file to
    // another file system. mkostemp writes the chosen name into these bytes.
    QByteArray pattern = QFile::encodeName(QDir(info.absolutePath()).filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".XXXXXX")));
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0)
        throw ZYVEngineError(path_, 0, QStringLiteral("cannot be written: %1").arg(systemReason(errno)));
    temporary_ = QFile::decodeName(pattern);
}

ZYVOutputFile::~ZYVOutputFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!temporary_.isEmpty())
        ::unlink(QFile::encodeName(temporary_).constData());
}

void ZYVOutputFile::fail(const QString& reason) const
{
    throw ZYVEngineError(path_, 0, reason);
}

void ZYVOutputFile::write(QByteArrayView bytes)
{
    if (committed_)
        fail(QStringLiteral("is already written"));
    // Emptying the buffer first keeps the bytes in order when a large block then goes straight to
    // the file. With 700 KiB held, a block of 400 KiB exceeds the 1 MiB and causes a flush.
    if (buffer_.size() + bytes.size() > kOutputBufferBytes)
        flush();
    if (bytes.size() >= kOutputBufferBytes)
        writeRaw(bytes.data(), bytes.size());
    else
        buffer_.append(bytes.data(), bytes.size());
}

void ZYVOutputFile::flush()
{
    writeRaw(buffer_.constData(), buffer_.size());
    buffer_.clear();
}

void ZYVOutputFile::writeRaw(const char* data, qsizetype left)
{
    if (fd_ < 0)
        open();
    while (left > 0) {
        const ssize_t n = ::write(fd_, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes nothing sets no error number, so it is reported as a full disk
        // instead of being tried forever.
        if (n <= 0)
            fail(QStringLiteral("cannot be written: %1").arg(systemReason(n < 0 ? errno : ENOSPC)));
        data += n;
        left -= n;
        written_ += n;
    }
}

void ZYVOutputFile::commit()
{
    if (committed_)
        fail(QStringLiteral("is already written"));
    flush();
    if (fd_ < 0)
        open();
    // The new file takes the permissions of the one it replaces, else the usual ones for a new file.
    struct stat st;
    const mode_t mode = ::stat(QFile::encodeName(path_).constData(), &st) == 0 && S_ISREG(st.st_mode)
                            ? (st.st_mode & 07777)
                            : (0666 & ~creationMask());
    // mkostemp makes the file readable by its owner alone, hence the change of mode. The data is
    // synced before the rename, so that the new name does not come to stand for unwritten
    // contents.
    if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0)
        fail(QStringLiteral("cannot be written: %1").arg(systemReason(errno)));
    const int closed = ::close(fd_);
    // Cleared before any check can throw, so that the destructor does not close the same number
    // again.
    fd_ = -1;
    committed_ = true;
    if (closed != 0)
        fail(QStringLiteral("cannot be written: %1").arg(systemReason(errno)));
    // Checked again: something else may have been put there while the file was written.
    checkReplaceable(path_);
    if (::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(path_).constData()) != 0)
        fail(QStringLiteral("cannot be replaced: %1").arg(systemReason(errno)));
    // The temporary name no longer exists, and the destructor must not try to remove it.
    temporary_.clear();
}

void ZYVOutputFile::writeAll(const QString& path, QByteArrayView bytes)
{
    ZYVOutputFile file(path);
    file.write(bytes);
    file.commit();
}
