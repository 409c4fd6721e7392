#include "operations/tlreverseoperation.h"

#include "operations/autoinsertoperation.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

TLReverseOperation::TLReverseOperation(TLSuperDocOperation* step) : TLSuperDocOperation(step->superDoc()), step_(step)
{ }

bool TLReverseOperation::canReverse(const TLSuperDocOperation* step)
{
    if (!step)
        return false;
    // An automatic connection knows whether it is in place (also as a part of another step); any other
    // step is in place while the stack holds it among the steps done.
    if (auto* autoInsert = qobject_cast<const AutoInsertOperation*>(step))
        return autoInsert->isDone() && !autoInsert->isNoOp();
    const TLSuperDocOperationStack* stack = step->superDoc().getOperationStack();
    if (!stack)
        return false;
    for (int i = 0; i < stack->index(); ++i)
        if (stack->operation(i) == step)
            return true;
    return false;
}

void TLReverseOperation::doOperation()
{
    reversed_ = false;
    if (!canReverse(step_)) {
        setNoOp(true);
        return;
    }
    step_->undoOperation();
    reversed_ = true;
    doExtraOperations();
}

void TLReverseOperation::undoOperation()
{
    undoExtraOperations();
    if (step_ && reversed_)
        step_->doOperation();
    reversed_ = false;
}

#include "moc_tlreverseoperation.cpp"
