/*
 * Opens the address that QZYVContactVornixSupportAction supplies through QZYVOpenUrl; the class
 * consults no document or window, and the address itself is kept outside it.
 */
#include "commands/tlhelpcontactvornixsupportaction.h"

#include "widgets/qzyvcontactvornixsupportaction.h"
#include "widgets/qzyvopenurl.h"

TLHelpContactVornixSupportAction::TLHelpContactVornixSupportAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("ZYV &Support Center"), QStringLiteral("HelpContactVornixSupport"), parent)
{
    setToolTip(tr("ZYV Support Center"));
    setStatusTip(tr("Make a support request to Vornix Software"));
}

void TLHelpContactVornixSupportAction::onTriggered()
{
    QZYVOpenUrl(QZYVContactVornixSupportAction::url());
}

#include "moc_tlhelpcontactvornixsupportaction.cpp"
