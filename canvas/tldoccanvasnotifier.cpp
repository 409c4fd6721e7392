#include "canvas/tldoccanvasnotifier.h"

#include "canvas/tlcanvas.h"

TLDocCanvasNotifier::TLDocCanvasNotifier(TLDoc* doc, QObject* parent)
    : TLDocAppNotifier(doc, parent)
{
}

TLDocCanvasNotifier::~TLDocCanvasNotifier() = default;

QList<TLCanvas*> TLDocCanvasNotifier::canvases() const
{
    QList<TLCanvas*> result;
    for (const QPointer<TLCanvas>& canvas : canvases_)
        if (canvas)
            result.append(canvas.data());
    return result;
}

void TLDocCanvasNotifier::addCanvas(TLCanvas* canvas)
{
    if (canvas && !canvases().contains(canvas))
        canvases_.append(canvas);
}

void TLDocCanvasNotifier::removeCanvas(TLCanvas* canvas)
{
    canvases_.removeIf([canvas](const QPointer<TLCanvas>& c) { return !c || c.data() == canvas; });
}

void TLDocCanvasNotifier::disableUpdates()
{
    ++disabled_;
}

void TLDocCanvasNotifier::enableUpdates()
{
    if (disabled_ > 0)
        --disabled_;
    if (disabled_ == 0 && batchDepth() == 0 && hasPendingChanges())
        TLDocAppNotifier::deliverBatch();
}

void TLDocCanvasNotifier::deliverBatch()
{
    if (disabled_ > 0)
        return;  // kept until the last suppression ends
    TLDocAppNotifier::deliverBatch();
}
