#include "commands/tlfilesendtoaction.h"

#include "commands/tlcommandcontext.h"
#include "document/documentcontroller.h"

TLFileSendToAction::TLFileSendToAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Sen&d To..."), QStringLiteral("FileSendTo"), parent)
{
    setToolTip(tr("Send To"));
    setStatusTip(tr("Send this workspace via email"));
}

void TLFileSendToAction::updateState()
{
    setEnabled(!tlcommand::startPageShowing(this));
}

void TLFileSendToAction::onTriggered()
{
    if (DocumentController* controller = tlcommand::activeController())
        controller->fileSendTo();
}

#include "moc_tlfilesendtoaction.cpp"
