// Takes objects out of a loop's loop-back chain when they leave the loop: the chain links that tie
// them in are deleted and the chain is joined again around them (the ports before them to the ports
// after them, keeping the link styles). Built when a loop container is moved or resized (the area
// form: whatever of the chain no longer lies inside the loop's new rectangle leaves) or for given
// objects. Nothing of the chain leaving makes an empty step, which changes nothing.
#pragma once

#include "wsmodel/tldocoperation.h"

#include <QRectF>
#include <QSet>

#include <memory>

class ObjectDeleteOperation;
class SmartDeleteOperation;
class TLLoopNode;
class TLObject;

class LoopContainerDisconnectOperation : public TLDocOperation<TLDoc>
{
    Q_OBJECT

public:
    LoopContainerDisconnectOperation(TLDoc* doc, TLLoopNode* loop, const QSet<TLObject*>& objects);
    LoopContainerDisconnectOperation(TLDoc* doc, TLLoopNode* loop, const QRectF& area);
    ~LoopContainerDisconnectOperation() override;

    void setupDisconnectOperations(TLDoc* doc, const QSet<TLObject*>& leaving, const QSet<TLObject*>& chainLinks);
    bool isEmpty() const { return !smartStep_ && !deleteStep_; }

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

private:
    std::unique_ptr<SmartDeleteOperation> smartStep_;
    std::unique_ptr<ObjectDeleteOperation> deleteStep_;
};
