/*
 * Folder operations on a path that is cleaned once at construction, so later calls all work from
 * the same normalised form.
 */
#include "zyvdirectory.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace vxk {

ZYVDirectory::ZYVDirectory(const QString& path) : path_(QDir::cleanPath(path)) { }

bool ZYVDirectory::exists() const
{
    return QFileInfo(path_).isDir();
}

bool ZYVDirectory::create() const
{
    return QDir().mkpath(path_) && exists();
}

bool ZYVDirectory::removeRecursively() const
{
    return QDir(path_).removeRecursively();
}

QString ZYVDirectory::filePathInside(const QString& relative) const
{
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.contains(QChar(0)))
        return QString();
    // Cleaning comes before the climb test: "a/../../x" shrinks to "../x" and is refused, while
    // "a/../b" becomes "b" and passes.
    const QString cleaned = QDir::cleanPath(relative);
    if (cleaned == QLatin1String("..") || cleaned.startsWith(QLatin1String("../")))
        return QString();
    return QDir::cleanPath(path_ + QLatin1Char('/') + cleaned);
}

} // namespace vxk
