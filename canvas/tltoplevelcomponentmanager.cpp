/*
 * Chooses one of two shared managers by object type, creates the component items of a top-level
 * item and positions them. For nodes the first component is the primary one: ports go to the edges
 * of the item they belong to, other entries are stacked in columns under the primary's banner, and
 * the primary is finally told how far down the columns reach. For links only visibility is set.
 * The managers keep no state of their own, so every layout is worked out anew from the object
 * properties and the theme.
 */
#include "canvas/tltoplevelcomponentmanager.h"

#include "canvas/tlbreakpointitem.h"

#include "canvas/tlbannercomponentitem.h"
#include "canvas/tlbookmarkgraphicsitem.h"
#include "canvas/tlcommentgraphicsitem.h"
#include "canvas/tlloopgraphicsitem.h"
#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlcomponentgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlhighlightitem.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tlnodecomponentgraphicsitem.h"
#include "canvas/tlportcanvasitem.h"
#include "canvas/tltoplevelgraphicsitem.h"

#include <QHash>
#include <QMap>

#include <algorithm>

// forObjectType() hands out the addresses of these two, so a top-level item must never delete its
// manager.
TLTopLevelNodeComponentManager kNodeComponentManager;
TLTopLevelLinkComponentManager kLinkComponentManager;

TLTopLevelComponentManager* TLTopLevelComponentManager::forObjectType(TLObjProps::ObjectType type)
{
    const unsigned value = static_cast<unsigned>(type);
    // Tested before links, so a value with bits in both groups goes to the node manager. The mask
    // takes in the low seven bits, the range of isNodeKind(), and the 0xc00 bits that
    // makeComponent() turns into port items. A value of 0 matches neither test.
    if (value & 0xcfc7fu)
        return &kNodeComponentManager;
    if (value & TLObjProps::Links)
        return &kLinkComponentManager;
    return nullptr;
}

// --- nodes ---------------------------------------------------------------------------------------

TLComponentGraphicsItem* TLTopLevelNodeComponentManager::makeComponent(TLObjectID id, TLTopLevelGraphicsItem* owner)
{
    TLGraphicsItemDelegate* delegate = owner ? owner->delegate() : nullptr;
    if (!delegate)
        return nullptr;
    const unsigned type = static_cast<unsigned>(delegate->objectType(id));
    // True when no bit outside 0xc00 is set: 0x400 passes, 0x401 does not. Zero would pass the
    // mask as well and is ruled out first.
    if (type && !(type & ~0xc00u))
        return new TLPortCanvasItem(delegate, id, owner);
    // Compares whole values, not bits, so a combination of types gets a banner item like any other
    // type not listed.
    switch (type) {
    case TLObjProps::Bookmark: return new TLBookmarkGraphicsItem(id, owner, nullptr);
    case TLObjProps::Loop: return new TLLoopGraphicsItem(id, owner, nullptr);
    case TLObjProps::SummaryAnnotation:
    case TLObjProps::Annotation: return new TLCommentGraphicsItem(id, owner, nullptr);
    default: return new TLBannerComponentItem(delegate, id, owner);
    }
}

// Creates a new item at each call; TLTopLevelGraphicsItem::highlightItem() keeps the result and
// asks only while it has none.
QGraphicsItem* TLTopLevelNodeComponentManager::makeSelectionItem(TLGraphicsItem* item)
{
    return new TLSelectionHighlightItem(item);
}

namespace {

// The item a port attaches to: the item of its parent object, or of the nearest ancestor whose
// item has an area.
TLGraphicsItem* managerPortOwner(TLGraphicsItemDelegate* delegate, const TLObjProps& port)
{
    // Null when the port's parent has no item on the canvas; the loop is then skipped and the
    // caller gets null.
    TLGraphicsItem* found = delegate->graphicsItemForID(port.parentID());
    TLGraphicsItem* candidate = found;
    while (candidate) {
        const QRectF r = candidate->boundingRect();
        if (r.width() > 0 && r.height() > 0)
            return candidate;
        const TLObjProps* info = candidate->objectInfo();
        TLGraphicsItem* parent = info ? delegate->graphicsItemForID(info->parentID()) : nullptr;
        if (!parent)
            break;
        found = candidate = parent;
    }
    // No item on the way up had an area: this is the last ancestor reached.
    return found;
}

} // namespace

// Called from TLTopLevelGraphicsItem::resize() before the container is resized, so that the
// container measures parts already in place. It does nothing without components, a delegate or
// properties of the primary object.
void TLTopLevelNodeComponentManager::repositionComponents(TLTopLevelGraphicsItem* owner)
{
    const QList<TLComponentGraphicsItem*> components = owner ? owner->componentItems() : QList<TLComponentGraphicsItem*>();
    if (components.isEmpty())
        return;
    TLGraphicsItemDelegate* delegate = owner->delegate();
    TLComponentGraphicsItem* primary = components.first();
    const TLObjProps* info = primary->objectInfo();
    if (!delegate || !info)
        return;
    const TLGUITheme* theme = delegate->theme() ? delegate->theme() : TLGUITheme::instance();
    const TLObjProps::ObjectType type = info->objectType();
    const QSizeF banner = primary->bannerRect().size();
    const double overlap = theme->portOverlap(*info);
    const double margin = theme->componentMargin(type);
    const double vspace = theme->componentVerticalSpacing(type);
    const double hspace = theme->componentHorizontalSpacing(type);
    const Qt::Alignment align = theme->componentAlignment();
    // At least 1, because the column width is divided by it.
    const int columns = info->hasProperty(TLObjProps::ColumnProperty)
        ? std::max(1, info->property(TLObjProps::ColumnProperty).toInt())
        : 1;
    const double dx = info->property(TLObjProps::DecorationOnLeftProperty).toBool()
            && !info->property(TLObjProps::DecorationImageProperty).toString().isEmpty()
        ? theme->decorationBarWidth(type)
        : 0.0;
    // What margins and gaps leave, shared equally: a banner of 200 with margin 10, gap 5 and two
    // columns gives (200 - 25) / 2 = 87.5.
    const double columnWidth = (banner.width() - ((columns - 1) * hspace + 2 * margin)) / columns;
    const double startY = banner.height() + margin;
    QMap<int, double> columnBottom;
    QMap<int, double> columnRight;

    // Ports that attach to the primary itself share its edges: they are spread along them.
    QHash<int, QList<TLComponentGraphicsItem*>> edgePorts;
    // A pass of its own, since a port's place depends on how many share its edge. The lists are
    // kept per direction; hidden ports, loopback ports and ports of other items must not take up a
    // share.
    for (TLComponentGraphicsItem* component : components.mid(1)) {
        const TLObjProps* ci = component->objectInfo();
        if (ci && (ci->objectType() & TLObjProps::Ports) && ci->isVisible()
            && !ci->property(TLObjProps::LoopbackPortProperty).toBool()
            && managerPortOwner(delegate, *ci) == primary)
            edgePorts[ci->property(TLObjProps::PortTypeProperty).toInt()].append(component);
    }

    for (TLComponentGraphicsItem* component : components.mid(1)) {
        const TLObjProps* ci = component->objectInfo();
        if (!ci || !ci->isVisible()) {
            component->hide();
            continue;
        }
        component->show();
        const unsigned componentType = ci->objectType();
        if (componentType & TLObjProps::Ports) {
            const int direction = ci->property(TLObjProps::PortTypeProperty).toInt();
            if (ci->property(TLObjProps::LoopbackPortProperty).toBool()) {
                const QRectF r = primary->boundingRect();
                // Loopback ports sit the other way round from ordinary ones: the input near the
                // right side, the output near the left.
                component->setPos(direction == TLObjProps::InputPort ? QPointF(r.right() - 28, r.bottom() - 60)
                                                                     : QPointF(r.x() + 28, r.bottom() - 60));
                continue;
            }
            TLGraphicsItem* portOwner = managerPortOwner(delegate, *ci);
            // Without an item to attach to, the port keeps its last position.
            if (!portOwner)
                continue;
            const QRectF r = portOwner->boundingRect();
            double y = r.y() + r.height() / 2;
            const QList<TLComponentGraphicsItem*> shared = edgePorts.value(direction);
            // Three ports on an edge 80 high stand at 20, 40 and 60 from its top; a single one
            // keeps the middle.
            if (portOwner == primary && shared.size() > 1)
                y = r.y() + r.height() * (shared.indexOf(component) + 1) / (shared.size() + 1);
            const QPointF point = direction == TLObjProps::InputPort ? QPointF(r.x() + overlap, y)
                                                                     : QPointF(r.right() - overlap, y);
            // setPos() expects the parent's coordinates, while the point was worked out in those
            // of the port's owner.
            component->setPos(component->parentItem()->mapFromItem(portOwner, point));
            continue;
        }
        const QSizeF size = component->bannerRect().size();
        if (size.width() <= 0 || size.height() <= 0) {
            component->hide();
            continue;
        }
        const int k = ci->hasProperty(TLObjProps::ColumnProperty) ? ci->property(TLObjProps::ColumnProperty).toInt() : 0;
        // With startY 40, spacing 4 and entries 20 high, the first entry of a column is at 40 and
        // the second at 64.
        const double y = columnBottom.contains(k) ? columnBottom.value(k) + vspace : startY;
        // Enters the column in the map before its size is tested below, so the count includes the
        // current column.
        columnBottom[k] = y;
        // An entry 60 wide in a column of 87.5 is shifted by 13.75 when centred, by 27.5
        // otherwise, which puts it at the right.
        const double offset = (align & Qt::AlignHCenter) ? (columnWidth - size.width()) / 2 : columnWidth - size.width();
        double left = margin;
        if (columnBottom.size() >= 2) {
            left = 0;
            // Looks for the nearest lower column that already has an entry, passing over empty
            // ones. It only finds what was placed earlier, so the order of the components matters.
            for (int j = k - 1; j >= 0; --j) {
                if (columnRight.contains(j)) {
                    left = columnRight.value(j) + hspace;
                    break;
                }
            }
        }
        const QPointF position(offset + left + dx, y);
        component->setPos(component->parentItem()->mapFromItem(owner, position));
        // Replaces the provisional top with the real bottom, from which the next entry of this
        // column starts.
        columnBottom[k] = y + size.height();
        columnRight[k] = position.x() + size.width();
    }
    double bottom = 0;
    for (double b : std::as_const(columnBottom))
        bottom = std::max(bottom, b);
    // The lowest end of all columns, measured from the owner's origin and so including the banner;
    // 0 when no entry was placed.
    primary->setComponentHeight(bottom);
    // Moves the primary right by the width of the decoration bar, 0 without one, and leaves its
    // height on the canvas alone.
    primary->setPos(dx, primary->pos().y());
}

// --- links ---------------------------------------------------------------------------------------

TLComponentGraphicsItem* TLTopLevelLinkComponentManager::makeComponent(TLObjectID id, TLTopLevelGraphicsItem* owner)
{
    TLGraphicsItemDelegate* delegate = owner ? owner->delegate() : nullptr;
    if (!delegate)
        return nullptr;
    // Here one bit is enough, unlike the exact match for nodes; anything without it becomes a link
    // path.
    if (delegate->objectType(id) & TLObjProps::BreakpointObject)
        return new TLBreakpointItem(id, owner);
    return new TLLinkComponentGraphicsItem(delegate, id, owner);
}

void TLTopLevelLinkComponentManager::repositionComponents(TLTopLevelGraphicsItem* owner)
{
    if (!owner)
        return;
    // Includes the first component, which the node layout never hides. A component without
    // properties counts as invisible.
    for (TLComponentGraphicsItem* component : owner->componentItems()) {
        const TLObjProps* info = component->objectInfo();
        component->setVisible(info && info->isVisible());
    }
}
