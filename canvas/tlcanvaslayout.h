// The layout of one canvas: inserting operations queue their new objects here with rules (beside an
// anchor or at a point, rename in place); once the notifier has delivered the batch and the scene
// shows the objects, executeLayout runs the queue in order, moving the items, and the moves join the
// step named by useOperation; a rule whose collision flag is set is followed, for each of its objects,
// by a pass that moves the object off the nodes it overlaps. Laid-out objects then join the bookmarks
// under their new place.
#pragma once

#include "wsmodel/tllayout.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QSizeF>

#include <memory>
#include <optional>
#include <utility>

class QGraphicsItem;
class TLCanvas;
class TLDoc;
class TLGraphicsItem;
class TLGraphicsItemDelegate;
class TLLayoutObstacleIndex;
class TLTopLevelGraphicsItem;

class TLCanvasLayout : public QObject, public TLLayout
{
    Q_OBJECT

public:
    // Runs when the canvas's document notifier has delivered a batch (its executeLayout signal).
    explicit TLCanvasLayout(TLCanvas* canvas);
    ~TLCanvasLayout() override;

    // The layout of a canvas, null when it has none.
    static TLCanvasLayout* forCanvas(const TLCanvas* canvas);
    // The layout of the first canvas that shows the document; null for a document on no canvas
    // (headless, a closed tab): callers then place objects from the model alone.
    static TLCanvasLayout* forDocument(const TLDoc* doc);

    void useOperation(TLSuperDocOperation* op) override;
    using TLLayout::createRule;
    Rule* createRule(RuleType type, const QVariant& value) override;
    void layoutObject(unsigned long long id, Rule* rule) override;
    bool containsObject(unsigned long long id) const override;

    QRectF visibleRect() const override;
    // Where the objects queued with pending placement and alignment rules stand now, united; a null
    // rectangle when none is shown.
    QRectF layoutRect() const;
    QPointF mousePos() const override;
    QPointF mapToDoc(const QPointF& point) const override;
    TLGraphicsItemDelegate* delegate() const;
    TLCanvas* canvas() const { return canvas_; }

    // Places objects at a point or beside an anchor; several objects of one rule form a column (left,
    // right) or a row (above, below).
    class PlacementRule : public Rule
    {
    public:
        PlacementRule(const QVariant& value, TLCanvasLayout* layout);
        void execute(unsigned long long id) override;
        QByteArray uniqueId() const override;
        QPointF getItemPlacementPosition(const QGraphicsItem* item, QRectF anchor) const;

        QPointF point;
        QRectF anchorRect;
        bool beyondObstacles = false;
        Placement placement = NoPlacement;
        unsigned long long anchorId = 0;

    private:
        TLCanvasLayout* canvasLayout_;
    };

    // Opens the name of its one object for editing in place; nothing when several were queued.
    class RenameRule : public Rule
    {
    public:
        explicit RenameRule(TLCanvasLayout* layout) : Rule(layout), canvasLayout_(layout) { }
        void execute(unsigned long long id) override;
        QByteArray uniqueId() const override { return QByteArray(); }

    private:
        TLCanvasLayout* canvasLayout_;
    };

    // Lines objects up in a column or row from a margin of the visible area: readers' feature types
    // down the left side, writers' down the right side (continuing below those already there when
    // nothing else is in the way), other objects in a row below everything being laid out.
    class AlignmentRule : public Rule
    {
    public:
        AlignmentRule(const QVariant& value, TLCanvasLayout* layout);
        void execute(unsigned long long id) override;
        QByteArray uniqueId() const override;
        void initialize(TLGraphicsItemDelegate* delegate, double bannerHeight, double bannerWidth);
        QList<TLTopLevelGraphicsItem*> topLevelVisibleItems(const QRectF& rect) const;
        TLTopLevelGraphicsItem* findBottomNodeUnderAlignmentPoint(const QList<TLTopLevelGraphicsItem*>& items,
                                                                  const QPointF& at) const;

        Alignment alignment = NoAlignment;
        Margin margin = NoMargin;
        QPointF point;

    private:
        TLCanvasLayout* canvasLayout_;
    };

    // Pushes an object off the nodes it overlaps: downwards past each, then, when still blocked,
    // diagonally off objects standing exactly on the same corner. One per layout.
    class CollisionRule : public Rule
    {
    public:
        explicit CollisionRule(TLCanvasLayout* layout);
        ~CollisionRule() override;
        void execute(unsigned long long id) override;
        QByteArray uniqueId() const override { return QByteArrayLiteral("2"); }
        // The first obstacle rect meets (the topmost, passed over when it is the item itself, hidden
        // or no obstacle), found through `obstacles` when given, else among the scene's items near
        // rect; moves rect past it.
        bool findCollision(TLGraphicsItem* item, QRectF& rect, bool downward,
                           TLLayoutObstacleIndex* obstacles = nullptr) const;
        // The selection's size, counted once for a run of the layout (-1: counted at each object).
        int selectionSize = -1;
        // For a run of the layout: the obstacles are gathered once for all the objects it pushes
        // (without a run, once for each object).
        void beginRun();
        void endRun();
        // An item the run moved.
        void itemMoved(QGraphicsItem* item);

    private:
        TLCanvasLayout* canvasLayout_;
        std::unique_ptr<TLLayoutObstacleIndex> runObstacles_;
        bool inRun_ = false;
        // The theme's spacing (horizontal, vertical), read once for the walks of one object.
        QSizeF themeSpacing() const;
        std::optional<QSizeF> spacing_;
    };

    // The objects queued for the next run with their rules, in order.
    const QList<std::pair<unsigned long long, Rule*>>& queuedRules() const { return queue_; }

public Q_SLOTS:
    void executeLayout();

private:
    friend class PlacementRule;
    void setItemPos(TLGraphicsItem* item, const QPointF& pos);

    TLCanvas* canvas_;
    QPointer<TLSuperDocOperation> operation_;
    QSet<Rule*> pendingRules_;
    // The objects the pending rules hold (an insertion asks whether its object is queued already,
    // with hundreds of rules pending).
    QSet<unsigned long long> pendingObjects_;
    // The pending placement rules by their identity.
    QHash<QByteArray, Rule*> pendingPlacements_;
    RenameRule* renameRule_;
    CollisionRule* collisionRule_;
    QList<std::pair<unsigned long long, Rule*>> queue_;
};
