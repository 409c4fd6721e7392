// The toolbar's drag-mode buttons (Select, Pan, Zoom In, Zoom Out): each one puts the current canvas in
// its mode; the checked one shows the canvas's mode. Select cannot be switched off by itself, and
// switching another mode off goes back to Select.
#pragma once

#include "canvas/tlcanvas.h"
#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttoggledaction.h"

#include <QPointer>

class TLMainWindow;

class TLChangeDragModeAction : public QZYVAbstractToggledAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    TLChangeDragModeAction(TLCanvas::DragMode mode, TLMainWindow* window);

    TLCanvas::DragMode mode() const { return mode_; }
    TLCanvas* canvas() const { return canvas_; }

    // Enabled with a canvas; checked when the canvas is in this command's mode.
    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;
    // The window's current canvas changed.
    void onCanvasChanged(TLCanvas* canvas);

private:
    TLCanvas::DragMode mode_;
    QPointer<TLCanvas> canvas_;
};
