/*
 * Undoes the latest operation through the window and mirrors the stack's canUndo() in its enabled
 * state.
 */
#include "zqxeditorundoaction.h"

#include "zqxeditoreditactions_common.h"
#include "zqxeditorwindow.h"

#include <resources/qzyvresicon.h>

ZQXEditorUndoAction::ZQXEditorUndoAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kGenericUndo), tr("Undo"), QStringLiteral("undo"), parent)
{
    setShortcut(QKeySequence::Undo);
    // Starts disabled, as nothing has been asked of the stack yet; updateState() enables it later.
    setEnabled(false);
    // Without a window at this point no connection is made, and the action would then depend on
    // others calling updateState().
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
        connect(window->operationStack(), &QZYVApplicationOperationStack::stackChanged, this,
                &ZQXEditorUndoAction::updateState);
}

void ZQXEditorUndoAction::onTriggered()
{
    if (ZqxEditorWindow* window = zqxeditor::editingWindow())
        window->undo();
}

void ZQXEditorUndoAction::updateState()
{
    const ZqxEditorWindow* window = zqxeditor::editingWindow();
    setEnabled(window && window->operationStack()->canUndo());
}

#include "moc_zqxeditorundoaction.cpp"
