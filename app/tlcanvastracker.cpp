/*
 * Chooses the starting canvas by the runtime type of the source and, for a tab view or window,
 * routes later changes through one slot that stores and re-emits them.
 */
#include "app/tlcanvastracker.h"

#include "canvas/tlcanvas.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"

TLCanvasTracker::TLCanvasTracker(QObject* source, QObject* parent) : QObject(parent)
{
    if (auto* canvas = qobject_cast<TLCanvas*>(source)) {
        currentCanvas_ = canvas;
    } else if (auto* view = qobject_cast<TLSuperDocView*>(source)) {
        superView_ = view;
        // The signal reports later changes only, so the starting canvas is read here, without an
        // emission.
        currentCanvas_ = view->currentCanvas();
        connect(view, &TLSuperDocView::currentCanvasChanged, this, &TLCanvasTracker::changeCurrentCanvas);
    } else if (auto* window = qobject_cast<TLMainWindow*>(source)) {
        TLSuperDocView* view = window->superView();
        currentCanvas_ = view ? view->currentCanvas() : nullptr;
        connect(window, &TLMainWindow::currentCanvasChanged, this, &TLCanvasTracker::changeCurrentCanvas);
    }
}

TLCanvasTracker::~TLCanvasTracker() = default;

void TLCanvasTracker::changeCurrentCanvas(TLCanvas* canvas)
{
    // Stored before the signal, so that receivers calling currentCanvas() already get the new
    // canvas.
    currentCanvas_ = canvas;
    Q_EMIT currentCanvasChanged(canvas);
}

#include "moc_tlcanvastracker.cpp"
