// The drag-to-connect handle of a node: a small triangle that travels beside a node while it is
// dragged. Resting on a feature link or on a feature port of another node, it lights that link or
// port; releasing the mouse there, or holding still for 1.5 s, connects the node to it (into the
// link, or onto the port) through the item delegate. Shift alone hides it; the "Drag And Insert
// Transformer" setting turns it off altogether. A child of the node's top-level item, which forwards
// its drag events here.
#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QPointer>

class QGraphicsSceneMouseEvent;
class QTimer;
class TLComponentGraphicsItem;
class TLTopLevelGraphicsItem;

class TLDragTargetItem : public QGraphicsObject
{
    Q_OBJECT
    Q_PROPERTY(QRectF sceneBoundingRect READ sceneBoundingRect)
    Q_PROPERTY(QSizeF boundingSize READ boundingSize)

public:
    // How long the handle rests on a candidate before it connects by itself.
    static constexpr int kHoldInterval = 1500;
    // Side flags: the node can feed other nodes (its output side), be fed (its input side).
    enum Side { OutputSide = 1, InputSide = 2 };

    explicit TLDragTargetItem(TLTopLevelGraphicsItem* owner);

    QRectF boundingRect() const override { return rect_; }
    QSizeF boundingSize() const { return rect_.size(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Shows the handle beside the side of the owner the event's modifiers choose, or hides it (no
    // event, the setting off, Shift alone, or a node that connects on neither side).
    void relocate(QGraphicsSceneMouseEvent* event);
    // The canvas components under the handle's centre, topmost first.
    QList<TLComponentGraphicsItem*> dragTargets() const;
    // Whether a link or port the owner could connect to lies within margin of the handle.
    bool hasNearTargets(double margin) const;
    int sideFlags() const { return sides_; }
    // The lit link or port, or null.
    TLComponentGraphicsItem* candidate() const { return candidate_.data(); }
    // The wait for the owner to hold still (tests drive it).
    QTimer* holdTimer() const { return timer_; }

    // The owner's forwarded drag events.
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

public Q_SLOTS:
    // Connects the owner to the candidate, if any, and hides the handle.
    void dragConnect();

private:
    // A link or port the owner may connect to. A link qualifies when neither end is on the owner; a
    // port when it is on another node and its direction suits one of the owner's sides.
    bool qualifies(const TLComponentGraphicsItem* item) const;
    // Which components a look-up gives: all, those the owner may connect to, or the first of these.
    enum class Look { Every, Candidates, FirstCandidate };
    // The components of the canvas items whose shapes meet area, topmost first. Candidates are told
    // before their shapes are measured: the owner's own links, often the longest near it, never are.
    QList<TLComponentGraphicsItem*> componentsIn(const QRectF& area, bool atPoint, Look look = Look::Every) const;
    void dropCandidate();

    TLTopLevelGraphicsItem* owner_;
    QColor colour_;
    QRectF rect_;
    double cornerRadius_ = 0;
    int sides_ = 0;
    QTimer* timer_ = nullptr;
    // Guarded: a model change may take the link away while the node is held on it.
    QPointer<TLComponentGraphicsItem> candidate_;
};
