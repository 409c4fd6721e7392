/*
 * Keeps the size, the banner parts and the gestures of one component of a canvas object in step. A
 * size change enters through setSize(), which clamps and stores it; resize() then lays out the
 * parts and, on the primary component, sizes its visible siblings before the top-level item
 * follows. Parts come into being once, behind partsMade_, and until then the measuring methods get
 * their figures from the layout manager. Keys and double-clicks lead to edit() or rename(), which
 * may hand the request on to the primary or the top-level item.
 */
#include "canvas/tlnodecomponentgraphicsitem.h"

#include "actions/nodetogglecollapseaction.h"

#include "canvas/tlbannerlayoutmanager.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicstextitem.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlrasterline.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "compare/tldiffcanvas.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

namespace {

TLGUITheme* nodeTheme(const TLGraphicsItem* item)
{
    // An item without a delegate, or whose delegate has no theme, falls back to the shared
    // instance.
    TLGUITheme* theme = item->delegate() ? item->delegate()->theme() : nullptr;
    return theme ? theme : TLGUITheme::instance();
}

bool nodeFuzzySame(const QSizeF& a, const QSizeF& b)
{
    // The tolerance is relative to the smaller magnitude: near 200 it is 2e-10, so 200 and 200 +
    // 1e-10 count as equal. Next to a zero a relative tolerance would shrink to zero too, hence
    // the absolute 1e-12 there.
    const auto same = [](double x, double y) {
        return (x == 0 || y == 0) ? qAbs(x - y) <= 1e-12 : qAbs(x - y) <= 1e-12 * std::min(qAbs(x), qAbs(y));
    };
    return same(a.width(), b.width()) && same(a.height(), b.height());
}

} // namespace

TLNodeComponentGraphicsItem::TLNodeComponentGraphicsItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel,
                                                         TLObjProps* props)
    : TLComponentGraphicsItem(id, topLevel, props),
      layoutManager_(TLBannerLayoutManager::instance(props ? props : objectInfo()))
{
    // Qt normally draws a child on top of its parent; with this flag the component is drawn behind
    // it.
    setFlag(ItemStacksBehindParent);
}

QString TLNodeComponentGraphicsItem::parameterState() const
{
    const TLObjProps* info = objectInfo();
    const int state = info ? info->property(TLObjProps::ParameterStateProperty).toInt() : 0;
    if (state == TLObjProps::ParametersUnedited)
        return QStringLiteral("unedited");
    if (state == TLObjProps::ParametersError)
        return QStringLiteral("error");
    return QStringLiteral("normal");
}

int TLNodeComponentGraphicsItem::role() const
{
    const TLObjProps* info = objectInfo();
    return info ? info->property(TLObjProps::ComponentRoleProperty).toInt() : 0;
}

bool TLNodeComponentGraphicsItem::editsAllowed() const
{
    if (!isEditable())
        return false;
    // Without a delegate or a canvas nothing can be read-only, so the component's own editability
    // decides alone.
    const TLCanvas* canvas = delegate() ? delegate()->canvas() : nullptr;
    return !(canvas && canvas->isReadOnly());
}

void TLNodeComponentGraphicsItem::ensureBannerParts() const
{
    if (partsMade_)
        return;
    // Const queries such as textItem() end up here, so making the parts on demand has to shed the
    // const.
    auto* self = const_cast<TLNodeComponentGraphicsItem*>(this);
    // Set before the layout: layoutBannerParts() does nothing while the flag is false, and a call
    // back into this method during the layout returns at once instead of starting a second one.
    self->partsMade_ = true;
    self->layoutBannerParts();
}

void TLNodeComponentGraphicsItem::layoutBannerParts()
{
    if (!partsMade_)
        return;
    // Parts are made only while they are laid out: a part the layout made is one it did not find.
    const TLBannerItems known = bannerItems_;
    layoutManager_->layoutItems(this, bannerItems_);
    // Connects just the parts that are new since the copy; connecting a part again at each layout
    // would run resize() several times for one change of visibility. As this follows the layout,
    // showing or hiding a new part while it is first placed does not call resize().
    for (auto it = bannerItems_.cbegin(); it != bannerItems_.cend(); ++it)
        if (it.value() && it.value() != known.value(it.key()))
            if (QGraphicsObject* object = it.value()->toGraphicsObject())
                connect(object, &QGraphicsObject::visibleChanged, this, &TLNodeComponentGraphicsItem::resize);
}

TLGraphicsTextItem* TLNodeComponentGraphicsItem::textItem() const
{
    ensureBannerParts();
    QGraphicsItem* item = bannerItems_.value(TLObjProps::Text);
    return item ? dynamic_cast<TLGraphicsTextItem*>(item) : nullptr;
}

double TLNodeComponentGraphicsItem::preferredTextHeight() const
{
    // Measured without making the parts, as long as they are not made.
    if (!partsMade_) {
        const QSizeF text = layoutManager_->measureWithoutParts(this).text;
        return text.isValid() ? text.height() : bannerRect().height();
    }
    const TLGraphicsTextItem* text = textItem();
    return text ? text->preferredSize().height() : bannerRect().height();
}

QRectF TLNodeComponentGraphicsItem::textRect() const
{
    const TLGraphicsTextItem* text = textItem();
    // The text's rectangle is mapped into this item's coordinates; mapping gives a polygon, whose
    // bounds are returned. A banner without a text yields an empty rectangle.
    return text ? mapFromItem(text, text->boundingRect()).boundingRect() : QRectF(0, 0, 0, 0);
}

bool TLNodeComponentGraphicsItem::isEditing() const
{
    // Parts that do not exist cannot be in editing, and asking textItem() would make them just to
    // answer no. endEdit() keeps to the same rule.
    if (!partsMade_)
        return false;
    const TLGraphicsTextItem* text = textItem();
    return text && text->editing;
}

void TLNodeComponentGraphicsItem::endEdit()
{
    if (!partsMade_)
        return;
    if (TLGraphicsTextItem* text = textItem())
        text->endEdit();
}

void TLNodeComponentGraphicsItem::prepareForRefresh(TLObjProps::Modifications flags)
{
    TLComponentGraphicsItem::prepareForRefresh(flags);
    // Only a change of components or image calls for a new layout here; while the parts are not
    // made the call returns without doing anything.
    if (flags & (TLObjProps::ComponentsModified | TLObjProps::ImageModified))
        layoutBannerParts();
}

bool TLNodeComponentGraphicsItem::rename(bool forwardToPrimary, bool selectAll, TLSuperDocOperation* existingOperation)
{
    // The read-only canvas takes no renames, whichever gesture asks.
    if (!editsAllowed())
        return false;
    const int r = role();
    // These three roles are edited in place on this component's own text. Any other role can only
    // pass the request on.
    if (r == TLObjProps::NameRole || r == TLObjProps::RenameFirstRole || r == TLObjProps::TitleRole) {
        TLGraphicsTextItem* text = textItem();
        if (!text)
            return false;
        text->startEdit(selectAll, existingOperation);
        return true;
    }
    TLGraphicsItem* primary = primaryItem();
    // The test against this keeps the primary from forwarding to itself without end.
    if (forwardToPrimary && primary && primary != this)
        return primary->rename(true, selectAll, existingOperation);
    return false;
}

bool TLNodeComponentGraphicsItem::edit()
{
    // A read-only canvas opens no editor and toggles nothing.
    const TLCanvas* canvas = delegate() ? delegate()->canvas() : nullptr;
    if (canvas && canvas->isReadOnly())
        return false;
    const int r = role();
    if (r == TLObjProps::CollapseRole) {
        const TLObjProps* info = objectInfo();
        NodeToggleCollapseAction toggle(delegate() ? delegate()->canvas() : nullptr, id(), nullptr);
        // Passes the state wanted, not the present one: a collapsed object gives false, an
        // expanded one, or one without a record, gives true.
        toggle.onToggled(!(info && info->property(TLObjProps::CollapsedProperty).toBool()));
        return true;
    }
    // Rename-first components try the text before the object's editor; the others try the editor
    // first and come to the text below. Each path ends at the first step that reports success, so
    // a single gesture never opens two editors.
    if (r == TLObjProps::RenameFirstRole && rename(false, false, nullptr))
        return true;
    if (delegate() && delegate()->editObject(this))
        return true;
    if (r != TLObjProps::RenameFirstRole && rename(false, false, nullptr))
        return true;
    TLTopLevelGraphicsItem* top = topLevelCanvasItem();
    // A secondary component that could do nothing itself leaves the edit to the whole object. The
    // primary stops here with false.
    if (top && primaryItem() != this)
        return top->edit();
    return false;
}

void TLNodeComponentGraphicsItem::keyPressEvent(QKeyEvent* event)
{
    // Qt's own handler ignores the event, so from here on it counts as handled only where a branch
    // accepts it.
    QGraphicsItem::keyPressEvent(event);
    if (event->isAccepted())
        return;
    // Keys act when something in the scene is selected or the pointer is over this item.
    if (!(scene() && !scene()->selectedItems().isEmpty()) && !isHovering())
        return;
    const int key = event->key();
    if (key == Qt::Key_F1 || key == Qt::Key_Help) {
        const TLGraphicsItem* primary = primaryItem();
        const TLObjProps* info = primary ? primary->objectInfo() : nullptr;
        if (info && delegate() && delegate()->showHelp(info->objectID()))
            event->accept();
        return;
    }
    bool asReturn = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_F2) {
        // F2 may rename through the primary. When no rename starts, the key goes on as if it were
        // Return.
        if (isEditable() && rename(true, false, nullptr)) {
            event->accept();
            return;
        }
        asReturn = true;
    }
    if (!asReturn)
        return;
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Enter on the numeric keypad carries KeypadModifier, so it is let through; combinations such
    // as Shift+Return are left to others.
    if (mods != Qt::NoModifier && mods != Qt::KeypadModifier)
        return;
    // On a side of a comparison the object's differences open instead of its editor.
    if (auto* diff = delegate() ? qobject_cast<TLDiffCanvas*>(delegate()->canvas()) : nullptr;
        diff && diff->hasPropertyView(id())) {
        diff->showPropertyView(id());
        event->accept();
        return;
    }
    if (edit())
        event->accept();
}

void TLNodeComponentGraphicsItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (!isEditable())
        return;
    // When edit() finds nothing to do, or another button was used, the event takes Qt's default
    // course.
    if (event->button() == Qt::LeftButton && edit()) {
        event->accept();
        return;
    }
    QGraphicsItem::mouseDoubleClickEvent(event);
}

void TLNodeComponentGraphicsItem::resize()
{
    if (!isEditable())
        return;
    TLGraphicsItem::resize();
    layoutBannerParts();
    TLTopLevelGraphicsItem* top = topLevelCanvasItem();
    // The primary drives its siblings. Setting a sibling's size below comes back into this method
    // for that sibling, and this test ends it there; otherwise the components would keep resizing
    // one another.
    if (!top || primaryItem() != this)
        return;
    const TLObjProps* info = objectInfo();
    // The column count divides the width below, so a stored 0 or a negative count is raised to 1.
    const int n = info && info->hasProperty(TLObjProps::ColumnProperty)
        ? std::max(1, info->property(TLObjProps::ColumnProperty).toInt())
        : 1;
    const double spacing = info ? nodeTheme(this)->componentVerticalSpacing(info->objectType()) : 0.0;
    const double m = minimumSize().width();
    for (TLComponentGraphicsItem* component : top->componentItems()) {
        auto* other = qobject_cast<TLNodeComponentGraphicsItem*>(component);
        if (!other || other == this || !other->isVisible())
            continue;
        const double mo = other->minimumSize().width();
        // With one column the spacing drops out and the sibling keeps the difference of the
        // minimum widths: a primary 200 wide with minimum 120, beside a sibling with minimum 100,
        // gives 200 - (120 - 100) = 180.
        const double width = (size_.width() - (m - n * mo - (n - 1) * spacing)) / n;
        other->setSize(QSizeF(width, other->bannerRect().height()));
    }
    top->resize();
    Q_EMIT positionChanged();
}

void TLNodeComponentGraphicsItem::setSize(const QSizeF& size)
{
    // Each dimension is clamped by itself: with a minimum of 80 x 30, a request for 50 x 40
    // becomes 80 x 40. The comparison uses the clamped size, so asking again for something below
    // the minimum changes and reports nothing.
    const QSizeF minimum = minimumSize();
    const QSizeF clamped(std::max(minimum.width(), size.width()), std::max(minimum.height(), size.height()));
    if (nodeFuzzySame(clamped, size_))
        return;
    // Qt must hear of the change while the old bounds still hold, since its scene index relies on
    // them.
    prepareGeometryChange();
    size_ = clamped;
    if (TLTopLevelGraphicsItem* top = topLevelCanvasItem())
        top->componentSizeChanged();
    resize();
    if (TLGraphicsItemDelegate* d = delegate()) {
        QRectF rect;
        const TLTopLevelGraphicsItem* top = topLevelCanvasItem();
        // The primary of an object with a container reports the container's place and base width
        // with its own height; any other component reports its own rectangle. Both are in document
        // coordinates.
        if (top && primaryItem() == this && top->container()) {
            rect = QRectF(d->mapToDoc(top->container()->scenePos()),
                          QSizeF(top->container()->baseWidth(), size_.height()));
        } else {
            rect = QRectF(mapToDoc(QPointF(0, 0)), size_);
        }
        d->changeItem(this, TLObjProps::SizeModified, rect);
    }
    // The scene rectangle only grows here: it is united with the item's new bounds, never cut
    // back.
    if (QGraphicsScene* s = scene())
        s->setSceneRect(s->sceneRect().united(sceneBoundingRect()));
}

void TLNodeComponentGraphicsItem::setSelectionPadding(const QMarginsF& padding)
{
    // The view sets it on every selected node at each change of the selection: the same padding
    // changes no geometry.
    if (padding == selectionPadding_)
        return;
    // Counts a crossing of the default, not a change as such: default to other adds 1, other to
    // default subtracts 1, and one other padding to another adds 0.
    paddedOtherwise_ += (padding != kDefaultSelectionPadding) - (selectionPadding_ != kDefaultSelectionPadding);
    selectionPadding_ = padding;
    prepareGeometryChange();
}

TLNodeComponentGraphicsItem::~TLNodeComponentGraphicsItem()
{
    // Keeps the shared count right when a component goes while its padding is not the default.
    if (selectionPadding_ != kDefaultSelectionPadding)
        --paddedOtherwise_;
}

QPainterPath TLNodeComponentGraphicsItem::selectionShape(const QMarginsF& extra) const
{
    // Around the parts beside it: the container's free parts, or the clipping layer's.
    const QGraphicsItem* parent = parentItem();
    const auto* container = TLComponentContainerItem::fromItem(parent);
    const QPainterPath around = container ? container->freeShape() : parent ? parent->shape() : QPainterPath();
    const QRectF base = parent ? mapRectFromItem(parent, around.boundingRect()) : boundingRect();
    // With the default padding and no extra, a base of 100 x 30 at the origin becomes 120 x 54 at
    // (-10, -12).
    const QRectF rect = base.marginsAdded(selectionPadding_).marginsAdded(extra);
    // An empty path means none was built yet, which the rectangle alone could not tell.
    if (rect != selectionRect_ || selectionPath_.isEmpty()) {
        QPainterPath path;
        path.addRoundedRect(rect, kSelectionRadius, kSelectionRadius);
        selectionPath_ = path;
        selectionRect_ = rect;
    }
    return selectionPath_;
}

QSizeF TLNodeComponentGraphicsItem::preferredBannerSize() const
{
    // Sizing a banner makes no parts: they come when it is first drawn up close.
    if (!partsMade_)
        return layoutManager_->measureWithoutParts(this).banner;
    return layoutManager_->preferredBannerSize(this, bannerItems_);
}

QRectF TLNodeComponentGraphicsItem::preferredBannerRect(const PreferredSizingOptions& options) const
{
    QRectF r = bannerRect();
    const TLObjProps* info = objectInfo();
    const unsigned type = info ? unsigned(info->objectType()) : 0u;
    const TLGraphicsItem* primary = primaryItem();
    // True when all bits of the type lie inside the mask. Such a component takes its width from
    // the primary and keeps its height.
    if (type && !(type & ~0x0cfc00u)) {
        const TLObjProps* primaryInfo = primary ? primary->objectInfo() : nullptr;
        const int n = primaryInfo ? primaryInfo->property(TLObjProps::ColumnProperty).toInt() : 0;
        const double w = primary ? primary->bannerRect().width() : 0.0;
        if (n >= 2 && primaryInfo) {
            TLGUITheme* theme = nodeTheme(this);
            const double m = theme->componentMargin(primaryInfo->objectType());
            const double h = theme->componentHorizontalSpacing(primaryInfo->objectType());
            // Margins and gaps come off before the division: width 330, three columns, margin 10
            // and spacing 5 give (330 - (10 + 20)) / 3 = 100.
            r.setWidth((w - (h * (n - 1) + 2 * m)) / n);
        } else {
            // Follows the primary's width less the difference of the minimum widths. Without a
            // primary both its terms are 0, which leaves this component's own minimum.
            r.setWidth(w - ((primary ? primary->minimumSize().width() : 0.0) - minimumSize().width()));
        }
        return r;
    }
    r.moveTopLeft(topLevelItem() ? topLevelItem()->pos() : QPointF());
    if (options.useMinimumSize) {
        r.setSize(minimumSize());
        return r;
    }
    double width = 0;
    double height = preferredTextHeight();
    if (const TLTopLevelGraphicsItem* top = topLevelCanvasItem())
        for (TLComponentGraphicsItem* component : top->componentItems()) {
            const auto* node = qobject_cast<const TLNodeComponentGraphicsItem*>(component);
            const TLObjProps* nodeInfo = node ? node->objectInfo() : nullptr;
            // The object's components share one width, so the widest preferred banner among the
            // kinds in the mask decides it.
            if (nodeInfo && (unsigned(nodeInfo->objectType()) & 0xc007fu))
                width = std::max(width, node->preferredBannerSize().width());
        }
    const QSizeF minimum = minimumSize();
    r.setSize(QSizeF(std::max(width, minimum.width()), std::max(height, minimum.height())));
    return r;
}

QSizeF TLNodeComponentGraphicsItem::drawnSize() const
{
    // The initial -1 x -1 marks a size not yet set, while 0 counts as set. A stored size has to be
    // above 0 both ways, or 100 x 30 stands in.
    if (size_.width() >= 0 && size_.height() >= 0)
        return size_;
    const TLObjProps* info = objectInfo();
    const QSizeF stored = info ? info->size() : QSizeF();
    return stored.width() > 0 && stored.height() > 0 ? stored : QSizeF(100, 30);
}

QRectF TLNodeComponentGraphicsItem::bannerRect() const
{
    return QRectF(QPointF(0, 0), drawnSize());
}

QRectF TLNodeComponentGraphicsItem::calculatedBoundingRect() const
{
    // One unit on each side beyond the banner: 100 x 30 gives 102 x 32 starting at (-1, -1).
    return bannerRect().adjusted(-1, -1, 1, 1);
}

void TLNodeComponentGraphicsItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Every kind draws itself: the banner, the frames of containers, the annotation's bubble.
}

void TLNodeComponentGraphicsItem::paintSimplified(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const TLObjProps* info = objectInfo();
    if (!info)
        return;
    QColor fill = nodeTheme(this)->bookmarkFeatureTypeFillColour(*info, false);
    if (!fill.isValid())
        fill = QColor(236, 239, 243);
    // The raster shortcut may decline by returning false; the painter then fills the same
    // rectangle.
    if (!TLRasterLine::fillFrameRect(painter, bannerRect(), fill))
        painter->fillRect(bannerRect(), fill);
}

#include "moc_tlnodecomponentgraphicsitem.cpp"
