/*
 * Edits a copy of the link's bend points and hands the whole list back in one call, both in do and
 * in undo. The link is looked up by id on each run, so no pointer to it is kept between runs. The
 * shorter constructors all lead to the one that takes an index and a list.
 */
#include "operations/linkaddvertexoperation.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"

LinkAddVertexOperation::LinkAddVertexOperation(TLDoc* doc, unsigned long long linkId, int index, const QPointF& point)
    : LinkAddVertexOperation(doc, linkId, index, QList<QPointF>{point})
{ }

LinkAddVertexOperation::LinkAddVertexOperation(TLDoc* doc, unsigned long long linkId, int index,
                                               const QList<QPointF>& points)
    : TLLocalDocOperation<TLDoc>(doc),
      linkId_(linkId),
      index_(index),
      points_(points)
{ }

LinkAddVertexOperation::LinkAddVertexOperation(TLDoc* doc, unsigned long long linkId, const QList<QPointF>& points)
    : LinkAddVertexOperation(doc, linkId, -1, points)
{ }

void LinkAddVertexOperation::doOperation(TLDoc* doc)
{
    auto* link = dynamic_cast<TLFeatLink*>(doc->linkWithID(linkId_));
    if (!link || points_.isEmpty()) {
        setNoOp(true);
        return;
    }
    QList<QPointF> points = link->points();
    for (const QPointF& point : std::as_const(points_)) {
        // With points A, B and index 1, adding P then Q gives A, P, B and then A, Q, P, B. An
        // index past the end is cut to the current size, which grows with each insertion: index 5
        // on A, B gives A, B, P, Q.
        if (index_ < 0)
            points.append(point);
        else
            points.insert(qMin(qsizetype(index_), points.size()), point);
    }
    link->setPoints(points);
}

void LinkAddVertexOperation::undoOperation(TLDoc* doc)
{
    auto* link = dynamic_cast<TLFeatLink*>(doc->linkWithID(linkId_));
    if (!link)
        return;
    QList<QPointF> points = link->points();
    for (const QPointF& point : std::as_const(points_)) {
        // The search runs on the list as already shortened, so two equal added points take out two
        // entries.
        const qsizetype at = points.indexOf(point);
        if (at >= 0)
            points.removeAt(at);
    }
    link->setPoints(points);
}

#include "moc_linkaddvertexoperation.cpp"
