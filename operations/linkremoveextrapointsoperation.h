// Clears the bend points of a feature link as an undoable step, so that it runs straight; undo appends
// the remembered points again. Container expand and collapse and the canvas read back which link and
// which points the step took, to re-apply them.
#pragma once

#include "operations/tllocaldocoperation.h"

#include <QList>
#include <QPointF>

class LinkRemoveExtraPointsOperation : public TLLocalDocOperation<TLDoc>
{
    Q_OBJECT

public:
    LinkRemoveExtraPointsOperation(TLDoc* doc, unsigned long long linkId);

    unsigned long long linkId() const { return linkId_; }
    // The points the last do removed, in order, and where the top-level objects at the link's two
    // ends were at that moment.
    const QList<QPointF>& savedPoints() const { return saved_; }
    QPointF fromLocation() const { return fromLocation_; }
    QPointF toLocation() const { return toLocation_; }

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

private:
    unsigned long long linkId_;
    QList<QPointF> saved_;
    QPointF fromLocation_;
    QPointF toLocation_;
};
