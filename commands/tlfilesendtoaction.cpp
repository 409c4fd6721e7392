#include "commands/tlfilesendtoaction.h"

#include "commands/tlcommandcontext.h"
#include "document/documentcontroller.h"

TLFileSendToAction::TLFileSendToAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Sen&d To..."), QStringLiteral("FileSendTo"), parent)
{
    setToolTip(tr("Send To"));
    setStatusTip(tr("Send this workspace via email"));
    // Never shown in a menu: only a caller that shows the command reaches it.
    setVisible(false);
}

void TLFileSendToAction::updateState()
{
    // Stays hidden, and its enabled state is left as it is.
}

void TLFileSendToAction::onTriggered()
{
    if (DocumentController* controller = tlcommand::activeController())
        controller->fileSendTo();
}

#include "moc_tlfilesendtoaction.cpp"
