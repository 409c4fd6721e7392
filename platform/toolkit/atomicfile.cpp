/*
 * Writes new contents to a randomly named temporary file in the target's folder and renames it
 * over the target once they are complete. The calls run open(), write(), commit(); fail() sets a
 * flag that makes later writes and commit() refuse until open() resets it. discard() closes and
 * removes the temporary file, and is reached from a failed commit(), cancelWriting(), close(), the
 * destructor and a new open(). writeFile() and copyFile() run the whole sequence on a local
 * object, whose destructor cleans up on an early return.
 */
#include "atomicfile.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vxk {

namespace {

constexpr int kTemporaryNameAttempts = 100;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The process's umask, read without changing it (umask() would, for every thread at once).
mode_t currentUmask()
{
    // The space in the format also matches a tab, and %o reads the figure as octal. Without /proc
    // or an Umask line, 022 is assumed.
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return mode_t(mask) & 0777;
    }
    return 022;
}

mode_t toMode(QFileDevice::Permissions p)
{
    mode_t mode = 0;
    const std::pair<QFileDevice::Permission, mode_t> bits[] = {
        {QFileDevice::ReadOwner, S_IRUSR}, {QFileDevice::WriteOwner, S_IWUSR}, {QFileDevice::ExeOwner, S_IXUSR},
        {QFileDevice::ReadUser, S_IRUSR},  {QFileDevice::WriteUser, S_IWUSR},  {QFileDevice::ExeUser, S_IXUSR},
        {QFileDevice::ReadGroup, S_IRGRP}, {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH}, {QFileDevice::ExeOther, S_IXOTH},
    };
    for (const auto& [permission, bit] : bits)
        if (p.testFlag(permission))
            mode |= bit;
    return mode;
}

// What stands at path: nothing said for a regular file or nothing, else the reason it may not be replaced.
QString inTheWay(const QString& path, struct stat* info, bool* exists)
{
    *exists = false;
    // lstat() reports a symbolic link itself rather than its target, so a link is refused. A
    // failure counts as nothing there; a missing folder then shows when open() creates the
    // temporary file.
    if (::lstat(QFile::encodeName(path).constData(), info) != 0)
        return QString();
    *exists = true;
    if (S_ISREG(info->st_mode))
        return QString();
    return QStringLiteral("%1 is not a regular file").arg(path);
}

QString randomSuffix()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    // sizeof counts the terminating zero, so the bound is 63 - 1 = 62 and the index runs from 0 to
    // 61.
    for (int i = 0; i < 6; ++i)
        suffix.append(QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]));
    return suffix;
}

} // namespace

AtomicFile::AtomicFile(const QString& path) : path_(path) { }

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::setPermissions(QFileDevice::Permissions permissions)
{
    // commit() applies the mode, so this may be called before or after open(), but must come
    // before commit().
    mode_ = int(toMode(permissions));
}

QString AtomicFile::notReplaceable(const QString& path)
{
    struct stat info = {};
    bool exists = false;
    return inTheWay(path, &info, &exists);
}

bool AtomicFile::fail(int error, const QString& reason)
{
    errno_ = error ? error : EIO;
    failed_ = true;
    setErrorString(reason.isEmpty() ? systemReason(errno_) : reason);
    return false;
}

bool AtomicFile::open(OpenMode mode)
{
    discard();
    errno_ = 0;
    failed_ = false;
    if (!(mode & WriteOnly) || (mode & (ReadOnly | Append | ExistingOnly))) {
        fail(EINVAL, QStringLiteral("%1 can only be written whole").arg(path_));
        return false;
    }
    if (path_.isEmpty())
        return fail(ENOENT, QStringLiteral("No file name was given"));
    struct stat old = {};
    bool exists = false;
    if (const QString reason = inTheWay(path_, &old, &exists); !reason.isEmpty())
        return fail(EEXIST, reason);
    if (mode & NewOnly && exists)
        return fail(EEXIST);
    // A mode set beforehand wins. Otherwise an old file of mode 0640 gives 0640, and a new one
    // under umask 022 gives 0666 & ~022 = 0644.
    if (mode_ < 0)
        mode_ = int(exists ? old.st_mode & 07777 : 0666 & ~currentUmask());

    // The same folder keeps the rename within one file system. For "/srv/a.txt" a candidate looks
    // like "/srv/.a.txt.k3Xb9Q".
    const QFileInfo target(path_);
    const QString stem = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.');
    // O_EXCL makes a taken name fail with EEXIST, which leads to another suffix; other errors end
    // open() at once.
    for (int attempt = 0; attempt < kTemporaryNameAttempts && fd_ < 0; ++attempt) {
        const QString candidate = stem + randomSuffix();
        // Born owner-only: others never read it, not even while it is written.
        fd_ = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                     S_IRUSR | S_IWUSR);
        if (fd_ >= 0)
            temporary_ = candidate;
        else if (errno != EEXIST)
            return fail(errno);
    }
    if (fd_ < 0)
        return fail(EEXIST);
    QIODevice::open(WriteOnly | Unbuffered | (mode & Text));
    return true;
}

qint64 AtomicFile::readData(char*, qint64)
{
    return -1;
}

qint64 AtomicFile::writeData(const char* data, qint64 size)
{
    if (failed_ || fd_ < 0) {
        errno = errno_ ? errno_ : EBADF;
        return -1;
    }
    qint64 done = 0;
    // write() may take less than asked: if it takes 4096 of 10000 bytes, the next round sends the
    // other 5904 from offset 4096.
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, size_t(size - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // A full disk answers a short write first and ENOSPC on the next; a write of nothing is a failure too.
            const int error = n < 0 ? errno : ENOSPC;
            fail(error);
            // The calls inside fail() may change errno, so it is set again for the caller.
            errno = error;
            return -1;
        }
    }
    return size;
}

bool AtomicFile::commit()
{
    // After an earlier failure that reason stands; a commit() without open(), or a second one
    // after success, fails with EBADF.
    if (fd_ < 0) {
        if (!failed_)
            fail(EBADF, QStringLiteral("%1 was not opened").arg(path_));
        return false;
    }
    // The contents must reach the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    if (!failed_ && ::fsync(fd_) != 0)
        fail(errno);
    if (!failed_ && mode_ >= 0 && mode_t(mode_) != (S_IRUSR | S_IWUSR))
        ::fchmod(fd_, mode_t(mode_)); // a file system without modes keeps what it has
    if (!failed_) {
        // Linux releases the descriptor even when close() reports an error. It is forgotten first,
        // so that discard() cannot close a number another thread has been given meanwhile.
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            fail(errno);
    }
    if (!failed_) {
        // The target may have changed while the file was written: still only a regular file is replaced.
        if (const QString reason = notReplaceable(path_); !reason.isEmpty())
            fail(EEXIST, reason);
        else if (::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(path_).constData()) != 0)
            fail(errno);
    }
    if (failed_) {
        discard();
        return false;
    }
    // The rename used up the temporary name; forgetting it keeps a later discard() from unlinking
    // it.
    temporary_.clear();
    // The new name itself reaches the disk with the folder.
    const int folder = ::open(QFile::encodeName(QFileInfo(path_).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    QIODevice::close();
    return true;
}

void AtomicFile::cancelWriting()
{
    discard();
}

void AtomicFile::close()
{
    discard();
}

void AtomicFile::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(QFile::encodeName(temporary_).constData());
        temporary_.clear();
    }
    if (isOpen())
        QIODevice::close();
}

bool AtomicFile::writeFile(const QString& path, const QByteArray& bytes, QString* reason,
                       QFileDevice::Permissions permissions)
{
    AtomicFile file(path);
    if (permissions)
        file.setPermissions(permissions);
    // Empty bytes pass as well: write() gives 0, which equals the size, and an empty file is
    // committed.
    if (file.open() && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (reason)
        *reason = file.errorString();
    return false;
}

bool AtomicFile::copyFile(const QString& source, const QString& path, QString* reason, QFileDevice::Permissions permissions)
{
    auto failed = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    QFile input(source);
    // isFile() follows links, so a link to a regular file can be the source. A pipe is refused
    // before an open that could block.
    if (!QFileInfo(source).isFile())
        return failed(QStringLiteral("%1 is not a regular file").arg(source));
    if (!input.open(QIODevice::ReadOnly))
        return failed(input.errorString());
    // The source's permissions are not carried over: without the argument the copy gets the old
    // target's, or the umask default.
    AtomicFile output(path);
    if (permissions)
        output.setPermissions(permissions);
    if (!output.open())
        return failed(output.errorString());
    // Copying in pieces of 64 KiB bounds the memory used: 150000 bytes go as 65536, 65536 and
    // 18928, and a read of 0 ends the loop.
    constexpr qint64 kChunk = 1 << 16;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = input.read(chunk.data(), kChunk);
        if (n < 0)
            return failed(input.errorString());
        if (n == 0)
            break;
        if (output.write(chunk.constData(), n) != n)
            return failed(output.errorString());
    }
    if (!output.commit())
        return failed(output.errorString());
    return true;
}

} // namespace vxk
