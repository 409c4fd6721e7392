/*
 * Keeps a checkable command in step with the ENABLE_DATA_CACHING parameter of the active
 * workspace. updateState derives the check mark and the enabled state from the document and the
 * main window. onToggled writes the new value, tells the network nodes of all the workspace's
 * documents about the change, and puts the check mark back when the switch is refused.
 */
#include "run/tlrundatacachingmode.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "parameters/tldialogeditor.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "run/tlrunmodeparameters.h"
#include "run/tlvisualizermanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlsuperdoc.h"

#include <QKeySequence>

TLRunDataCachingMode::TLRunDataCachingMode(QObject* parent)
    : QZYVAbstractToggledAction(tr("Enable D&ata Caching"), QStringLiteral("InspectionRunWithFullInspection"), parent),
      IAddToToolBarAction(true)
{
    setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kCaching)));
    setIconText(tr("Caching"));
    setToolTip(tr("Enable Data Caching"));
    setStatusTip(tr("Set Trellan to run workspace with data caching"));
    setShortcut(QKeySequence(tr("Ctrl+F5"), QKeySequence::NativeText));
}

void TLRunDataCachingMode::updateState()
{
    const TLMainWindow* window = tlcommand::mainWindowFor(this);
    const bool caching = tlrunmode::getWorkspaceParamCheckedStatus(QStringLiteral("ENABLE_DATA_CACHING"));
    // During a run the command is enabled only while caching is on: caching on and translating
    // gives true, so it can be switched off, and caching off and translating gives false.
    setEnabled(!tlcommand::startPageShowing(this) && (caching || !(window && window->isTranslating())));
    setCheckedSilently(caching);
}

void TLRunDataCachingMode::onToggled(bool checked)
{
    TLMainWindow* window = tlcommand::mainWindowFor(this);
    const bool running = window && window->isTranslating();
    // The question comes last in the condition, so it is asked only when the command is enabled
    // and a run is under way.
    if (isEnabled() && (!running || TLDialogEditor::warnDataCachingToggleInRun())) {
        if (TLSuperDoc* doc = tlcommand::activeDocument()) {
            doc->updateInspectionState(false);
            tlrunmode::setMainDocParameterValue(QStringLiteral("ENABLE_DATA_CACHING"),
                                                checked ? QStringLiteral("Yes") : QStringLiteral("No"));
            // Every node shows whether it has caches.
            for (const TLDoc* d : doc->documents())
                for (const TLNetworkNode* node : d->getAllNetworkNodes())
                    node->notifyOfChange(TLObjProps::Modifications::fromInt(1));
        }
    } else {
        // Refused or not possible: the check mark goes back to what the workspace says.
        updateState();
    }
    // Reached on both branches, so the selection is refreshed after a refused switch too.
    if (window && window->visualizerManager())
        window->visualizerManager()->refreshSelection();
}

#include "moc_tlrundatacachingmode.cpp"
