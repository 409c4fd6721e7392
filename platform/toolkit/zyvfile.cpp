/*
 * Whole-file operations on a path, with replacement and copying handed to AtomicFile. Reading and
 * writing report failure by throwing IOError, while removing and copying answer with a bool.
 */
#include "zyvfile.h"

#include "atomicfile.h"
#include "throwable.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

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
    if (QString reason; !AtomicFile::writeFile(path_, bytes, &reason))
        throw IOError(QStringLiteral("Cannot write the file (%1)").arg(reason), path_);
}

QString ZYVFile::writeFailure(const QIODevice& device, int savedErrno)
{
    // The caller must save errno right after the short write, since later calls may overwrite it;
    // zero means nothing was recorded.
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
    // Canonical paths resolve symbolic links, so a file is not copied onto itself under another
    // name. A missing target has an empty canonical path and never matches the existing source.
    if (source.canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return false;
    return AtomicFile::copyFile(from, to, nullptr, QFile::permissions(from));
}

} // namespace vxk
