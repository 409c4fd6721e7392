#include "uicore/mostrecentpath.h"

#include "uicore/settingsmanager.h"

namespace ui::core {

namespace {
QString mostRecentPathKey(int kind)
{
    return QStringLiteral("Most Recent Paths/Kind%1").arg(kind);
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

} // namespace ui::core
