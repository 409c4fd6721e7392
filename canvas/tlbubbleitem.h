// What an annotation looks like: a filled rounded body the size of the annotation, a folded corner at
// the bottom right while it is attached to nothing, and, once attached, a speech-bubble tail from its
// centre to the object it explains. It finds the attached object's item, follows its moves, works out
// where the tail meets it (a connection at the annotation's place along it, a container's header when
// the annotation lies in or near the container) and on which side the tail leaves, and chooses the
// fill colour.
#pragma once

#include <QGraphicsObject>
#include <QLineF>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPointer>

#include <memory>

#include "uicore/colour.h"

class TLGraphicsItem;
class TLGUITheme;
class TLObjProps;

class TLBubbleItem : public QGraphicsObject
{
    Q_OBJECT
    Q_PROPERTY(QString zyv_anchor_id READ getAnchorId)

public:
    enum TailSide { NoSide = 0, TopSide = 1, BottomSide = 2, LeftSide = 3, RightSide = 4 };

    explicit TLBubbleItem(TLGraphicsItem* owner);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // Draws the bubble as it looks now, past the drawing it keeps: what paint() shows, made afresh.
    void paintAfresh(QPainter* painter, const QStyleOptionGraphicsItem* option);

    void resize();
    int tailOrientation() const;
    QString getAnchorId() const;
    TLGraphicsItem* anchor() const { return anchor_; }
    QLineF tail() const { return tail_; }
    QColor fillColour() const;
    ui::core::Colour<int> getFillColour() const;
    QPainterPath selectionShape() const { return shape(); }
    QPainterPath bubblePath() const;
    QPainterPath tailPath() const;
    // The line from start to where its way to the middle of target first crosses target's edges (top,
    // right, bottom, left); the null line when start lies inside.
    static QLineF tailLine(const QPointF& start, const QRectF& target);

public Q_SLOTS:
    void prepareForRefresh(TLObjProps* info);
    void anchorMoved();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    QLineF tailLine() const;
    TLGUITheme* theme() const;

    // The outline and its stroke are joined and simplified paths, dear to make and asked for at every
    // paint: they are kept for the geometry they were made for.
    struct Outline
    {
        QRectF body;
        QLineF tail;
        bool anchored = false;
        double radius = 0;
        double fold = 0;
        double strokeWidth = -1; // of the stroke kept; -1 for none
        bool shapeMade = false;
        QPainterPath bodyPath;
        QPainterPath shape;
        QPainterPath stroke;
    };
    // The outline for the present geometry, with its joined shape when asked for (a far-out frame fills
    // only the body) and its stroke for a positive width.
    const Outline& outline(bool withShape, double strokeWidth) const;
    QPainterPath makeBubblePath() const;

    // Everything a drawing of the bubble depends on, the device scale and the sub-pixel offset among
    // them: a drawing kept for one look serves every repaint with that look.
    struct Look
    {
        double m11 = 0, m22 = 0, dx = 0, dy = 0, ratio = 0;
        QRectF bounds, body;
        QLineF tail;
        QRgb fill = 0, outline = 0;
        double width = 0, radius = 0, fold = 0, foldRadius = 0;
        bool anchored = false, drawFold = false, antialiased = false;
        bool operator==(const Look&) const = default;
    };
    void paintBubble(QPainter* painter, const QStyleOptionGraphicsItem* option, bool keepDrawing);
    void draw(QPainter* painter, const QRectF& body, const QColor& fill, const QColor& outline, double width,
              const Look& look) const;

    // The view repaints a bubble far more often than its look changes (hovering, selecting, scrolling,
    // every change elsewhere), and its antialiased fill and outline are dear: what it was last drawn as
    // is kept in the pixmap cache, and drawn again as long as the look is the same. (The view paints
    // the items it finds in the painted area itself, past Qt's own item caches, so the item keeps its
    // own.)
    mutable Look drawnLook_;
    mutable QPixmapCache::Key drawnKey_;

    TLGraphicsItem* owner_;
    QPointer<TLGraphicsItem> anchor_;
    QLineF tail_;
    mutable std::unique_ptr<Outline> outline_;
};
