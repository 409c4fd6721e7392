#include "operations/subdocshowoperation.h"

#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"

SubdocShowOperation::SubdocShowOperation(TLSuperDoc& superDoc, TLSubDoc* subDoc, bool show, bool wasCurrent)
    : TLSuperDocOperation(superDoc),
      subDoc_(subDoc),
      show_(show),
      wasCurrent_(wasCurrent)
{
    setNoOp(!subDoc_ || subDoc_->isVisible() == show_);
}

void SubdocShowOperation::apply(bool visible)
{
    if (!subDoc_ || subDoc_->isVisible() == visible)
        return;
    TLSubDoc* subDoc = subDoc_;
    subDoc->setVisible(visible);
    // Visibility is no journaled property of the model: record the change so that the stack keeps
    // the step and can roll it back.
    superDoc().recordChange([subDoc, visible] { subDoc->setVisible(!visible); },
                            [subDoc, visible] { subDoc->setVisible(visible); });
    if (visible && wasCurrent_)
        if (TLSuperDocDelegate* delegate = superDoc().delegate())
            delegate->notifyOfChangeActiveDoc(subDoc_);
}

void SubdocShowOperation::doOperation()
{
    apply(show_);
}

void SubdocShowOperation::undoOperation()
{
    apply(!show_);
}

#include "moc_subdocshowoperation.cpp"
