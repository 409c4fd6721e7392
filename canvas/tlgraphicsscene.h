// The scene of one document canvas. Besides holding the items it draws the optional background
// grid, keeps tool tips off hidden connections and empty canvas, and brackets every mouse gesture
// on an item between the delegate's startChanges() and applyChanges(), so that one gesture becomes
// one undo step.
#pragma once

#include "canvas/tltoplevelitemgrid.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QHash>
#include <QPointer>
#include <QSet>

#include <utility>

class QGraphicsObject;
class TLGraphicsItemDelegate;
class TLTopLevelGraphicsItem;

class TLGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    TLGraphicsScene(TLGraphicsItemDelegate* delegate, QObject* parent);
    ~TLGraphicsScene() override;

    TLGraphicsItemDelegate* delegate() const { return delegate_; }
    // The tooltip at a scene point, as a hovering pointer gets it: the own tooltip of the first item
    // there that has one, else the tooltip the delegate makes for the node the items belong to
    // (transformers and loops); empty where nothing answers.
    QString toolTipAt(const QPointF& scenePos) const;
    // Ends in-place text editing in the selected items.
    void endEdits();
    bool isEditing() const;
    // Whether one of these items (the selected ones, read by the caller) has an in-place edit under way.
    static bool isEditing(const QList<QGraphicsItem*>& selected);
    // The one entry point for deselecting everything on a canvas.
    void clearSelection();
    bool hasActiveView() const;
    bool ignoreWindowDeactivateEvent() const;
    // The union of the scene rectangles of the canvas items (handles, hints and toolbars left out);
    // the null rectangle when there are none. Each zoom step in asks it, so it is kept: per top-level
    // item for the canvas items below it, measured again only for the items that reported a change
    // since (see itemBoundsMayHaveChanged()), and over every item of the scene when items stand
    // outside the top-level items the scene keeps.
    QRectF tlGraphicsItemsBoundingRect() const;
    // For the canvas items: item joined or is leaving scene, or its bounds or place may have changed.
    // Nothing when scene is no canvas scene.
    static void itemBoundsMayHaveChanged(QGraphicsScene* scene, const QGraphicsItem* item);
    QRectF tlGraphicsItemSelectedBoundingRect() const;
    // The spacing the grid is drawn with: a setting below one scene unit would never advance the
    // drawing loop, so it falls back to the default of 150.
    static int gridSpacing(double setting);

    // Far out, where every view shows the scene below the scale at which names are legible, each
    // top-level item draws its components itself as plain shapes and the scene walks none of their
    // parts (see TLTopLevelGraphicsItem::setSimplified). The views switch it as they zoom.
    bool isSimplified() const { return simplified_; }
    void setSimplified(bool on);
    // Switches the scene to the detail the largest scale of its views calls for.
    void updateDetailForViews();
    // Renders the scene area source into target of painter as the views paint it far out, scaled as
    // QGraphicsScene::render() with Qt::KeepAspectRatioByExpanding: the ground, then each shown
    // top-level item's far-out shapes in stacking order, whatever detail the scene is in and without
    // switching it (nothing the views show changes). The tool bars, hints and gesture lines the views
    // show over the items are left out. The lines of links go straight into a raster image painted
    // whole, as in a view's far-out frame.
    void renderFarOut(QPainter* painter, const QRectF& target, const QRectF& source);
    // Has the items within rect make the parts they draw up close (banner names, buttons, images)
    // that they make only on first need; nothing while the scene is simplified. The views call it
    // for the area they are about to paint; whoever renders the scene itself calls it first. Only
    // the items that may still lack parts are looked at, and while rect lies within the last area
    // whose items all have theirs, only those added or changed since.
    void makeDetailIn(const QRectF& rect);
    // Links are measured in the connection style (their bounds, their hit outline): when it is not the
    // one they were measured in, each is measured again. The views call it before they paint.
    void followConnectionStyle();
    // The top-level items keep themselves listed here while they are in the scene.
    void addTopLevel(TLTopLevelGraphicsItem* item);
    void removeTopLevel(TLTopLevelGraphicsItem* item);
    const QSet<TLTopLevelGraphicsItem*>& topLevelItems() const { return topLevels_; }
    // A retired top-level item (see TLTopLevelGraphicsItem::retire) leaves that list while it stays
    // in the scene, hidden: its tree is counted among the scene's items but measured and drawn by
    // none of the scene's questions. Restoring it lists it again.
    void retireTopLevel(TLTopLevelGraphicsItem* item);
    // The same for many at once (a deletion of many), before they retire: the grids are swept once.
    void retireTopLevels(const QList<TLTopLevelGraphicsItem*>& items);
    void restoreTopLevel(TLTopLevelGraphicsItem* item);
    // A top-level item moved, showed or was refreshed; with componentsChanged it has new components
    // that may lack their parts.
    void detailMayBeNeeded(TLTopLevelGraphicsItem* item, bool componentsChanged);

    // The views paint only the top-level items they find in the area they paint (see TLGraphicsView),
    // instead of having Qt walk, measure and cull every item of the scene in every frame. The scene
    // keeps its top-level items in a grid of their areas for that; an item reports when its place,
    // bounds or the parts it shows outside its component container may have changed, and the area
    // it was filed under (where it was last painted) is painted again.
    void topLevelMayHaveMoved(TLTopLevelGraphicsItem* item);
    // Top-level items of other classes (tool bars, the blank-canvas hint) list themselves here while
    // they are in the scene, so that the views' frames paint them too.
    void addLooseItem(QGraphicsObject* item);
    void removeLooseItem(QGraphicsObject* item);
    // For such an item's itemChange(): lists or unlists it as it leaves or joins a canvas scene as a
    // top-level item.
    static void followLooseItem(QGraphicsObject* item, QGraphicsItem::GraphicsItemChange change);
    // The same for plain top-level items that live for a gesture (snap lines, the link drawn from a
    // port): listed while they are in the scene. They unlist themselves before they are deleted.
    void addPlainItem(QGraphicsItem* item);
    void removePlainItem(QGraphicsItem* item);
    static void followPlainItem(QGraphicsItem* item, QGraphicsItem::GraphicsItemChange change);
    // The top-level items (ours, the loose and the plain ones) whose areas meet rect, in stacking
    // order (the order in which Qt draws them): the items a frame paints. False without a list.
    bool topLevelItemsToPaint(const QRectF& rect, QList<QGraphicsItem*>* items);
    // The top-level items (ours and the loose ones) whose areas may meet rect, in stacking order: the
    // candidates of a question about what lies in an area, found in a grid of the items' areas (made
    // at the first question and kept up to date from then on) instead of Qt measuring every item.
    QList<QGraphicsItem*> topLevelItemsNear(const QRectF& rect);
    // Where such an item stands in that order: its z value, then the order in which it entered the
    // scene (later ones above earlier ones of equal z).
    std::pair<double, int> stackingKey(const QGraphicsItem* item) const;

    // Counts the changes of what the scene shows, for whoever keeps a picture of it (the Overview):
    // items added, removed, moved, resized or refreshed, the selection, the far-out detail (not the
    // parts made for a view up close, see makeDetailIn). Counting
    // costs nothing where nothing listens, unlike Qt's changed() signal, whose listeners make every
    // view of the scene take its updates the slow way.
    quint64 contentVersion() const { return contentVersion_; }

    // A long link that changes repaints strips along its old and its new path, not the two bounding
    // rectangles Qt reports for it (and for its container and top-level item, which share them): the
    // strips are reported as changed areas, and the views pass over those rectangles in the changed
    // areas until they next paint (see TLGraphicsView::updateScene()).
    void replaceChangedAreas(const QList<QRectF>& bounds, const QList<QRectF>& strips);
    // Whether a changed area is one of those rectangles (to within rounding).
    bool isReplacedArea(const QRectF& rect) const;
    // A view paints: the rectangles replaced so far have reached every view.
    void forgetReplacedAreas() { replaced_.clear(); }

Q_SIGNALS:
    void doneEditing();

protected:
    bool event(QEvent* event) override;
    void helpEvent(QGraphicsSceneHelpEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    TLGraphicsItemDelegate* delegate_;
    // The canvas items' bounding rectangle while no item reported a change since it was measured,
    // and per top-level item the bounding rectangle of the canvas items in its tree (itself included)
    // with the number of items in the tree.
    struct SubtreeBounds
    {
        QRectF bounds;
        qsizetype items = 0;
    };
    mutable QRectF itemsBounds_;
    mutable bool itemsBoundsValid_ = false;
    mutable QHash<const QGraphicsItem*, SubtreeBounds> subtreeBounds_;
    quint64 contentVersion_ = 0;
    QList<QRectF> replaced_;
    void subtreeMayHaveChanged(const QGraphicsItem* root)
    {
        ++contentVersion_;
        itemsBoundsValid_ = false;
        subtreeBounds_.remove(root);
    }
    // Whether item is one of the canvas items the bounding rectangles count.
    static bool isCanvasItem(const QGraphicsItem* item);
    static SubtreeBounds measureSubtree(const QGraphicsItem* root);
    // The number of items in root's tree, root included.
    static qsizetype countSubtree(const QGraphicsItem* root);
    // Adds the canvas items' bounds of the trees the scene keeps to bounds; the number of items in them.
    qsizetype boundsOfTrees(QRectF* bounds) const;
    bool editInProgress_ = false;
    bool windowActivated_ = false;
    bool simplified_ = false;
    QSet<TLTopLevelGraphicsItem*> topLevels_;
    // The retired top-level items with the number of items in each one's tree.
    QHash<const TLTopLevelGraphicsItem*, qsizetype> retired_;
    // The connection style the links were measured in, and the retired items whose links are to be
    // measured again when restored (the style changed while they were retired).
    int linkStyle_ = -1;
    QSet<const TLTopLevelGraphicsItem*> restyleOnRestore_;
    // The top-level items that may still lack parts, and the last few areas whose items all have
    // them but those added, moved or refreshed since (which may lack parts there), latest first.
    QSet<TLTopLevelGraphicsItem*> lackingDetail_;
    static constexpr qsizetype kDetailedAreas = 4;
    QList<QRectF> detailedAreas_;
    QSet<TLTopLevelGraphicsItem*> changedSinceDetail_;
    // While simplified: where the top-level items lie (see topLevelItemsToPaint).
    TLTopLevelItemGrid grid_;
    bool gridActive_ = false;
    // For topLevelItemsNear and the views' frames while the scene is not simplified.
    TLTopLevelItemGrid lookupGrid_;
    bool lookupGridActive_ = false;
    void stackingOrder(const QList<TLTopLevelGraphicsItem*>& found, QList<QGraphicsItem*>* items) const;
    // A press that no item lies under, done as Qt does it (see mousePressEvent); false, with nothing
    // done, when an item may lie there or the press is one Qt must see.
    bool pressOnEmptyCanvas(QGraphicsSceneMouseEvent* event);
    // The loose top-level items with the order in which they entered the scene.
    QHash<QGraphicsObject*, QPair<QPointer<QGraphicsObject>, int>> loose_;
    // The plain ones likewise.
    QHash<QGraphicsItem*, int> plain_;
    // The grid the views paint from: the far-out one while simplified, else the look-up grid (made
    // on first need).
    TLTopLevelItemGrid& paintingGrid();

private Q_SLOTS:
    void looseItemDestroyed(QObject* item);
};
