// Keeps a canvas's scene rectangle, visible area and zoom around an automatic layout: the step made
// before the layout puts them back when the layout is undone; the one made after it fits the view to
// the result when the layout is redone. It acts only on the canvas it was made on while that canvas
// still shows the step's document and is the current one (another tab's view is left alone).
#pragma once

#include "operations/tllocaldocoperation.h"

#include <QPointer>
#include <QRectF>

class TLCanvas;

class AutoLayoutSceneRectOperation : public TLLocalDocOperation<TLDoc>
{
    Q_OBJECT

public:
    AutoLayoutSceneRectOperation(TLCanvas* canvas, bool afterLayout);
    ~AutoLayoutSceneRectOperation() override;

    QRectF sceneRect() const { return sceneRect_; }
    QRectF visibleRect() const { return visibleRect_; }
    int zoomLevel() const { return zoomLevel_; }

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

private:
    // The canvas to act on: the step's own, while it shows the document and is current.
    TLCanvas* currentCanvas(const TLDoc* doc) const;

    QPointer<TLCanvas> canvas_;
    QRectF sceneRect_;
    QRectF visibleRect_;
    int zoomLevel_ = 100;
    bool afterLayout_;
};
