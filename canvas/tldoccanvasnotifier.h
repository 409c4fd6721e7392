// The change notifier of one document as the canvases see it: it keeps the canvases that show the
// document and lets the document controller hold back the document's change batches while an
// operation runs, so that the canvases follow each outermost operation in one batch.
#pragma once

#include "wsmodel/tldocappnotifier.h"

#include <QList>
#include <QPointer>

class TLCanvas;

class TLDocCanvasNotifier : public TLDocAppNotifier
{
    Q_OBJECT

public:
    explicit TLDocCanvasNotifier(TLDoc* doc, QObject* parent = nullptr);
    ~TLDocCanvasNotifier() override;

    // The canvases attached to the document, in the order they were attached.
    QList<TLCanvas*> canvases() const;
    void addCanvas(TLCanvas* canvas);
    void removeCanvas(TLCanvas* canvas);

    // Suppresses the sending of change batches (nests); changes are collected meanwhile.
    void disableUpdates();
    // Ends one suppression; at the last one the collected changes are sent.
    void enableUpdates();
    bool updatesEnabled() const { return disabled_ == 0; }

protected:
    void deliverBatch() override;

private:
    int disabled_ = 0;
    QList<QPointer<TLCanvas>> canvases_;
};
