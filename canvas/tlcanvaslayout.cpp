/*
 * Queues objects with layout rules and later moves their canvas items in one run, writing the new
 * places back to the document. createRule hands out a rule, layoutObject queues an object under
 * it, and executeLayout runs the queue in order. Placement and alignment rules carry a running
 * point from one object to the next, so objects that share a rule line up. Rules and the collision
 * pass move items through setItemPos, which keeps scene, obstacle index and model in step.
 * Placement and alignment rules live until the end of a run; the rename and collision rules live
 * as long as the layout.
 */
#include "canvas/tlcanvaslayout.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlguitheme.h"
#include "canvas/tllayoutobstacleindex.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlsuperdoc.h"

#include <QCursor>
#include <QHash>
#include <QGraphicsScene>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

// Maps each canvas to its layout without owning either: the constructor enters the layout and the
// destructor takes it out.
QHash<const TLCanvas*, TLCanvasLayout*>& canvasLayouts()
{
    static QHash<const TLCanvas*, TLCanvasLayout*> layouts;
    return layouts;
}

} // namespace

TLCanvasLayout::TLCanvasLayout(TLCanvas* canvas)
    : canvas_(canvas),
      renameRule_(new RenameRule(this)),
      collisionRule_(new CollisionRule(this))
{
    // A second layout for the same canvas replaces the first one here, which is why the destructor
    // checks whose entry it removes.
    canvasLayouts().insert(canvas, this);
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    // Without a document, or with a notifier of another kind, nothing is connected and
    // executeLayout runs only when called directly.
    if (auto* notifier = doc ? qobject_cast<TLDocCanvasNotifier*>(doc->appNotifier()) : nullptr)
        connect(notifier, &TLDocCanvasNotifier::executeLayout, this, &TLCanvasLayout::executeLayout);
}

TLCanvasLayout* TLCanvasLayout::forCanvas(const TLCanvas* canvas)
{
    return canvasLayouts().value(canvas, nullptr);
}

// A document shown on several canvases is laid out through the first in the notifier's list; that
// canvas may itself have no layout, which also gives null.
TLCanvasLayout* TLCanvasLayout::forDocument(const TLDoc* doc)
{
    auto* notifier = doc ? qobject_cast<TLDocCanvasNotifier*>(doc->appNotifier()) : nullptr;
    if (!notifier || notifier->canvases().isEmpty())
        return nullptr;
    return forCanvas(notifier->canvases().first());
}

TLCanvasLayout::~TLCanvasLayout()
{
    // Removes the entry only while it still names this layout, so a newer layout of the same
    // canvas stays registered.
    if (canvasLayouts().value(canvas_) == this)
        canvasLayouts().remove(canvas_);
    // pendingRules_ owns the placement and alignment rules. pendingPlacements_ points at the same
    // objects and is only cleared; the two permanent rules are never in the set, so they are
    // deleted separately below.
    qDeleteAll(pendingRules_);
    pendingRules_.clear();
    pendingPlacements_.clear();
    delete collisionRule_;
    delete renameRule_;
}

// Call this before createRule when a rename is wanted: the rename rule copies the operation at
// that moment. The pointer is guarded and turns null if the operation is destroyed before the run.
void TLCanvasLayout::useOperation(TLSuperDocOperation* op)
{
    operation_ = op;
}

// The layout keeps ownership of what it returns. A placement or alignment rule is valid only until
// the end of the next run that has something queued, so callers must neither delete nor keep it.
TLLayout::Rule* TLCanvasLayout::createRule(RuleType type, const QVariant& value)
{
    switch (type) {
    case TLLayout::PlacementRule: {
        // Placements of equal identity are one rule: looked up by identity, not compared with every
        // pending rule (a whole document laid out queues one per node).
        auto* rule = new TLCanvasLayout::PlacementRule(value, this);
        // The identity is taken before the rule runs, because execute moves the rule's point and
        // would change it.
        const QByteArray id = rule->uniqueId();
        if (Rule* held = pendingPlacements_.value(id)) {
            // Sharing the held rule is what makes separate insertions beside one anchor continue
            // the same row or column; with a rule each, they would all start at the same spot.
            delete rule;
            return held;
        }
        pendingRules_.insert(rule);
        pendingPlacements_.insert(id, rule);
        return rule;
    }
    case TLLayout::RenameRule:
        // One rule serves every rename request, so its object set shows whether more than one
        // object was asked for in the batch.
        renameRule_->operation = operation_;
        return renameRule_;
    case TLLayout::AlignmentRule: {
        // Alignment rules are not shared by identity: each call starts a new line of objects with
        // its own starting point.
        auto* rule = new TLCanvasLayout::AlignmentRule(value, this);
        pendingRules_.insert(rule);
        return rule;
    }
    case TLLayout::CollisionRule:
        return collisionRule_;
    }
    return nullptr;
}

// A null rule or an invalid id is ignored. An object may be queued several times, under the same
// or different rules, and each entry runs in the order of the calls.
void TLCanvasLayout::layoutObject(unsigned long long id, Rule* rule)
{
    if (!rule || id == TLObject::INVALID_ID)
        return;
    queue_.append({id, rule});
    // Only placement and alignment rules are in pendingRules_, so an object queued just for a
    // rename does not count as waiting for a place.
    if (pendingRules_.contains(rule))
        pendingObjects_.insert(id);
    rule->objects.insert(id);
}

bool TLCanvasLayout::containsObject(unsigned long long id) const
{
    // Stays true during the run, since the set is emptied only at its end; the alignment rule
    // relies on this to tell new objects from those already standing.
    return pendingObjects_.contains(id);
}

QRectF TLCanvasLayout::visibleRect() const
{
    return canvas_->visibleScene();
}

// Reads the items' present places, so in the middle of a run the objects already moved count at
// their new position and the others where they stood before.
QRectF TLCanvasLayout::layoutRect() const
{
    QRectF united;
    for (Rule* rule : pendingRules_)
        for (unsigned long long id : std::as_const(rule->objects))
            if (TLTopLevelGraphicsItem* item = delegate()->topLevelItemForID(id))
                united = united.isNull() ? item->sceneBoundingRect() : united.united(item->sceneBoundingRect());
    return united;
}

QPointF TLCanvasLayout::mousePos() const
{
    // Only a pointer over the canvas's view counts: elsewhere there is no pointer position to use.
    QWidget* viewport = canvas_->view() ? canvas_->view()->viewport() : nullptr;
    // The null point stands for "no pointer"; a placement rule then falls back to a spot in the
    // visible area.
    if (!viewport || !viewport->isVisible() || !viewport->rect().contains(viewport->mapFromGlobal(QCursor::pos())))
        return QPointF();
    return canvas_->mousePos();
}

TLGraphicsItemDelegate* TLCanvasLayout::delegate() const
{
    return canvas_->graphicsDelegate();
}

QPointF TLCanvasLayout::mapToDoc(const QPointF& point) const
{
    return delegate()->mapToDoc(point);
}

// The position is in the coordinates of the item's parent, as setPos expects, so callers working
// in scene coordinates must map it first.
void TLCanvasLayout::setItemPos(TLGraphicsItem* item, const QPointF& pos)
{
    item->setPos(pos);
    // The obstacle index has to hear of each move, or later objects of the run would be tested
    // against the place this item has left.
    collisionRule_->itemMoved(item);
    TLDoc* doc = canvas_->document();
    TLObject* object = doc ? doc->objectWithID(item->id()) : nullptr;
    const unsigned type = object ? unsigned(object->objectType()) : 0;
    // A missing object gives type 0, which the range excludes. The location is derived from the
    // scene position, not from pos, because the item may have a parent.
    if (type >= 1 && type <= 127)
        object->setLocation(delegate()->mapToDoc(item->scenePos()));
}

void TLCanvasLayout::executeLayout()
{
    QZYVScopedCursor wait(Qt::WaitCursor);
    // The operation is taken and cleared before the check for an empty queue, so one named for a
    // batch without layout work does not leak into a later run.
    QPointer<TLSuperDocOperation> op = operation_;
    operation_.clear();
    if (queue_.isEmpty())
        return;
    QList<std::pair<unsigned long long, Rule*>> run;
    // Interleaves the collision pass: A and B under a colliding rule become A placed, A pushed, B
    // placed, B pushed. A has therefore reached its final place before B is tested.
    for (const auto& entry : std::as_const(queue_)) {
        run.append(entry);
        if (entry.second->checkCollisions)
            run.append({entry.first, collisionRule_});
    }
    queue_.clear();

    TLDoc* doc = canvas_->document();
    auto* notifier = doc ? qobject_cast<TLDocCanvasNotifier*>(doc->appNotifier()) : nullptr;
    if (notifier)
        notifier->startUpdates();
    // A set, because an object with a collision pass appears twice in the run but needs to be
    // offered to the containers once.
    QSet<unsigned long long> laidOut;
    // Placing objects selects none: the selection is counted once for the whole run.
    collisionRule_->selectionSize = int(canvas_->selectedObjects().size());
    // Must come before the first rule executes, so that the collision passes share one index and
    // no older index is used.
    collisionRule_->beginRun();
    for (const auto& [id, rule] : run) {
        rule->execute(id);
        laidOut.insert(id);
    }
    // The index is dropped as soon as the run ends, since later changes to the scene would not
    // reach it.
    collisionRule_->endRun();
    collisionRule_->selectionSize = -1;
    if (notifier) {
        // A notifier is found only through a document, so one of these two branches always closes
        // what startUpdates opened. An operation destroyed in the meantime counts as none.
        if (op) {
            notifier->endUpdates(op);
        } else if (doc) {
            // Moves of a layout that belongs to no step are applied without a step of their own.
            auto holder = std::make_unique<TLSuperDocCompoundOperation>(*doc->parent());
            notifier->endUpdates(holder.get());
        }
    }
    // Done after all moves, because membership depends on the final location. That one point is
    // tested, not the object's whole area, and an object inside several overlapping containers
    // joins each of them.
    if (doc)
        for (unsigned long long id : laidOut) {
            TLObject* object = doc->objectWithID(id);
            if (!object)
                continue;
            for (TLContainerNode* container : doc->containerNodes())
                if (container != object && container->bounds().normalized().contains(object->location()))
                    container->addToContents({id});
        }
    // From here on the rule pointers handed out by createRule for this batch are dangling.
    qDeleteAll(pendingRules_);
    pendingRules_.clear();
    pendingObjects_.clear();
    pendingPlacements_.clear();
    // The rename rule outlives the run and leaves its set filled when it declines to act; without
    // this the next single rename would be counted together with the old objects.
    renameRule_->objects.clear();
}

// --- placement rule ---------------------------------------------------------------------------

TLCanvasLayout::PlacementRule::PlacementRule(const QVariant& value, TLCanvasLayout* layout)
    : Rule(layout),
      canvasLayout_(layout)
{
    // The type must be exactly QPointF. The point is sought in three steps: the given document
    // point, the pointer, then a spot in the visible area. A point at (0, 0) counts as not given.
    if (value.metaType() == QMetaType::fromType<QPointF>()) {
        const QPointF d = value.toPointF();
        if (!d.isNull())
            point = layout->delegate()->mapFromDoc(d);
        if (point.isNull())
            point = layout->mousePos();
        if (point.isNull()) {
            const QRectF r = layout->visibleRect();
            // For a visible area of 1200 by 900 starting at (0, 0) this gives (200, 300).
            point = r.topLeft() + QPointF(r.width() / 6, r.height() / 3);
        }
    } else if (value.canConvert<TLLayoutAnchorBeyond>()) {
        // The point stays null here: it is worked out from the anchor when the first object is
        // placed, by which time the anchor may have moved.
        const auto t = value.value<TLLayoutAnchorBeyond>();
        placement = std::get<0>(t);
        anchorId = std::get<1>(t);
        beyondObstacles = std::get<2>(t);
    } else if (value.canConvert<TLLayoutAnchor>()) {
        const auto t = value.value<TLLayoutAnchor>();
        placement = std::get<0>(t);
        anchorId = std::get<1>(t);
    }
}

// Coordinates are written with six significant digits, so 100.0001 and 100.0004 both become 100
// and name the same rule. The leading digit keeps the kinds of rule apart.
QByteArray TLCanvasLayout::PlacementRule::uniqueId() const
{
    return "0 " + QByteArray::number(point.x(), 'g', 6) + ' ' + QByteArray::number(point.y(), 'g', 6) + ' '
           + QByteArray::number(int(placement)) + ' ' + QByteArray::number(anchorId) + ' ';
}

// The first object turns the anchor into a point; the following ones continue from where the point
// was left. If neither a point nor a shown anchor is available, the object stays where it is.
void TLCanvasLayout::PlacementRule::execute(unsigned long long id)
{
    TLGraphicsItemDelegate* delegate = canvasLayout_->delegate();
    // Once the point is known the anchor is not consulted again, so a rule made from a point never
    // uses it.
    if (point.isNull() && anchorRect.width() == 0 && anchorRect.height() == 0)
        if (TLTopLevelGraphicsItem* anchor = delegate->topLevelItemForID(anchorId))
            anchorRect = anchor->sceneBoundingRect();
    TLTopLevelGraphicsItem* item = delegate->topLevelItemForID(id);
    if (!item)
        return;
    if (point.isNull() && (anchorRect.width() != 0 || anchorRect.height() != 0))
        point = getItemPlacementPosition(item, anchorRect);
    if (point.isNull())
        return;
    // The rule's point stays in scene coordinates for the next object; only this copy is mapped to
    // the parent.
    QPointF target = point;
    if (QGraphicsItem* parent = item->parentItem())
        target = parent->mapFromScene(point);
    const QRectF bounds = item->boundingRect();
    // Puts the visible corner, not the item's origin, on the target: with bounds starting at (-10,
    // -5) and a target of (100, 50) the position becomes (110, 55).
    canvasLayout_->setItemPos(item, target - bounds.topLeft());
    const TLGUITheme* theme = delegate->theme();
    // Advances past this object, so a row shares the first object's top edge and a column its left
    // edge. Without a placement the point stays, and all objects of the rule get the same spot.
    if (placement == Above || placement == Below)
        point.rx() += bounds.width() + theme->horizontalSpacer();
    else if (placement == LeftOf || placement == RightOf)
        point.ry() += bounds.height() + theme->verticalSpacer();
}

// Finds the place beside the anchor and, if asked, shifts it once past the obstacles standing
// there. The rectangle is a copy, so the rule's own anchor is not changed; the shifted place is
// not tested again here.
QPointF TLCanvasLayout::PlacementRule::getItemPlacementPosition(const QGraphicsItem* item, QRectF r) const
{
    const TLGUITheme* theme = canvasLayout_->delegate()->theme();
    const double hs = theme->horizontalSpacer();
    const double vs = theme->verticalSpacer();
    const double iw = item->boundingRect().width();
    const double ih = item->boundingRect().height();
    auto candidate = [&](const QRectF& anchor) {
        switch (placement) {
        case LeftOf: return QPointF(anchor.left() - hs - iw, anchor.top());
        case RightOf: return QPointF(anchor.right() + hs, anchor.top());
        case Above: return QPointF(anchor.left(), anchor.top() - vs - ih);
        case Below: return QPointF(anchor.left(), anchor.bottom() + vs);
        default: return QPointF();
        }
    };
    QPointF p = candidate(r);
    if (!beyondObstacles || !item->scene())
        return p;
    QRectF united;
    const auto items = item->scene()->items(QRectF(p, QSizeF(iw, ih)), Qt::IntersectsItemShape, Qt::DescendingOrder,
                                            QTransform());
    for (QGraphicsItem* other : items) {
        // Child items are skipped because the top-level item they belong to is judged as a whole.
        if (other == item || other->parentItem() || !other->isVisible())
            continue;
        auto* graphics = dynamic_cast<TLGraphicsItem*>(other);
        if (!graphics || !TLLayoutObstacleIndex::isObstacleObject(canvasLayout_->canvas()->document(), graphics))
            continue;
        united = united.isNull() ? other->sceneBoundingRect() : united.united(other->sceneBoundingRect());
    }
    // Slides the anchor until its edge lines up with the far edge of the obstacles, then repeats
    // the calculation. To the right of an anchor spanning 0 to 100 with a spacer of 20, an object
    // starts at 120; an obstacle reaching to 200 moves the anchor to 100 to 200 and the object to
    // 220.
    if (united.width() > 0 && united.height() > 0) {
        switch (placement) {
        case LeftOf: r.moveLeft(united.left()); break;
        case RightOf: r.moveLeft(united.right() - r.width()); break;
        case Above: r.moveTop(united.top()); break;
        case Below: r.moveTop(united.bottom() - r.height()); break;
        default: break;
        }
        p = candidate(r);
    }
    return p;
}

// --- rename rule ------------------------------------------------------------------------------

void TLCanvasLayout::RenameRule::execute(unsigned long long id)
{
    // With several new objects there is no single name to edit, so none is opened.
    if (objects.size() > 1)
        return;
    if (TLGraphicsItem* item = canvasLayout_->delegate()->graphicsItemForID(id))
        item->rename(false, true, operation.data());
    objects.clear();
}

// --- alignment rule ---------------------------------------------------------------------------

TLCanvasLayout::AlignmentRule::AlignmentRule(const QVariant& value, TLCanvasLayout* layout)
    : Rule(layout),
      canvasLayout_(layout)
{
    // Any other value leaves the rule without alignment and margin; its objects then all go to the
    // default starting point.
    if (value.canConvert<TLLayoutAlignment>()) {
        const auto t = value.value<TLLayoutAlignment>();
        alignment = std::get<0>(t);
        margin = std::get<1>(t);
    }
}

QByteArray TLCanvasLayout::AlignmentRule::uniqueId() const
{
    return "1 " + QByteArray::number(int(alignment)) + ' ' + QByteArray::number(int(margin)) + ' ';
}

void TLCanvasLayout::AlignmentRule::execute(unsigned long long id)
{
    TLGraphicsItemDelegate* delegate = canvasLayout_->delegate();
    TLTopLevelGraphicsItem* item = delegate->topLevelItemForID(id);
    if (!item)
        return;
    const QRectF banner = item->bannerRect();
    // Has an effect only for the rule's first object, whose banner size therefore decides the
    // start of the whole line.
    initialize(delegate, banner.height(), banner.width());
    const TLGUITheme* theme = delegate->theme();
    const double w = item->boundingRect().width();
    const double h = item->boundingRect().height();
    QPointF p = point;
    const QPointF at = item->scenePos();
    // An item away from the scene's origin counts as already placed: it keeps its coordinate along
    // the line and is only brought onto the line. An item at the origin takes the next free place.
    if (qAbs(at.x()) > 1e-12 || qAbs(at.y()) > 1e-12) {
        if (alignment == Alignment1 || alignment == Alignment2 || alignment == Alignment5)
            p.setY(at.y());
        else if (alignment == Alignment3 || alignment == Alignment4 || alignment == Alignment6)
            p.setX(at.x());
    }
    QPointF target = p;
    // Columns advance downwards and rows to the right, by the object's size plus the spacer.
    // Alignments 2 and 4 hang the object by its right or bottom edge, so the target is moved back
    // by its full width or height.
    switch (alignment) {
    case Alignment1: point.ry() += h + theme->verticalSpacer(); break;
    case Alignment2:
        target = QPointF(p.x() - w, p.y());
        point.ry() += h + theme->verticalSpacer();
        break;
    case Alignment3: point.rx() += w + theme->horizontalSpacer(); break;
    case Alignment4:
        target = QPointF(p.x(), p.y() - h);
        point.rx() += w + theme->horizontalSpacer();
        break;
    // The centre lines: objects are centred across the line, a column for 5 and a row for 6.
    case Alignment5:
        // With the line at x = 400, an object 120 wide starts at 340 and ends at 460.
        target = QPointF(p.x() - w / 2, p.y());
        point.ry() += h + theme->verticalSpacer();
        break;
    case Alignment6:
        target = QPointF(p.x(), p.y() - h / 2);
        point.rx() += w + theme->horizontalSpacer();
        break;
    default: break;
    }
    if (QGraphicsItem* parent = item->parentItem())
        target = parent->mapFromScene(target);
    canvasLayout_->setItemPos(item, target);
}

void TLCanvasLayout::AlignmentRule::initialize(TLGraphicsItemDelegate* delegate, double bannerHeight,
                                               double bannerWidth)
{
    // A null point means the rule has not started; later objects must keep the advanced point.
    if (!point.isNull())
        return;
    const TLGUITheme* theme = delegate->theme();
    const double hs = theme->horizontalSpacer();
    const double vs = theme->verticalSpacer();
    const QRectF v = canvasLayout_->visibleRect();
    // The default start is the top left of the visible area, below the document header. Margins
    // not handled further down keep it.
    point = QPointF(v.left() + hs, v.top() + theme->docHeaderHeight() + vs);
    if (margin == MarginBelowObjects) {
        // The objects being laid out are measured where they stand at this moment, so this has to
        // happen before the first of them is moved.
        point.setY(canvasLayout_->layoutRect().bottom() + vs);
        return;
    }
    if (margin != MarginLeft && margin != MarginRight)
        return;
    // The gap left below an existing column. With a banner 30 high and a spacer of 20 it is 80: a
    // column ending at 400 is continued at 480, provided the visible area reaches below 560.
    const double g = 2 * bannerHeight + vs;
    const QList<TLTopLevelGraphicsItem*> shown = topLevelVisibleItems(v);
    TLTopLevelGraphicsItem* b = nullptr;
    TLDoc* doc = canvasLayout_->canvas()->document();
    // Looks for the item whose left edge is furthest towards the chosen margin; on a tie the first
    // one found stays.
    for (TLTopLevelGraphicsItem* item : shown) {
        TLObject* object = doc ? doc->objectWithID(item->id()) : nullptr;
        const unsigned type = object ? unsigned(object->objectType()) : 0;
        const QRectF r = item->sceneBoundingRect();
        // Objects with one of the low four type bits count only when they are entirely visible;
        // for the others, touching the visible area is enough.
        if ((type & 0xf) && !v.contains(r))
            continue;
        if (!b || (margin == MarginRight ? r.left() > b->sceneBoundingRect().left()
                                         : r.left() < b->sceneBoundingRect().left()))
            b = item;
    }
    if (margin == MarginRight) {
        // The upper limit wins over the lower one. With the area from 0 to 1500, a spacer of 20
        // and limits of 300 and 800, x is min(820, max(300, 1480)) = 820.
        point.setX(std::min(v.left() + hs + theme->maxGenerateSpace(), std::max(theme->minGenerateSpace(), v.right() - hs)));
        if (b) {
            const QRectF q = b->sceneBoundingRect();
            TLTopLevelGraphicsItem* n = findBottomNodeUnderAlignmentPoint(shown, q.topLeft());
            // With enough room the existing column is continued; otherwise a new one starts, at
            // least one spacer to the right of the outermost item.
            if (n && v.bottom() > n->sceneBoundingRect().bottom() + 2 * g)
                point = QPointF(b->scenePos().x(), n->sceneBoundingRect().bottom() + g);
            else
                point.setX(std::max(point.x(), q.right() + hs));
        }
    } else {
        // Starts one banner width inside the margin, which leaves room for objects hung by their
        // right edge.
        point.setX(v.left() + hs + bannerWidth);
        if (b) {
            const QRectF q = b->sceneBoundingRect();
            TLTopLevelGraphicsItem* n = findBottomNodeUnderAlignmentPoint(shown, QPointF(q.right(), q.top()));
            // The column is continued along the item's right edge. If there is no column or no
            // room, the default start stays, without stepping aside as on the right.
            if (n && v.bottom() > n->sceneBoundingRect().bottom() + 2 * g)
                point = QPointF(b->scenePos().x() + q.width(), n->sceneBoundingRect().bottom() + g);
        }
    }
}

// Objects still waiting for their place are left out, or the rule would line up with the very
// objects it is about to move.
QList<TLTopLevelGraphicsItem*> TLCanvasLayout::AlignmentRule::topLevelVisibleItems(const QRectF& rect) const
{
    QList<TLTopLevelGraphicsItem*> result;
    QGraphicsScene* scene = canvasLayout_->canvas()->scene();
    if (!scene)
        return result;
    for (QGraphicsItem* other : scene->items(rect, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform())) {
        auto* graphics = dynamic_cast<TLGraphicsItem*>(other);
        TLTopLevelGraphicsItem* top = graphics ? graphics->topLevelCanvasItem() : nullptr;
        // The scene also reports child items, so several hits can lead to the same top-level item;
        // it is listed once.
        if (top && !result.contains(top) && !canvasLayout_->containsObject(top->id()))
            result.append(top);
    }
    return result;
}

// Returns the lowest item of a column on the margin's side of the point, or null when there is
// none or something of another kind stands in it. From a point at y = 100, input-only items ending
// at 180 and 320 on the right give the second.
TLTopLevelGraphicsItem*
TLCanvasLayout::AlignmentRule::findBottomNodeUnderAlignmentPoint(const QList<TLTopLevelGraphicsItem*>& items,
                                                                 const QPointF& at) const
{
    double bottom = at.y();
    TLTopLevelGraphicsItem* result = nullptr;
    for (TLTopLevelGraphicsItem* item : items) {
        const QRectF r = item->sceneBoundingRect();
        if (r.bottom() < bottom)
            continue;
        TLObjProps* info = item->objectInfo();
        const bool hasOutputs = info && info->property(TLObjProps::HasOutputsProperty).toBool();
        const bool hasInputs = info && info->property(TLObjProps::HasInputsProperty).toBool();
        if (margin == MarginRight) {
            if (r.left() < at.x())
                continue;
            // The right column may hold only items with inputs and no outputs; the left one below
            // wants the reverse. An item without object information has neither and ends the
            // search too.
            if (!hasInputs || hasOutputs)
                return nullptr;
        } else if (margin == MarginLeft) {
            if (r.left() >= at.x())
                continue;
            if (hasInputs || !hasOutputs)
                return nullptr;
        } else {
            continue;
        }
        result = item;
        bottom = r.bottom();
    }
    return result;
}

// --- collision rule ---------------------------------------------------------------------------

TLCanvasLayout::CollisionRule::CollisionRule(TLCanvasLayout* layout)
    : Rule(layout),
      canvasLayout_(layout)
{ }

// Defined here because the header only declares the obstacle index, and destroying the owned index
// needs its full type.
TLCanvasLayout::CollisionRule::~CollisionRule() = default;

void TLCanvasLayout::CollisionRule::beginRun()
{
    inRun_ = true;
    runObstacles_.reset();
}

void TLCanvasLayout::CollisionRule::endRun()
{
    inRun_ = false;
    runObstacles_.reset();
}

void TLCanvasLayout::CollisionRule::itemMoved(QGraphicsItem* item)
{
    // Before the first collision pass of a run there is no index yet, and so nothing to update.
    if (runObstacles_)
        runObstacles_->itemMoved(item);
}

// Acts on nodes only. The rectangle walks ahead in scene coordinates and the item itself is moved
// once, at the end.
void TLCanvasLayout::CollisionRule::execute(unsigned long long id)
{
    TLTopLevelGraphicsItem* item = canvasLayout_->delegate()->topLevelItemForID(id);
    TLDoc* doc = canvasLayout_->canvas()->document();
    TLObject* object = doc ? doc->objectWithID(id) : nullptr;
    if (!item || !object || !(unsigned(object->objectType()) & TLObjProps::Node))
        return;
    QRectF rect = item->sceneBoundingRect();
    const int selected = selectionSize >= 0 ? selectionSize : int(canvasLayout_->canvas()->selectedObjects().size());
    // Bounds the number of steps in each walk, so a crowded canvas cannot hold up the run; a
    // larger selection allows more steps.
    const int n = std::max(selected, canvasLayout_->delegate()->theme()->minCollisionDetectionIterations());
    if (n > 0) {
        // Going down, an object may pass a whole column of nodes, and a run may push hundreds of objects
        // down columns of thousands: the obstacles are gathered once for the run, as the walks reach them.
        TLLayoutObstacleIndex* obstacles = nullptr;
        std::unique_ptr<TLLayoutObstacleIndex> own;
        if (auto* canvasScene = qobject_cast<TLGraphicsScene*>(item->scene())) {
            if (inRun_) {
                if (!runObstacles_)
                    runObstacles_ = std::make_unique<TLLayoutObstacleIndex>(canvasScene, doc);
                obstacles = runObstacles_.get();
            } else {
                own = std::make_unique<TLLayoutObstacleIndex>(canvasScene, doc);
                obstacles = own.get();
            }
        }
        // A walk may pass hundreds of obstacles: the theme is asked for the spacing once.
        spacing_ = themeSpacing();
        // With n = 3, an object free after two steps keeps that place. Three collisions use up the
        // walk: it is given up, and the second walk starts again from the original place.
        int found = 0;
        while (found < n && findCollision(item, rect, true, obstacles))
            ++found;
        if (found == n) {
            rect = item->sceneBoundingRect();
            for (int i = 0; i < n && findCollision(item, rect, false, obstacles); ++i) { }
        }
        // Forgotten after each object, so a changed theme spacing is picked up by the next one.
        spacing_.reset();
    }
    // Turns the corner back into an item position. This is called even when nothing was met.
    canvasLayout_->setItemPos(item, rect.topLeft() - item->boundingRect().topLeft());
}

QSizeF TLCanvasLayout::CollisionRule::themeSpacing() const
{
    const TLGUITheme* theme = canvasLayout_->delegate()->theme();
    return QSizeF(theme->horizontalSpacer(), theme->verticalSpacer());
}

// Makes one step of a walk: true means rect was moved and has to be tested again at its new place,
// false that it is free or the item has no scene.
bool TLCanvasLayout::CollisionRule::findCollision(TLGraphicsItem* item, QRectF& rect, bool downward,
                                                  TLLayoutObstacleIndex* obstacles) const
{
    QGraphicsScene* scene = item->scene();
    if (!scene)
        return false;
    const TLDoc* doc = canvasLayout_->canvas()->document();
    std::unique_ptr<TLLayoutObstacleIndex> own;
    if (!obstacles)
        if (auto* canvasScene = qobject_cast<TLGraphicsScene*>(scene)) {
            own = std::make_unique<TLLayoutObstacleIndex>(canvasScene, doc);
            obstacles = own.get();
        }
    const auto moveOff = [&](const QGraphicsItem* other) {
        const QSizeF spacing = spacing_ ? *spacing_ : themeSpacing();
        // Downwards, rect jumps below the whole obstacle: one ending at 300 with a spacer of 20
        // puts its top at 320. The diagonal step moves by the spacers alone, whatever the
        // obstacle's size.
        if (downward)
            rect.moveTop(other->sceneBoundingRect().bottom() + spacing.height());
        else
            rect.translate(spacing.width(), spacing.height());
    };
    if (obstacles) {
        // The obstacles whose bounds meet rect, the topmost first: the first whose shape meets it.
        const std::vector<QGraphicsItem*>& met = obstacles->obstaclesMeeting(rect, item);
        for (std::size_t k = 0; k < met.size(); ++k) {
            QGraphicsItem* other = met[k];
            if (!downward && other->sceneBoundingRect().topLeft() != rect.topLeft())
                continue;
            // k is a position in the list just obtained from obstaclesMeeting, so no other query
            // may come between the two calls.
            if (obstacles->answerShapeMeets(k, rect)) {
                moveOff(other);
                return true;
            }
        }
        return false;
    }
    // Used for a scene that is not a TLGraphicsScene, for which no index can be built.
    for (QGraphicsItem* other : scene->items(rect, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform())) {
        if (other == item || other->parentItem() || !other->isVisible())
            continue;
        if (!downward && other->sceneBoundingRect().topLeft() != rect.topLeft())
            continue;
        auto* graphics = dynamic_cast<TLGraphicsItem*>(other);
        // Items that are not canvas items still block the way here, whereas the search beside an
        // anchor passes over them.
        if (graphics && !TLLayoutObstacleIndex::isObstacleObject(doc, graphics))
            continue;
        moveOff(other);
        return true;
    }
    return false;
}

#include "moc_tlcanvaslayout.cpp"
