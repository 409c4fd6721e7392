/*
 * Reloads the transformer catalogue in a fixed order: cached cfg file data is dropped, the
 * packages are read again, and the gallery is filled last. A wait cursor covers just that work,
 * and the status bar shows a passing message that gives way to what stood there before.
 */
#include "commands/tltoolsrefreshaction.h"

#include "commands/tlcommandcontext.h"
#include "gallery/qzyvtgutilities.h"
#include "mainwindow/tlmainwindow.h"
#include "params/guitype.h"
#include "params/qzyvpackagemanager.h"
#include "resources/qzyvresicon.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvscopedcursor.h"

#include <QKeySequence>
#include <QStatusBar>

TLToolsRefreshAction::TLToolsRefreshAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kGenericRefresh), tr("Reload Transformers"),
                                  QStringLiteral("ReloadTransformers"), parent),
      IAddToToolBarAction(true)
{
    setIconText(tr("Reload"));
    setShortcut(QKeySequence(tr("Ctrl+Shift+R")));
    // Floating docks are windows of their own: the key works in them too.
    setShortcutContext(Qt::ApplicationShortcut);
}

void TLToolsRefreshAction::updateState()
{
    const TLMainWindow* window = tlcommand::mainWindowFor(this);
    setEnabled(!(window && window->isTranslating()));
}

void TLToolsRefreshAction::onTriggered()
{
    // The enabled state may be stale when the shortcut or a short-lived instance triggers this, so
    // it is worked out again before it is used; a running translation turns the call into nothing.
    updateState();
    if (!isEnabled())
        return;
    TLMainWindow* window = tlcommand::mainWindowFor(this);
    QStatusBar* status = window ? window->statusBar() : nullptr;
    // Read before the reload message replaces it. It is empty when nothing was shown, and showing
    // an empty text afterwards clears the bar.
    const QString kept = status ? status->currentMessage() : QString();
    if (status)
        status->showMessage(tr("Reloading Transformers..."));
    {
        QZYVScopedCursor cursor(Qt::WaitCursor);
        ui::param::def::guitype::clearCfgFileCacheData(QString());
        QZYVPackageManager::instance()->reloadPackages();
        QZYVTgUtilities* gallery = QZYVTgUtilities::instance();
        // Under the developer test setting the Pellox catalogue stays as it is.
        if (!ui::core::SettingsManager::instance()->testMode())
            gallery->refreshRemoteTransformers();
        gallery->loadTransformers();
    }
    if (status)
        status->showMessage(kept);
}

#include "moc_tltoolsrefreshaction.cpp"
