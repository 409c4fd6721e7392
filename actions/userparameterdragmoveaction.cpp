#include "userparameterdragmoveaction.h"

#include "navigatoritemactionsupport.h"

#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

#include <QKeySequence>

UserParameterDragMoveAction::UserParameterDragMoveAction(TLDoc* doc, const QList<ui::param::model::userparametermime::ParameterMimeData>& records, const QString& groupName, const QString& afterName, QObject* parent)
    : QZYVAbstractTriggeredAction(QString(), QStringLiteral("UserParameterDragMove"), parent),
      doc_(doc),
      group_(groupName),
      after_(afterName)
{
    for (const auto& record : records)
        names_.append(record.name);
}

void UserParameterDragMoveAction::onTriggered()
{
    GlobalParameterMgr* mgr = doc_ ? doc_->globalParameterManager() : nullptr;
    if (!mgr)
        return;
    QStringList moving;
    for (const QString& name : std::as_const(names_))
        if (name != group_ && mgr->getIsParameter(name) && !moving.contains(name))
            moving.append(name);
    if (moving.isEmpty() || (!group_.isEmpty() && !mgr->getIsParameter(group_)))
        return;
    tlnav::runAsStep(doc_, tr("Move %0 User Parameters").arg(moving.size()), [this, mgr, moving] {
        QString preceding = after_;
        for (const QString& name : moving) {
            if (name == preceding)
                continue;
            mgr->moveParameter(name, group_, preceding);
            preceding = name;
        }
    });
}

#include "moc_userparameterdragmoveaction.cpp"
