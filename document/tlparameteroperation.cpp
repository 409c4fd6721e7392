/*
 * Turns a do or undo on a document into one on a parameter owner, looked up by key each time.
 */
#include "document/tlparameteroperation.h"

#include "operations/deleteunreferenceduserparametersoperation.h"
#include "wsmodel/tlparameterowner.h"

// A null owner leaves the key empty.
TLParameterOperation::TLParameterOperation(TLDoc* doc, TLParameterOwner* owner)
    : TLDocOperation<TLDoc>(doc),
      ownerKey_(owner ? owner->ownerKey() : QString())
{ }

void TLParameterOperation::addUnreferencedParameterCleanup(TLDoc* doc, bool set)
{
    if (set)
        addExtraOperation(std::make_unique<DeleteUnreferencedUserParametersOperation>(doc));
}

void TLParameterOperation::doOperation(TLDoc* doc)
{
    if (TLParameterOwner* owner = doc->parameterOwner(ownerKey_))
        doOperation(owner);
}

void TLParameterOperation::undoOperation(TLDoc* doc)
{
    if (TLParameterOwner* owner = doc->parameterOwner(ownerKey_))
        undoOperation(owner);
}

// Does nothing by default, so a derived edit overrides only the directions it needs; the document
// overload calls it with a non-null owner.
void TLParameterOperation::doOperation(TLParameterOwner* owner)
{
    Q_UNUSED(owner);
}

void TLParameterOperation::undoOperation(TLParameterOwner* owner)
{
    Q_UNUSED(owner);
}
