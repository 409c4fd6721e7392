#include "document/documentcontroller.h"

#include "app/tlapp.h"
#include "app/viewcontroller.h"
#include "wsmodel/tlsuperdoc.h"

DocumentController::DocumentController(QObject* parent)
    : TLSuperDocDelegate(nullptr, parent)
    , viewController_(new ViewController(this))
{
}

DocumentController::~DocumentController() = default;

bool DocumentController::openFile(const QString& path, int loadOption)
{
    Q_UNUSED(loadOption);
    logError(tr("Could not open '%1': this build cannot read workspaces yet.").arg(path));
    return false;
}

void DocumentController::generateDocument(const QString& path)
{
    logError(tr("Could not generate a workspace from '%1': this build cannot generate workspaces yet.").arg(path));
    viewController_->refreshDockWidgets();
    viewController_->updateFrameTitle();
}

bool DocumentController::closeDocument(bool quiet)
{
    if (TLSuperDoc* doc = document())
        doc->close(!quiet);
    return true;
}

void DocumentController::convertToZDS(const QString& formatName, const QString& description)
{
    Q_UNUSED(description);
    TLSuperDoc* doc = document();
    if (!doc)
        return;
    doc->setDocumentType(TLSuperDoc::CustomFormat);
    if (!formatName.isEmpty())
        doc->setTitle(formatName);
}

bool DocumentController::isETLToolEditMode() const
{
    return TLApp::instance_ && TLApp::instance_->isETLToolEditMode();
}

QString DocumentController::appDisplayName() const
{
    return TLApp::instance_ ? TLApp::instance_->appDisplayName() : TLSuperDocDelegate::appDisplayName();
}

void DocumentController::notifyOfUpdateTitle(TLSuperDoc* doc)
{
    Q_EMIT titleChanged(doc);
}

void DocumentController::logMessage(const QString& text, ui::core::LogLevel::Level level)
{
    if (TLApp::instance_)
        TLApp::instance_->logMessage(text, ui::core::LogLevel(level));
}

void DocumentController::logRenamedItems()
{
    if (TLApp::instance_)
        TLApp::instance_->logRenamedItems();
}

void DocumentController::updateStatusBar(const QString& text)
{
    viewController_->updateStatusBar(text);
}
