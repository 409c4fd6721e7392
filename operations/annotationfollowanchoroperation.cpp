/*
 * Finds the annotation by its id on both do and undo, so no pointer is held between the two. The
 * do step checks that there is something to change before it remembers the old state.
 */
#include "operations/annotationfollowanchoroperation.h"

#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tldoc.h"

AnnotationFollowAnchorOperation::AnnotationFollowAnchorOperation(TLDoc* doc, unsigned long long annotationId,
                                                                 bool follow)
    : TLLocalDocOperation<TLDoc>(doc),
      annotationId_(annotationId),
      follow_(follow)
{ }

void AnnotationFollowAnchorOperation::doOperation(TLDoc* doc)
{
    auto* annotation = dynamic_cast<TLAnnotationNode*>(doc->objectWithID(annotationId_));
    if (!annotation || !doc->objectWithID(annotation->anchorID()) || annotation->followAnchor() == follow_) {
        setNoOp(true);
        return;
    }
    // The check above has ruled out an equal state, so this is the opposite of follow_.
    previous_ = annotation->followAnchor();
    annotation->setFollowAnchor(follow_);
}

void AnnotationFollowAnchorOperation::undoOperation(TLDoc* doc)
{
    // An annotation that no longer exists is passed over silently.
    if (auto* annotation = dynamic_cast<TLAnnotationNode*>(doc->objectWithID(annotationId_)))
        annotation->setFollowAnchor(previous_);
}
