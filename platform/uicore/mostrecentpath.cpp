#include "uicore/mostrecentpath.h"

#include "uicore/settingsmanager.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ui::core {

namespace {
QString mostRecentPathKey(int kind)
{
    return QStringLiteral("Most Recent Paths/Kind%1").arg(kind);
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir::cleanPath(documents);
    return QDir::cleanPath(QDir::homePath());
}
} // namespace

void setMostRecentPath(const QString& path, int kind)
{
    if (path.isEmpty())
        return;
    SettingsManager::instance()->setValue(kStatValText, mostRecentPathKey(kind), path);
}

QString mostRecentPath(int kind)
{
    return SettingsManager::getSettingString(mostRecentPathKey(kind), QString());
}

QString getMostRecentPath(int kind)
{
    if (kind != DocumentsDir) {
        const QString remembered = QDir::fromNativeSeparators(mostRecentPath(kind));
        if (!remembered.isEmpty()) {
            const QFileInfo info(remembered);
            const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
            if (QFileInfo(folder).isDir())
                return QDir::cleanPath(folder);
        }
    }
    return documentsFolder();
}

} // namespace ui::core
