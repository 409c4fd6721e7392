/*
 * Builds the resource paths from the platform's generic data location and the product home,
 * without checking that they exist.
 */
#include "resourcedirectories.h"

#include <toolkit/zyvhome.h>

#include <QDir>
#include <QStandardPaths>

QString ZYV_userResourceDirectory(ResourceType type)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return QString();
    const QString leaf = type == ResourceType::Transformer ? QStringLiteral("Transformers") : QStringLiteral("Formats");
    return QDir::cleanPath(base + QStringLiteral("/zyv/") + leaf);
}

QStringList ZYV_resourceDirectories(ResourceType type)
{
    const QString user = ZYV_userResourceDirectory(type);
    // Without a data location the list is empty; an empty path in it would mean the current
    // directory to QDir.
    return user.isEmpty() ? QStringList() : QStringList{user};
}

QString ZYV_bundledCatalogueDirectory()
{
    return QDir::cleanPath(vxk::zyvHome() + QStringLiteral("catalogue"));
}
