// Moves one bend point of a link, or replaces all of its bend points, as one undoable step. The
// link is found by identifier on every run; a link that is gone, or an index outside its points,
// changes nothing.
#pragma once

#include "wsmodel/tldocoperation.h"

#include <QList>
#include <QPointF>

#include <optional>

class LinkMovePointOperation : public TLDocOperation<TLDoc>
{
public:
    LinkMovePointOperation(TLDoc* doc, unsigned long long linkId, int index, const QPointF& pos);
    LinkMovePointOperation(TLDoc* doc, unsigned long long linkId, const QList<QPointF>& points);

    unsigned long long linkId() const { return linkId_; }
    // The link's bend points as they were before the first do (empty until then).
    QList<QPointF> oldPoints() const { return old_.value_or(QList<QPointF>()); }

    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    unsigned long long linkId_;
    int index_ = -1;
    QPointF pos_;
    QList<QPointF> points_;
    std::optional<QList<QPointF>> old_;
};
