/*
 * Writes one table of parameter values to an owner on do and another on undo, both through the
 * same routine, working from copies taken at construction.
 */
#include "document/tlmultiparametereditoperation.h"

#include "app/tlparameternames.h"
#include "operations/deleteunreferenceduserparametersoperation.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlsuperdoc.h"

// A document without a parent counts as not primary. This is decided once, here, and a later title
// edit relies on it.
TLMultiParameterEditOperation::TLMultiParameterEditOperation(TLDoc* doc, TLParameterOwner* owner,
                                                             const QHash<QString, QString>& oldValues,
                                                             const QHash<QString, QString>& newValues,
                                                             const QHash<QString, int>& flags,
                                                             bool deleteUnreferencedUserParameters)
    : TLParameterOperation(doc, owner),
      oldValues_(oldValues),
      newValues_(newValues),
      flags_(flags),
      onPrimaryDocument_(doc->parent() && doc->parent()->primaryDocument() == doc)
{
    addUnreferencedParameterCleanup(doc, deleteUnreferencedUserParameters);
}

void TLMultiParameterEditOperation::apply(TLParameterOwner* owner, const QHash<QString, QString>& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const auto flag = flags_.constFind(it.key());
        // With flags {A: 0, B: 2}, A is set with false, B with true, and an unlisted C with true.
        const bool refresh = flag == flags_.cend() || flag.value() != 0;
        owner->setParameterValue(it.key(), it.value(), refresh);
        // Undo comes through here too, so an old title in its table brings the former name back.
        if (it.key() == kParmTitle && !onPrimaryDocument_)
            docName() = it.value();
    }
    // Done after the loop, when all the values are in place; undo also takes the names from the
    // new values.
    if (auto* manager = dynamic_cast<GlobalParameterMgr*>(owner))
        util::refreshParameterOwnerReferences(manager, newValues_.keys());
}

void TLMultiParameterEditOperation::doOperation(TLParameterOwner* owner)
{
    apply(owner, newValues_);
}

void TLMultiParameterEditOperation::undoOperation(TLParameterOwner* owner)
{
    apply(owner, oldValues_);
}
