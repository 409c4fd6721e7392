// A part of a top-level canvas item that shows one object: the node body, a port, a link path, a
// bookmark frame. It keeps its own display record, registers itself with the delegate while it
// lives, carries the editable flag that the canvas's read-only state writes, and implements what
// all components share: the highlight stack, hover feedback in the status bar and by cursor, and
// the context menu.
#pragma once

#include "canvas/tlgraphicsitem.h"
#include "canvas/tlhighlightstack.h"

#include <QColor>
#include <QList>
#include <QMenu>
#include <QPointer>

#include <memory>

class QMenu;
class TLHighlightItem;

class TLComponentGraphicsItem : public TLGraphicsItem
{
    Q_OBJECT
    Q_PROPERTY(QString highlightType READ highlightType)
    Q_PROPERTY(bool componentEnabled READ componentEnabled)
    Q_PROPERTY(QString bannerTitle READ bannerTitle)

public:
    enum { Type = QGraphicsItem::UserType + 3 };

    // A component of owner, showing object id. info may be null (it is then made on first use);
    // the component owns it. The component starts as a child of the owner's component container.
    TLComponentGraphicsItem(TLObjectID id, TLTopLevelGraphicsItem* owner, TLObjProps* info);
    // Older form: the delegate and the parent item given explicitly; the record is made at once.
    TLComponentGraphicsItem(TLGraphicsItemDelegate* delegate, TLObjectID id, TLTopLevelGraphicsItem* topLevel,
                            QGraphicsItem* parent);
    ~TLComponentGraphicsItem() override;

    TLObjectID id() const override { return id_; }
    int type() const override { return Type; }
    // The record, refilled through the delegate when it is stale; null when the object is unknown.
    TLObjProps* objectInfo() const override;
    TLTopLevelGraphicsItem* topLevelCanvasItem() const override { return topLevel_; }
    TLGraphicsItem* primaryItem() const override;
    void prepareForRefresh(TLObjProps::Modifications bits) override;
    bool isHovering() const override { return hovering_; }
    QPointF anchorPoint(double) const override { return boundingRect().topLeft(); }
    // Components that take no rename or editor gesture keep these.
    bool rename(bool, bool, TLSuperDocOperation*) override { return false; }
    bool edit() override { return false; }

    virtual void setTopLevelCanvasItem(TLTopLevelGraphicsItem* owner) { topLevel_ = owner; }
    // The highlight item, made on first use; null for a hover highlight of an object whose themed
    // image draws its own hover state.
    virtual TLHighlightItem* highlightItem(bool forSelection);
    virtual void selectedChanged(bool selected);
    // The owner moved in the scene, carrying the component along: the component reports its new
    // place (a port also tells its links, which follow it). Components do not ask the scene for their own
    // scene moves: that makes the scene walk every such item on each move of any item.
    virtual void ownerMoved() { Q_EMIT positionChanged(); }
    // Containers stretch to the height of their components.
    virtual void setComponentHeight(double) { }
    // The component as its simplified owner draws it far out, in the component's coordinates:
    // nothing unless the kind overrides it (ports and labels would be specks) and says so below.
    virtual void paintSimplified(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) { }
    virtual bool paintsSimplified() const { return false; }
    // The same drawing straight into the image of a view's far-out frame (see TLRasterLine), from the
    // component's transforms to the painter's coordinates and to device pixels and the opacity, the
    // painter left alone: for the kinds drawn thousands of times in a frame. False when the painter
    // must draw it, with paintSimplified(); what was drawn here meanwhile the painter draws again.
    virtual bool paintSimplifiedIntoFrame(const QTransform& toWorld, const QTransform& toDevice, double opacity)
    {
        Q_UNUSED(toWorld);
        Q_UNUSED(toDevice);
        Q_UNUSED(opacity);
        return false;
    }

    // Sizing and in-place editing of node components (the node component overrides these; the
    // container calls them only on node components).
    virtual void setSize(const QSizeF&) { }
    virtual QRectF preferredBannerRect(bool /*minimumSize*/, bool /*option*/) const { return bannerRect(); }
    virtual bool isEditing() const { return false; }
    virtual void endEdit() { }

    bool componentEnabled() const;
    QString bannerTitle() const;
    QString highlightType() const;

    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }

    // The highlight stack: its last entry is shown.
    void pushHighlight(TLObjProps::HighlightType type);
    void popHighlight();
    void setDiffHighlight(TLObjProps::HighlightType type);
    // Drops the comparison highlight (an object that no longer differs); other highlights stay.
    void clearDiffHighlight();
    void showHighlight(bool show, TLObjProps::HighlightType type);
    void updateHighlight();
    QList<TLObjProps::HighlightType> highlightStack() const { return highlights().entries(); }
    bool isHighlighted() const { return !highlights().isEmpty(); }
    QColor selectionColour(TLObjProps::HighlightType type) const;
    // The open context menu, null when none is open.
    QMenu* contextMenu() const { return extras_ ? extras_->contextMenu.data() : nullptr; }
    // Moves on whenever the record may have been refilled: answers kept from it are good while it
    // stands still.
    unsigned infoRevision() const { return infoRevision_; }

protected:
    // Fills the record again; whether it now reads otherwise than before (true where that cannot be
    // told: no record yet, or one of another kind).
    bool refillRecord();
    // The record was refilled, just before infoChanged() goes out: a kind follows its own record
    // here rather than by listening to itself.
    virtual void infoRefreshed() { }
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    // The highlight slot: kinds that make their own highlight item keep it here.
    TLHighlightItem* storedHighlightItem() const { return highlightItem_; }
    void storeHighlightItem(TLHighlightItem* item) { highlightItem_ = item; }

private:
    bool takesMoveCursor() const;

    TLHighlightItem* highlightItem_ = nullptr;
    TLObjectID id_;
    TLTopLevelGraphicsItem* topLevel_;
    mutable bool infoStale_;
    mutable TLObjProps* info_ = nullptr;
    mutable unsigned infoRevision_ = 0;
    bool highlightShown_ = false;
    bool hovering_ = false;
    bool editable_ = true;
    // What few of a canvas's many components ever carry, made on first need.
    struct Extras
    {
        TLHighlightStack highlights;
        QPointer<QMenu> contextMenu;
    };
    // The highlight stack; an empty one while the component has had none.
    const TLHighlightStack& highlights() const;
    Extras& extras();
    std::unique_ptr<Extras> extras_;
};
