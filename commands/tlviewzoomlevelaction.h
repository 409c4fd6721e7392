// The toolbar's zoom control bound to the current canvas: a level chosen in the control zooms the canvas
// (on the next pass of the event loop), and a zoom made on the canvas shows in the control without
// coming back as a second zoom. The binding follows the window's current canvas.
#pragma once

#include <QPointer>
#include <QWidgetAction>

class TLCanvas;
class TLMainWindow;
class TLZoomControl;

class TLViewZoomLevelAction : public QWidgetAction
{
    Q_OBJECT

public:
    explicit TLViewZoomLevelAction(TLMainWindow* window);
    ~TLViewZoomLevelAction() override;

    TLZoomControl* zoomControl() const;
    TLCanvas* canvas() const;
    // The control reads the bound canvas again: enabled with a canvas, showing its zoom level.
    void updateState();

public Q_SLOTS:
    void changeCanvas(TLCanvas* canvas);
    void updateZoom(int level);

private:
    QPointer<TLZoomControl> control_;
    QPointer<TLCanvas> canvas_;
};
