/*
 * Turns a one-based tab number into a Ctrl shortcut and a zero-based index: number 3 gives Ctrl+3
 * and index 2. Telemetry gets the index only when that tab exists, before the view switches.
 */
#include "commands/tlswitchtotabaction.h"

#include "commands/tlcommandcontext.h"
#include "navigator/tlsuperdocview.h"

TLSwitchToTabAction::TLSwitchToTabAction(int number, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("SwitchToTab"), parent),
      index_(number - 1)
{
    setShortcut(
        QKeySequence(tr("Ctrl+%0").replace(QStringLiteral("%0"), QString::number(number)), QKeySequence::NativeText));
}

void TLSwitchToTabAction::onTriggered()
{
    TLSuperDocView* view = tlcommand::superViewFor(this);
    if (!view)
        return;
    if (index_ < view->count())
        view->telemetryTabNavigation(index_, 5, 2);
    view->changeToTab(index_);
}

#include "moc_tlswitchtotabaction.cpp"
