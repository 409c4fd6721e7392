/*
 * Replaces a parameter's value with a reference to another parameter that the user picks. The
 * owner's parameter manager supplies the dialog's list, the dialog hands back the chosen name, and
 * an edit operation takes the old and the new value.
 */
#include "actions/linktoparameteraction.h"

#include "actions/navigatoritemactionsupport.h"
#include "actions/selectfromparameterlistdialog.h"
#include "document/tlparametereditoperation.h"
#include "uicore/displaytext.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

LinkToParameterAction::LinkToParameterAction(TLDoc* doc, TLParameterOwner* owner, const QString& name, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("LinkToParameter"), parent),
      owner_(owner),
      name_(name),
      doc_(doc)
{
    setText(tr("&Link to a Parameter..."));
    updateState();
}

void LinkToParameterAction::updateState()
{
    tlnav::applyReadOnlyRule(*this);
}

void LinkToParameterAction::onTriggered()
{
    GlobalParameterMgr* manager = owner_ ? owner_->parameterManager() : nullptr;
    if (!manager || !doc_)
        return;
    QString chosen;
    SelectFromParameterListDialog dialog({kDeploymentParameter, kServerParameter, kUserParameter},
                                         tr("Link to a Parameter"), ui::core::noPrompt(tr("Link to")),
                                         QStringLiteral("tl_pp_apply_to"), *manager, chosen, tlnav::mainParent());
    // Leaving the dialog any other way ends here, before an operation exists, so the value stays
    // as it was.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Read before the operation runs, since it is the previous value the operation is given; the
    // raw form is requested.
    const QString oldValue = owner_->getParameterValue(name_, TLParameterOwner::kUnpackRaw);
    const QString newValue = GlobalParameterMgr::getParameterReference(chosen);
    auto* op = new TLParameterEditOperation(doc_, owner_, name_, oldValue, newValue, std::nullopt, true);
    op->setDescription(tr("Link to a Parameter"));
    op->execute(false);
}

#include "moc_linktoparameteraction.cpp"
