// Attaches an annotation to an object (or detaches it, with INVALID_ID as the anchor) as one
// undoable step. Asked to place it next to its new anchor, the step lets the canvas layout put it
// above the anchor; without a canvas it puts it there from the model's own positions. Attaching to
// the anchor it already has is a no-op.
#pragma once

#include "operations/tllocaldocoperation.h"

#include <QPointF>

class TLAnnotationNode;

class CommentAttachDetachOperation : public TLLocalDocOperation<TLDoc>
{
public:
    CommentAttachDetachOperation(TLDoc* doc, unsigned long long annotationId, unsigned long long anchorId,
                                 bool placeNextToAnchor);

    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

    // On a connection: the fraction of its drawn path the annotation is put at (negative: it stays
    // where it is). Applied on do when the connection is shown on a canvas.
    double anchorPosition() const { return anchorPosition_; }
    void setAnchorPosition(double position) { anchorPosition_ = position; }

    // Gap between an annotation put above its anchor and the anchor, without a canvas.
    static constexpr double kGap = 10;

private:
    // Puts the annotation at the anchor position along the connection it is attached to; false when the
    // connection is not shown on a canvas.
    bool placeAlongConnection(TLDoc* doc, TLAnnotationNode* annotation);

    unsigned long long annotationId_;
    unsigned long long anchorId_;
    unsigned long long oldAnchorId_;
    bool placeNextToAnchor_;
    double anchorPosition_ = -1;
    bool moved_ = false;
    QPointF savedLocation_;
};
