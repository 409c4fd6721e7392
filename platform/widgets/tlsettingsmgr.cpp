#include "widgets/tlsettingsmgr.h"

#include "uicore/settingsmanager.h"

const QString TLSettingsMgr::kConnectionStyleKey = QStringLiteral("Object Connection Style");
const QString TLSettingsMgr::kAddBookmarkToGenerateKey = QStringLiteral("Add Bookmark To Generate");
const QString TLSettingsMgr::kClassicCanvasSelectionKey = QStringLiteral("Use Classic Canvas Selection");

int TLSettingsMgr::getConnectionStyle()
{
    const int style = ui::core::SettingsManager::getSettingInt(kConnectionStyleKey, 1);
    return style >= 0 && style <= 2 ? style : 1;
}

bool TLSettingsMgr::getAddBookmarkToGenerate()
{
    return ui::core::SettingsManager::getSettingBool(kAddBookmarkToGenerateKey, true);
}

bool TLSettingsMgr::getUseClassicCanvasSelection()
{
    return ui::core::SettingsManager::getSettingBool(kClassicCanvasSelectionKey, false);
}
