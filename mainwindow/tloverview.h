// The content of the main window's Overview dock: a small second view of the current canvas's scene
// that shows the whole workspace (at 12 % of its size at most) with the part the canvas shows marked.
// A press or a drag in it moves the canvas so that the point becomes the middle of its view. It
// follows the current canvas; without one it shows an empty scene of its own.
//
// Drawing a whole workspace takes far longer than a frame, while what the overview shows changes far
// less often than the canvas scrolls: it keeps the scene's items as last drawn and draws them again
// only once the canvas scene's count of changes moved, its size or the theme changed; moving the
// marked part redraws nothing of the scene. (Qt asks every view of a scene to repaint for any item's
// update, such as the parts a scroll makes up close, which change nothing at this scale.) A redraw for a change comes at most every kRedrawInterval ms, after the
// events at hand (a drag on the canvas is not held up by it).
#pragma once

#include "canvas/tlcanvas.h"

#include <QElapsedTimer>
#include <QGraphicsView>
#include <QImage>
#include <QPointer>
#include <QTimer>

class QGraphicsScene;
class TLSuperDocView;

class TLOverview : public QGraphicsView
{
    Q_OBJECT

public:
    // The largest scale the workspace is shown at.
    static constexpr double kMaxScale = 0.12;
    // The least time between two redraws of the scene's items for its changes.
    static constexpr int kRedrawInterval = 200;

    TLOverview(TLSuperDocView* view, QWidget* parent = nullptr);
    ~TLOverview() override;

    TLCanvas* canvas() const { return canvas_; }
    QRectF viewportRect() const { return viewportRect_; }
    // Centres the marked part on a scene point, kept inside the scene, and has the canvas follow.
    void moveViewport(const QPointF& scenePoint);
    // Fits the scene into the view (no caller needs it beyond the overview's own).
    void resizeView();
    // How often the scene's items were drawn, and whether a redraw for a change is waiting.
    int itemRedraws() const { return itemRedraws_; }
    bool redrawPending() const { return redrawTimer_.isActive(); }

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
    // Drops the connections to the canvas shown and its scene, by their handles: the canvas may be going,
    // when it is no TLCanvas any more (its destroyed() is emitted by its QObject part).
    void disconnectCanvas();
    // A repaint that draws no item anew (the marked part moved).
    void updateMarker();
    // The picture of the items is out of date: drawn again at the next repaint (now: one is asked).
    void itemsChanged(bool now);
    // The scene changed: its items are drawn again at this repaint, or kRedrawInterval after the last
    // drawing.
    void sceneChanged();
    void redrawItems();

    QPointer<TLCanvas> canvas_;
    QList<QMetaObject::Connection> canvasConnections_;
    QRectF viewportRect_;
    QGraphicsScene* placeholder_ = nullptr;
    // The scene's items as last drawn, over a transparent ground, and what they were drawn for.
    QImage items_;
    QTransform itemsTransform_;
    QRectF itemsSceneRect_;
    quint64 itemsVersion_ = 0;
    bool itemsStale_ = true;
    bool drawingItems_ = false;
    // Set while the overview asked for a repaint itself (a scene other than a canvas's, which counts
    // no changes, is drawn anew at any other).
    bool ownRepaint_ = false;
    int itemRedraws_ = 0;
    QTimer redrawTimer_;
    QElapsedTimer sinceRedraw_;
};
