// An undoable step on one node of a document (N is the node class). The node is found again by
// its id on every do and undo; a node that is gone makes the step fail with TLModelError.
#pragma once

#include "tldocoperation.h"
#include "tlobject.h"

template<class N>
class NodeOperation : public TLDocOperation<TLDoc>
{
public:
    NodeOperation(TLDoc* doc, TLObjectID nodeId) : TLDocOperation<TLDoc>(doc), m_nodeId(nodeId) {}
    NodeOperation(TLDoc* doc, N* node) : TLDocOperation<TLDoc>(doc), m_nodeId(node ? node->id() : TLObject::INVALID_ID) {}

    TLObjectID nodeId() const { return m_nodeId; }

    virtual void doOperation(N* node) = 0;
    virtual void undoOperation(N* node) = 0;
    // Whether the step changes which objects the document's index holds.
    virtual bool affectsObjectIndex() const { return false; }

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    void doOperation(TLDoc* doc) override { doOperation(doc->requireObject<N>(m_nodeId)); }
    void undoOperation(TLDoc* doc) override { undoOperation(doc->requireObject<N>(m_nodeId)); }

protected:
    void setNodeId(TLObjectID id) { m_nodeId = id; }

private:
    TLObjectID m_nodeId;
};
