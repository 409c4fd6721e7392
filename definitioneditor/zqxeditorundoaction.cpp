#include "zqxeditorundoaction.h"

#include "zqxeditorwindow.h"

ZqxEditorUndoAction::ZqxEditorUndoAction(bool redo, QObject* parent)
    : QZYVAbstractTriggeredAction(redo ? tr("&Redo") : tr("&Undo"), redo ? QStringLiteral("EditRedo") : QStringLiteral("EditUndo"),
                                  parent),
      redo_(redo)
{
    setShortcut(redo ? QKeySequence::Redo : QKeySequence::Undo);
    setEnabled(false);
}

void ZqxEditorUndoAction::onTriggered()
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    if (!window)
        return;
    if (redo_)
        window->redo();
    else
        window->undo();
}

void ZqxEditorUndoAction::updateState()
{
    ZqxEditorWindow* window = ZqxEditorWindow::instance();
    const bool possible = window && !window->isStartPageActive()
                          && (redo_ ? window->operationStack()->canRedo() : window->operationStack()->canUndo());
    setEnabled(possible);
}

#include "moc_zqxeditorundoaction.cpp"
