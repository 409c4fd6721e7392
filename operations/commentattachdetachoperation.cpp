#include "commentattachdetachoperation.h"

#include "canvas/tlcanvaslayout.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tllayout.h"

#include <cmath>

CommentAttachDetachOperation::CommentAttachDetachOperation(TLDoc* doc, unsigned long long annotationId,
                                                           unsigned long long anchorId, bool placeNextToAnchor)
    : TLDocOperation<TLDoc>(doc),
      annotationId_(annotationId),
      anchorId_(anchorId),
      oldAnchorId_(TLObject::INVALID_ID),
      placeNextToAnchor_(placeNextToAnchor)
{ }

void CommentAttachDetachOperation::doOperation(TLDoc* doc)
{
    auto* annotation = dynamic_cast<TLAnnotationNode*>(doc->objectWithID(annotationId_));
    if (!annotation) {
        setNoOp(true);
        return;
    }
    oldAnchorId_ = annotation->anchorID();
    if (anchorId_ == oldAnchorId_) {
        setNoOp(true);
        return;
    }
    annotation->setAnchorID(anchorId_);
    if (!placeNextToAnchor_)
        return;
    savedLocation_ = annotation->location();
    TLObject* anchor = doc->objectWithID(anchorId_);
    if (!anchor)
        return;
    if (TLCanvasLayout* layout = TLCanvasLayout::forDocument(doc)) {
        layout->useOperation(this);
        layout->layoutObject(annotationId_, layout->createRule<TLLayout::Placement, unsigned long long>(
                                                TLLayout::PlacementRule, TLLayout::Above, anchorId_));
        return;
    }
    // No canvas: above the anchor, from the model's positions (y grows upwards).
    const double height = std::abs(annotation->size().height());
    annotation->setLocation(QPointF(anchor->location().x(), anchor->location().y() + kGap + height));
}

void CommentAttachDetachOperation::undoOperation(TLDoc* doc)
{
    auto* annotation = dynamic_cast<TLAnnotationNode*>(doc->objectWithID(annotationId_));
    if (!annotation)
        return;
    annotation->setAnchorID(oldAnchorId_);
    if (placeNextToAnchor_)
        annotation->setLocation(savedLocation_);
}
