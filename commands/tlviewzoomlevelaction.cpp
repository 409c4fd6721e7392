#include "commands/tlviewzoomlevelaction.h"

#include "canvas/tlcanvas.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/tlzoomcontrol.h"

#include <QSignalBlocker>

TLViewZoomLevelAction::TLViewZoomLevelAction(TLMainWindow* window) : QWidgetAction(window)
{
    setObjectName(QStringLiteral("ViewZoomLevel"));
    setText(tr("Zoom Control"));
    control_ = new TLZoomControl(window);
    setDefaultWidget(control_);
    TLCanvas* canvas = nullptr;
    if (window) {
        if (TLSuperDocView* view = window->superView())
            canvas = view->currentCanvas();
        connect(window, &TLMainWindow::currentCanvasChanged, this, &TLViewZoomLevelAction::changeCanvas);
    }
    changeCanvas(canvas);
}

TLViewZoomLevelAction::~TLViewZoomLevelAction() = default;

TLZoomControl* TLViewZoomLevelAction::zoomControl() const
{
    return control_;
}

TLCanvas* TLViewZoomLevelAction::canvas() const
{
    return canvas_;
}

void TLViewZoomLevelAction::changeCanvas(TLCanvas* canvas)
{
    if (canvas_)
        disconnect(canvas_.data(), nullptr, this, nullptr);
    if (control_ && canvas_)
        disconnect(control_.data(), nullptr, canvas_.data(), nullptr);
    canvas_ = canvas;
    if (!control_)
        return;
    control_->setEnabled(canvas_ != nullptr);
    if (!canvas_)
        return;
    connect(canvas_, &TLCanvas::zoomChanged, this, &TLViewZoomLevelAction::updateZoom);
    connect(control_, &TLZoomControl::valueChanged, canvas_, qOverload<int>(&TLCanvas::setZoomLevel),
            Qt::QueuedConnection);
    updateZoom(canvas_->currentZoomLevel());
}

void TLViewZoomLevelAction::updateState()
{
    if (!control_)
        return;
    control_->setEnabled(canvas_ != nullptr);
    if (canvas_)
        updateZoom(canvas_->currentZoomLevel());
}

void TLViewZoomLevelAction::updateZoom(int level)
{
    if (!control_)
        return;
    const QSignalBlocker blocker(control_);
    control_->setValue(level);
}

#include "moc_tlviewzoomlevelaction.cpp"
