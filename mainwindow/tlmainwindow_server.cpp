// The main window's exchanges with the server: publishing the open workspace, fetching a workspace or a
// data-virtualization definition, and opening what was fetched.
#include "mainwindow/tlmainwindow.h"

#include "app/tlapp.h"
#include "app/tlsuperdocmanager.h"
#include "app/trellancallback.h"
#include "commands/tlcommandcontext.h"
#include "document/documentcontroller.h"
#include "document/tlsuperdocstate.h"
#include "mainwindow/tlservercompatibilitycheck.h"
#include "serverclient/qzyvcorvixclientoperations.h"
#include "telemetry/telemetryvocabulary.h"
#include "telemetry/tracer.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// Names the dock that a successful publish and the opening of a fetched file both bring to the
// front as their last step.
const QString kLogDock = QStringLiteral("translation log");

// Whether `file` is a regular file (not a link) directly inside the folder that `download` was written to,
// and that folder is the user's own and closed to everyone else (mode 0700): the folder the server client
// made for this download. A name from the server that points anywhere else is not the download's.
bool liesInDownloadFolder(const QString& file, const QString& download)
{
    const QFileInfo downloaded(download);
    const QString folder = downloaded.absolutePath();
    // QDir::filePath returns an absolute name unchanged and keeps any "..", so this join alone
    // confines nothing. The comparison of canonical paths at the end does that.
    const QFileInfo candidate(QDir(folder).filePath(file));
    // The link test is needed as well because isFile() follows links and would accept a link to a
    // regular file.
    if (candidate.isSymLink() || !candidate.isFile())
        return false;
    const QFileInfo folderInfo(folder);
    if (folderInfo.isSymLink() || !folderInfo.isDir() || folderInfo.ownerId() != ::getuid())
        return false;
    // One group or other bit is enough to refuse the folder: mode 0750 has ReadGroup and ExeGroup
    // set, so it fails, while 0700 passes.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (folderInfo.permissions() & others)
        return false;
    // Both sides are resolved to real paths before comparing. For a download in /tmp/d, "a.txt"
    // has the parent /tmp/d and passes, while "../a.txt" resolves to the parent /tmp and
    // "sub/a.txt" to /tmp/d/sub, so both fail.
    return candidate.canonicalPath() == folderInfo.canonicalFilePath();
}

} // namespace

bool TLMainWindow::publishToServer()
{
    return publishToServer(false);
}

bool TLMainWindow::republishToServer()
{
    return publishToServer(true);
}

// Runs in a fixed order: compatibility question, reset of the callback, client call, then the
// document's record. Returns false when there is no application or document, the user declines, or
// the client reports failure; in those cases the stored properties and the published flag are not
// touched here.
bool TLMainWindow::publishToServer(bool republish)
{
    TLApp* app = TLApp::instance_;
    TLSuperDoc* doc = tlcommand::activeDocument();
    if (!app || !doc)
        return false;
    TLMainDoc* main = doc->mainDocument();
    // A document without a path yet goes under the name proposed for saving it.
    const QString path = doc->pathName().isEmpty() ? doc->fileNameForSaving() : doc->pathName();

    // A workspace file is checked for what the server treats otherwise than the editor does.
    if (main && path.endsWith(QLatin1String(".zqw"), Qt::CaseInsensitive)) {
        const TLServerCompatibilityCheck check(*main->globalParameterManager());
        if (!check.isCompatible()) {
            bool checked = false;
            const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
                this, QMessageBox::Warning, tr("Workspace ZYV Corvix Compatibility"),
                tr("This workspace contains the following which could cause unexpected behavior on ZYV Corvix."),
                check.informativeText(), QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::No, 0, checked);
            // Anything but an explicit Yes stops the publish, before the callback has been reset.
            if (answer != QMessageBox::Yes)
                return false;
        }
    }

    const bool dataVirtualization = main && main->isDataVirtualizationWorkspace();
    // This is a working copy, handed to the client and stored in the document only after success.
    // The main document may be null, so here and below each value falls back to an empty or
    // default one.
    QStringList properties = main ? main->serverParameterMgr()->properties() : QStringList();
    TrellanCallback& callback = *app->trellanCallback();
    callback.resetResourceManager(dataVirtualization);
    callback.resetNamedConnectionsManager(true);
    callback.loadPackagesFromWorkspace();
    const QString firstName = main ? main->serverParameterMgr()->firstName() : QString();
    const QString secondName = main ? main->serverParameterMgr()->secondName() : QString();
    const ServerParameterMgr::DVParameters dvParameters =
        main ? main->serverParameterMgr()->dvParameters().value_or(ServerParameterMgr::DVParameters())
             : ServerParameterMgr::DVParameters();
    // Read before the client call, since success sets the flag to true further down. Only the two
    // first-time publish calls receive it.
    const bool publishedBefore = TLSuperDocState::published(*doc);

    QZYVCorvixClientOperations* client = QZYVCorvixClientOperations::instance();
    bool done = false;
    // The two flags select one of four client calls. With republish true and an ordinary
    // workspace, the second branch runs, the only one that passes both names. The
    // data-virtualization calls take dvParameters instead of names.
    if (republish && dataVirtualization)
        done = client->republishDV(path, callback, properties, dvParameters, this);
    else if (republish)
        done = client->republish(path, callback, properties, firstName, secondName, this);
    else if (dataVirtualization)
        done = client->publishDV(path, callback, properties, publishedBefore, dvParameters, this);
    else
        done = client->publish(path, callback, properties, publishedBefore, firstName, this);
    if (!done)
        return false;
    // The active document may have changed while the client's dialogs were open.
    if (TLMainDoc* published = doc->mainDocument())
        published->serverParameterMgr()->setProperties(properties);
    TLSuperDocState::setPublished(*doc, true);
    bringDockWidgetToFront(kLogDock);
    return true;
}

// False during a translation or without a main document. Otherwise one keyword or one transformer
// node is enough: no keywords and one transformer gives true, none of either gives false.
bool TLMainWindow::canPublishToServer() const
{
    if (isTranslating())
        return false;
    const TLSuperDoc* doc = tlcommand::activeDocument();
    const TLMainDoc* main = doc ? doc->mainDocument() : nullptr;
    return main && (!main->keywords().isEmpty() || !main->transformerNodes().isEmpty());
}

// The component value is passed through to the client and ends up as the context of the "opened"
// telemetry event.
void TLMainWindow::fetchFromServer(int component)
{
    fetch(QZYVCorvixClientOperations::WorkspaceDialog, component);
}

void TLMainWindow::fetchDVFromServer(int component)
{
    fetch(QZYVCorvixClientOperations::DataVirtualizationDialog, component);
}

void TLMainWindow::fetch(int dialogType, int component)
{
    TLApp* app = TLApp::instance_;
    if (!app || !app->trellanCallback())
        return;
    TrellanCallback& callback = *app->trellanCallback();
    QString path;
    QStringList properties;
    ServerParameterMgr::DVParameters dvParameters;
    // The client fills in path, properties and dvParameters. If it returns false, the method ends
    // before the current document is closed.
    if (!QZYVCorvixClientOperations::instance()->fetch(path, callback, properties, dvParameters, dialogType,
                                                       component, this))
        return;
    // A fetched workspace is always saved after opening; a data-virtualization definition only if
    // its own parameters ask for it.
    const bool save = dialogType == QZYVCorvixClientOperations::WorkspaceDialog || dvParameters.saveAfterOpening;
    handleServerFetchedFile(path, properties, dvParameters, callback, save, component);
}

// Replaces the open document with the fetched file. The current document must close first; if
// closeDocument returns false, nothing is opened and no directives are read.
void TLMainWindow::handleServerFetchedFile(const QString& path, const QStringList& serverParams,
                                           const ServerParameterMgr::DVParameters& dvParameters,
                                           TrellanCallback& callback, bool save, int context)
{
    TLApp* app = TLApp::instance_;
    DocumentController* controller = app ? app->activeController() : nullptr;
    if (!controller || !controller->closeDocument(false))
        return;

    if (!dvParameters.directivesFile.isEmpty()) {
        // The test must come before the file is read and deleted. Without it, a name such as
        // "../x" would make the code below remove a file outside the download's folder.
        if (liesInDownloadFolder(dvParameters.directivesFile, path)) {
            const QString directives = QFileInfo(QDir(QFileInfo(path).absolutePath()).filePath(dvParameters.directivesFile))
                                           .absoluteFilePath();
            controller->getGenerationDirectivesFromFile(directives);
            QFile::remove(directives);
        } else {
            // A refused directives file is only logged; the workspace itself is still opened.
            app->logWarning(tr("The generation directives \"%1\" named by the download were ignored: they are not "
                               "in the download's own folder.")
                                .arg(dvParameters.directivesFile));
        }
    }

    app->superDocManager()->openFile(path, -1);

    namespace telemetry = zyv::internal::_v0::telemetry;
    // Fetched again because opening changes the active document. It may be null: the event then
    // carries an empty document type and the block that updates the record is skipped.
    TLSuperDoc* doc = app->activeDocument();
    if (auto tracer = getTracer())
        if (auto span = tracer->startSpan(QStringLiteral("document")))
            span->addEvent(QStringLiteral("opened"),
                           {{QString::fromLatin1(telemetry::event::attributes::kActionContextComponent),
                             telemetry::ActionContextComponent(context)},
                            {QString::fromLatin1(telemetry::event::attributes::kDocumentType),
                             doc ? TLApp::telemetryDocType(*doc) : QString()}});

    if (TLMainDoc* main = doc ? doc->mainDocument() : nullptr) {
        ServerParameterMgr* record = main->serverParameterMgr();
        // The fetched properties are set before the save below, so that the save comes after the
        // record is complete.
        record->setProperties(serverParams);
        // Parameters equal to the defaults are not written, so a fetch that brought none leaves
        // those already in the opened document alone.
        if (dvParameters != ServerParameterMgr::DVParameters())
            record->setDVParameters(dvParameters);
        // The resource and connection parameters, and the named connections, of the workspace now open.
        callback.resetResourceManager(false);
        callback.resetNamedConnectionsManager(false);
        // The controller is asked for anew, as the one obtained at the top dates from before the
        // file was opened. The save precedes the reader refresh.
        if (save)
            app->activeController()->saveDocument();
        if (dvParameters.refreshReader) {
            // An empty keyword means there is no reader to update, and the refresh is skipped
            // silently.
            const QString keyword = main->getDataVirtualizationReaderKeyword();
            if (!keyword.isEmpty())
                app->activeController()->updateDataset(main, keyword, true, false);
        }
    }
    bringDockWidgetToFront(kLogDock);
}
