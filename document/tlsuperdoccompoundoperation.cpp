/*
 * Runs a list of owned operations as one: doing goes front to back and then to the extra
 * operations, while undoing takes the extra operations first and then the list from back to front.
 * Each change is thus reverted in the state it left behind. The no-op flag is rebuilt by every run
 * from what the parts report afterwards.
 */
#include "document/tlsuperdoccompoundoperation.h"

TLSuperDocCompoundOperation::TLSuperDocCompoundOperation(TLSuperDoc& superDoc) : TLSuperDocOperation(superDoc) { }

TLSuperDocCompoundOperation::~TLSuperDocCompoundOperation()
{
    // Sub-operations go in the order they were added.
    for (auto& op : operations_)
        op.reset();
}

void TLSuperDocCompoundOperation::addOperation(TLSuperDocOperation* op)
{
    if (op)
        operations_.emplace_back(op);
}

std::vector<TLSuperDocOperation*> TLSuperDocCompoundOperation::parts() const
{
    std::vector<TLSuperDocOperation*> result;
    for (const auto& op : operations_)
        result.push_back(op.get());
    return result;
}

void TLSuperDocCompoundOperation::doOperation()
{
    // Starts as a no-op, and one part that did something is enough to clear it; with no parts and
    // no extra operations it stays set.
    setNoOp(true);
    for (const auto& op : operations_) {
        // On redo every part runs, including one that made its change before it was added, because
        // the undo has reverted that change too.
        if (op->getAutoExecute() || isRedo())
            op->doOperation();
        if (!op->isNoOp())
            setNoOp(false);
    }
    doExtraOperations();
    if (isNoOp() && hasExtraOperations())
        setNoOp(false);
}

void TLSuperDocCompoundOperation::undoOperation()
{
    undoExtraOperations();
    for (auto it = operations_.rbegin(); it != operations_.rend(); ++it)
        (*it)->undoOperation();
}

bool TLSuperDocCompoundOperation::getAutoExecute() const
{
    if (operations_.empty() || hasExtraOperations())
        return true;
    for (const auto& op : operations_)
        if (op->getAutoExecute())
            return true;
    return false;
}

bool TLSuperDocCompoundOperation::affectsCacheState() const
{
    for (const auto& op : operations_) {
        if (op->affectsCacheState() || op->extraOperationsAffectCacheState())
            return true;
    }
    return false;
}
