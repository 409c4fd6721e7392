// Annotation settings and their move from the keys of earlier versions.
#include "settingsmanager.h"

namespace ui::core {

const QString SettingsManager::kAnnotationMatchBookmarkColorKey = QStringLiteral("Annotations/Match Bookmark Colour");
const QString SettingsManager::kAnnotationMatchLinkColorKey = QStringLiteral("Annotations/Match Link Colour");
const QString SettingsManager::kDefaultAnnotationColorGroup = QStringLiteral("Annotations/Default Colour");

bool SettingsManager::getAnnotationMatchBookmarkColor()
{
    return getSettingBool(kAnnotationMatchBookmarkColorKey, false);
}

bool SettingsManager::getAnnotationMatchLinkColor()
{
    return getSettingBool(kAnnotationMatchLinkColorKey, false);
}

Colour<int> SettingsManager::getDefaultAnnotationColor(const QString& theme)
{
    if (theme.isEmpty())
        return {};
    QString text = getSettingString(kDefaultAnnotationColorGroup + QLatin1Char('/') + theme, QString());
    text.remove(QLatin1Char(' '));
    const Colour<int> colour = Colour<int>::fromString(text);
    return colour.isValid() ? colour : Colour<int>();
}

void SettingsManager::migrateAnnotationSettings()
{
    const std::pair<QString, QString> moves[] = {
        {QStringLiteral("Annotation Color"), kDefaultAnnotationColorGroup + QStringLiteral("/Default")},
        {QStringLiteral("Annotation Matches Bookmark Color"), kAnnotationMatchBookmarkColorKey},
        {QStringLiteral("Annotation Matches Link Color"), kAnnotationMatchLinkColorKey},
    };
    for (const auto& [oldKey, newKey] : moves) {
        if (!contains(oldKey))
            continue;
        if (!contains(newKey))
            setValue(newKey, value(oldKey));
        remove(oldKey);
    }
}

} // namespace ui::core
