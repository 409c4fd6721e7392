#include "canvas/tlgraphicsscene.h"

#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicstextitem.h"
#include "canvas/tlguitheme.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tlrasterline.h"
#include "canvas/tltoplevelgraphicsitem.h"

#include <QGraphicsSceneHelpEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLine>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QPainterPath>
#include <QToolTip>

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <optional>
#include <functional>
#include <vector>

namespace {
constexpr int kDefaultGridSpacing = 150;
}

TLGraphicsScene::TLGraphicsScene(TLGraphicsItemDelegate* delegate, QObject* parent)
    : QGraphicsScene(parent),
      delegate_(delegate)
{
    // The views paint the items themselves (see TLGraphicsView::paintIndexed()), so changes must
    // reach them by scene area: Qt's direct route tells a view to paint again where its own item
    // walk last painted an item, notes that walk alone writes. Qt takes the area route, and connects
    // every view's updateScene() itself, while anything listens to changed(); the scene listens from
    // the start. Later is too late: a whole-scene update made on the direct route is marked done only
    // by Qt's item walk, and until then Qt drops every change of every item.
    connect(this, &QGraphicsScene::changed, this, [] { });
    connect(this, &QGraphicsScene::selectionChanged, this, [this] { ++contentVersion_; });
    linkStyle_ = TLLinkComponentGraphicsItem::connectionStyle();
}

TLGraphicsScene::~TLGraphicsScene()
{
    // Qt's scene deletes the items after this part of the scene is gone: they no longer report here.
    for (const auto& entry : std::as_const(loose_))
        if (QGraphicsObject* item = entry.first.data())
            disconnect(item, &QObject::destroyed, this, &TLGraphicsScene::looseItemDestroyed);
    loose_.clear();
}

void TLGraphicsScene::setSimplified(bool on)
{
    if (on == simplified_)
        return;
    simplified_ = on;
    ++contentVersion_;
    for (TLTopLevelGraphicsItem* item : std::as_const(topLevels_))
        item->setSimplified(on);
    gridActive_ = on;
    grid_.clear();
    if (on)
        for (TLTopLevelGraphicsItem* item : std::as_const(topLevels_))
            grid_.insert(item);
}

void TLGraphicsScene::renderFarOut(QPainter* painter, const QRectF& target, const QRectF& source)
{
    if (!painter || !painter->device() || target.isEmpty() || source.isEmpty())
        return;
    const double scale = std::max(target.width() / source.width(), target.height() / source.height());
    const TLLinkComponentGraphicsItem::ConnectionStyleHold style;
    painter->save();
    // Clipped to the target only where the device reaches beyond it: the links draw their one-pixel
    // lines themselves only into an image the painter does not clip.
    const QRectF device(0, 0, painter->device()->width(), painter->device()->height());
    if (!painter->deviceTransform().mapRect(target).contains(device))
        painter->setClipRect(target, Qt::IntersectClip);
    painter->setWorldTransform(QTransform()
                                   .translate(target.left(), target.top())
                                   .scale(scale, scale)
                                   .translate(-source.left(), -source.top()),
                               true);
    const QTransform base = painter->worldTransform();
    const QPainter::RenderHints hints = painter->renderHints();
    drawBackground(painter, source);
    std::optional<TLRasterLine::FrameScope> raster;
    if (QPaintEngine* engine = painter->paintEngine();
        engine && engine->type() == QPaintEngine::Raster && painter->device()->devType() == QInternal::Image)
        raster.emplace(static_cast<QImage*>(painter->device()), device.toRect());
    // Items within a device pixel or two of the area may still reach into it.
    const double slack = 3 / scale;
    QList<QGraphicsItem*> items;
    topLevelItemsToPaint(source.adjusted(-slack, -slack, slack, slack), &items);
    QStyleOptionGraphicsItem option;
    for (QGraphicsItem* item : std::as_const(items)) {
        if (item->type() != TLTopLevelGraphicsItem::Type || !item->isVisible() || item->opacity() < 0.001)
            continue;
        option.rect = item->boundingRect().toRect();
        option.exposedRect = item->boundingRect();
        option.state = QStyle::State_None;
        if (item->isSelected())
            option.state |= QStyle::State_Selected;
        if (item->isEnabled())
            option.state |= QStyle::State_Enabled;
        painter->setWorldTransform(item->sceneTransform() * base);
        painter->setOpacity(item->opacity());
        static_cast<TLTopLevelGraphicsItem*>(item)->paintFarOut(painter, &option, nullptr);
    }
    raster.reset();
    painter->setWorldTransform(base);
    painter->setOpacity(1.0);
    painter->setRenderHints(painter->renderHints(), false);
    painter->setRenderHints(hints, true);
    drawForeground(painter, source);
    painter->restore();
}

void TLGraphicsScene::addPlainItem(QGraphicsItem* item)
{
    if (item && !plain_.contains(item))
        plain_.insert(item, TLTopLevelGraphicsItem::takeInsertionIndex());
}

void TLGraphicsScene::removePlainItem(QGraphicsItem* item)
{
    plain_.remove(item);
}

void TLGraphicsScene::followPlainItem(QGraphicsItem* item, QGraphicsItem::GraphicsItemChange change)
{
    if (change == QGraphicsItem::ItemSceneChange)
        if (auto* canvasScene = qobject_cast<TLGraphicsScene*>(item->scene()))
            canvasScene->removePlainItem(item);
    if (change == QGraphicsItem::ItemSceneHasChanged && !item->parentItem())
        if (auto* canvasScene = qobject_cast<TLGraphicsScene*>(item->scene()))
            canvasScene->addPlainItem(item);
}

void TLGraphicsScene::addLooseItem(QGraphicsObject* item)
{
    if (!item || loose_.contains(item))
        return;
    ++contentVersion_;
    loose_.insert(item, {QPointer<QGraphicsObject>(item), TLTopLevelGraphicsItem::takeInsertionIndex()});
    connect(item, &QObject::destroyed, this, &TLGraphicsScene::looseItemDestroyed, Qt::UniqueConnection);
}

void TLGraphicsScene::looseItemDestroyed(QObject* item)
{
    // QGraphicsObject derives from QObject first: the two pointers are the same. The item is no longer a
    // QGraphicsObject here (only its QObject part is left), so its address is taken as it is, not cast.
    loose_.remove(reinterpret_cast<QGraphicsObject*>(item));
}

void TLGraphicsScene::removeLooseItem(QGraphicsObject* item)
{
    ++contentVersion_;
    loose_.remove(item);
}

void TLGraphicsScene::followLooseItem(QGraphicsObject* item, QGraphicsItem::GraphicsItemChange change)
{
    if (change == QGraphicsItem::ItemSceneChange)
        if (auto* canvasScene = qobject_cast<TLGraphicsScene*>(item->scene()))
            canvasScene->removeLooseItem(item);
    if (change == QGraphicsItem::ItemSceneHasChanged && !item->parentItem())
        if (auto* canvasScene = qobject_cast<TLGraphicsScene*>(item->scene()))
            canvasScene->addLooseItem(item);
}

TLTopLevelItemGrid& TLGraphicsScene::paintingGrid()
{
    if (gridActive_)
        return grid_;
    if (!lookupGridActive_) {
        lookupGridActive_ = true;
        for (TLTopLevelGraphicsItem* item : std::as_const(topLevels_))
            lookupGrid_.insert(item);
    }
    return lookupGrid_;
}

bool TLGraphicsScene::topLevelItemsToPaint(const QRectF& rect, QList<QGraphicsItem*>* items)
{
    if (!items)
        return false;
    stackingOrder(paintingGrid().itemsIn(rect), items);
    return true;
}

QList<QGraphicsItem*> TLGraphicsScene::topLevelItemsNear(const QRectF& rect)
{
    QList<QGraphicsItem*> items;
    stackingOrder(paintingGrid().itemsIn(rect), &items);
    return items;
}

std::pair<double, int> TLGraphicsScene::stackingKey(const QGraphicsItem* item) const
{
    if (const auto* top = dynamic_cast<const TLTopLevelGraphicsItem*>(item))
        return {top->zValue(), top->insertionIndex()};
    auto* object = const_cast<QGraphicsObject*>(item ? item->toGraphicsObject() : nullptr);
    const auto loose = loose_.constFind(object);
    return {item ? item->zValue() : 0.0, loose != loose_.cend() ? loose.value().second : 0};
}

void TLGraphicsScene::stackingOrder(const QList<TLTopLevelGraphicsItem*>& found, QList<QGraphicsItem*>* items) const
{
    struct Placed
    {
        double z;
        int order;
        QGraphicsItem* item;
    };
    std::vector<Placed> placed;
    placed.reserve(found.size() + loose_.size() + plain_.size());
    for (TLTopLevelGraphicsItem* item : found)
        placed.push_back({item->zValue(), item->insertionIndex(), item});
    for (auto it = loose_.cbegin(); it != loose_.cend(); ++it) {
        QGraphicsObject* item = it.value().first.data();
        if (item && item->scene() == this && !item->parentItem())
            placed.push_back({item->zValue(), it.value().second, item});
    }
    for (auto it = plain_.cbegin(); it != plain_.cend(); ++it)
        if (it.key()->scene() == this && !it.key()->parentItem())
            placed.push_back({it.key()->zValue(), it.value(), it.key()});
    // Qt's stacking order of top-level items: by z value, then by the order they entered the scene.
    items->clear();
    items->reserve(qsizetype(placed.size()));
    // A canvas has a few z values at most (its items' own, and those raised to the front): each item's
    // z value's rank among them and its order make one number, cheaper to sort by than the pair.
    QVarLengthArray<double, 8> levels;
    bool ranked = true;
    for (const Placed& p : placed)
        if (!std::binary_search(levels.cbegin(), levels.cend(), p.z)) {
            if (levels.size() == 64 || std::isnan(p.z)) {
                ranked = false;
                break;
            }
            levels.insert(std::lower_bound(levels.begin(), levels.end(), p.z), p.z);
        }
    if (ranked) {
        std::vector<std::pair<quint64, QGraphicsItem*>> keyed;
        keyed.reserve(placed.size());
        for (const Placed& p : placed) {
            const quint64 rank = quint64(std::lower_bound(levels.cbegin(), levels.cend(), p.z) - levels.cbegin());
            keyed.emplace_back((rank << 32) | (quint32(p.order) ^ 0x80000000u), p.item);
        }
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& k : keyed)
            items->append(k.second);
        return;
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.z != b.z ? a.z < b.z : a.order < b.order;
    });
    for (const Placed& p : placed)
        items->append(p.item);
}

void TLGraphicsScene::updateDetailForViews()
{
    double scale = 0;
    for (const QGraphicsView* view : views())
        scale = std::max(scale, std::abs(view->transform().m11()));
    setSimplified(scale > 0 && !TLGraphicsTextItem::isLegibleScale(scale));
}

void TLGraphicsScene::makeDetailIn(const QRectF& rect)
{
    if (simplified_ || rect.isEmpty() || lackingDetail_.isEmpty())
        return;
    // Within the area done, only the items added, moved or refreshed since may lack parts there
    // (a command that adds hundreds of nodes to a large workspace need not have all the others
    // looked at again).
    const bool withinDone = std::any_of(detailedAreas_.cbegin(), detailedAreas_.cend(),
                                        [&rect](const QRectF& done) { return done.contains(rect); });
    if (withinDone && changedSinceDetail_.isEmpty())
        return;
    // Links measure their bounds in the connection style, which cannot change within this walk.
    const TLLinkComponentGraphicsItem::ConnectionStyleHold style;
    QList<TLTopLevelGraphicsItem*> shown;
    // Whether an item lacks anything is asked first: most have all their parts (every link), and
    // their bounds (a link's are dear the first time) need not be measured here.
    const auto lacksHere = [&rect](TLTopLevelGraphicsItem* item) {
        const double reach = item->isVisible() ? item->componentDetailReach() : 0;
        return item->isVisible() && item->sceneBoundingRect().adjusted(-reach, -reach, reach, reach).intersects(rect);
    };
    if (withinDone) {
        for (auto it = changedSinceDetail_.begin(); it != changedSinceDetail_.end();) {
            TLTopLevelGraphicsItem* item = *it;
            if (!lackingDetail_.contains(item)) {
                it = changedSinceDetail_.erase(it);
            } else if (!item->lacksComponentDetail()) {
                lackingDetail_.remove(item);
                it = changedSinceDetail_.erase(it);
            } else if (lacksHere(item)) {
                shown.append(item);
                lackingDetail_.remove(item);
                it = changedSinceDetail_.erase(it);
            } else {
                ++it;
            }
        }
    } else {
        for (auto it = lackingDetail_.begin(); it != lackingDetail_.end();) {
            TLTopLevelGraphicsItem* item = *it;
            if (!item->lacksComponentDetail()) {
                it = lackingDetail_.erase(it);
            } else if (lacksHere(item)) {
                shown.append(item);
                it = lackingDetail_.erase(it);
            } else {
                ++it;
            }
        }
        for (TLTopLevelGraphicsItem* item : std::as_const(shown))
            changedSinceDetail_.remove(item);
    }
    // Made after the walk: making parts may move or resize the item, which reports back here.
    // What the parts change is not counted as a change of what the scene shows: they are what a
    // view up close shows of an item (names, buttons, an annotation's laid-out text), nothing that
    // a picture of the whole workspace would show otherwise, and a scroll makes them.
    const quint64 version = contentVersion_;
    for (TLTopLevelGraphicsItem* item : std::as_const(shown))
        item->makeComponentDetail();
    contentVersion_ = version;
    if (!withinDone) {
        // Every item that still lacks parts lies outside rect, changed since or not: rect is done too
        // (a view that zooms into a part of the first area it showed, or scrolls away, asks there
        // next, and would walk every item that lacks parts at each frame). The areas done before
        // keep theirs as long as the items changed since are kept for them.
        if (detailedAreas_.isEmpty())
            changedSinceDetail_.clear();
        detailedAreas_.prepend(rect);
        if (detailedAreas_.size() > kDetailedAreas)
            detailedAreas_.removeLast();
    }
}

void TLGraphicsScene::addTopLevel(TLTopLevelGraphicsItem* item)
{
    subtreeMayHaveChanged(item);
    topLevels_.insert(item);
    if (gridActive_)
        grid_.insert(item);
    if (lookupGridActive_)
        lookupGrid_.insert(item);
    lackingDetail_.insert(item);
    changedSinceDetail_.insert(item);
    item->setSimplified(simplified_);
}

void TLGraphicsScene::topLevelMayHaveMoved(TLTopLevelGraphicsItem* item)
{
    subtreeMayHaveChanged(item);
    // Qt repaints by area only where the changed items are now and where each one's own bounds
    // were: the parts of a tree that changed with it (a selected link's band as the link follows
    // its node) are painted again over all the tree covered when it was last filed.
    QRectF filed;
    if (gridActive_)
        filed = grid_.markStale(item);
    if (lookupGridActive_)
        filed |= lookupGrid_.markStale(item);
    if (!filed.isNull())
        update(filed);
}

void TLGraphicsScene::replaceChangedAreas(const QList<QRectF>& bounds, const QList<QRectF>& strips)
{
    for (const QRectF& rect : bounds)
        if (!rect.isEmpty() && !isReplacedArea(rect))
            replaced_.append(rect);
    for (const QRectF& strip : strips)
        update(strip);
}

bool TLGraphicsScene::isReplacedArea(const QRectF& rect) const
{
    // Qt measures an item's scene rectangle in more than one way (its offset summed up the parents, or
    // its scene transform applied): the results may differ in the last digits.
    constexpr double kRounding = 1e-3;
    const auto near = [&](const QRectF& r) {
        return std::abs(r.left() - rect.left()) < kRounding && std::abs(r.top() - rect.top()) < kRounding
            && std::abs(r.right() - rect.right()) < kRounding && std::abs(r.bottom() - rect.bottom()) < kRounding;
    };
    return std::any_of(replaced_.cbegin(), replaced_.cend(), near);
}

namespace {

void restyleLinksOf(const TLTopLevelGraphicsItem* item)
{
    for (TLComponentGraphicsItem* component : item->componentItems())
        if (auto* link = dynamic_cast<TLLinkComponentGraphicsItem*>(component))
            link->followConnectionStyle();
}

} // namespace

void TLGraphicsScene::followConnectionStyle()
{
    const int style = TLLinkComponentGraphicsItem::connectionStyle();
    if (style == linkStyle_)
        return;
    linkStyle_ = style;
    for (const TLTopLevelGraphicsItem* item : std::as_const(topLevels_))
        restyleLinksOf(item);
    for (auto it = retired_.cbegin(); it != retired_.cend(); ++it)
        restyleOnRestore_.insert(it.key());
}

void TLGraphicsScene::removeTopLevel(TLTopLevelGraphicsItem* item)
{
    subtreeMayHaveChanged(item);
    retired_.remove(item);
    restyleOnRestore_.remove(item);
    topLevels_.remove(item);
    lackingDetail_.remove(item);
    changedSinceDetail_.remove(item);
    grid_.remove(item);
    lookupGrid_.remove(item);
}

void TLGraphicsScene::retireTopLevel(TLTopLevelGraphicsItem* item)
{
    if (!topLevels_.contains(item))
        return;
    removeTopLevel(item);
    retired_.insert(item, countSubtree(item));
}

void TLGraphicsScene::retireTopLevels(const QList<TLTopLevelGraphicsItem*>& items)
{
    grid_.remove(items);
    lookupGrid_.remove(items);
    for (TLTopLevelGraphicsItem* item : items)
        retireTopLevel(item);
}

void TLGraphicsScene::restoreTopLevel(TLTopLevelGraphicsItem* item)
{
    if (!retired_.remove(item))
        return;
    addTopLevel(item);
    if (restyleOnRestore_.remove(item))
        restyleLinksOf(item);
}

void TLGraphicsScene::detailMayBeNeeded(TLTopLevelGraphicsItem* item, bool componentsChanged)
{
    if (!topLevels_.contains(item))
        return;
    ++contentVersion_;
    if (componentsChanged)
        lackingDetail_.insert(item);
    // An item without all its parts may now lie within the area taken as done.
    if (lackingDetail_.contains(item))
        changedSinceDetail_.insert(item);
}

void TLGraphicsScene::endEdits()
{
    for (QGraphicsItem* item : selectedItems())
        if (item->type() == TLTopLevelGraphicsItem::Type)
            static_cast<TLTopLevelGraphicsItem*>(item)->endEdit();
}

bool TLGraphicsScene::isEditing() const
{
    return isEditing(selectedItems());
}

bool TLGraphicsScene::isEditing(const QList<QGraphicsItem*>& selected)
{
    for (QGraphicsItem* item : selected)
        if (item->type() == TLTopLevelGraphicsItem::Type && static_cast<TLTopLevelGraphicsItem*>(item)->isEditing())
            return true;
    return false;
}

void TLGraphicsScene::clearSelection()
{
    const TLSelectionChange change(delegate_);
    QGraphicsScene::clearSelection();
}

bool TLGraphicsScene::hasActiveView() const
{
    for (QGraphicsView* view : views())
        if (view->isActiveWindow())
            return true;
    return false;
}

bool TLGraphicsScene::ignoreWindowDeactivateEvent() const
{
    return windowActivated_ && hasActiveView();
}

QRectF TLGraphicsScene::tlGraphicsItemsBoundingRect() const
{
    if (itemsBoundsValid_)
        return itemsBounds_;
    const qsizetype inScene = items().size();
    QRectF result;
    // Items made below a top-level item without a report (parts made on first need) leave its count
    // short: then every tree is measured again once.
    bool counted = boundsOfTrees(&result) == inScene;
    if (!counted) {
        subtreeBounds_.clear();
        result = QRectF();
        counted = boundsOfTrees(&result) == inScene;
    }
    // Any other item (one that none of the scene's top-level items holds) may be a canvas item or hold
    // some: then every item is measured.
    if (!counted) {
        result = QRectF();
        for (const QGraphicsItem* item : items())
            if (isCanvasItem(item))
                result |= item->sceneBoundingRect();
    }
    itemsBounds_ = result;
    itemsBoundsValid_ = true;
    return result;
}

qsizetype TLGraphicsScene::boundsOfTrees(QRectF* bounds) const
{
    qsizetype counted = 0;
    for (TLTopLevelGraphicsItem* top : topLevels_) {
        auto it = subtreeBounds_.find(top);
        if (it == subtreeBounds_.end())
            it = subtreeBounds_.insert(top, measureSubtree(top));
        *bounds |= it->bounds;
        counted += it->items;
    }
    for (const qsizetype items : retired_)
        counted += items;
    // The loose top-level items (tool bars, the blank-canvas hint) are few and small: measured each
    // time, as their moves are not reported. Canvas items below them would not report either: such a
    // tree is not counted.
    for (const auto& entry : loose_)
        if (const QGraphicsObject* item = entry.first.data(); item && item->scene() == this && !item->parentItem()) {
            const SubtreeBounds loose = measureSubtree(item);
            if (loose.bounds.isNull())
                counted += loose.items;
        }
    return counted;
}

bool TLGraphicsScene::isCanvasItem(const QGraphicsItem* item)
{
    return qobject_cast<const TLGraphicsItem*>(const_cast<QGraphicsItem*>(item)->toGraphicsObject());
}

qsizetype TLGraphicsScene::countSubtree(const QGraphicsItem* root)
{
    qsizetype items = 0;
    QVarLengthArray<const QGraphicsItem*, 64> pending{root};
    while (!pending.isEmpty()) {
        const QGraphicsItem* item = pending.last();
        pending.removeLast();
        ++items;
        const QList<QGraphicsItem*> children = item->childItems();
        pending.append(children.constData(), children.size());
    }
    return items;
}

TLGraphicsScene::SubtreeBounds TLGraphicsScene::measureSubtree(const QGraphicsItem* root)
{
    SubtreeBounds measured;
    QVarLengthArray<const QGraphicsItem*, 64> pending{root};
    while (!pending.isEmpty()) {
        const QGraphicsItem* item = pending.last();
        pending.removeLast();
        ++measured.items;
        if (isCanvasItem(item))
            measured.bounds |= item->sceneBoundingRect();
        // (Read through a const list: a loop over the returned list itself would copy it.)
        const QList<QGraphicsItem*> children = item->childItems();
        for (const QGraphicsItem* child : children)
            pending.append(child);
    }
    return measured;
}

void TLGraphicsScene::itemBoundsMayHaveChanged(QGraphicsScene* scene, const QGraphicsItem* item)
{
    auto* canvasScene = qobject_cast<TLGraphicsScene*>(scene);
    if (!canvasScene)
        return;
    // (Only the pointer of the item's top-level item is used: while an item is deleted, the items
    // above it may be partly gone.)
    canvasScene->subtreeMayHaveChanged(item ? item->topLevelItem() : nullptr);
}

QRectF TLGraphicsScene::tlGraphicsItemSelectedBoundingRect() const
{
    QRectF result;
    for (const QGraphicsItem* item : selectedItems())
        if (isCanvasItem(item))
            result |= item->sceneBoundingRect();
    return result;
}

int TLGraphicsScene::gridSpacing(double setting)
{
    const int spacing = std::isfinite(setting) && setting < 1e6 ? int(setting) : 0;
    return spacing >= 1 ? spacing : kDefaultGridSpacing;
}

bool TLGraphicsScene::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        windowActivated_ = true;
    } else if (event->type() == QEvent::WindowDeactivate) {
        if (windowActivated_ && hasActiveView()) {
            event->accept();
            return true;
        }
        windowActivated_ = false;
    }
    return QGraphicsScene::event(event);
}

void TLGraphicsScene::helpEvent(QGraphicsSceneHelpEvent* event)
{
    QGraphicsItem* item = itemAt(event->scenePos(), QTransform());
    if (!item) {
        event->accept();
        return;
    }
    if (auto* tlItem = qobject_cast<TLGraphicsItem*>(item->toGraphicsObject())) {
        const TLObjProps* info = tlItem->objectInfo();
        if (info && info->hasProperty(TLObjProps::HiddenProperty)
            && info->property(TLObjProps::HiddenProperty).toBool()) {
            event->accept();
            return;
        }
    }
    const QString tip = toolTipAt(event->scenePos());
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(event->screenPos(), tip, event->widget());
    }
    event->setAccepted(!tip.isEmpty());
}

QString TLGraphicsScene::toolTipAt(const QPointF& scenePos) const
{
    QSet<TLObjectID> asked;
    for (QGraphicsItem* item : items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform())) {
        if (!item->toolTip().isEmpty())
            return item->toolTip();
        auto* tlItem = qobject_cast<TLGraphicsItem*>(item->toGraphicsObject());
        TLTopLevelGraphicsItem* top = tlItem ? tlItem->topLevelCanvasItem() : nullptr;
        if (!top || !delegate_ || asked.contains(top->id()))
            continue;
        asked.insert(top->id());
        if (QString tip = delegate_->nodeToolTip(top->id()); !tip.isEmpty())
            return tip;
    }
    return QString();
}

void TLGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    {
        // A press clears or changes the selection: announced once.
        const TLSelectionChange change(delegate_);
        if (!pressOnEmptyCanvas(event))
            QGraphicsScene::mousePressEvent(event);
    }
    if (!editInProgress_ && event->button() == Qt::LeftButton && mouseGrabberItem()) {
        editInProgress_ = true;
        if (delegate_)
            delegate_->startChanges();
    }
}

bool TLGraphicsScene::pressOnEmptyCanvas(QGraphicsSceneMouseEvent* event)
{
    // Qt finds what lies under a press by measuring every item of the scene, which has no index (after
    // Select All each has a selection to measure too): most of clearing a large selection with a press
    // on empty canvas. The grid of the top-level items' areas gives the few trees near the press; when
    // no item of theirs there could take the press (one that accepts the button, takes focus or is a
    // panel; a widget anywhere in them), this does what Qt does with a press that no item takes: the
    // active window and the focus item cleared, the selection cleared unless Ctrl is held or the view
    // drags by hand, and the press left ignored for the view (its rubber band). Anything else goes
    // through Qt.
    if (mouseGrabberItem() || activePanel())
        return false;
    auto* view = event->widget() ? qobject_cast<QGraphicsView*>(event->widget()->parentWidget()) : nullptr;
    if (!view || view->scene() != this)
        return false;
    // The area Qt asks about: the device pixel at the press, in the scene.
    const QRectF pixel(QPointF(event->widget()->mapFromGlobal(event->screenPos())), QSizeF(1, 1));
    const QRectF spot = view->viewportTransform().inverted().mapRect(pixel);
    QPainterPath spotPath;
    spotPath.addRect(spot);
    const Qt::MouseButton button = event->button();
    // Whether an item of the tree could be one Qt hands the press to, or gives the focus (Qt's own
    // test: the item's shape meets the pixel).
    const std::function<bool(const QGraphicsItem*)> couldTake = [&](const QGraphicsItem* item) {
        if (!item->isVisible())
            return false;
        if (item->isWidget() || (item->flags() & QGraphicsItem::ItemIgnoresTransformations))
            return true;
        // The component containers and their clipping layers keep Qt's handler, which ignores a press on
        // an item that can be neither selected nor moved: Qt offers them the press, and they pass it on.
        const bool passesOn = !(item->flags() & (QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsMovable))
            && (item->type() == TLComponentContainerItem::Type || dynamic_cast<const GraphicsItemContainer*>(item));
        const bool taker = ((item->acceptedMouseButtons() & button) && !passesOn) || item->isPanel()
            || (item->flags() & (QGraphicsItem::ItemIsFocusable | QGraphicsItem::ItemStopsFocusHandling));
        if (taker && item->sceneBoundingRect().adjusted(-1, -1, 1, 1).intersects(spot)
            && item->collidesWithPath(item->mapFromScene(spotPath), Qt::IntersectsItemShape))
            return true;
        // (A loop, not any_of: that would copy the function, and its captures, at every level.)
        for (const QGraphicsItem* child : item->childItems())
            if (couldTake(child))
                return true;
        return false;
    };
    for (QGraphicsItem* item : topLevelItemsNear(spot.adjusted(-1, -1, 1, 1)))
        if (couldTake(item))
            return false;
    event->ignore();
    if (activeWindow())
        setActiveWindow(nullptr);
    if (!stickyFocus())
        setFocusItem(nullptr, Qt::MouseFocusReason);
    const bool keep = view->dragMode() == QGraphicsView::ScrollHandDrag || (event->modifiers() & Qt::ControlModifier);
    if (!keep)
        clearSelection();
    return true;
}

void TLGraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    if (editInProgress_) {
        editInProgress_ = false;
        if (delegate_)
            delegate_->applyChanges();
        Q_EMIT doneEditing();
    }
}

void TLGraphicsScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (!editInProgress_) {
        editInProgress_ = true;
        if (delegate_)
            delegate_->startChanges();
    }
    QGraphicsScene::mouseDoubleClickEvent(event);
    editInProgress_ = false;
    if (delegate_)
        delegate_->applyChanges();
}

void TLGraphicsScene::drawBackground(QPainter* painter, const QRectF& rect)
{
    QGraphicsScene::drawBackground(painter, rect);
    TLGUITheme* theme = delegate_ ? delegate_->theme() : nullptr;
    if (!theme || !theme->showGrid())
        return;
    const int h = gridSpacing(theme->gridHSize());
    const int v = gridSpacing(theme->gridVSize());
    painter->save();
    painter->setPen(QPen(theme->gridColor(), 0));
    // The lines within a device pixel of the area are drawn as well, across it and a pixel beyond
    // (the painter clips them): areas repainted apart then meet without a seam in the grid.
    const QTransform& toDevice = painter->worldTransform();
    const double reachX = 1.0 / std::max(std::hypot(toDevice.m11(), toDevice.m12()), 1e-6);
    const double reachY = 1.0 / std::max(std::hypot(toDevice.m21(), toDevice.m22()), 1e-6);
    const QRectF area = rect.adjusted(-reachX, -reachY, reachX, reachY);
    const int left = int(std::floor(area.left())), right = int(std::ceil(area.right()));
    const int top = int(std::floor(area.top())), bottom = int(std::ceil(area.bottom()));
    for (qint64 x = qint64(std::ceil(area.left() / h)) * h; area.right() > x; x += h)
        painter->drawLine(QLine(int(x), top, int(x), bottom));
    for (qint64 y = qint64(std::ceil(area.top() / v)) * v; area.bottom() > y; y += v)
        painter->drawLine(QLine(left, int(y), right, int(y)));
    painter->restore();
}

#include "moc_tlgraphicsscene.cpp"
