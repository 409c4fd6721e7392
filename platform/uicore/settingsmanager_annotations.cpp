// Annotation and canvas settings.
#include "settingsmanager.h"

#include <algorithm>

namespace ui::core {

const QString SettingsManager::kAnnotationMatchBookmarkColorKey = QStringLiteral("Annotations/Match Bookmark Colour");
const QString SettingsManager::kAnnotationMatchLinkColorKey = QStringLiteral("Annotations/Match Link Colour");
const QString SettingsManager::kDefaultAnnotationColorGroup = QStringLiteral("Annotations/Default Colour");

const QString SettingsManager::kFilledBookmarksKey = QStringLiteral("Canvas/Filled Bookmarks");

const QString SettingsManager::kDataAwareMaxFeaturesKey = QStringLiteral("Data Aware Max Features");

// The floor of 0 catches negative stored numbers: -5 comes back as 0, while 1000 is the fallback.
int SettingsManager::getDataAwareMaxFeatures()
{
    return std::max(0, getSettingInt(kDataAwareMaxFeaturesKey, 1000));
}

bool SettingsManager::getFilledBookmarks()
{
    return getSettingBool(kFilledBookmarksKey, true);
}

bool SettingsManager::getAnnotationMatchBookmarkColor()
{
    return getSettingBool(kAnnotationMatchBookmarkColorKey, false);
}

bool SettingsManager::getAnnotationMatchLinkColor()
{
    return getSettingBool(kAnnotationMatchLinkColorKey, false);
}

// Each theme has a key of its own below the group, so "DarkMode" is read from "Annotations/Default
// Colour/DarkMode". An empty theme would form a key ending in a slash, so it gets a
// default-constructed colour before any lookup.
Colour<int> SettingsManager::getDefaultAnnotationColor(const QString& theme)
{
    if (theme.isEmpty())
        return {};
    QString text = getSettingString(kDefaultAnnotationColorGroup + QLatin1Char('/') + theme, QString());
    // Spaces are taken out before parsing, so "255, 128, 0" reaches fromString as "255,128,0".
    text.remove(QLatin1Char(' '));
    const Colour<int> colour = Colour<int>::fromString(text);
    // Text that gives no valid colour yields the same result as an empty theme.
    return colour.isValid() ? colour : Colour<int>();
}

} // namespace ui::core
