/*
 * Gives an annotation another anchor and, where asked, moves it there. After changing the anchor,
 * doOperation tries up to three placements in turn: a point along a connection, the canvas
 * layout's rule, and a position worked out from the model. The members moved_ and savedLocation_
 * tell undo whether there is a location to put back, and which.
 */
#include "commentattachdetachoperation.h"

#include "canvas/tlcanvaslayout.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tllayout.h"

#include <algorithm>
#include <cmath>

CommentAttachDetachOperation::CommentAttachDetachOperation(TLDoc* doc, unsigned long long annotationId,
                                                           unsigned long long anchorId, bool placeNextToAnchor)
    : TLLocalDocOperation<TLDoc>(doc),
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
    // Cleared on each do, so that a run that places nothing does not make undo restore a location
    // saved by an earlier run.
    moved_ = false;
    // A negative position skips this placement. When placeAlongConnection returns false it has
    // saved and moved nothing, so the placements below can still follow.
    if (anchorPosition_ >= 0 && placeAlongConnection(doc, annotation))
        return;
    if (!placeNextToAnchor_)
        return;
    // Saved before the anchor is looked up: if there is none, undo simply writes back an unchanged
    // location.
    savedLocation_ = annotation->storedLocation();
    moved_ = true;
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
    // The location is the annotation's top edge, so its height is added to keep the lower edge
    // kGap above the anchor's location. With the anchor at y 100 and a height of 40, the new y is
    // 140 plus kGap.
    annotation->setLocation(QPointF(anchor->location().x(), anchor->location().y() + kGap + height));
}

void CommentAttachDetachOperation::undoOperation(TLDoc* doc)
{
    auto* annotation = dynamic_cast<TLAnnotationNode*>(doc->objectWithID(annotationId_));
    if (!annotation)
        return;
    annotation->setAnchorID(oldAnchorId_);
    if (moved_)
        annotation->setLocation(savedLocation_);
}

bool CommentAttachDetachOperation::placeAlongConnection(TLDoc* doc, TLAnnotationNode* annotation)
{
    const TLObject* anchor = doc->objectWithID(anchorId_);
    TLCanvasLayout* layout = TLCanvasLayout::forDocument(doc);
    TLGraphicsItemDelegate* delegate = layout ? layout->delegate() : nullptr;
    TLGraphicsItem* item = delegate && anchor && anchor->objectType() == TLObjProps::FeatureLink
        ? delegate->graphicsItemForID(anchorId_)
        : nullptr;
    // Null when there is no layout or delegate, when the anchor is gone or is not a feature link,
    // or when the delegate has no item for it.
    if (!item)
        return false;
    savedLocation_ = annotation->storedLocation();
    moved_ = true;
    // The annotation's middle over the point, as a new annotation on a connection is placed.
    const QPointF point = delegate->mapToDoc(item->anchorPoint(std::clamp(anchorPosition_, 0.0, 1.0)));
    // An annotation 100 wide and 40 high over the point (300, 200) gets the location (250, 220):
    // half the width to the left, half the height up. The position was clamped to 0 to 1 before,
    // so 1.5 counts as 1.
    annotation->setLocation(QPointF(point.x() - 0.5 * annotation->size().width(),
                                    point.y() + 0.5 * std::abs(annotation->size().height())));
    return true;
}
