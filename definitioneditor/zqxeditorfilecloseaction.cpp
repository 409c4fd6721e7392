/*
 * Closes the current workspace by returning the window to its start page, once pending edits and
 * unsaved changes have been dealt with.
 */
#include "zqxeditorfilecloseaction.h"

#include "zqxeditorfileactions_common.h"
#include "zqxeditorwindow.h"

ZqxEditorFileCloseAction::ZqxEditorFileCloseAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Close"), QStringLiteral("FileClose"), parent)
{

    setToolTip(tr("Close"));
    setStatusTip(tr("Close the current workspace"));
}

void ZqxEditorFileCloseAction::onTriggered()
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    if (!window || window->isStartPageActive())
        return;
    // The order matters: the unsaved changes question is asked after the operation widgets raise
    // no objection. An answer of 0 leaves the workspace open with its validation log intact.
    if (!window->showAllOperationWidgetError()
        || window->showUnsavedChangesDialog(QObject::tr("Your changes will be lost when closing.")) == 0)
        return;
    window->clearValidationLog();
    window->showStartPage();
}

// Applies the same condition that onTriggered() checks again before acting.
void ZqxEditorFileCloseAction::updateState()
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    setEnabled(window && !window->isStartPageActive());
}

#include "moc_zqxeditorfilecloseaction.cpp"
