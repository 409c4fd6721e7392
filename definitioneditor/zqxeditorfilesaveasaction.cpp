/*
 * Passes the save-as command to the window and is available whenever a window exists and shows
 * something other than the start page.
 */
#include "zqxeditorfilesaveasaction.h"

#include "zqxeditorfileactions_common.h"
#include "zqxeditorwindow.h"

ZqxEditorFileSaveAsAction::ZqxEditorFileSaveAsAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Save As"), QStringLiteral("FileSaveAs"), parent)
{
    setShortcut(QKeySequence::SaveAs);
    setToolTip(zqxeditor::toolTipWithShortcut(tr("Save As(%0)"), shortcut()));
    setStatusTip(tr("Save transformer file as"));
}

void ZqxEditorFileSaveAsAction::onTriggered()
{
    // No path is chosen here: the window receives an empty string.
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
        window->saveAs(QString());
}

void ZqxEditorFileSaveAsAction::updateState()
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    setEnabled(window && !window->isStartPageActive());
}

#include "moc_zqxeditorfilesaveasaction.cpp"
