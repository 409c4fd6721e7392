/*
 * Takes one bend point out of a feature link by index and keeps it for undo; done_ tells undo
 * whether the last do changed anything.
 */
#include "operations/linkremovevertexoperation.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"

LinkRemoveVertexOperation::LinkRemoveVertexOperation(TLDoc* doc, unsigned long long linkId, int index)
    : TLLocalDocOperation<TLDoc>(doc),
      linkId_(linkId),
      index_(index)
{ }

void LinkRemoveVertexOperation::doOperation(TLDoc* doc)
{
    done_ = false;
    auto* link = dynamic_cast<TLFeatLink*>(doc->linkWithID(linkId_));
    if (!link || index_ < 0 || index_ >= link->points().size()) {
        setNoOp(true);
        return;
    }
    QList<QPointF> points = link->points();
    removed_ = points.takeAt(index_);
    link->setPoints(points);
    done_ = true;
}

void LinkRemoveVertexOperation::undoOperation(TLDoc* doc)
{
    auto* link = dynamic_cast<TLFeatLink*>(doc->linkWithID(linkId_));
    if (!link || !done_)
        return;
    QList<QPointF> points = link->points();
    // The index is capped at the present length: index 3 in a link that now has 2 points puts the
    // point back at 2, the end.
    points.insert(qMin(qsizetype(index_), points.size()), removed_);
    link->setPoints(points);
}

#include "moc_linkremovevertexoperation.cpp"
