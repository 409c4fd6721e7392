/*
 * Builds the folder's path and decides containment by comparing cleaned absolute paths as text.
 */
#include "uicore/tempdvdirectory.h"

#include "toolkit/tempfiles.h"

#include <QDir>
#include <QFileInfo>

namespace ui::core {

QString tempDVDirectory()
{
    return QDir(vxk::zyvTempDir()).filePath(QStringLiteral("DataVirtualization"));
}

bool isInTempDVDirectory(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString folder = QDir::cleanPath(QFileInfo(tempDVDirectory()).absoluteFilePath());
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The added slash keeps a sibling such as DataVirtualization2 from counting as inside.
    return target == folder || target.startsWith(folder + QLatin1Char('/'));
}

} // namespace ui::core
