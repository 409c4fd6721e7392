// Removes one bend point of a feature link as an undoable step; undo puts it back at its index. An
// index outside the link's points, or a link that is gone, changes nothing.
#pragma once

#include "operations/tllocaldocoperation.h"

#include <QPointF>

class LinkRemoveVertexOperation : public TLLocalDocOperation<TLDoc>
{
    Q_OBJECT

public:
    LinkRemoveVertexOperation(TLDoc* doc, unsigned long long linkId, int index);

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

private:
    unsigned long long linkId_;
    int index_;
    QPointF removed_;
    bool done_ = false;
};
