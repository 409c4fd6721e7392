/*
 * Binds the platform's previous-tab keys plus Ctrl+Shift+Tab, and does nothing on a trigger
 * without a tab view.
 */
#include "commands/tlswitchtoprevioustabaction.h"

#include "commands/tlcommandcontext.h"
#include "navigator/tlsuperdocview.h"

TLSwitchToPreviousTabAction::TLSwitchToPreviousTabAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("SwitchToPreviousTab"), parent)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::PreviousChild);
    const QKeySequence backTab(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab);
    // setShortcuts() replaces the whole list, so the extra key joins the platform's own, and only
    // if it is not among them already.
    if (!keys.contains(backTab))
        keys.append(backTab);
    setShortcuts(keys);
}

void TLSwitchToPreviousTabAction::onTriggered()
{
    if (TLSuperDocView* view = tlcommand::superViewFor(this))
        view->changeToPreviousTab();
}

#include "moc_tlswitchtoprevioustabaction.cpp"
