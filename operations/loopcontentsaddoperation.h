// Puts one object into a loop's contents as an undoable step (automatic insertion adds it so that a
// node inserted into a loop's chain joins the loop). Not a loop, no object, or an object already in
// the loop: a no-op.
#pragma once

#include "wsmodel/tldocoperation.h"

class LoopContentsAddOperation : public TLDocOperation<TLDoc>
{
    Q_OBJECT

public:
    LoopContentsAddOperation(TLDoc* doc, unsigned long long loopId, unsigned long long objectId);

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

private:
    unsigned long long loopId_;
    unsigned long long objectId_;
};
