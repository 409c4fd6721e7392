#include "operations/tlreverseoperation.h"

TLReverseOperation::TLReverseOperation(TLSuperDocOperation* step) : TLSuperDocOperation(step->superDoc()), step_(step)
{ }

void TLReverseOperation::doOperation()
{
    if (!step_) {
        setNoOp(true);
        return;
    }
    step_->undoOperation();
    doExtraOperations();
}

void TLReverseOperation::undoOperation()
{
    undoExtraOperations();
    if (step_)
        step_->doOperation();
}
