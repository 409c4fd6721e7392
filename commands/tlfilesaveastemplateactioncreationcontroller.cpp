/*
 * Asks the user for the settings of a template export in a modal dialog and carries out the steps
 * that need the user interface or an edit. prepareCreation stores the accepted answers in members,
 * which the getters then return and the publishing step reads, so it has to succeed before the
 * others are of use. The application object may be null throughout; dialogs then open without a
 * parent.
 */
#include "commands/tlfilesaveastemplateactioncreationcontroller.h"

#include "app/tlapp.h"
#include "app/trellancallback.h"
#include "dialogs/qzyvsaveastemplatedlg.h"
#include "document/documentcontroller.h"
#include "navigator/tlsuperdocview.h"
#include "serverclient/qzyvserverwizard.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperation.h"


TLFileSaveAsTemplateActionCreationController::TLFileSaveAsTemplateActionCreationController(TLSuperDocView* view)
    : view_(view)
{ }

TLFileSaveAsTemplateActionCreationController::~TLFileSaveAsTemplateActionCreationController() = default;

bool TLFileSaveAsTemplateActionCreationController::prepareCreation(const QString& proposedPath,
                                                                   const QList<QString>& referencedFiles,
                                                                   const QHash<QString, QString>& metadata,
                                                                   bool useDefaultWorkspaceFolder)
{
    TLApp* app = TLApp::instance_;
    QZYVSaveAsTemplateDlg dialog(metadata, useDefaultWorkspaceFolder, app ? app->getMainParent() : nullptr);
    // An empty proposal leaves the path the dialog starts with.
    if (!proposedPath.isEmpty())
        dialog.setTemplateFilePath(proposedPath);
    dialog.setReferencedFiles(referencedFiles);
    const TLSuperDoc* doc = app && app->isDocumentReady() ? app->activeDocument() : nullptr;
    const TLDoc* main = doc ? doc->mainDocument() : nullptr;
    // Assigned before the dialog runs, so it describes the offer even after a cancel. It is true
    // only for a main document whose parameter is exactly "Yes"; "yes" or a missing main document
    // gives false.
    cachesOffered_ = main && main->getParameterValue(QStringLiteral("ENABLE_DATA_CACHING")) == QLatin1String("Yes");
    if (main)
        dialog.setDataCachesAvailable(cachesOffered_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached only on acceptance. After a cancel these members keep their former values, so the
    // false result is the caller's only sign that they are not new answers.
    path_ = dialog.templateFilePath();
    metadata_ = dialog.metadataValues();
    files_ = dialog.filesToInclude();
    publish_ = dialog.publishToZyvServerRequested();
    saveCaches_ = dialog.saveDataCachesRequested();
    return true;
}

void TLFileSaveAsTemplateActionCreationController::setPrimaryDocumentMetadata(TLSuperDoc* superDoc,
                                                                              const QHash<QString, QString>& metadata)
{
    TLDoc* primary = superDoc ? superDoc->primaryDocument() : nullptr;
    if (!primary)
        return;
    std::unique_ptr<TLSuperDocOperation> op = DocumentController::documentSetMetadataOperation(primary, metadata);
    // No operation means no edit is executed, and the call ends quietly.
    if (!op)
        return;
    // The description has to be set before the move below, which leaves op empty.
    op->setDescription(QObject::tr("Set Workspace Properties for template export"));
    DocumentController::executeOperation(std::move(op));
}

void TLFileSaveAsTemplateActionCreationController::performPublishToZYVServer()
{
    TLApp* app = TLApp::instance_;
    // path_ is the file chosen in prepareCreation and is empty until a dialog has been accepted.
    // exec() blocks, so the wizard can live on the stack.
    QZYVServerWizard wizard(QZYVServerWizard::TemplateItem, path_, app ? app->trellanCallback() : nullptr, {},
                            app ? app->getMainParent() : nullptr);
    wizard.exec();
}

void TLFileSaveAsTemplateActionCreationController::savePreviewImage(const QString& path)
{
    if (view_)
        view_->generatePreviewImage(path);
}
