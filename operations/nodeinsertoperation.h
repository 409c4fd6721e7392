// The undoable insertion of one new node: a subclass creates the node (addNode); this step places it,
// adds its summary annotation when the settings ask for one, brings it to the front, lets the
// subclass finish it, puts it into the containers around it and selects it. Undo removes the node
// through a kept deletion step; redo brings back the same node under the same id, so later steps
// that refer to it stay valid. On a canvas the node's place comes from the canvas layout's rules
// (the given location, else the pointer, else a sixth across and a third down the visible area);
// without a canvas (headless, a closed tab) it keeps the location given to the step, or the model's
// own when none was given.
#pragma once

#include "wsmodel/tldocoperation.h"

#include <QPointF>

#include <memory>

class TLNode;
class TLLayout;
class ObjectDeleteOperation;

class NodeInsertOperation : public TLDocOperation<TLDoc>
{
    Q_OBJECT

public:
    explicit NodeInsertOperation(TLDoc* doc);
    ~NodeInsertOperation() override;

    TLNode* getAddedNode(const TLDoc* doc) const;
    unsigned long long addedNodeId() const { return addedId_; }
    // Document coordinates; (0, 0) means none given.
    void setLocation(const QPointF& location) { location_ = location; }
    QPointF location() const { return location_; }

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

protected:
    // Creates the node (with the added id, INVALID_ID the first time) or returns null. `layout` is
    // the canvas's layout, null for a document on no canvas.
    virtual TLNode* addNode(TLDoc* doc, TLLayout* layout) = 0;
    virtual void postNodeInitialize(TLNode* node);
    virtual bool insertNeedsRename() const = 0;
    // Whether the subclass placed the node itself (then the stored location is not applied).
    virtual bool nodePlaced() const { return false; }
    unsigned long long addedId_ = 0;

private:
    QPointF location_;
    unsigned long long annotationId_ = 0;
    std::unique_ptr<ObjectDeleteOperation> keptDelete_;
};
