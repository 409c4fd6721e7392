/*
 * Writes a changed copy of a link's bend points back to it, and undoes this by restoring the full
 * list saved on the first do.
 */
#include "operations/linkmovepointoperation.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tllink.h"

LinkMovePointOperation::LinkMovePointOperation(TLDoc* doc, unsigned long long linkId, int index, const QPointF& pos)
    : TLDocOperation<TLDoc>(doc),
      linkId_(linkId),
      index_(index),
      pos_(pos)
{ }

LinkMovePointOperation::LinkMovePointOperation(TLDoc* doc, unsigned long long linkId, const QList<QPointF>& points)
    : TLDocOperation<TLDoc>(doc),
      linkId_(linkId),
      points_(points)
{ }

void LinkMovePointOperation::doOperation(TLDoc* doc)
{
    TLLink* link = doc->linkWithID(linkId_);
    if (!link)
        return;
    QList<QPointF> points = link->points();
    // Saved once: a redo keeps the first list, which oldPoints() also reports.
    if (!old_)
        old_ = points;
    // The list constructor leaves index_ at -1, which selects full replacement. With three points,
    // index 2 moves the last one and index 3 changes nothing.
    if (index_ < 0)
        points = points_;
    else if (index_ < points.size())
        points[index_] = pos_;
    else
        return;
    link->setPoints(points);
}

void LinkMovePointOperation::undoOperation(TLDoc* doc)
{
    TLLink* link = doc->linkWithID(linkId_);
    if (link && old_)
        link->setPoints(*old_);
}
