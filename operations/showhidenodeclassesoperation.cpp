/*
 * Compares the class's present state with the requested one on each do, and remembers the outcome
 * so that undo knows whether there is anything to reverse.
 */
#include "showhidenodeclassesoperation.h"

#include "wsmodel/tlsuperdoc.h"

ShowHideNodeClassesOperation::ShowHideNodeClassesOperation(TLSuperDoc& superDoc, bool show, TLObjProps::ObjectType kind)
    : TLSuperDocOperation(superDoc),
      show_(show),
      kind_(kind)
{ }

void ShowHideNodeClassesOperation::doOperation()
{
    // Cleared first because a redo runs this again and must judge the state afresh.
    unchanged_ = false;
    if (superDoc().showHideNodeState(kind_) == show_) {
        unchanged_ = true;
        setNoOp(true);
        return;
    }
    superDoc().showHideNodes(kind_, show_);
    doExtraOperations();
}

void ShowHideNodeClassesOperation::undoOperation()
{
    // Without this check, undo would flip a class that was already in the requested state.
    if (unchanged_)
        return;
    undoExtraOperations();
    superDoc().showHideNodes(kind_, !show_);
}

#include "moc_showhidenodeclassesoperation.cpp"
