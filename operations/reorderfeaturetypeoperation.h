// Moves one feature type of a node a place up or down among those of its side, as one undoable
// step. An id that does not name a feature type (a transformer, say) changes nothing.
#pragma once

#include "operations/tllocaldocoperation.h"

class ReorderFeatureTypeOperation : public TLLocalDocOperation<TLDoc>
{
public:
    ReorderFeatureTypeOperation(TLDoc* doc, unsigned long long nodeId, unsigned long long featureTypeId, bool up);

    bool affectsObjectIndex() const { return false; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    bool move(TLDoc* doc, bool up) const;

    unsigned long long nodeId_;
    unsigned long long featureTypeId_;
    bool up_;
};
