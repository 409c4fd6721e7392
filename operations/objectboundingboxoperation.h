// Moves and resizes objects as one undoable step. Each identifier maps to a new value: a QRectF
// (top-left corner = location, and the size; a negative height, as TLObject::bounds() gives, counts
// by its length), a QPointF (location) or a QSizeF (size). What belongs to a moved object travels
// with it: the contents of a container (its nodes, and the bend points of its links) and the
// annotations attached to a node, for collapsed containers only or, with carryAll, for every node.
// A move or resize that leaves objects of a loop's loop-back chain outside the loop takes them out of
// the chain: do disconnects them before the geometry changes, undo reconnects them after giving it
// back. Everything is worked out when the step is built, from the geometry the document shows then;
// objects that are gone by then or later are skipped. A table that changes nothing makes a no-op.
// Container membership follows the geometry: a moved or resized node belongs to every open container
// whose box holds it and to no other (a node hidden in a collapsed container keeps its own), and a
// moved or resized container refreshes its contents; undo gives every container back the contents
// it had.
#pragma once

#include "operations/loopcontainerdisconnectoperation.h"
#include "wsmodel/tldocoperation.h"

#include <QHash>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QVariant>

#include <memory>
#include <vector>

class LinkMovePointOperation;

class ObjectBoundingBoxOperation : public TLDocOperation<TLDoc>
{
public:
    ObjectBoundingBoxOperation(TLDoc* doc, const QHash<unsigned long long, QVariant>& boxes);
    ObjectBoundingBoxOperation(TLDoc* doc, const QHash<unsigned long long, QVariant>& boxes, bool carryAll);
    ~ObjectBoundingBoxOperation() override;

    bool affectsNetworkAttributes() const override
    {
        return networkAttributes_ || !loopExitSteps_.empty() || !loopResizeSteps_.empty();
    }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

    int objectCount() const { return int(boxes_.size()); }
    // The new values (carried objects included) and the values they replace, of the same kinds.
    const QHash<unsigned long long, QVariant>& newValues() const { return boxes_; }
    const QHash<unsigned long long, QVariant>& oldValues() const { return old_; }
    // Whether some new value is a rectangle or a point (moves), or a rectangle or a size (resizes).
    bool isMove() const;
    bool isResize() const;
    // Loops that objects were moved out of, and loops whose size changed, each with chain objects
    // left outside.
    int loopExitStepCount() const { return int(loopExitSteps_.size()); }
    int loopResizeStepCount() const { return int(loopResizeSteps_.size()); }

    enum ValueKind { NoValue, RectValue, PointValue, SizeValue };
    static ValueKind valueKind(const QVariant& value);
    // Applies a table of values to the document's nodes and brings container membership in step.
    static void setBoundingBox(TLDoc* doc, const QHash<unsigned long long, QVariant>& values);

private:
    void carry(TLDoc* doc, bool carryAll);
    void detectLoopContainerChanges(TLDoc* doc);
    QHash<unsigned long long, QVariant> boxes_;
    QHash<unsigned long long, QVariant> old_;
    std::vector<std::unique_ptr<LinkMovePointOperation>> linkSteps_;
    std::vector<std::unique_ptr<LoopContainerDisconnectOperation>> loopExitSteps_;
    std::vector<std::unique_ptr<LoopContainerDisconnectOperation>> loopResizeSteps_;
    bool networkAttributes_ = false;
    // Every container's contents before the last do, given back by undo.
    QHash<unsigned long long, QSet<unsigned long long>> contentsBefore_;
};
