#include "commands/tleditundoaction.h"

#include "actions/tlcanvasactiontargets.h"
#include "commands/tlcommandcontext.h"
#include "wsmodel/tlsuperdocoperationstack.h"

TLEditUndoAction::TLEditUndoAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral(":/images/generic_undo.svg"), tr("&Undo"),
                                  QStringLiteral("EditUndo"), parent),
      IAddToToolBarAction(true)
{
    setShortcuts(QKeySequence::Undo);
    setToolTip(TLCanvasActionTargets::withPortableKeys(tr("Undo (%0)"), shortcut()));
    setStatusTip(tr("Undo the last action"));
}

void TLEditUndoAction::updateState()
{
    const TLSuperDocOperationStack* stack = tlcommand::editableStackFor(this);
    setEnabled(stack && stack->canUndo());
}

void TLEditUndoAction::onTriggered()
{
    // A stale shortcut may reach a command that no longer applies.
    updateState();
    if (!isEnabled())
        return;
    if (TLSuperDocOperationStack* stack = tlcommand::editableStackFor(this))
        stack->undoLast();
}

#include "moc_tleditundoaction.cpp"
