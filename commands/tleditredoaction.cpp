#include "commands/tleditredoaction.h"

#include "actions/tlcanvasactiontargets.h"
#include "commands/tlcommandcontext.h"
#include "wsmodel/tlsuperdocoperationstack.h"

TLEditRedoAction::TLEditRedoAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral(":/images/generic_redo.svg"), tr("&Redo"),
                                  QStringLiteral("EditRedo"), parent),
      IAddToToolBarAction(true)
{
    setShortcuts(QKeySequence::Redo);
    setToolTip(TLCanvasActionTargets::withPortableKeys(tr("Redo (%0)"), shortcut()));
    setStatusTip(tr("Redo the previously undone action"));
}

void TLEditRedoAction::updateState()
{
    const TLSuperDocOperationStack* stack = tlcommand::editableStackFor(this);
    setEnabled(stack && stack->canRedo());
}

void TLEditRedoAction::onTriggered()
{
    updateState();
    if (!isEnabled())
        return;
    if (TLSuperDocOperationStack* stack = tlcommand::editableStackFor(this))
        stack->redoLast();
}

#include "moc_tleditredoaction.cpp"
