// The canvas item of one top-level object (a node of any kind or a link). It draws nothing: its
// component container holds the components that draw the object. It is the unit of selection,
// hover, z order and moving; it keeps the selection highlight stack and reports the moves the user
// makes to the delegate, which turns them into undo steps. The model decides where it stands: a
// refresh puts it back there.
#pragma once

#include "canvas/tlgraphicsitem.h"
#include "canvas/tlhighlightstack.h"

#include "canvas/tlguideline.h"

#include <QLineF>
#include <QList>
#include <QSet>
#include <QTransform>
#include <QVarLengthArray>

#include <memory>
#include <optional>
#include <vector>

class QGraphicsLineItem;
class TLComponentContainerItem;
class TLDragTargetItem;
class TLMoveArrows;
class TLResizeItem;
class TLGraphicsScene;
class TLComponentGraphicsItem;
class TLGraphicsToolbarProxy;
class TLHighlightItem;
class TLTopLevelComponentManager;

class TLTopLevelGraphicsItem : public TLGraphicsItem
{
    Q_OBJECT
    Q_PROPERTY(QString highlightType READ highlightType)

public:
    enum { Type = QGraphicsItem::UserType + 2 };
    // The z value of an item raised to the foreground.
    static constexpr double kForegroundZ = 1e32;

    TLTopLevelGraphicsItem(TLGraphicsItemDelegate* delegate, TLObjectID id);
    ~TLTopLevelGraphicsItem() override;

    // The primary component's id, 0 without one.
    TLObjectID id() const override;
    int type() const override { return Type; }
    TLObjProps* objectInfo() const override;
    // The object's type as it was when the item was made (without asking the display record).
    TLObjProps::ObjectType fixedObjectType() const { return objectType_; }
    TLTopLevelGraphicsItem* topLevelCanvasItem() const override { return const_cast<TLTopLevelGraphicsItem*>(this); }
    TLGraphicsItem* primaryItem() const override;
    void prepareForRefresh(TLObjProps::Modifications bits) override;
    // Shows a restored item (see restore()) whose objects read as they did when it retired: it keeps its
    // layout and drawing, takes the stacking its selection gives it and lets its links check their
    // ends (see TLLinkComponentGraphicsItem::followPortsRestored), where prepareForRefresh() would
    // measure, lay out and read every part again.
    void showRestored();
    QPointF topLeftInDocument() const override;
    QRectF textRect() const override;
    // Union of the banner rectangles of the visible node components.
    QRectF bannerRect() const override;
    bool rename(bool forwardToPrimary, bool flag, TLSuperDocOperation* op) override;
    bool edit() override;
    bool isHovering() const override { return hovering_; }
    QPointF anchorPoint(double) const override { return boundingRect().topLeft(); }
    void onSelectionDone() override;
    void resize() override;
    // A node component's size changed: its place is known again after the next resize().
    void componentSizeChanged() { laidOut_ = false; }
    // The container's bounds changed: measured again on next need (and the parts drawn far out are
    // listed again: one of them came, went, moved, showed or hid).
    void forgetBounds()
    {
        forgetBoundingRect();
        if (farParts_)
            farParts_->valid = false;
        mayHaveMoved();
    }
    QPainterPath shape() const override;
    // The container's answer (its shape's, without building the path).
    bool contains(const QPointF& point) const override;
    // Whether an area meets shape(), asked of the container part by part (placing a node asks it of
    // every item near each place it tries; uniting the parts' outlines costs a path clip each time).
    bool collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const override;
    // collidesWithPath() of a scene rectangle, without making a path where the parts' boxes answer.
    bool shapeMeetsSceneRect(const QRectF& rect) const;
    // The boxes that answer shapeMeetsSceneRect() for most rectangles, measured at the first
    // question of one who asks many while the item and its parts stay as they are (a run of the
    // layout, of its obstacles); made again after the item moves.
    struct ShapeProbe
    {
        bool made = false;
        bool placed = false; // the item and its container only placed, not turned or scaled
        QPointF shift;       // from scene to container coordinates
        QRectF parts;
        bool core = false;
        QRectF across, along;
    };
    bool shapeMeetsSceneRect(const QRectF& rect, ShapeProbe& probe) const;
    // Draws nothing unless simplified: then each visible component as its plain far-out shape, and
    // sets the painter's pen, brush and font back as it got them, so that whoever paints the scene
    // need not save and restore the painter's whole state around the item, only set its render hints,
    // transform and opacity again.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // That far-out drawing, simplified or not: for whoever renders the scene far out itself (the
    // workspace's preview image), without switching the item's detail.
    void paintFarOut(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    // The same drawing in a view's far-out frame painted straight into its image (see
    // TLRasterLine::paintsFrame): toWorld is the item's transform for the painter, worldToDevice the
    // rest of the way to device pixels. The components that can draw themselves into the image
    // without the painter (see TLComponentGraphicsItem::paintSimplifiedIntoFrame); the painter,
    // given the transform, opacity and render hints paint() would have, for the others. True when
    // the painter was used: its transform, opacity and render hints are then the caller's to set back
    // (its pen, brush and font are set back here).
    bool paintFarOutIntoFrame(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget,
                              const QTransform& toWorld, const QTransform& worldToDevice, double opacity);

    // Far out the item draws its components itself (nodes as boxes in their colours, links as their
    // paths) and its component container turns fully transparent, which keeps the scene from
    // walking, measuring and painting the dozens of parts below it in every frame. Hit tests still
    // find the item itself; an item whose name is being edited stays whole.
    void setSimplified(bool on);
    bool isSimplified() const { return simplified_; }

    // Has the node components make the banner parts they make only on first need.
    void makeComponentDetail();
    // Whether a node component still lacks the parts it makes on first need.
    bool lacksComponentDetail() const;
    // How far beyond its bounds the item may turn out to reach once its components have their detail.
    double componentDetailReach() const;

    // A retired item stays in its scene hidden, its object gone from the document: it shows nothing,
    // is found by no hit test nor frame and answers for none of its objects, until it is restored for
    // the same object coming back (an undone deletion) and refreshed.
    void retire();
    void restore();
    bool isRetired() const { return retired_; }
    // While a retiring item hides: its container keeps its visible flag (see retire()).
    bool isHidingAlone() const { return hidingAlone_; }

    TLComponentContainerItem* container() const { return container_; }
    // The component items, primary first.
    QList<TLComponentGraphicsItem*> componentItems() const;
    // A component for id from the component manager, chosen by the object type on first use.
    TLComponentGraphicsItem* makeComponent(TLObjectID id);
    TLTopLevelComponentManager* componentManager() const { return manager_; }

    void setEditable(bool editable);
    bool isEditable() const { return editable_; }
    bool isEditing() const;
    void endEdit();
    // Moves the item by delta in scene coordinates (a link moves its points).
    void offset(const QPointF& delta);
    // What moves along when this item is dragged: the contents of a bookmark or loop (and theirs), and
    // the attached objects that follow their owner.
    QSet<TLTopLevelGraphicsItem*> followingItems() const;
    // Snapping of a proposed top-left p (scene coordinates) of the item whose current scene rectangle
    // is `current`: to the grid, then to the guide lines of the items near it that do not move along
    // (`moving`). Qt::Horizontal lets y change (against horizontal guides), Qt::Vertical x. Shows the
    // guides it met as highlight lines.
    void snap(QPointF& p, const QRectF& current, const QSet<TLTopLevelGraphicsItem*>& moving,
              Qt::Orientations orientations);
    void snapToGrid(QPointF& p, const QRectF& current, Qt::Orientations orientations) const;
    void createSnapHighlights(const std::vector<QLineF>& lines);
    void clearSnapHighlights();
    const QList<QGraphicsLineItem*>& snapHighlights() const { return snapHighlights_; }
    // Whether the drag-to-connect handle is shown near something it could connect to.
    bool dragTargetIsNear() const;
    // The four guide lines of a node (top, bottom, left, right edge) at its bounds as they are now;
    // none for other kinds. Worked out when asked (by a drag nearby), not kept by every node.
    QVarLengthArray<TLGuideLine, 4> guideLines() const;
    // The resize grips of a node whose size policy lets it be resized, made when first asked for (by
    // a view painting the node up close, or the pointer coming near it); null otherwise.
    TLResizeItem* resizeItem();
    // The drag-to-connect handle of the kinds of node that connect, made when first asked for (by the
    // first drag: most nodes of a large workspace are never dragged); null for the other kinds.
    TLDragTargetItem* dragTarget();
    // The arrows of a Shift-drag kept to one axis; null otherwise.
    TLMoveArrows* moveArrows() const { return moveArrows_.get(); }

    // Z order. While z order is free the z value follows hover and selection; the scene controller
    // pins an item in the foreground by freeing it, raising it and taking the freedom away.
    // repaintStems false: the scene is repainted whole anyway.
    void moveToForeground(bool on, bool repaintStems = true);
    bool isZOrderFree() const { return zOrderFree_; }
    void setZOrderFree(bool free) { zOrderFree_ = free; }
    // The object's own z (its primary part's record), kept beside the z order's state: sending back
    // the thousands of objects a cleared selection raised reads it for each. Forgotten whenever a
    // part's record is to be read again or the parts change.
    double ownZValue() const;
    void forgetOwnZValue() { ownZKnown_ = false; }
    // The parts changed: the primary part, and with it the item's id and own z, may be another.
    void partsChanged()
    {
        ownZKnown_ = false;
        idKnown_ = false;
    }
    // The top-level items whose z order follows this one's selection (the links of a node, the nodes
    // at the ends of a link), kept here by the scene controller: what it worked out at its connection
    // version `version` (0: never), and which of its settlings last reached the item and whether that
    // one raises it (see TLCanvasSceneController::settleConnectedObjects).
    struct ConnectedTops
    {
        QList<TLTopLevelGraphicsItem*> items;
        quint64 version = 0;
        quint64 settling = 0;
        bool raise = false;
    };
    ConnectedTops& connectedTops() { return connectedTops_; }
    // Order in which top-level items entered a scene (a counter shared by all scenes).
    int insertionIndex() const { return insertionIndex_; }
    static int numTopLevelItemsInserted() { return numTopLevelItemsInserted_; }
    // The next number of that order, for other top-level items of a canvas scene.
    static int takeInsertionIndex() { return numTopLevelItemsInserted_++; }

    // The selection highlight stack: its last entry is shown.
    void pushHighlight(TLObjProps::HighlightType type);
    void popHighlight();
    void setDiffHighlight(TLObjProps::HighlightType type);
    // Drops the comparison highlight (an object that no longer differs); other highlights stay.
    void clearDiffHighlight();
    void showSelection(bool show);
    std::optional<TLObjProps::HighlightType> currentHighlight() const;
    QList<TLObjProps::HighlightType> highlightStack() const { return highlights_.entries(); }
    QString highlightType() const;
    // The selection item, made on first need; null when the themed image draws the selection.
    QGraphicsItem* highlightItem();
    void updateHighlight();

    // The floating object toolbar.
    void showToolbar();
    void updateToolbar();
    void hideToolbar();

protected:
    QRectF calculatedBoundingRect() const override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    // The window's activation goes on only to the parts below that tell it apart (see the .cpp).
    bool sceneEvent(QEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    // Its place, bounds or the parts shown outside its container may have changed: the scene files
    // it again for far-out painting.
    void mayHaveMoved();
    bool isNodeKind() const;
    bool isContainerKind() const;
    // The z value that selection and hover leave the item at.
    void applyZRule(bool raised);
    void updateLinkStems();
    void growSceneRect();
    void collectFollowing(QSet<TLTopLevelGraphicsItem*>& found, QSet<const TLTopLevelGraphicsItem*>& visited) const;
    // Has the scene repaint where the object and all it shows (bands, labels, stems) stand now, and where
    // they will stand when moved by `moving`.
    void repaintArea(const QPointF& moving = QPointF());
    // A shown component that draws itself far out, and where it lies in the item: nearly always
    // moved only, kept as an offset; any other placement is asked of the part when drawn.
    struct FarPart
    {
        TLComponentGraphicsItem* component;
        QPointF offset;
        bool translatedOnly;
    };
    // The shown components that draw far out, in the container's order; listed again after the
    // container's bounds were forgotten or its component list changed.
    const QList<FarPart>& farParts() const;

    TLTopLevelComponentManager* manager_ = nullptr;
    TLComponentContainerItem* container_ = nullptr;
    QGraphicsItem* selectionItem_ = nullptr;
    // The selection item as a highlight (shown and hidden as one), null when it is none.
    TLHighlightItem* selectionBand_ = nullptr;
    QPointF pressPos_;
    TLResizeItem* resizeItem_ = nullptr;
    // Whether grips are due (a node whose size policy allows a resize) and not made yet.
    bool wantsResizeItem() const;
    int sizePolicy() const;
    TLDragTargetItem* dragTarget_ = nullptr;
    bool takesDragTarget_ = false;
    // A Shift-drag kept to one axis, and its arrows.
    Qt::Orientation lockOrientation_ = Qt::Horizontal;
    bool axisLock_ = false;
    std::unique_ptr<TLMoveArrows> moveArrows_;
    QList<QGraphicsLineItem*> snapHighlights_;
    // The modifiers of the mouse move being handled (snapping reads them).
    Qt::KeyboardModifiers moveModifiers_;
    bool inMove_ = false;
    // The grid and guide settings, read when a drag starts and kept for its moves (each read opens the
    // settings store).
    struct SnapSettings
    {
        bool grid = false;
        bool guides = false;
        bool showGuides = false;
        double gridGravity = 0;
        double gridH = 0;
        double gridV = 0;
        double sensitivity = 0;
        double guideGravity = 0;
    };
    SnapSettings snapSettings() const;
    std::unique_ptr<SnapSettings> dragSnapSettings_;
    bool doubleClickGuard_ = false;
    TLHighlightStack highlights_;
    bool editable_ = true;
    bool hovering_ = false;
    bool zOrderFree_ = true;
    mutable bool ownZKnown_ = false;
    mutable double ownZ_ = 0;
    // The primary part's id, kept while the parts stay (listing the selection asks it of each item).
    mutable bool idKnown_ = false;
    mutable TLObjectID id_ = 0;
    ConnectedTops connectedTops_;
    bool simplified_ = false;
    bool retired_ = false;
    bool hidingAlone_ = false;
    // The components stand where the last resize() put them: no node component's size changed since.
    bool laidOut_ = false;
    // farParts() as last listed, made when first drawn far out.
    struct FarPartList
    {
        bool valid = false;
        QList<FarPart> parts;
        // The component list the parts were listed from (shared, not copied: a new list is a new block).
        QList<TLComponentGraphicsItem*> from;
    };
    mutable std::unique_ptr<FarPartList> farParts_;
    int insertionIndex_ = 0;
    // The canvas scene the item is in (null in any other scene).
    TLGraphicsScene* canvasScene_ = nullptr;
    // The object type fixed at construction (the refresh may not know it yet when the model drops it).
    TLObjProps::ObjectType objectType_ = TLObjProps::NoType;

    static int numTopLevelItemsInserted_;
};
