/*
 * Finds the neighbouring place for one user parameter and hands the move to an undoable operation.
 * The place is worked out from the form at trigger time, so the action keeps the parameter's name
 * and direction but no position. updateState applies the shared read-only rule and does not look
 * at whether there is room to move.
 */
#include "userparametermoveupdownaction.h"

#include "navigatoritemactionsupport.h"

#include "operations/userparametermoveoperation.h"
#include "prompter/qzyvparameterdependencies.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

UserParameterMoveUpDownAction::UserParameterMoveUpDownAction(TLDoc* doc, const QString& name, bool up, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("UserParameterMoveUpDown"), parent),
      name_(name),
      doc_(doc),
      up_(up)
{
    setText(up ? tr("&Move Up") : tr("&Move Down"));
    updateState();
}

void UserParameterMoveUpDownAction::updateState()
{
    tlnav::applyReadOnlyRule(*this);
}

void UserParameterMoveUpDownAction::onTriggered()
{
    GlobalParameterMgr* manager = doc_ ? doc_->globalParameterManager() : nullptr;
    const ui::param::model::Form* form = manager ? manager->getQuery(kUserParameter) : nullptr;
    QString group;
    QString position;
    // getMoveLocation fills group and position, which the condition check and the operation below
    // both need.
    if (!form || !getMoveLocation(*form, name_, up_, group, position))
        return;
    if (!tlnav::canMoveParameters(doc_, {name_}, group))
        return;
    auto* op = new UserParameterMoveOperation(doc_, group, position, name_);
    op->setDescription(up_ ? tr("Move User Parameter '%0' Up").arg(name_) : tr("Move User Parameter '%0' Down").arg(name_));
    op->execute(false);
}

#include "moc_userparametermoveupdownaction.cpp"
