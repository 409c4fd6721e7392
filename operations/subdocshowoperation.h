// Shows or hides a sub-document (the tab of an embedded custom transformer) as one undoable step.
// When the sub-document was the current tab, showing it again (by redo of a show or undo of a hide)
// makes it the active document once more.
#pragma once

#include "wsmodel/tlsuperdocoperation.h"

class TLSubDoc;

class SubdocShowOperation : public TLSuperDocOperation
{
    Q_OBJECT

public:
    SubdocShowOperation(TLSuperDoc& superDoc, TLSubDoc* subDoc, bool show, bool wasCurrent);

    void doOperation() override;
    void undoOperation() override;

private:
    void apply(bool visible);

    TLSubDoc* subDoc_;
    bool show_;
    bool wasCurrent_;
};
