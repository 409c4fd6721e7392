/*
 * Asks the tracked canvas for its document on each call, so no document pointer is kept here.
 */
#include "app/tldoctracker.h"

#include "canvas/tlcanvas.h"

TLDocTracker::TLDocTracker(QObject* source, QObject* parent) : TLCanvasTracker(source, parent) { }

TLDocTracker::~TLDocTracker() = default;

TLDoc* TLDocTracker::currentDoc() const
{
    TLCanvas* canvas = currentCanvas();
    return canvas ? canvas->document() : nullptr;
}

#include "moc_tldoctracker.cpp"
