// Shows or hides a whole class of nodes (summary annotations, or annotations attached to objects) in
// every document of a super document, as one undoable step. Asking for the state the class is
// already in changes nothing, and its undo changes nothing either. Steps other code attaches to this
// one run after the change and are undone before it.
#pragma once

#include "wsmodel/tlobjprops.h"
#include "wsmodel/tlsuperdocoperation.h"

class ShowHideNodeClassesOperation : public TLSuperDocOperation
{
    Q_OBJECT

public:
    ShowHideNodeClassesOperation(TLSuperDoc& superDoc, bool show, TLObjProps::ObjectType kind);

    void doOperation() override;
    void undoOperation() override;

private:
    bool show_;
    TLObjProps::ObjectType kind_;
    bool unchanged_ = false;
};
