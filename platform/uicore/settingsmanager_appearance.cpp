/*
 * Reads the theme, geometry and Python settings and tidies each stored value before returning it:
 * text is trimmed, and a tolerance that is not positive becomes 0. updateActiveTheme also records
 * in darkMode_ whether the theme is the dark one, which the palette lookup depends on.
 */
#include "settingsmanager.h"

namespace ui::core {

const QString SettingsManager::kThemeKey = QStringLiteral("Appearance/Theme");
const QString SettingsManager::kDarkModeThemeName = QStringLiteral("DarkMode");
const QString SettingsManager::kStrokingToleranceKey = QStringLiteral("Geometry/Stroking Tolerance");
const QString SettingsManager::kQuarnisCompatibilityKey = QStringLiteral("Python/Quarnis Compatibility");
const QString SettingsManager::kPreferredPythonKey = QStringLiteral("Python/Preferred Workspace Python");

QString SettingsManager::getActiveTheme()
{
    const QString name = getSettingString(kThemeKey, QString()).trimmed();
    return name.isEmpty() ? QStringLiteral("Default") : name;
}

// Needed after a theme change, since getActiveTheme alone leaves darkMode_ as it was. The match is
// case-sensitive: "darkmode" does not count as dark.
QString SettingsManager::updateActiveTheme()
{
    const QString name = getActiveTheme();
    darkMode_ = name == kDarkModeThemeName;
    return name;
}

double SettingsManager::getStrokingTolerance()
{
    const double tolerance = getSettingDouble(kStrokingToleranceKey, 0.0);
    // The comparison is false for NaN too, so that also becomes 0.
    return tolerance > 0 ? tolerance : 0.0;
}

QString SettingsManager::getQuarnQuarnisCompatibilityAndVersion()
{
    return getSettingString(kQuarnisCompatibilityKey, kQuarnisCompatibilityAuto).trimmed();
}

QString SettingsManager::getPreferredPythonVersionForWorkspace()
{
    return getSettingString(kPreferredPythonKey, QString()).trimmed();
}

} // namespace ui::core
