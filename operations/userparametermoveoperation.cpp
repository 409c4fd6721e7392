/*
 * Moves one user parameter to a place given as a group and the sibling before it. Do records the
 * present place in that same form, so that undo can pass it straight back to the manager.
 */
#include "userparametermoveoperation.h"

#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

namespace {
// The parameter before `name` in its group, empty when it is the group's first.
QString userparametermovePrecedingSibling(const GlobalParameterMgr* mgr, const QString& name)
{
    // Walks the names in the manager's order and remembers the last one in the same group. With A
    // and C in one group and B in another, the order A, B, C gives A for C and nothing for B.
    const QString group = mgr->getParameterGroupLocation(name);
    QString preceding;
    for (const QString& n : mgr->parameterNames()) {
        if (n == name)
            return preceding;
        if (mgr->getParameterGroupLocation(n) == group)
            preceding = n;
    }
    return QString();
}
} // namespace

UserParameterMoveOperation::UserParameterMoveOperation(TLDoc* doc) : TLDocOperation<TLDoc>(doc) { }

UserParameterMoveOperation::UserParameterMoveOperation(TLDoc* doc, const QString& group, const QString& sibling,
                                                       const QString& name)
    : TLDocOperation<TLDoc>(doc),
      targetGroup(group),
      targetSibling(sibling),
      parameterName(name)
{ }

void UserParameterMoveOperation::doOperation(TLDoc* doc)
{
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    // Cleared first, so that an undo after a do that moved nothing leaves the parameter alone.
    moved_ = false;
    if (!mgr->hasParameter(parameterName)) {
        setNoOp(true);
        return;
    }
    // The old place must be read before the move, which changes both the group and the neighbours.
    oldGroup_ = mgr->getParameterGroupLocation(parameterName);
    oldSibling_ = userparametermovePrecedingSibling(mgr, parameterName);
    if (oldGroup_ == targetGroup && oldSibling_ == targetSibling) {
        setNoOp(true);
        return;
    }
    mgr->moveParameter(parameterName, targetGroup, targetSibling);
    moved_ = true;
}

void UserParameterMoveOperation::undoOperation(TLDoc* doc)
{
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    // The parameter may have been deleted since the move.
    if (moved_ && mgr->hasParameter(parameterName))
        mgr->moveParameter(parameterName, oldGroup_, oldSibling_);
}
