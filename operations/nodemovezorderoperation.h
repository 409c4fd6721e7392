// Brings nodes to the front or sends them to the back as one undoable step: every node gets the same
// target z value (the document's front or back value at construction); undo gives each its own again.
#pragma once

#include "operations/tllocaldocoperation.h"

#include <QHash>
#include <QList>

class NodeMoveZOrderOperation : public TLLocalDocOperation<TLDoc>
{
public:
    NodeMoveZOrderOperation(TLDoc* doc, const QList<unsigned long long>& ids, bool toFront);

    double targetZ() const { return target_; }
    bool affectsObjectIndex() const { return false; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    QList<unsigned long long> ids_;
    QHash<unsigned long long, double> recorded_;
    double target_ = 0;
};
