// The application object's ways of replacing the open workspace: a file chosen by the user, dropped
// files, an example and a new empty workspace. All of them end in the document controller.
#include "app/tlapp.h"

#include "app/tlconstants.h"
#include "app/tlsuperdocmanager.h"
#include "document/documentcontroller.h"
#include "document/tlissupportedfile.h"
#include "gallery/tltemplatebrowser.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "uicore/mostrecentpath.h"
#include "uicore/textutil.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvscopedcursor.h"
#include "server/remotetemplatefetcher.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace {

bool openFilesIsDocument(const QString& path)
{
    return TLIsSupportedFile(QFileInfo(path), TLFileType::Document);
}

bool openFilesIsPackage(const QString& path)
{
    return TLIsSupportedFile(QFileInfo(path), TLFileType::Package);
}

} // namespace

void TLApp::openFile(const QString& path, ActionContextComponent component)
{
    if (component != ActionContextComponent::StartView) {
        superDocManager_->openFile(path, -1);
        return;
    }
    sendCloseDocumentEvent(ActionContextComponent::StartView);
    superDocManager_->openFile(path, -1);
    sendDocumentEvent(QStringLiteral("opened"), ActionContextComponent::StartView, true);
}

QString TLApp::datasetTextFor(const QStringList& files)
{
    return ui::core::commaText(files);
}

void TLApp::openSelectedFiles(const QList<QString>& paths)
{
    if (QWidget* parent = getMainParent()) {
        parent->raise();
        parent->activateWindow();
    }
    bool documentSeen = false;
    QStringList dataFiles;
    for (const QString& path : paths) {
        if (path.isEmpty())
            continue;
        if (openFilesIsDocument(path)) {
            if (!documentSeen) {
                documentSeen = true;
                superDocManager_->openFile(path, -1);
            }
        } else if (openFilesIsPackage(path)) {
            installPackage(path);
        } else {
            dataFiles.append(path);
            ui::core::setMostRecentPath(QDir::toNativeSeparators(path), 1);
        }
    }
    TLSuperDoc* doc = activeDocument();
    TLMainDoc* main = doc ? doc->mainDocument() : nullptr;
    if (dataFiles.isEmpty() || !main)
        return;
    QString format;
    QString settings;
    QList<QString> list;
    if (DocumentController* controller = activeController())
        controller->getDataset(main, datasetTextFor(dataFiles), QStringLiteral("READER"), true, format, settings, list);
}

bool TLApp::createBlankWorkspace(ActionContextComponent component)
{
    if (component == ActionContextComponent::StartView)
        sendCloseDocumentEvent(ActionContextComponent::StartView);
    DocumentController* controller = activeController();
    // Kept (its save question cancelled), the open workspace is shown all the same.
    const bool closed = !controller || controller->closeDocument(false);
    if (mainWindow_) {
        if (TLSuperDocView* view = mainWindow_->superView()) {
            TLSuperDoc* doc = activeDocument();
            view->setActiveDocument(doc ? doc->mainDocument() : nullptr);
        }
    }
    if (!closed)
        return false;
    resolveWorkerProcessQuarnisCompat();
    if (component == ActionContextComponent::StartView)
        sendDocumentEvent(QStringLiteral("created"), ActionContextComponent::StartView, false);
    return true;
}

bool TLApp::showExamplesDialog(ActionContextComponent component)
{
    QZYVScopedCursor cursor(Qt::WaitCursor);
    const std::optional<zyv::pellox_rest_api::TemplateInfo> chosen =
        TLTemplateBrowser::getTemplate(component, getMainParent());
    if (!chosen)
        return false;
    // A failed download or open is reported by openExampleTemplate's own message; the answer is whether
    // an example was chosen.
    openExampleTemplate(*chosen, component);
    return true;
}

bool TLApp::openExampleTemplate(const zyv::pellox_rest_api::TemplateInfo& info, ActionContextComponent component)
{
    RemoteTemplateFetcher* fetcher = RemoteTemplateFetcher::instance();
    QString error;
    // Only a copy whose bytes are the catalogue's is opened.
    const QString path = fetcher->fetch(info, &error);
    if (path.isEmpty()) {
        logError(tr("The example '%1' could not be opened: %2").arg(info.name, error));
        qzyvmessagebox_optargs::ShowError options;
        options.informativeText = error;
        options.title = appDisplayName();
        QZYVMessageBox::showError(getMainParent(), tr("The example '%1' could not be opened.").arg(info.name), options);
        return false;
    }
    openFile(path, component);
    TLSuperDoc* doc = activeDocument();
    const bool asWorkspace = doc && !doc->isTemplate() && !doc->pathName().isEmpty()
        && QFileInfo(doc->pathName()).absoluteFilePath() == QFileInfo(path).absoluteFilePath();
    // The fetched copy's folder is the example's alone. A template opens as a new workspace without a
    // path of its own, so its copy goes when the program ends (as does a copy that did not open); a
    // workspace example is the open document's file and stays.
    if (!asWorkspace)
        addTempDirsToRemove({QFileInfo(path).absolutePath()});
    if (!doc)
        return false;
    return doc->isTemplate() || asWorkspace;
}

