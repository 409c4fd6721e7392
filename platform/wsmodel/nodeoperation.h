// An undoable step on one node of a document (N is the node class). The node is found again by
// its id on every do and undo; a node that is gone makes the step fail with TLModelError.
#pragma once

#include "tldocoperation.h"
#include "tlobject.h"

template <class N>
class NodeOperation : public TLDocOperation<TLDoc>
{
public:
    NodeOperation(TLDoc* doc, TLObjectID nodeId) : TLDocOperation<TLDoc>(doc), nodeId_(nodeId) { }
    NodeOperation(TLDoc* doc, N* node) : TLDocOperation<TLDoc>(doc), nodeId_(node ? node->id() : TLObject::INVALID_ID)
    { }

    TLObjectID nodeId() const { return nodeId_; }

    virtual void doOperation(N* node) = 0;
    virtual void undoOperation(N* node) = 0;
    // Whether the step changes which objects the document's index holds.
    virtual bool affectsObjectIndex() const { return false; }

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    void doOperation(TLDoc* doc) override { doOperation(doc->requireObject<N>(nodeId_)); }
    void undoOperation(TLDoc* doc) override { undoOperation(doc->requireObject<N>(nodeId_)); }

protected:
    void setNodeId(TLObjectID id) { nodeId_ = id; }

private:
    TLObjectID nodeId_;
};
