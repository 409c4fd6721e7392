#include "zyvfile.h"

#include "throwable.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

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
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw IOError(QStringLiteral("Cannot write the file (%1)").arg(file.errorString()), path_);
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
    if (!output.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 kChunk = 1 << 16;
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(kChunk);
        if (chunk.isEmpty() && input.error() != QFile::NoError)
            return false;
        if (output.write(chunk) != chunk.size())
            return false;
    }
    if (!output.commit())
        return false;
    QFile::setPermissions(to, input.permissions());
    return true;
}

} // namespace vxk
