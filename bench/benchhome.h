// A benchmark's own home: a fresh folder as HOME (settings and user resources under it), the test mode
// on, and the bundled catalogue of transformers read, as the editor's tests have it.
#pragma once

#include "catalogue/resourcedirectories.h"
#include "catalogue/transformermgr.h"
#include "uicore/settingsmanager.h"

#include <QTemporaryDir>

namespace benchtiming {

// The home folder, removed when the program ends (after the settings it holds were written and released).
inline const QTemporaryDir& useOwnHomeInTestMode()
{
    static QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral(".local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
    qputenv("ZYV_TEST_MODE", "1");
    ui::core::SettingsManager::instance()->setTestMode(true);
    TransformerMgr::instance().setFolders(ZYV_bundledCatalogueDirectory(),
                                          ZYV_userResourceDirectory(ResourceType::Transformer));
    TransformerMgr::instance().reloadTransformers();
    return home;
}

} // namespace benchtiming
