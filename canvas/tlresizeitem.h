// The resize grips around a node: a top and a bottom strip when its height may change, a left and a
// right strip when its width may, and four corner squares when both may. Dragging a grip resizes the
// node, and every other selected node that can be resized so, with snapping and minimum sizes; a
// double click fits the nodes to their contents. The sizes reach the model through the delegate's
// batch of item changes: one drag, one undo step.
#pragma once

#include <QGraphicsObject>

class TLNodeComponentGraphicsItem;
class TLTopLevelGraphicsItem;

class TLResizeItem : public QGraphicsObject
{
    Q_OBJECT

public:
    // Size policy bits: the width may change, the height may change.
    static constexpr int kWidthBit = 2;
    static constexpr int kHeightBit = 4;
    static constexpr int kBoth = kWidthBit | kHeightBit;
    // Handle codes: edges, corners as their sums.
    enum Handle { NoHandle = 0, Top = 1, Bottom = 2, Left = 4, Right = 8 };

    TLResizeItem(TLTopLevelGraphicsItem* topLevel, int policy);

    void setSizePolicy(int policy);
    int sizePolicy() const { return policy_; }
    // Recomputes the grips around the node's component container.
    void resize();
    int getHandleUnderPoint(const QPointF& point) const;
    Qt::Orientations draggedHandleOrientations() const;
    QSet<TLNodeComponentGraphicsItem*> targetNodes() const;
    // The cursor for the grip under a point of this item (unchanged over no grip).
    void updateCursor(const QPointF& point);
    int draggedHandle() const { return dragged_; }
    // The grips' rectangles: top, bottom, left, right strip; top-left, top-right, bottom-left,
    // bottom-right corner.
    QRectF grip(int handle) const;

    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    bool primaryEditable() const;
    // Resizes one node by (dx, dy) for the dragged handle: false when it is not resized as asked
    // (its policy allows no drag, or a minimum size clamped it).
    bool resizeNode(TLNodeComponentGraphicsItem* node, double dx, double dy);

    TLTopLevelGraphicsItem* topLevel_;
    int policy_;
    QRectF top_, bottom_, left_, right_;
    QRectF topLeft_, topRight_, bottomLeft_, bottomRight_;
    int dragged_ = NoHandle;
};
