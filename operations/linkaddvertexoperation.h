// Adds bend points to a feature link as one undoable step: appended in order (index -1), or each
// inserted at the same index, so that later points come before earlier ones. Undo removes, for each
// point, the first equal point of the link; a point no longer there is passed over.
#pragma once

#include "operations/tllocaldocoperation.h"

#include <QList>
#include <QPointF>

class LinkAddVertexOperation : public TLLocalDocOperation<TLDoc>
{
    Q_OBJECT

public:
    LinkAddVertexOperation(TLDoc* doc, unsigned long long linkId, int index, const QPointF& point);
    LinkAddVertexOperation(TLDoc* doc, unsigned long long linkId, int index, const QList<QPointF>& points);
    LinkAddVertexOperation(TLDoc* doc, unsigned long long linkId, const QList<QPointF>& points);

    unsigned long long linkId() const { return linkId_; }
    const QList<QPointF>& points() const { return points_; }

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

private:
    unsigned long long linkId_;
    int index_;
    QList<QPointF> points_;
};
