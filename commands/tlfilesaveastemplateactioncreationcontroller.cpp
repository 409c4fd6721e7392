#include "commands/tlfilesaveastemplateactioncreationcontroller.h"

#include "app/tlapp.h"
#include "document/documentcontroller.h"
#include "log/zyvnotbuilt.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvselectfile.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperation.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

TLFileSaveAsTemplateActionCreationController::TLFileSaveAsTemplateActionCreationController(TLSuperDocView* view)
    : view_(view)
{ }

TLFileSaveAsTemplateActionCreationController::~TLFileSaveAsTemplateActionCreationController() = default;

bool TLFileSaveAsTemplateActionCreationController::prepareCreation(const QString& proposedPath,
                                                                   const QList<QString>& referencedFiles,
                                                                   const QHash<QString, QString>& metadata,
                                                                   bool unsaved)
{
    // The template dialog (metadata fields, the choice of files and data caches, publishing) is not part
    // of this build: the user chooses where the template goes; the metadata stay as they are, the files
    // the workspace reads go with it and data caches stay out.
    ZYV_NOT_BUILT("the save-as-template dialog: editing the metadata, choosing files and data caches, publishing");
    TLApp* app = TLApp::instance_;
    const TLSuperDoc* doc = app && app->isDocumentReady() ? app->activeDocument() : nullptr;
    const TLDoc* main = doc ? doc->mainDocument() : nullptr;
    cachesOffered_ = main && main->getParameterValue(QStringLiteral("ENABLE_DATA_CACHING")) == QLatin1String("Yes");

    // An unsaved workspace gets the user's documents folder as its proposal.
    const QString proposal = proposedPath.isEmpty() || unsaved ? QDir::homePath() : proposedPath;
    const QString chosen = QZYVSelectFileToSave(app ? app->getMainParent() : nullptr, tr("Save as Template"), proposal,
                                                tr("ZYV Trellan Templates (*.zqwt)"));
    if (chosen.isEmpty())
        return false;
    path_ = chosen;
    metadata_ = metadata;
    files_ = referencedFiles;
    publish_ = false;
    saveCaches_ = false;
    return true;
}

void TLFileSaveAsTemplateActionCreationController::setPrimaryDocumentMetadata(TLSuperDoc* superDoc,
                                                                              const QHash<QString, QString>& metadata)
{
    TLDoc* primary = superDoc ? superDoc->primaryDocument() : nullptr;
    if (!primary)
        return;
    std::unique_ptr<TLSuperDocOperation> op = DocumentController::documentSetMetadataOperation(primary, metadata);
    if (!op)
        return;
    op->setDescription(QObject::tr("Set Workspace Properties for template export"));
    DocumentController::executeOperation(std::move(op));
}

void TLFileSaveAsTemplateActionCreationController::performPublishToZYVServer()
{
    ZYV_NOT_BUILT("publishing a template to the server: there is no server client");
}

void TLFileSaveAsTemplateActionCreationController::savePreviewImage(const QString& path)
{
    if (view_)
        view_->generatePreviewImage(path);
}
