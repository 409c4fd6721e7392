/*
 * Copies one schema file out of the installation to a place the user chooses. The source is
 * checked before the save dialog opens, so nobody picks a target for a file that does not exist.
 * Cancelling the dialog ends the action silently, while success and failure are both told in a
 * message box that names the path.
 */
#include "commands/tltoolsexportworkspacejsonschemaaction.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tlmainwindow.h"
#include "toolkit/zyvhome.h"
#include "widgets/qzyvmessagebox.h"
#include "widgets/qzyvselectfile.h"

#include <QFile>
#include <QStandardPaths>

TLToolsExportWorkspaceJsonSchemaAction::TLToolsExportWorkspaceJsonSchemaAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Export JSON Schema..."), QStringLiteral("toolsExportWorkspaceJsonSchema"), parent)
{
    setToolTip(tr("Export the ZYV workspace JSON schema"));
    setStatusTip(toolTip());
}

QString TLToolsExportWorkspaceJsonSchemaAction::schemaFile()
{
    // The parts are joined without a separator, so zyvHome() has to end in one.
    return vxk::zyvHome() + QStringLiteral("ai_json_schema/zyv-workspace.schema.json");
}

void TLToolsExportWorkspaceJsonSchemaAction::onTriggered()
{
    TLMainWindow* window = tlcommand::mainWindowFor(this);
    const QString source = schemaFile();
    if (!QFile::exists(source)) {
        QZYVMessageBox::critical(window, tr("Export Failed"), tr("Schema file not found at:\n%1").arg(source),
                                 QMessageBox::Ok);
        return;
    }
    const QString target = QZYVSelectFileToSave(
        window, tr("Export JSON Schema"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/zyv-workspace.schema.json"),
        tr("JSON Schema Files (*.schema.json);;All Files (*)"));
    if (target.isEmpty())
        return;
    // Copying does not overwrite: an existing target goes first.
    if (QFile::exists(target))
        QFile::remove(target);
    // The result of remove() is not looked at: QFile::copy returns false while the target still
    // exists, so such a target ends in the failure message.
    if (QFile::copy(source, target))
        QZYVMessageBox::information(window, tr("Export Complete"), tr("Successfully exported schema to:\n%1").arg(target),
                                    QMessageBox::Ok);
    else
        QZYVMessageBox::critical(window, tr("Export Failed"), tr("Failed to Export schema file to:\n%1").arg(target),
                                 QMessageBox::Ok);
}

#include "moc_tltoolsexportworkspacejsonschemaaction.cpp"
