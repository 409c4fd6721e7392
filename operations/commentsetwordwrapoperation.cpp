/*
 * Sets the wrap flag and, when switching it off, carries the stored size from do to undo; a
 * missing annotation is skipped.
 */
#include "commentsetwordwrapoperation.h"

#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tldoc.h"

CommentSetWordWrapOperation::CommentSetWordWrapOperation(TLDoc* doc, unsigned long long annotationId, bool wrap)
    : TLLocalDocOperation<TLDoc>(doc),
      annotationId_(annotationId),
      wrap_(wrap)
{ }

// A null annotation becomes INVALID_ID here.
CommentSetWordWrapOperation::CommentSetWordWrapOperation(TLDoc* doc, const TLObjProps* annotation, bool wrap)
    : CommentSetWordWrapOperation(doc, annotation ? annotation->objectID() : TLObject::INVALID_ID, wrap)
{ }

void CommentSetWordWrapOperation::doOperation(TLDoc* doc)
{
    auto* node = dynamic_cast<TLAnnotationNode*>(doc->objectWithID(annotationId_));
    if (!node)
        return;
    if (node->isWordWrap() == wrap_) {
        setNoOp(true);
        return;
    }
    // Read before the flag changes, since the note may resize once wrapping is off.
    if (!wrap_)
        size_ = node->storedSize();
    node->setWordWrap(wrap_);
}

void CommentSetWordWrapOperation::undoOperation(TLDoc* doc)
{
    auto* node = dynamic_cast<TLAnnotationNode*>(doc->objectWithID(annotationId_));
    if (!node)
        return;
    // A size still at -1, -1 was never recorded and is not applied.
    if (!wrap_ && size_.width() >= 0 && size_.height() >= 0)
        node->setSize(size_);
    node->setWordWrap(!wrap_);
}
