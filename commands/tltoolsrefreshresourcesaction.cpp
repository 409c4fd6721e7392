/*
 * Empties the icon cache and reloads the theme settings before the window refreshes its icons, so
 * that the refresh does not pick up cached ones.
 */
#include "commands/tltoolsrefreshresourcesaction.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "resources/qzyvresourcemanager.h"
#include "resources/qzyvthemesettings.h"
#include "widgets/qzyvscopedcursor.h"

#include <QKeySequence>

TLToolsRefreshResourcesAction::TLToolsRefreshResourcesAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Reload Resources"), QStringLiteral("ReloadResources"), parent),
      IAddToToolBarAction(false)
{
    setShortcut(QKeySequence(tr("Ctrl+Alt+Shift+R")));
    // Sets the visibility at once, so the entry does not show before the first update.
    updateState();
}

void TLToolsRefreshResourcesAction::updateState()
{
    // A latch: once it is true, || skips the folder check, and deleting the folder later does not
    // hide the entry.
    dropInFolderFound_ = dropInFolderFound_ || QZYVResourceManager::dropInFolderExists();
    setVisible(dropInFolderFound_);
}

void TLToolsRefreshResourcesAction::onTriggered()
{
    QZYVScopedCursor cursor(Qt::WaitCursor);
    QZYVResourceManager::clearIconCache();
    QZYVThemeSettings::instance()->reloadThemeSettings();
    if (TLMainWindow* window = tlcommand::mainWindowFor(this))
        window->refreshIcons();
}

#include "moc_tltoolsrefreshresourcesaction.cpp"
