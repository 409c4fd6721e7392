// Moves and resizes objects as one undoable step. Each identifier maps to the object's new location
// in document coordinates (a QPointF) or to its new box (a QRectF whose top-left corner is the
// location and whose size is the object's size; a negative height, as TLObject::bounds() gives,
// counts by its length). Objects that no longer exist are skipped; the old geometry is taken on
// the first do, so that redo and undo swap exactly what the first do changed.
// A move or resize that leaves objects of a loop's loop-back chain outside the loop takes them out of
// the chain (the steps are worked out when the operation is built, from the geometry before it):
// do disconnects them before the geometry changes, undo reconnects them after giving it back.
#pragma once

#include "operations/loopcontainerdisconnectoperation.h"

#include <memory>
#include <vector>

#include "wsmodel/tldocoperation.h"

#include <QHash>
#include <QPointF>
#include <QSizeF>
#include <QVariant>

class ObjectBoundingBoxOperation : public TLDocOperation<TLDoc>
{
public:
    ObjectBoundingBoxOperation(TLDoc* doc, const QHash<unsigned long long, QVariant>& boxes);
    // `arranged`: the step comes from an arrange command (kept for the caller's bookkeeping).
    ObjectBoundingBoxOperation(TLDoc* doc, const QHash<unsigned long long, QVariant>& boxes, bool arranged);

    bool affectsNetworkAttributes() const override { return !loopExitSteps_.empty() || !loopResizeSteps_.empty(); }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

    int objectCount() const { return int(boxes_.size()); }
    // Loops that objects were moved out of, and loops whose size changed, each with chain objects
    // left outside.
    int loopExitStepCount() const { return int(loopExitSteps_.size()); }
    int loopResizeStepCount() const { return int(loopResizeSteps_.size()); }

private:
    void detectLoopContainerChanges(TLDoc* doc);

    struct Geometry
    {
        QPointF location;
        QSizeF size;
    };
    QHash<unsigned long long, QVariant> boxes_;
    QHash<unsigned long long, Geometry> old_;
    bool arranged_ = false;
    bool captured_ = false;
    std::vector<std::unique_ptr<LoopContainerDisconnectOperation>> loopExitSteps_;
    std::vector<std::unique_ptr<LoopContainerDisconnectOperation>> loopResizeSteps_;
};
