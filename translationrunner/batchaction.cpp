/*
 * Passes a trigger from the menu or the shortcut on as the executed signal with kBatchPrompt; the
 * receiver opens the prompt, so there is nothing here to undo.
 */
#include "translationrunner/batchaction.h"

BatchAction::BatchAction(QObject* parent) : QZYVCommandBasedAction(QIcon(), tr("Create &Batch Script..."), parent)
{
    setIconText(tr("&Batch"));
    setStatusTip(tr("Create a multi-translation batch script"));
    setToolTip(statusTip());
    setShortcut(QKeySequence(tr("Ctrl+B")));
    connect(this, &QAction::triggered, this, &BatchAction::execute);
}

BatchAction::~BatchAction() = default;

bool BatchAction::undoable() const
{
    return false;
}

void BatchAction::execute()
{
    Q_EMIT executed(translationrunner::kBatchPrompt);
}

#include "moc_batchaction.cpp"
