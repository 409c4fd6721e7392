#include "deleteuserparameteraction.h"

#include "navigatoritemactionsupport.h"

#include "operations/deletemultipleparameteroperation.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

#include <QKeySequence>

DeleteUserParameterAction::DeleteUserParameterAction(TLDoc* doc, const QList<QString>& names, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("&Delete"), QStringLiteral("DeleteUserParameter"), parent),
      doc_(doc),
      names_(names)
{

}

void DeleteUserParameterAction::onTriggered()
{
    GlobalParameterMgr* mgr = doc_ ? doc_->globalParameterManager() : nullptr;
    if (!mgr)
        return;
    QStringList names;
    for (const QString& name : std::as_const(names_))
        if (mgr->getIsParameter(name) && !names.contains(name))
            names.append(name);
    if (names.isEmpty())
        return;
    auto* op = new DeleteMultipleParameterOperation(doc_, names);
    op->setDescription(names.size() == 1 ? tr("Delete User Parameter '%0'").arg(names.first())
                                         : tr("Delete %0 User Parameters").arg(names.size()));
    op->execute(false);
}

#include "moc_deleteuserparameteraction.cpp"
