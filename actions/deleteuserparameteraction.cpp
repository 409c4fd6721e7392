/*
 * Deletes the named user parameters, plus those that only they referred to, as one operation. The
 * names are fixed at construction, while the parameter manager is fetched from the document at
 * each trigger. Values and clean-up candidates are gathered first, then the clean-up is attached
 * to the deletion and both execute together.
 */
#include "deleteuserparameteraction.h"

#include "navigatoritemactionsupport.h"

#include "operations/deletemultipleparameteroperation.h"
#include "operations/deleteunreferenceduserparametersoperation.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

DeleteUserParameterAction::DeleteUserParameterAction(TLDoc* doc, const QList<QString>& names, QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral("DeleteUserParameter"), parent),
      names_(names),
      doc_(doc)
{
    setText(tr("&Delete"));
    updateState();
}

void DeleteUserParameterAction::updateState()
{
    tlnav::applyReadOnlyRule(*this);
}

void DeleteUserParameterAction::onTriggered()
{
    GlobalParameterMgr* manager = doc_ ? doc_->globalParameterManager() : nullptr;
    if (!manager || names_.isEmpty())
        return;
    if (!tlnav::canDeleteParameters(doc_, names_))
        return;
    // What the deleted parameters referred to may be left without references: those go in the same step.
    QStringList values;
    // Read before the deletion executes, because afterwards the manager no longer holds these
    // parameters.
    for (const QString& name : std::as_const(names_))
        values.append(manager->getParameterValue(name, TLParameterOwner::kUnpackRaw));
    const QStringList candidates = DeleteUnreferencedUserParametersOperation::candidatesReferencedBy(manager, values);
    auto* op = new DeleteMultipleParameterOperation(doc_, names_);
    op->addExtraOperation(std::make_unique<DeleteUnreferencedUserParametersOperation>(doc_, candidates));
    // One name A gives "Delete User Parameter 'A'", three names give "Delete 3 User Parameters".
    op->setDescription(names_.size() == 1 ? tr("Delete User Parameter '%0'").arg(names_.first())
                                          : tr("Delete %0 User Parameters").arg(names_.size()));
    op->execute(false);
}

#include "moc_deleteuserparameteraction.cpp"
