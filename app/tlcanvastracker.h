// Follows the current canvas of a document tab view or of the main window (or stays on one canvas) and
// reports it to the dialogs, navigators and canvas actions that act on "the current canvas".
#pragma once

#include "canvas/tlcanvas.h"

#include <QObject>
#include <QPointer>

class TLSuperDocView;

class TLCanvasTracker : public QObject
{
    Q_OBJECT

public:
    // source: a canvas (tracked for good), a document tab view or a main window (followed); anything
    // else tracks nothing.
    TLCanvasTracker(QObject* source, QObject* parent = nullptr);
    ~TLCanvasTracker() override;

    TLCanvas* currentCanvas() const { return currentCanvas_; }
    TLSuperDocView* superView() const { return superView_; }

public Q_SLOTS:
    // Stores canvas and emits currentCanvasChanged, also for null or the same canvas.
    void changeCurrentCanvas(TLCanvas* canvas);

Q_SIGNALS:
    void currentCanvasChanged(TLCanvas* canvas);

private:
    // Reads null once the canvas is gone, so that a command never reaches a closed comparison's canvas.
    QPointer<TLCanvas> currentCanvas_;
    TLSuperDocView* superView_ = nullptr;
};
