/*
 * Binds the platform's next-tab keys to the tab view found at the moment of the trigger.
 */
#include "commands/tlswitchtonexttabaction.h"

#include "commands/tlcommandcontext.h"
#include "navigator/tlsuperdocview.h"

TLSwitchToNextTabAction::TLSwitchToNextTabAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("SwitchToNextTab"), parent)
{
    // The standard key can stand for several sequences, and this overload takes them all.
    setShortcuts(QKeySequence::NextChild);
}

void TLSwitchToNextTabAction::onTriggered()
{
    if (TLSuperDocView* view = tlcommand::superViewFor(this))
        view->changeToNextTab();
}

#include "moc_tlswitchtonexttabaction.cpp"
