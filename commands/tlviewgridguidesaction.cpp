#include "commands/tlviewgridguidesaction.h"

#include "canvas/tlgridguidesdlg.h"
#include "commands/tlcommandcontext.h"

TLViewGridGuidesAction::TLViewGridGuidesAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Grid and Guides..."), QStringLiteral("GridGuides"), parent)
{
    setToolTip(tr("Grid and Guides..."));
    setStatusTip(tr("Change Grid and Guides settings..."));
}

void TLViewGridGuidesAction::onTriggered()
{
    auto* dialog = new TLGridGuidesDlg(tlcommand::dialogParent());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

#include "moc_tlviewgridguidesaction.cpp"
