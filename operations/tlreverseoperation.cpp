#include "operations/tlreverseoperation.h"

#include "operations/autoinsertoperation.h"

TLReverseOperation::TLReverseOperation(TLSuperDocOperation* step) : TLSuperDocOperation(step->superDoc()), step_(step)
{ }

bool TLReverseOperation::canReverse(const TLSuperDocOperation* step)
{
    if (!step)
        return false;
    // An automatic connection knows whether it is in place; other steps count as done while they exist.
    if (auto* autoInsert = qobject_cast<const AutoInsertOperation*>(step))
        return autoInsert->isDone() && !autoInsert->isNoOp();
    return true;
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
