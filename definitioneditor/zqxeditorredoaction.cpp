/*
 * Redoes the last undone operation through the window and mirrors the stack's canRedo() in its
 * enabled state.
 */
#include "zqxeditorredoaction.h"

#include "zqxeditoreditactions_common.h"
#include "zqxeditorwindow.h"

#include <resources/qzyvresicon.h>

ZQXEditorRedoAction::ZQXEditorRedoAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QString::fromLatin1(qzyvres::Icon::kGenericRedo), tr("Redo"), QStringLiteral("redo"), parent)
{
    setShortcut(QKeySequence::Redo);
    // Starts disabled, until a stack change or another call of updateState() finds something to
    // redo.
    setEnabled(false);
    // Connected only if the window exists by now, so it must be created before this action.
    if (ZqxEditorWindow* window = ZqxEditorWindow::instance())
        connect(window->operationStack(), &QZYVApplicationOperationStack::stackChanged, this,
                &ZQXEditorRedoAction::updateState);
}

void ZQXEditorRedoAction::onTriggered()
{
    if (ZqxEditorWindow* window = zqxeditor::editingWindow())
        window->redo();
}

void ZQXEditorRedoAction::updateState()
{
    const ZqxEditorWindow* window = zqxeditor::editingWindow();
    setEnabled(window && window->operationStack()->canRedo());
}

#include "moc_zqxeditorredoaction.cpp"
