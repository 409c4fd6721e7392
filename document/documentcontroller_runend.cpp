// The controller's side of a run that has ended or is paused: the cache bookkeeping and the report of
// unexpected input at the end, the breakpoint state while paused, and the controller's idle work.
#include "document/documentcontroller.h"

#include "app/tlapp.h"
#include "app/viewcontroller.h"
#include "document/documentcontroller_app.h"
#include "document/documentuserexecutor.h"
#include "mainwindow/tlmainwindow.h"
#include "mainwindow/tlstatusbar.h"
#include "navigator/tlsuperdocview.h"
#include "run/qzyvbreakpointinsp.h"
#include "run/tlfeaturecounter.h"
#include "run/trellandebugger.h"
#include "widgets/qzyvunexpectedinputdlg.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/documentexecutor.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tldocappnotifier.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QRegularExpression>
#include <QTextCodec>

#include <memory>

namespace {

// Takes the hit mark off the link of the breakpoint the run is paused at, and forgets the breakpoint.
void leaveBreakpoint(TLSuperDoc& superDoc)
{
    if (TLFeatLink* link = superDoc.linkFromBreakpointId(superDoc.currentBreakpointId()))
        link->setBreakpointHit(false);
    superDoc.setCurrentBreakpointId(QString());
}

} // namespace

DocumentExecutor::RunState DocumentController::runStateForExit(ui::ExitStatus status, bool cachesDiscarded)
{
    switch (status) {
    case ui::ExitStatus::Success:
        return DocumentExecutor::Succeeded;
    case ui::ExitStatus::Failure:
        return DocumentExecutor::Failed;
    case ui::ExitStatus::UnexpectedTermination:
        return DocumentExecutor::Interrupted;
    case ui::ExitStatus::Stopped:
        return cachesDiscarded ? DocumentExecutor::CancelledDiscarded : DocumentExecutor::Cancelled;
    }
    return DocumentExecutor::Succeeded;
}

QHash<QString, QString> DocumentController::unexpectedInputReport(const QHash<QString, qint64>& counts,
                                                                  const TLMainDoc* main)
{
    static const QRegularExpression qualified(QStringLiteral("^([^:]*)::(.*)"));
    const RecordNodeMgr* featureTypes = main ? main->recordNodeMgr() : nullptr;
    QHash<QString, QString> report;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QString& name = it.key();
        TLRecordNode* found = nullptr;
        if (featureTypes) {
            const QRegularExpressionMatch m = qualified.match(name);
            if (m.hasMatch())
                found = featureTypes->findNode(m.captured(1), m.captured(2));
            // Else a reader feature type named so, whichever dataset reads it.
            for (const QString& keyword : main->readers()) {
                if (found)
                    break;
                found = featureTypes->findNode(keyword, name);
            }
        }
        // A feature type that reads the features after all reports them only while it takes part in runs.
        if (it.value() != 0 && (!found || found->isOwnerEnabled()))
            report.insert(name, QString::number(it.value()));
    }
    return report;
}

void DocumentController::endTranslation(ui::ExitStatus status)
{
    TLSuperDoc* superDoc = document();
    if (superDoc)
        leaveBreakpoint(*superDoc);
    if (debugger_)
        debugger_->onTranslationDone();
    if (superDoc) {
        if (std::unique_ptr<DocumentExecutor> executor{superDoc->takeUserExecutor()}) {
            TLMainWindow* window = doccontroller::mainWindow();
            executor->updateCacheAfterRun(runStateForExit(status, window && window->finalizeCancelled()));
            if (auto* user = qobject_cast<DocumentUserExecutor*>(executor.get()))
                lastRunContent_ = DocumentUserExecutor::buildRunContentJson(user->statistics());
            else
                lastRunContent_.clear();
            TLMainWindow::sendWorkspaceTranslationFinishedEvent(status, lastRunContent_);
        }
    }
    Q_EMIT translationFinished(status);

    TLMainWindow* window = doccontroller::mainWindow();
    if (!window || !superDoc)
        return;
    const QHash<QString, QString> report =
        unexpectedInputReport(window->featureCounter().unexpectedInput(), superDoc->mainDocument());
    if (report.isEmpty())
        return;
    logInfo(QString());
    logInfo(QString());
    logWarning(tr("During translation, some features were read that did not match a reader feature type in the "
                  "workspace.  This can happen if the reader dataset is changed, or a reader feature type removed or "
                  "renamed."));
    if (TLSettingsMgr::getShowUnexpectedInputDlg()) {
        QZYVUnexpectedInputDlg dialog(report, doccontroller::mainParent());
        dialog.exec();
    }
}

void DocumentController::onDebuggingMsg()
{
    TLSuperDoc* superDoc = document();
    if (!superDoc || !debugger_)
        return;
    leaveBreakpoint(*superDoc);
    // The engine's id arrives in the locale's encoding.
    const QByteArray raw = debugger_->breakpointId().toLocal8Bit();
    const QTextCodec* codec = QTextCodec::codecForLocale();
    superDoc->setCurrentBreakpointId(codec ? codec->toUnicode(raw) : QString::fromLocal8Bit(raw));
    TLMainWindow* window = doccontroller::mainWindow();
    QZYVBreakpointInspector* inspector = featureInspector();
    if (TLFeatLink* link = superDoc->linkFromBreakpointId(superDoc->currentBreakpointId())) {
        link->setBreakpointHit(true);
        TLDoc* doc = link->document();
        // A breakpoint inside a custom transformer whose tab is closed does not pause the user.
        if (doc && !doc->isVisible()) {
            if (inspector)
                inspector->setContinue();
            return;
        }
        const TLSuperDocView* view = window ? window->superView() : nullptr;
        if (doc && view && view->activeDocument() != doc)
            notifyOfChangeActiveDoc(doc);
        if (TLDocAppNotifier* notifier = doc ? doc->appNotifier() : nullptr)
            notifier->scrollToObject(link->id());
        if (window) {
            window->statusBarWidget()->setLeftMessage(tr("Translation paused at breakpoint"));
            window->setStatusBarTranslating(false, 0);
        }
    }
    QStringList parameters;
    const QString coordSys = debugger_->coordSysDef(&parameters);
    if (inspector)
        inspector->setData(debugger_->serializedFeature(), debugger_->requestText(), coordSys, parameters);
    if (window)
        window->showFeatureInspector();
}

void DocumentController::resumeTranslationFromBreakpoint()
{
    if (TLSuperDoc* superDoc = document())
        leaveBreakpoint(*superDoc);
    if (TLMainWindow* window = doccontroller::mainWindow())
        window->setStatusBarTranslating(window->isDebugging(), 0);
}

QZYVBreakpointInspector* DocumentController::featureInspector() const
{
    TLMainWindow* window = doccontroller::mainWindow();
    return window ? window->featureInspector() : nullptr;
}

bool DocumentController::isDebuggingPaused() const
{
    const TLSuperDoc* superDoc = document();
    return superDoc && !superDoc->currentBreakpointId().isEmpty();
}

int DocumentController::breakpointHitcount(const QString& id) const
{
    return debugger_ ? debugger_->hitCount(id) : 0;
}

void DocumentController::onIdle()
{
    TLSuperDoc* superDoc = document();
    if (!superDoc)
        return;
    if (TLSubDoc* pending = superDoc->pendingUnreferencedSubDocument()) {
        superDoc->removeUnreferencedSubDocument(pending);
        superDoc->setPendingUnreferencedSubDocument(nullptr);
        viewController()->refreshDockWidgets();
    }
    superDoc->deleteRemovedDocs();
    superDoc->dataCacheManager()->validateCacheDir();
}
