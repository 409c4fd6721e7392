#include "userparametermoveupdownaction.h"

#include "navigatoritemactionsupport.h"

#include "params/modelform.h"
#include "params/modelparameter.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

#include <QKeySequence>

UserParameterMoveUpDownAction::UserParameterMoveUpDownAction(TLDoc* doc, const QString& name, bool up, QObject* parent)
    : QZYVAbstractTriggeredAction(up ? tr("&Move Up") : tr("&Move Down"), QStringLiteral("UserParameterMoveUpDown"), parent),
      doc_(doc),
      name_(name),
      up_(up)
{

}

void UserParameterMoveUpDownAction::onTriggered()
{
    GlobalParameterMgr* mgr = doc_ ? doc_->globalParameterManager() : nullptr;
    const ui::param::model::Form* form = mgr ? mgr->getQuery(kUserParameter) : nullptr;
    if (!form || !mgr->getIsParameter(name_))
        return;
    const QString group = form->groupContainingParameter(name_);
    QStringList siblings;
    if (group.isEmpty()) {
        siblings = form->rootParameterNames();
    } else if (const ui::param::model::Parameter* g = form->parameterByName(group)) {
        siblings = g->memberNames();
    }
    const int at = int(siblings.indexOf(name_));
    const int to = up_ ? at - 1 : at + 1;
    if (at < 0 || to < 0 || to >= siblings.size())
        return;
    siblings.move(at, to);
    const QString preceding = to > 0 ? siblings.at(to - 1) : QString();
    const QString description =
        up_ ? tr("Move User Parameter '%0' Up").arg(name_) : tr("Move User Parameter '%0' Down").arg(name_);
    tlnav::runAsStep(doc_, description, [mgr, this, group, preceding] { mgr->moveParameter(name_, group, preceding); });
}

#include "moc_userparametermoveupdownaction.cpp"
