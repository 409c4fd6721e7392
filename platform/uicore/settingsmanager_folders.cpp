// SettingsManager: the default folders of the file dialogs.
#include "uicore/settingsmanager.h"

#include "uicore/mostrecentpath.h"

namespace ui::core {

const QString SettingsManager::kDefaultWorkspaceDirTypeKey = QStringLiteral("Default Workspace Folder Kind");

int SettingsManager::getDefaultWorkspaceDirType()
{
    return getSettingInt(kDefaultWorkspaceDirTypeKey, DocumentsDir);
}

} // namespace ui::core
