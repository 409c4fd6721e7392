// The view through which a canvas shows its scene. It owns the canvas's mouse behaviour: the drag
// modes (select with rubber band, pan, zoom in, zoom out) and the temporary switches between them,
// the zoom rectangle, middle-button panning, wheel zoom, and reporting which objects changed
// selection after each click or drag and which part of the scene is visible. Zoom itself is the
// canvas's: the view asks for it through its signals.
#pragma once

#include <QFlags>

#include <QGraphicsView>
#include <QList>

// The quick-add filter flags are the component index's (componentindex/tlquickaddfilter.h); the
// canvas only passes them on, so the declaration is enough here.
enum TLQuickAddFilter : int;
typedef QFlags<TLQuickAddFilter> TLQuickAddFilters;

class QImage;
class QKeyEvent;
class TLGraphicsItem;
class TLGraphicsItemDelegate;
class TLGraphicsScene;
class TLQuickActionsRenderer;

class TLGraphicsView : public QGraphicsView
{
    Q_OBJECT
    Q_PROPERTY(double zyv_x_scale READ getXScale)
    Q_PROPERTY(double zyv_y_scale READ getYScale)
    Q_PROPERTY(QRectF viewPort READ getViewport)
    Q_PROPERTY(int zoomLevel READ currentZoomLevel)

public:
    enum DragMode { NoDrag = 0, ScrollHandDrag = 1, RubberBandDrag = 2, ZoomInDrag = 3, ZoomOutDrag = 4 };
    // Where the arrow keys look for the next object (bit flags).
    enum Direction { Up = 1, Down = 2, Left = 4, Right = 8, AllDirections = 15 };

    TLGraphicsView(TLGraphicsScene* scene, QWidget* parent);

    void setDragMode(DragMode mode, bool temporary);
    DragMode dragMode() const { return dragMode_; }
    bool isPressed() const { return pressed_; }
    bool isDragModeLocked() const { return dragModeLocked_; }
    double getXScale() const { return transform().m11(); }
    double getYScale() const { return transform().m22(); }
    QRectF getViewport() const;
    // The view's horizontal scale as a percentage of the theme's default zoom scale, truncated.
    int currentZoomLevel() const;
    // A scene point through its view pixel to document coordinates.
    QPointF mapToDocument(const QPointF& scenePoint) const;
    QPointF mapToDocument(const QPoint& viewPoint) const;
    // Far out (while the scene is simplified) the view paints only the top-level items the scene
    // finds in the painted area, in Qt's stacking order and the way Qt paints them, instead of
    // letting Qt walk every item of the scene. Off, Qt paints every frame itself (for comparison).
    void setIndexedFarOutPainting(bool on) { indexedFarOut_ = on; }
    bool indexedFarOutPainting() const { return indexedFarOut_; }
    // Up close likewise: the top-level items the scene finds in the painted area, painted as Qt
    // paints them. Off, Qt paints every frame itself (for comparison).
    void setIndexedUpClosePainting(bool on) { indexedUpClose_ = on; }
    bool indexedUpClosePainting() const { return indexedUpClose_; }
    // In that frame the far-out links draw their one-pixel lines themselves, straight into the
    // image the view paints on. Off, the painter draws them.
    void setFarOutRaster(bool on) { farOutRaster_ = on; }
    bool farOutRaster() const { return farOutRaster_; }
    // Read-only canvases show no quick actions.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    QRect zoomRect() const { return zoomRect_; }
    // The quick-actions overlay in the lower-left corner, the part of the viewport it may cover, and a
    // repaint of that part only (the overlay changes without the canvas below it changing).
    TLQuickActionsRenderer* quickActions() const { return quickActions_; }
    QRect quickActionsArea() const;
    void updateQuickActions();

    // Arrow keys: moves the selection from the focused object to the next one in the key's direction
    // (along a link to its end, from a node to the topmost link of that side, else the nearest object
    // in a widening cone); with shift the selection grows. Nothing changes when nothing is found.
    void cursorKeyNavigate(QKeyEvent* event);
    // The nearest selectable, unselected object in the direction from rect, or null. The search
    // square doubles around rect ring by ring until it covers the scene rectangle.
    TLGraphicsItem* nearest(const QRectF& rect, Direction direction);

public Q_SLOTS:
    void sceneRectChanged(const QRectF& rect);
    // The scene's changed areas, which Qt delivers to the slot of this name (found first in this
    // class). Qt's own merges 50 or more areas into their bounding rectangle, where a node moved with
    // its links reports dozens of small ones; here up to kExactAreas areas are repainted as they are,
    // without the rectangles a long link replaced by strips along its paths (see
    // TLGraphicsScene::replaceChangedAreas()).
    void updateScene(const QList<QRectF>& rects);
    void settingChanged(const QString& key);
    void updateSelectionPadding(int zoomPercent);

Q_SIGNALS:
    void incrementalZoom(int increment);
    void changeZoom(int zoomLevel, bool zoomAtMouse);
    void zoomChanged();
    void viewportChanged(const QRectF& rect);
    void selectionDone();
    void nonDistinctSelection();
    void actionTriggered(TLQuickAddFilter quickAddFilter);
    // After each frame of the view.
    void painted();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Gives the resize grips under a point the cursor of their grip (the top-level items near the point
    // from the scene's grid, not every item).
    void updateResizeCursor(const QPointF& scenePoint);
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void recordFirstPaint();
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void scrollContentsBy(int dx, int dy) override;

private Q_SLOTS:
    void notifyVisibleSceneChanged();

private:
    // Past this many changed areas at once they are merged as Qt merges them.
    static constexpr qsizetype kExactAreas = 400;

private:
    QList<unsigned long long> selectedIds() const;
    void clearZoomRect();
    // The same event as a left-button one, so that the middle button drags like the left one.
    void replayAsLeftButton(QMouseEvent* event, bool press);
    // The frame of the indexed path; false when the frame is left to Qt.
    bool paintIndexed(QPaintEvent* event);
    void paintSceneItems(QPainter& painter, const QRegion& exposed, const QTransform& view, const QRectF& exposedScene,
                          const QList<QGraphicsItem*>& items, int rectAdjust);
    // The raster image the painter paints the frame on and the device pixels it may paint (null
    // when that is not one image and one rectangle).
    QImage* farOutRasterTarget(QPainter& painter, QRect* clip) const;
    // A rubber band over rect in the style's look, as Qt draws its own.
    void drawRubberBandRect(QPainter& painter, const QRect& rect);
    // Whether the item that took the press is a button of an item.
    bool buttonHasTheMouse() const;

    bool modifyingSelection_ = false;
    DragMode dragMode_ = RubberBandDrag;
    bool pressed_ = false;
    bool dragModeLocked_ = false;
    QPoint zoomOrigin_;
    QRect zoomRect_;
    TLGraphicsItemDelegate* delegate_ = nullptr;
    QList<unsigned long long> pressSelection_;
    // The press went to a button of an item (a data-cache or parameter button): its click is the
    // button's, not a selection gesture.
    bool pressOnButton_ = false;
    QRectF lastVisibleSceneRect_;
    unsigned long long focusItemIdOnFocusOut_ = 0;
    bool readOnly_ = false;
    bool indexedFarOut_ = true;
    bool indexedUpClose_ = true;
    bool farOutRaster_ = true;
    TLQuickActionsRenderer* quickActions_ = nullptr;
};
