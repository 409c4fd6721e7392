// The content of the main window's Overview dock: a small second view of the current canvas's scene
// that shows the whole workspace (at 12 % of its size at most) with the part the canvas shows marked.
// A press or a drag in it moves the canvas so that the point becomes the middle of its view. It
// follows the current canvas; without one it shows an empty scene of its own.
#pragma once

#include "canvas/tlcanvas.h"

#include <QGraphicsView>
#include <QPointer>

class QGraphicsScene;
class TLSuperDocView;

class TLOverview : public QGraphicsView
{
    Q_OBJECT

public:
    // The largest scale the workspace is shown at.
    static constexpr double kMaxScale = 0.12;

    TLOverview(TLSuperDocView* view, QWidget* parent = nullptr);
    ~TLOverview() override;

    TLCanvas* canvas() const { return canvas_; }
    QRectF viewportRect() const { return viewportRect_; }
    // Centres the marked part on a scene point, kept inside the scene, and has the canvas follow.
    void moveViewport(const QPointF& scenePoint);
    // Fits the scene into the view (no caller needs it beyond the overview's own).
    void resizeView();

public Q_SLOTS:
    void updateViewport(const QRectF& rect);
    void updateSceneRect(const QRectF& rect);
    void onThemeChanged();
    void changeCanvas(TLCanvas* canvas);

Q_SIGNALS:
    void viewportMoved(const QRectF& rect);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    void fit();
    void disconnectCanvas();

    QPointer<TLCanvas> canvas_;
    QRectF viewportRect_;
    QGraphicsScene* placeholder_ = nullptr;
};
