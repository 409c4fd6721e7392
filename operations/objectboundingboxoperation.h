// Moves and resizes objects as one undoable step. Each identifier maps to the object's new location
// in document coordinates (a QPointF) or to its new box (a QRectF whose top-left corner is the
// location and whose size is the object's size; a negative height, as TLObject::bounds() gives,
// counts by its length). Objects that no longer exist are skipped; the old geometry is taken on
// the first do, so that redo and undo swap exactly what the first do changed.
#pragma once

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

    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

    int objectCount() const { return int(boxes_.size()); }

private:
    struct Geometry
    {
        QPointF location;
        QSizeF size;
    };
    QHash<unsigned long long, QVariant> boxes_;
    QHash<unsigned long long, Geometry> old_;
    bool arranged_ = false;
    bool captured_ = false;
};
