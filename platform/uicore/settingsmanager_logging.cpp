// Settings of what the programs write to the log.
#include "settingsmanager.h"

namespace ui::core {

const QString SettingsManager::kLogDebugInformationKey = QStringLiteral("Translation/Log Debug Information");

bool SettingsManager::getLogDebugInformation()
{
    return getSettingBool(kLogDebugInformationKey, false);
}

} // namespace ui::core
