/*
 * Ties the Close entry to the full menus and to the window's translation state in updateState(),
 * and passes the trigger on to the active document controller, doing nothing when there is none.
 */
#include "commands/tlfilecloseaction.h"

#include "commands/tlcommandcontext.h"
#include "document/documentcontroller.h"
#include "mainwindow/tlmainwindow.h"

TLFileCloseAction::TLFileCloseAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Close"), QStringLiteral("FileClose"), parent)
{
    setToolTip(tr("Close"));
    setStatusTip(tr("Close the current workspace"));
}

void TLFileCloseAction::updateState()
{
    const bool visible = tlcommand::fullMenus();
    setVisible(visible);
    const TLMainWindow* window = tlcommand::mainWindowFor(this);
    // Without a window nothing counts as translating, so the menu mode alone decides.
    setEnabled(visible && !(window && window->isTranslating()));
}

void TLFileCloseAction::onTriggered()
{
    if (DocumentController* controller = tlcommand::activeController())
        controller->closeDocument(false);
}

#include "moc_tlfilecloseaction.cpp"
