/*
 * Collects appended bytes and gives them back by range, from a byte array at first and from a file
 * descriptor after spill(). The sign of fd_ tells which of the two holds the data, and the change
 * goes one way only. Appending writes at the descriptor's offset while reading uses pread(), which
 * leaves that offset alone, so the two can alternate.
 */
#include "engine/zyvspool.h"

#include "engine/zyvengineerror.h"
#include "engine/zyvoutputfile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qsizetype kSpoolPieceBytes = qsizetype(1) << 20;

QString spoolSystemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

ZYVSpool::ZYVSpool(QString folder, QString path) : folder_(std::move(folder)), path_(std::move(path)) { }

ZYVSpool::~ZYVSpool()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void ZYVSpool::spill()
{
    QDir().mkpath(folder_);
    QByteArray pattern = QFile::encodeName(QDir(folder_).filePath(QStringLiteral(".zyv-spool.XXXXXX")));
    // mkostemp() fills the final name into the pattern, which the unlink below needs; the open
    // descriptor keeps the nameless file's bytes until it is closed.
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0)
        throw ZYVEngineError(path_, 0, QStringLiteral("cannot be written: %1").arg(spoolSystemReason()));
    ::unlink(pattern.constData());
    const QByteArray held = std::move(memory_);
    memory_ = QByteArray();
    writeAll(held);
}

void ZYVSpool::writeAll(QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        // A short write moves on by n and tries the rest. A result of 0 sets no errno, hence the
        // fixed text.
        if (n <= 0)
            throw ZYVEngineError(path_, 0, QStringLiteral("cannot be written: %1").arg(n < 0 ? spoolSystemReason() : QStringLiteral("no space left")));
        data += n;
        left -= n;
    }
}

void ZYVSpool::append(QByteArrayView bytes)
{
    size_ += bytes.size();
    if (fd_ < 0) {
        memory_.append(bytes.data(), bytes.size());
        // Exactly 4 MiB stays in memory; one byte more moves everything held, these bytes
        // included, so nothing is left to write after spill().
        if (memory_.size() > kMemoryBytes)
            spill();
        return;
    }
    writeAll(bytes);
}

void ZYVSpool::forEachPiece(qint64 from, qint64 to, const std::function<void(QByteArrayView)>& piece) const
{
    if (to <= from)
        return;
    if (fd_ < 0) {
        piece(QByteArrayView(memory_.constData() + from, qsizetype(to - from)));
        return;
    }
    QByteArray buffer(kSpoolPieceBytes, Qt::Uninitialized);
    qint64 at = from;
    while (at < to) {
        // A range of 2.5 MiB comes in pieces of 1, 1 and 0.5 MiB when each read is full. The
        // buffer is reused, so a view must not be kept after its call.
        const ssize_t n = ::pread(fd_, buffer.data(), size_t(std::min<qint64>(to - at, kSpoolPieceBytes)), off_t(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw ZYVEngineError(path_, 0, QStringLiteral("cannot be written: the kept bytes cannot be read back: %1")
                                               .arg(n < 0 ? spoolSystemReason() : QStringLiteral("the file ended")));
        piece(QByteArrayView(buffer.constData(), n));
        at += n;
    }
}

void ZYVSpool::copyTo(ZYVOutputFile* out, qint64 from, qint64 to, QByteArray* memory) const
{
    forEachPiece(from, to, [&](QByteArrayView bytes) {
        if (out)
            out->write(bytes);
        else if (memory)
            memory->append(bytes.data(), bytes.size());
    });
}
