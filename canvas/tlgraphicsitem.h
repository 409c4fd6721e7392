// Base of every canvas item: it shows one workspace object, reads the object's state through its
// display record and reports user edits through the item delegate, never to the model directly.
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QGraphicsObject>
#include <QRectF>

class TLGraphicsItemDelegate;
class TLSuperDocOperation;
class TLTopLevelGraphicsItem;

class TLGraphicsItem : public QGraphicsObject
{
    Q_OBJECT

public:
    enum { Type = QGraphicsItem::UserType + 1 };

    explicit TLGraphicsItem(TLGraphicsItemDelegate* delegate, QGraphicsItem* parent = nullptr);
    ~TLGraphicsItem() override;

    virtual TLObjectID id() const = 0;
    TLGraphicsItemDelegate* delegate() const { return delegate_; }
    // Re-reads the object state that the bits name.
    virtual void prepareForRefresh(TLObjProps::Modifications bits) = 0;
    virtual TLObjProps* objectInfo() const = 0;
    virtual TLTopLevelGraphicsItem* topLevelCanvasItem() const = 0;
    virtual TLGraphicsItem* primaryItem() const = 0;
    int type() const override { return Type; }

    // The object's location with y negated; (0, 0) without object information.
    QPointF topLeftInDocument() const;
    QRectF boundingRect() const override;
    virtual QRectF bannerRect() const { return boundingRect(); }
    // Starts or performs a rename; false when the item does not take one.
    virtual bool rename(bool forwardToPrimary, bool flag, TLSuperDocOperation* op);
    // Called by the view on each item whose selection changed between a press and its release.
    virtual void onSelectionDone() { }

public Q_SLOTS:
    // The geometry changed: forget the cached bounding rectangle.
    virtual void resize();

Q_SIGNALS:
    void infoChanged(TLObjProps* info);
    void positionChanged();

protected:
    virtual QRectF calculatedBoundingRect() const = 0;

private:
    TLGraphicsItemDelegate* delegate_;
    mutable QRectF boundingRectCache_;
};
