// The canvas item of one top-level object (a node or a link). It builds the object's component
// items (the primary component that shows the object itself, and the port items of a node),
// places itself at the object's location, and reports moves the user makes to the delegate, which
// turns them into undo steps. The model decides where it stands: a refresh puts it back there.
#pragma once

#include "canvas/tlgraphicsitem.h"

#include <QList>
#include <QPointer>

class TLComponentGraphicsItem;
class TLGraphicsToolbarProxy;

class TLTopLevelGraphicsItem : public TLGraphicsItem
{
    Q_OBJECT

public:
    enum { Type = QGraphicsItem::UserType + 2 };
    // The z value of an item raised to the foreground.
    static constexpr double kForegroundZ = 1e32;

    TLTopLevelGraphicsItem(TLGraphicsItemDelegate* delegate, TLObjectID id);
    ~TLTopLevelGraphicsItem() override;

    TLObjectID id() const override { return id_; }
    int type() const override { return Type; }
    TLObjProps* objectInfo() const override;
    TLTopLevelGraphicsItem* topLevelCanvasItem() const override { return const_cast<TLTopLevelGraphicsItem*>(this); }
    TLGraphicsItem* primaryItem() const override;
    void prepareForRefresh(TLObjProps::Modifications bits) override;
    bool rename(bool forwardToPrimary, bool flag, TLSuperDocOperation* op) override;
    void onSelectionDone() override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override { }

    // The component items, primary first.
    QList<TLComponentGraphicsItem*> componentItems() const { return components_; }

    void setEditable(bool editable);
    bool isEditable() const { return editable_; }
    // In-place editing of an item's texts comes with the text items.
    void endEdit();
    bool isEditing() const;
    // Shows the object's floating toolbar when it has a visible action.
    void showToolbar();
    // While zFollowsModel is set: raised to the foreground, or back to the model's z.
    void moveToForeground(bool front);
    bool zFollowsModel = false;

protected:
    QRectF calculatedBoundingRect() const override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void buildComponents();
    void applyGeometry();
    // Repaints and re-measures the links at this node's ports after it moved.
    void followLinks();

    TLObjectID id_;
    QList<TLComponentGraphicsItem*> components_;
    bool isLink_ = false;
    bool editable_ = true;
    bool placing_ = false;
};
