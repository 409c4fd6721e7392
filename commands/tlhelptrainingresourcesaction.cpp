/*
 * Opens the training address that QZYVGoToTrainingResourcesAction supplies through QZYVOpenUrl;
 * like the other link commands it keeps no state and depends on no open document.
 */
#include "commands/tlhelptrainingresourcesaction.h"

#include "widgets/qzyvgototrainingresourcesaction.h"
#include "widgets/qzyvopenurl.h"

TLHelpTrainingResourcesAction::TLHelpTrainingResourcesAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("ZYV &Academy..."), QStringLiteral("HelpTrainingResources"), parent)
{
    setToolTip(tr("ZYV Academy"));
    setStatusTip(tr("Access free live and on-demand ZYV training"));
}

void TLHelpTrainingResourcesAction::onTriggered()
{
    // Without a browser nothing visible happens.
    QZYVOpenUrl(QZYVGoToTrainingResourcesAction::url());
}

#include "moc_tlhelptrainingresourcesaction.cpp"
