/*
 * Keeps the pair of check entries in step with one document parameter, so neither entry stores the
 * choice itself. A state refresh reads the parameter from the active workspace's primary document
 * and ticks the entry whose setting matches it. A toggle writes that entry's own value, reads the
 * parameter back and then refreshes the main window's docks.
 */
#include "actions/tlrejectedfeathandlingaction.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "run/tlrunmodeparameters.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QMenu>

namespace {

const QString kTerminateRejected = QStringLiteral("TERMINATE_REJECTED");

// Null without an application, a ready document or an active workspace; terminateOn() then answers
// false, the same as Continue.
TLDoc* rejectedHandlingDocument()
{
    TLApp* app = TLApp::instance_;
    TLSuperDoc* super = app && app->isDocumentReady() ? app->activeDocument() : nullptr;
    return super ? super->primaryDocument() : nullptr;
}

} // namespace

TLRejectedFeatHandlingAction::TLRejectedFeatHandlingAction(RejectedFeatSetting setting, QObject* parent)
    : QZYVAbstractToggledAction(setting == Terminate ? tr("Terminate") : tr("Continue"),
                                QStringLiteral("SetRejectedFeatureHandling"), parent),
      setting_(setting)
{
    updateState();
}

bool TLRejectedFeatHandlingAction::terminateOn()
{
    const TLDoc* doc = rejectedHandlingDocument();
    return doc && doc->getParameterValue(kTerminateRejected, TLParameterOwner::kUnpackDecoded) == QLatin1String("YES");
}

QMenu* TLRejectedFeatHandlingAction::addSubmenu(QMenu* menu, QObject* owner)
{
    QMenu* sub = menu->addMenu(tr("Workspace: Rejected Feature Handling"));
    sub->addAction(new TLRejectedFeatHandlingAction(Continue, owner));
    sub->addAction(new TLRejectedFeatHandlingAction(Terminate, owner));
    return sub;
}

void TLRejectedFeatHandlingAction::updateState()
{
    const bool terminate = terminateOn();
    // For a given parameter value one entry is ticked and the other is not: YES ticks Terminate,
    // while NO, an unset value or no document ticks Continue.
    setCheckedSilently(setting_ == Terminate ? terminate : !terminate);
    TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    const TLSuperDocView* view = window ? window->superView() : nullptr;
    const TLCanvas* canvas = view ? view->currentCanvas() : nullptr;
    setEnabled(canvas && !canvas->isReadOnly());
}

// The new check state is ignored, because unticking an entry does not choose the other one:
// clicking a ticked Terminate still passes YES.
void TLRejectedFeatHandlingAction::onToggled(bool)
{
    // The entry already in force keeps the value: nothing is written.
    tlrunmode::setDocParameterValue(rejectedHandlingDocument(), kTerminateRejected,
                                    setting_ == Terminate ? QStringLiteral("YES") : QStringLiteral("NO"));
    // Unticking the entry in force leaves the parameter as it was, so its tick has to be restored
    // from the parameter.
    updateState();
    if (TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr)
        window->refreshDockWidgets();
}

#include "moc_tlrejectedfeathandlingaction.cpp"
