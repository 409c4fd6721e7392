#include "qzyvserverutil.h"

#include "qzyvservermanager.h"

#include "log/zyvnotbuilt.h"

#include <QDir>
#include <QFileInfo>

namespace qzyvutil::dv {

std::optional<Paths> resolvePaths(const QString& workspacePath)
{
    if (workspacePath.isEmpty())
        return std::nullopt;
    const QFileInfo file(workspacePath);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return std::nullopt;
    const QString base = folder.canonicalFilePath();
    return Paths{file.absoluteFilePath(), base, base + QStringLiteral("/templates"), base + QStringLiteral("/sampledata")};
}

QString getSpecFileName(const QString& itemName)
{
    return itemName.isEmpty() ? QString() : itemName + QStringLiteral(".json");
}

} // namespace qzyvutil::dv

bool QZYVServerUtil::downloadDVItem(const corvix_rest_api::dv::DownloadParameters& parameters,
                                    const QStringList& items, QWidget* parent)
{
    Q_UNUSED(parameters);
    Q_UNUSED(items);
    Q_UNUSED(parent);
    if (QZYVServerManager::instance()->connectedState() != QZYVServerManager::Connected)
        return false;
    ZYV_NOT_BUILT("QZYVServerUtil::downloadDVItem: fetching data-virtualization items from the connected server");
    return false;
}
