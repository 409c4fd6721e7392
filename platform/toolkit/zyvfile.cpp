#include "zyvfile.h"

#include "throwable.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <cerrno>
#include <cstring>

namespace vxk {

bool ZYVFile::exists() const
{
    return QFileInfo::exists(path_);
}

bool ZYVFile::remove() const
{
    return QFile::remove(path_);
}

QByteArray ZYVFile::readAll() const
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        throw IOError(QStringLiteral("Cannot read the file (%1)").arg(file.errorString()), path_);
    return file.readAll();
}

void ZYVFile::writeAll(const QByteArray& bytes) const
{
    QSaveFile file(path_);
    QString reason;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        reason = file.errorString();
    else if (!writeWhole(file, bytes, &reason))
        file.cancelWriting();
    else if (!file.commit())
        reason = file.errorString();
    if (!reason.isEmpty())
        throw IOError(QStringLiteral("Cannot write the file (%1)").arg(reason), path_);
}

bool ZYVFile::writeWhole(QFileDevice& file, const QByteArray& bytes, QString* reason)
{
    errno = 0;
    const qint64 written = file.write(bytes);
    const int saved = errno;
    if (written == bytes.size())
        return true;
    if (reason)
        *reason = writeFailure(file, saved);
    return false;
}

QString ZYVFile::writeFailure(const QIODevice& device, int savedErrno)
{
    if (savedErrno != 0)
        return QString::fromLocal8Bit(std::strerror(savedErrno));
    return device.errorString();
}

bool ZYVFile::copy(const QString& from, const QString& to, bool overwrite)
{
    const QFileInfo source(from);
    if (!source.isFile())
        return false;
    if (QFileInfo::exists(to) && !overwrite)
        return false;
    if (source.canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return false;
    QFile input(from);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    QSaveFile output(to);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    constexpr qint64 kChunk = 1 << 16;
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(kChunk);
        if (chunk.isEmpty() && input.error() != QFile::NoError)
            return false;
        if (!writeWhole(output, chunk))
            return false;
    }
    if (!output.commit())
        return false;
    QFile::setPermissions(to, input.permissions());
    return true;
}

} // namespace vxk
