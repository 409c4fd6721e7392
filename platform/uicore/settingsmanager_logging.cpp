// Settings of what the programs write to the log, and of the engine process a run starts.
#include "settingsmanager.h"

namespace ui::core {

const QString SettingsManager::kLogDebugInformationKey = QStringLiteral("Translation/Log Debug Information");

bool SettingsManager::getLogDebugInformation()
{
    return getSettingBool(kLogDebugInformationKey, false);
}

const QString SettingsManager::kTranslationPriorityKey = QStringLiteral("Translation/Priority");

int SettingsManager::translationPriority()
{
    return getSettingInt(kTranslationPriorityKey, 0);
}

} // namespace ui::core
