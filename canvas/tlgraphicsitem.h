// Base of every canvas item: it shows one workspace object, reads the object's state through its
// display record and reports user edits through the item delegate, never to the model directly.
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QGraphicsObject>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QGraphicsSceneMouseEvent;
class TLGraphicsItemDelegate;
class TLSuperDocOperation;
class TLTopLevelGraphicsItem;

class TLGraphicsItem : public QGraphicsObject
{
    Q_OBJECT
    Q_PROPERTY(QString zyv_id READ getZYVId)
    Q_PROPERTY(QString zyv_type READ getZYVType)
    Q_PROPERTY(QString zyv_usertypename READ getZYVTypeTr)
    Q_PROPERTY(QString zyvTypeNameWithTo READ getZYVTypeTrWithPrepositionTo)
    Q_PROPERTY(QRectF sceneBoundingRect READ sceneBoundingRect)
    Q_PROPERTY(QSizeF boundingSize READ getBoundingRectSize)

public:
    enum { Type = QGraphicsItem::UserType + 1 };

    explicit TLGraphicsItem(TLGraphicsItemDelegate* delegate, QGraphicsItem* parent = nullptr);
    ~TLGraphicsItem() override;

    virtual TLObjectID id() const = 0;
    TLGraphicsItemDelegate* delegate() const { return delegate_; }
    // Re-reads the object state that the bits name. The base part, which every override calls,
    // forgets the cached geometry on position, size and component changes and renames the item
    // after its object on property changes.
    virtual void prepareForRefresh(TLObjProps::Modifications bits) = 0;
    virtual TLObjProps* objectInfo() const = 0;
    virtual TLTopLevelGraphicsItem* topLevelCanvasItem() const = 0;
    virtual TLGraphicsItem* primaryItem() const = 0;
    int type() const override { return Type; }

    // The object's location with y negated; (0, 0) without object information.
    virtual QPointF topLeftInDocument() const;
    // Cached result of calculatedBoundingRect(); an empty rectangle is never cached.
    QRectF boundingRect() const override;
    virtual QRectF textRect() const { return boundingRect(); }
    virtual QRectF bannerRect() const { return boundingRect(); }
    // (-1, -1): no minimum.
    virtual QSizeF minimumSize() const { return QSizeF(-1, -1); }
    // Starts or performs a rename; false when the item does not take one.
    virtual bool rename(bool forwardToPrimary, bool flag, TLSuperDocOperation* op) = 0;
    // Opens the object's editor; true when the gesture was consumed.
    virtual bool edit() = 0;
    virtual bool isHovering() const = 0;
    virtual QPointF anchorPoint(double where) const = 0;
    // Called by the view on each item whose selection changed between a press and its release.
    virtual void onSelectionDone() { }

    // Item coordinates to document coordinates and back, through the scene and the delegate.
    QPointF mapToDoc(const QPointF& itemPoint) const;
    QPointF mapFromDoc(const QPointF& docPoint) const;

    // The read-only properties that tests and scripts read by name.
    QString getZYVId() const { return QString::number(id()); }
    QString getZYVType() const;
    QString getZYVTypeTr() const;
    QString getZYVTypeTrWithPrepositionTo() const;
    QSizeF getBoundingRectSize() const { return boundingRect().size(); }

public Q_SLOTS:
    // The geometry changed: forget the cached bounding rectangle.
    virtual void resize();

Q_SIGNALS:
    void infoChanged(TLObjProps* info);
    void positionChanged();

protected:
    // The selection an item's change reports (Qt sends it as a number): read in place, without
    // toBool()'s conversion machinery, thousands of times at each Select All.
    static bool selectionReported(const QVariant& value)
    {
        if (value.typeId() == QMetaType::UInt)
            return *static_cast<const quint32*>(value.constData()) != 0;
        if (value.typeId() == QMetaType::Bool)
            return *static_cast<const bool*>(value.constData());
        return value.toBool();
    }
    virtual QRectF calculatedBoundingRect() const = 0;
    // Shift-click toggles the selection as Ctrl-click does.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    // A component's moves, visibility and bounds tell the container layer holding it to measure again;
    // whatever may move the item's scene bounds (a move, a new transform, parent or scene) tells its
    // canvas scene that the items' bounding rectangle is to be measured again.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void forgetBoundingRect();
    // Qt's prepareGeometryChange(), which also tells the canvas scene that the item's bounds change.
    void prepareGeometryChange();

private:
    void shiftActsAsControl(QGraphicsSceneMouseEvent* event) const;

    TLGraphicsItemDelegate* delegate_;
    mutable QRectF boundingRectCache_;
};
