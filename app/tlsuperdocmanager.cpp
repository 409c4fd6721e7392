/*
 * Works out on each call which document and controller are active, and replaces the active
 * document's content on request. Opening first sorts the path: packages are installed and files
 * with an unsupported suffix go to the application. What remains replaces the content, but only
 * after the controller has agreed to close the current document.
 */
#include "app/tlsuperdocmanager.h"

#include "app/tlapp.h"
#include "compare/tldiffmanager.h"
#include "document/documentcontroller.h"
#include "document/tlissupportedfile.h"
#include "mainwindow/tlmainwindow.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"

#include <QFileInfo>

TLSuperDocManager::TLSuperDocManager(TLSuperDocDelegate* delegate) : coreDoc_(std::make_unique<TLSuperDoc>(delegate))
{
    coreDoc_->setDelegate(delegate);
}

TLSuperDocManager::~TLSuperDocManager() = default;

TLSuperDoc* TLSuperDocManager::activeDoc() const
{
    if (TLApp::instance_) {
        if (TLMainWindow* window = TLApp::instance_->mainWindow()) {
            TLDiffManager* diff = window->diffManager();
            if (diff && diff->isActive())
                return diff->currentSuperDoc();
        }
    }
    return coreDoc_.get();
}

DocumentController* TLSuperDocManager::activeController()
{
    TLSuperDoc* doc = activeDoc();
    // Null also when the document's delegate is not a DocumentController, so callers test the
    // result.
    return doc ? qobject_cast<DocumentController*>(doc->delegate()) : nullptr;
}

void TLSuperDocManager::openFile(const QString& path, int loadOption)
{
    QZYVScopedCursor cursor(Qt::WaitCursor);
    if (TLIsSupportedFile(QFileInfo(path), TLFileType::Package)) {
        if (TLApp::instance_)
            TLApp::instance_->installPackage(path);
        return;
    }
    const QString suffix = QFileInfo(path).suffix();
    // A path without a suffix passes on as a document: "plan" continues below, while a "plan.abc"
    // that is not a supported document goes to the application.
    if (!suffix.isEmpty() && !TLIsSupportedFile(QFileInfo(path), TLFileType::Document)) {
        if (TLApp::instance_)
            TLApp::instance_->openSelectedFiles({path});
        return;
    }
    // A refused close ends the request before anything is loaded.
    DocumentController* controller = activeController();
    if (!controller || !controller->closeDocument(false))
        return;
    if (!QFileInfo::exists(path)) {
        DocumentController::removeRecentFile(path);
        return;
    }
    // Asked for again, because the answer depends on whether a comparison is active, which may
    // have changed during the close.
    if (DocumentController* current = activeController())
        current->openFile(path, loadOption);
}

void TLSuperDocManager::generateDocument(const QString& path)
{
    QZYVScopedCursor cursor(Qt::WaitCursor);
    DocumentController* controller = activeController();
    if (!controller || !controller->closeDocument(false))
        return;
    if (DocumentController* current = activeController())
        current->generateDocument(path);
}
