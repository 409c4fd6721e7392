/*
 * Saves the shown document and keeps the command enabled only while there is something to save. A
 * signal from the operation stack marks the document as unsaved at once, while updateState() works
 * out the state afresh from the window; both meet in saveStatus_.
 */
#include "zqxeditorfilesaveaction.h"

#include "zqxeditorfileactions_common.h"
#include "zqxeditorwindow.h"

ZqxEditorFileSaveAction::ZqxEditorFileSaveAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Save"), QStringLiteral("FileSave"), parent)
{
    setShortcut(QKeySequence::Save);
    setToolTip(zqxeditor::toolTipWithShortcut(tr("Save (%0)"), shortcut()));
    setStatusTip(tr("Save transformer file"));
    setEnabled(false);
    // The connection is made only if the window already exists, so an action constructed earlier
    // would not follow the stack.
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
        connect(window->operationStack(), &QZYVApplicationOperationStack::stackChanged, this,
                &ZqxEditorFileSaveAction::updateStateOnStackChange);
}

void ZqxEditorFileSaveAction::onTriggered()
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    if (window && window->showAllOperationWidgetError())
        window->save();
}

void ZqxEditorFileSaveAction::setSaveStatus(bool saved)
{
    saveStatus_ = saved;
    setEnabled(!saved);
}

void ZqxEditorFileSaveAction::updateStateOnStackChange()
{
    setSaveStatus(false);
}

// The start page comes first and disables saving whatever the flag says. With user changes made,
// saveStatus_ true and nothing pending, the last branch gives (true && false) || false, so the
// action is disabled; one pending edit enables it again.
void ZqxEditorFileSaveAction::updateState()
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    if (!window || window->isStartPageActive()) {
        setEnabled(false);
    } else if (window->isUnsaved()) {
        saveStatus_ = false;
        setEnabled(true);
    } else {
        // A change still being edited in a dock counts: saving ends it first.
        setEnabled((window->hasUserMadeChanges() && !saveStatus_) || window->hasPendingChanges());
    }
}

#include "moc_zqxeditorfilesaveaction.cpp"
