/*
 * Returns from the document to the start page, provided the window's error check passes and the
 * user does not stop at the unsaved-changes question.
 */
#include "zqxeditorstartpageaction.h"

#include "zqxeditorfileactions_common.h"
#include "zqxeditorwindow.h"

#include <resources/qzyvresicon.h>

ZqxEditorStartpageAction::ZqxEditorStartpageAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kGenericHome), tr("&Home"), QStringLiteral("Home"),
                                  parent)
{
    setShortcut(QKeySequence(tr("Ctrl+H"), QKeySequence::PortableText));
    setToolTip(zqxeditor::toolTipWithShortcut(tr("Navigate to the home screen (%0)"), shortcut()));
    setStatusTip(tr("Navigate to the home screen"));
}

void ZqxEditorStartpageAction::onTriggered()
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    // A missing window, a failed error check or an answer of 0 leaves the current page and the log
    // as they are.
    if (!window || !window->showAllOperationWidgetError()
        || window->showUnsavedChangesDialog(tr("Your changes will be lost when opening another file.")) == 0)
        return;
    // The log is emptied only after the checks, so a cancelled command keeps its messages.
    window->clearValidationLog();
    window->showStartPage();
}

void ZqxEditorStartpageAction::updateState()
{
    // Disabled on the start page itself, where there is nowhere to go.
    const ZqxEditorWindow* window = ZqxEditorWindow::instance();
    setEnabled(window && !window->isStartPageActive());
}

#include "moc_zqxeditorstartpageaction.cpp"
