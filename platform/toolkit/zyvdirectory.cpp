#include "zyvdirectory.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace vxk {

ZYVDirectory::ZYVDirectory(const QString& path)
    : m_path(QDir::cleanPath(path))
{
}

bool ZYVDirectory::exists() const
{
    return QFileInfo(m_path).isDir();
}

bool ZYVDirectory::create() const
{
    return QDir().mkpath(m_path) && exists();
}

bool ZYVDirectory::removeRecursively() const
{
    return QDir(m_path).removeRecursively();
}

QString ZYVDirectory::filePathInside(const QString& relative) const
{
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.contains(QChar(0)))
        return QString();
    const QString cleaned = QDir::cleanPath(relative);
    if (cleaned == QLatin1String("..") || cleaned.startsWith(QLatin1String("../")))
        return QString();
    return QDir::cleanPath(m_path + QLatin1Char('/') + cleaned);
}

} // namespace vxk
