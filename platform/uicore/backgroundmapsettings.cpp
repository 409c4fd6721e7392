/*
 * Passes the image and its extent straight to the shared settings manager, keeping no copy here,
 * so each read reflects the store at that moment.
 */
#include "uicore/backgroundmapsettings.h"

#include "uicore/settingsmanager.h"

namespace ui::core::backgroundmap {

QString imageKey()
{
    return QStringLiteral("Settings/BackgroundMapImage");
}

QString extentKey()
{
    return QStringLiteral("Settings/BackgroundMapExtent");
}

QString image()
{
    return SettingsManager::instance()->value(imageKey()).toString();
}

QRectF extent()
{
    // A stored value that does not convert to a rectangle reads as a null QRectF.
    return SettingsManager::instance()->value(extentKey()).toRectF();
}

void set(const QString& image, const QRectF& extent)
{
    SettingsManager::instance()->setValue(extentKey(), extent);
    SettingsManager::instance()->setValue(imageKey(), image);
}

} // namespace ui::core::backgroundmap
