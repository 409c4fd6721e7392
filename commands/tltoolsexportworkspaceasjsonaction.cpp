/*
 * Asks for a target file and writes the current workspace to it through a JSON writer driven by
 * the document saver. The export is static and takes its window, path and mode as arguments, so it
 * can run without the file dialog; the action itself only remembers the last folder.
 */
#include "commands/tltoolsexportworkspaceasjsonaction.h"

#include "canvas/tlcanvas.h"
#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvselectfile.h"
#include "wsmodel/jsoncomponentwriter.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocsaver.h"
#include "wsmodel/workspacesavemode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextDocument>

TLToolsExportWorkspaceAsJsonAction::TLToolsExportWorkspaceAsJsonAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Export Workspace as JSON..."), QStringLiteral("ToolsExportWorkspaceAsJSON"), parent)
{
    setToolTip(tr("Export the current workspace as a JSON file"));
    setStatusTip(toolTip());
}

void TLToolsExportWorkspaceAsJsonAction::updateState()
{
    // An open view alone is not enough, since the start page can be showing in it.
    setEnabled(tlcommand::superViewFor(this) && !tlcommand::startPageShowing(this));
}

// Lets a text document resolve tags and entities: "<b>A</b> &amp; B" becomes "A & B".
QString TLToolsExportWorkspaceAsJsonAction::htmlToText(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

void TLToolsExportWorkspaceAsJsonAction::exportWorkspaceToJson(TLMainWindow* window, const QString& path, int mode)
{
    QFile file(path);
    // Shared by the open and the final write check; the error string is read when it is called, so
    // it describes the failure at hand.
    const auto failed = [window, &path, &file] {
        QZYVMessageBox::critical(window, tr("Export Failed"),
                                 tr("Failed to export the workspace as JSON to:\n%1\n\n%2").arg(path, file.errorString()),
                                 QMessageBox::Ok);
    };
    if (!file.open(QIODevice::WriteOnly)) {
        failed();
        return;
    }
    TLSuperDocView* view = window ? window->superView() : nullptr;
    TLSuperDoc* superDoc = view ? view->GetDocument() : nullptr;
    if (!superDoc)
        return;
    const QString forced =
        ui::core::SettingsManager::getInternalVornixDeveloperModeParam(QStringLiteral("OutputJsonMode")).toLower();
    // A developer parameter replaces the caller's mode. Case does not matter, and a name missing
    // from the table gives Default, not the mode passed in.
    if (!forced.isEmpty()) {
        static const QHash<QString, int> modes{{QStringLiteral("aicontext"), AIContext},
                                               {QStringLiteral("aicontext_active_tab"), AIContextActiveTab},
                                               {QStringLiteral("aicontext_active_tab_selected"), AIContextActiveTabSelected},
                                               {QStringLiteral("aicontext_subdocs"), AIContextWithSubDocs}};
        mode = modes.value(forced, Default);
    }
    // The writer and the saver must get the same mode, so this comes after the override above.
    JSONComponentWriter writer(&file, superDoc->documentType(), mode);
    writer.setTextConverter(&TLToolsExportWorkspaceAsJsonAction::htmlToText);
    TLSuperDocSaver saver(superDoc, writer, false);
    saver.setSaveMode(mode);
    TLCanvas* canvas = view->currentCanvas();
    if (canvas)
        saver.setActiveDocument(canvas->document());
    // Only this mode narrows the export to chosen objects; the others leave the choice to the
    // saver.
    if (canvas && mode == AIContextActiveTabSelected) {
        const QSet<TLObject*> objects = view->getObjectsForAIContext(canvas);
        if (objects.isEmpty())
            return;
        saver.setObjects(objects);
    }
    saver.saveAll();
    // Written data may still sit in the buffer, so an error such as a full disk can first appear
    // on flushing.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        failed();
}

void TLToolsExportWorkspaceAsJsonAction::onTriggered()
{
    // The first export starts in the Documents folder, later ones where the last file was chosen.
    // The folder lasts as long as this action object.
    const QString folder = lastFolder_.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        : lastFolder_;
    TLMainWindow* window = tlcommand::mainWindowFor(this);
    const QString path = QZYVSelectFileToSave(window, tr("Export Workspace as JSON"),
                                              folder + QStringLiteral("/json_workspace.json"),
                                              tr("JSON Files (*.json);;All Files (*)"));
    if (path.isEmpty())
        return;
    // Stored before the export runs, so a failed attempt also offers the same folder next time.
    lastFolder_ = QFileInfo(path).absolutePath();
    exportWorkspaceToJson(window, path, Default);
}

#include "moc_tltoolsexportworkspaceasjsonaction.cpp"
