// DocumentController: the model's notifications passed on as signals, the log window and the
// message boxes the model shows.
#include "document/documentcontroller.h"
#include "document/documentcontroller_app.h"

#include "app/tlapp.h"
#include "document/tleditorcontext.h"
#include "document/tlsuperdocstate.h"
#include "gallery/qzyvtgnotifier.h"
#include "run/trellandebugger.h"
#include "server/qzyvservermanager.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/ctrellantemplate.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"

// --- Document events ------------------------------------------------------------------------------------

void DocumentController::notifyOfModifySubDocs(TLSuperDoc* doc)
{
    Q_UNUSED(doc);
    // The signal is sent in the name of the gallery's notifier, so listeners connect to that
    // object and not to this controller. Which document changed is not passed on.
    Q_EMIT QZYVTgNotifier::instance()->rebuildEmbeddedFolder(false);
}

void DocumentController::notifyOfEndCloseDocument(TLSuperDoc* doc)
{
    // Packages that failed for the closed workspace are tried again for the next one.
    if (TLApp::instance_)
        TLApp::instance_->failedPackages().clear();
    // Sent after the list was emptied, so directly connected slots already find it clean.
    Q_EMIT endDocumentClose(doc);
}

// Gives an empty record unless the server is connected at the moment of the call; nothing is
// remembered from an earlier connection.
DeploymentParamInfo DocumentController::deploymentParameters() const
{
    const QZYVServerManager* server = QZYVServerManager::instance();
    if (server->connectedState() != QZYVServerManager::Connected)
        return {};
    return {server->connectedServer(), server->deploymentParameters()};
}

void DocumentController::notifyOfNewDocument(TLDoc* doc)
{
    Q_EMIT documentCreated(doc);
    // Comes after the signal, so directly connected listeners have handled the new document by
    // then.
    updateZYVCorvixParameters();
}

void DocumentController::notifyOfRemoveDocument(TLDoc* doc)
{
    if (TLApp::instance_ && TLApp::instance_->isDocumentReady()) {
        // The breakpoint belongs to the open workspace as a whole, so document() is asked and not
        // the document being removed. It is written only when one is set, which spares a needless
        // change.
        if (TLSuperDoc* superDoc = document(); superDoc && !TLSuperDocState::currentBreakpointId(*superDoc).isNull())
            TLSuperDocState::setCurrentBreakpointId(*superDoc, QString());
    }
    // The counts are dropped as a whole, not just those of the removed document.
    if (debugger_)
        debugger_->clearHitcountCache();
    Q_EMIT documentRemoved(doc);
}

void DocumentController::notifyOfClearDocument()
{
    clearDocument();
}

void DocumentController::notifyOfDocOpened(TLSuperDoc* doc, const QString& path, bool isTemplate)
{
    // Only templates enter a recent list here; for an ordinary workspace this step is skipped.
    if (isTemplate && TLApp::instance_) {
        // The model names the workspace unpacked from the template; the list remembers the template.
        const CTrellanTemplate* record = doc ? doc->templateDoc() : nullptr;
        // Without a document or a template record, the path passed in is the best name left.
        TLApp::instance_->addToRecentTemplateList(record ? record->templatePath() : path);
    }
    updateZYVCorvixParameters();
    Q_EMIT documentOpened(doc, path);
}

void DocumentController::notifyOfDocSaved(TLSuperDoc* doc, const QString& path, bool isTemplate)
{
    // One answer serves both branches. It decides only about the recent lists, so a path that is
    // kept out of them still gets the rest of the handling for a save.
    const bool addToRecents = shouldAddToRecents(path);
    // Saving as a template leaves the modified mark and the recovery data alone, because the
    // workspace's own file was not written.
    if (isTemplate) {
        if (addToRecents && TLApp::instance_)
            TLApp::instance_->addToRecentTemplateList(path);
    } else {
        if (addToRecents && TLApp::instance_)
            TLApp::instance_->addToRecentFileList(path);
        if (TLSuperDoc* superDoc = document()) {
            superDoc->operationStack().setModified(false);
            // The saved file now holds the work that the recovery data was kept for.
            superDoc->recoveryManager().clear();
        }
        if (TLEditorContext* editor = TLEditorContext::main())
            editor->refreshPanels();
    }
    // Sent last, so that directly connected slots see the modified mark already taken off after an
    // ordinary save.
    Q_EMIT documentSaved(doc, path, isTemplate);
}

void DocumentController::notifyOfAIContextSettingChanged()
{
    // There may be no editor context, and the request is then dropped without notice. The log
    // window methods below do the same.
    if (TLEditorContext* editor = TLEditorContext::main())
        editor->aiContextSettingChanged();
}

// --- Log window -----------------------------------------------------------------------------------------

void DocumentController::clearLog()
{
    if (TLEditorContext* editor = TLEditorContext::main())
        editor->clearLog();
}

void DocumentController::showLog(bool show)
{
    if (TLEditorContext* editor = TLEditorContext::main())
        editor->showLog(show);
}

// The three shorthands below all end here. Without an application object the message goes to the
// base class's handling, so it is not lost.
void DocumentController::logMessage(const QString& text, ui::core::LogLevel::Level level)
{
    if (TLApp::instance_)
        TLApp::instance_->logMessage(text, ui::core::LogLevel(level));
    else
        TLSuperDocDelegate::logMessage(text, level);
}

void DocumentController::logInfo(const QString& text)
{
    logMessage(text, ui::core::LogLevel::kInformation);
}

void DocumentController::logWarning(const QString& text)
{
    logMessage(text, ui::core::LogLevel::kWarning);
}

void DocumentController::logError(const QString& text)
{
    logMessage(text, ui::core::LogLevel::kError);
}

// Called by the rename tracker of openDocument when it goes out of scope.
void DocumentController::logRenamedItems()
{
    if (TLApp::instance_)
        TLApp::instance_->logRenamedItems();
}

// --- Message boxes ---------------------------------------------------------------------------------------

void DocumentController::showError(const QString& text, const QString& informative, const QString& helpTopic,
                                   const QString& title)
{
    qzyvmessagebox_optargs::ShowError options;
    options.informativeText = informative;
    options.helpTopic = helpTopic;
    options.title = title;
    QZYVMessageBox::showError(doccontroller::mainParent(), text, options);
}

void DocumentController::showInformation(const QString& text, const QString& informative, const QString& title)
{
    qzyvmessagebox_optargs::ShowInformation options;
    options.informativeText = informative;
    options.title = title;
    QZYVMessageBox::showInformation(doccontroller::mainParent(), text, options);
}

// Gives 1 when the box was accepted and 0 otherwise, as an int rather than a bool. The heading is
// separate from the window title.
int DocumentController::showWarning(const QString& text, const QString& informative, const QString& helpTopic,
                                    const QString& title, const QString& heading, bool yesNo)
{
    qzyvmessagebox_optargs::ShowWarning options;
    options.informativeText = informative;
    options.helpTopic = helpTopic;
    options.title = title;
    options.heading = heading;
    options.yesNoButtons = yesNo;
    // Set whether or not yes and no buttons are asked for; yesNo alone decides about the buttons.
    options.defaultYes = true;
    return QZYVMessageBox::showWarning(doccontroller::mainParent(), text, options) ? 1 : 0;
}

// True means that the user accepted. Options not filled in here keep the defaults of the options
// type.
bool DocumentController::showOkCancel(const QString& text, const QString& informative, const QString& okText)
{
    qzyvmessagebox_optargs::ShowOkCancel options;
    options.informativeText = informative;
    options.okButtonText = okText;
    return QZYVMessageBox::showOkCancel(doccontroller::mainParent(), text, options);
}

bool DocumentController::showQuestion(const QString& text, const QString& informative, const QString& title,
                                      const QString& yesText)
{
    qzyvmessagebox_optargs::ShowQuestion options;
    options.informativeText = informative;
    options.title = title;
    options.yesButtonText = yesText;
    return QZYVMessageBox::showQuestion(doccontroller::mainParent(), text, options);
}

void DocumentController::showException(const QString& title, const vxk::Throwable& error, const QString& text)
{
    qzyvmessagebox_optargs::ShowExceptionError options;
    options.title = text;
    options.text = title;
    QZYVMessageBox::showExceptionError(doccontroller::mainParent(), error, options);
}
