// Fitting nodes, annotations and containers to their contents, and the links around a node.
#include "canvas/tlcanvas.h"

#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlnodecomponentgraphicsitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlnetworknode.h"

#include <algorithm>

namespace {

constexpr unsigned kResizeNetworkNodes = 0x73;

bool resizeTypeWithin(unsigned type, unsigned mask)
{
    return type != 0 && (type & ~mask) == 0;
}

unsigned resizeTypeOf(const TLGraphicsItem* item)
{
    const TLObjProps* info = item ? item->objectInfo() : nullptr;
    return info ? unsigned(info->objectType()) : 0;
}

TLComponentContainerItem* resizeContainerOf(const TLNodeComponentGraphicsItem* item)
{
    TLTopLevelGraphicsItem* top = item ? item->topLevelCanvasItem() : nullptr;
    return top ? top->container() : nullptr;
}

int resizePolicyOf(const TLGraphicsItem* item)
{
    const TLObjProps* info = item ? item->objectInfo() : nullptr;
    return info ? info->property(TLObjProps::SizePolicyProperty).toInt() : 0;
}

} // namespace

QSet<unsigned long long> TLCanvas::getConnectedLinks(const unsigned long long& id) const
{
    QSet<unsigned long long> links;
    TLGraphicsItem* item = sceneController_ ? sceneController_->graphicsItemForID(id) : nullptr;
    const TLObject* object = document_ ? document_->objectWithID(id) : nullptr;
    if (!item || !object || !resizeTypeWithin(resizeTypeOf(item), kResizeNetworkNodes)
        || !resizeTypeWithin(unsigned(object->objectType()), kResizeNetworkNodes))
        return links;
    const auto* node = dynamic_cast<const TLNetworkNode*>(object);
    if (!node)
        return links;
    for (const QList<TLFeatPort*>& ports : {node->inputs(), node->outputs()})
        for (const TLFeatPort* port : ports)
            for (const TLFeatLink* link : port->connectedFeatureLinks(false))
                links.insert(link->id());
    return links;
}

void TLCanvas::resizeNodes(const QList<unsigned long long>& ids, bool keepFarEdge, TLResizeType type)
{
    QList<TLNodeComponentGraphicsItem*> nodes;
    QList<TLNodeComponentGraphicsItem*> annotations;
    QList<TLNodeComponentGraphicsItem*> openContainers;
    for (unsigned long long id : ids) {
        auto* item = qobject_cast<TLNodeComponentGraphicsItem*>(sceneController()->graphicsItemForID(id));
        auto* primary = item ? qobject_cast<TLComponentGraphicsItem*>(item->primaryItem()) : nullptr;
        if (!primary || !primary->isEditable())
            continue;
        const unsigned kind = resizeTypeOf(item);
        const bool container = kind >= TLObjProps::Bookmark && kind <= TLObjProps::Container;
        const bool collapsed = container && item->objectInfo()->property(TLObjProps::CollapsedProperty).toBool();
        if (resizeTypeWithin(kind, 0x70) || collapsed)
            nodes.append(item);
        else if (resizeTypeWithin(kind, 0xc))
            annotations.append(item);
        else if (container)
            openContainers.append(item);
    }
    if (!nodes.isEmpty()) {
        // Repeated automatic fitting alternates between the text's width and the minimum.
        if (doResize(nodes, type == TLResizeMinimum, keepFarEdge, true)) {
            if (type == TLResizeAuto)
                type = TLResizeToText;
        } else if (type == TLResizeAuto && doResize(nodes, true, keepFarEdge, true)) {
            type = TLResizeMinimum;
        }
    }
    if (!annotations.isEmpty() && !doResize(annotations, type == TLResizeMinimum, keepFarEdge, true)
        && type == TLResizeAuto)
        doResize(annotations, true, keepFarEdge, true);
    if (!openContainers.isEmpty())
        doResize(openContainers, true, keepFarEdge, false);
}

bool TLCanvas::doResize(const QList<TLNodeComponentGraphicsItem*>& items, bool minimum, bool keepFarEdge, bool match)
{
    const double pad = minimum ? 5.0 : -1.0;
    // Where the sizes are matched afterwards, a fitted size the container would take as it stands is only
    // noted, and the node is sized once, to its matched size: each size change lays out the node again.
    const bool matching = match && items.size() >= 2;
    bool changed = false;
    QList<QSizeF> before;
    QList<QRectF> fitted;
    before.reserve(items.size());
    fitted.reserve(items.size());
    double widest = 0;
    double tallest = 0;
    for (TLNodeComponentGraphicsItem* item : items) {
        TLComponentContainerItem* container = resizeContainerOf(item);
        before.append(container ? container->size() : QSizeF());
        fitted.append(QRectF());
        if (!container)
            continue;
        const TLObjProps* info = item->objectInfo();
        QSizeF now = container->size();
        if (info && info->isAutoResizable()) {
            const bool heightToo = resizePolicyOf(item) & TLObjProps::HeightResizable;
            QRectF rect = container->preferredPrimaryBannerRect(minimum, keepFarEdge || heightToo);
            if (resizeTypeWithin(resizeTypeOf(item), 0xc))
                rect.setSize(QSizeF(pad, pad));
            const TLComponentGraphicsItem* primary = container->primaryItem();
            const QSizeF least = primary ? primary->minimumSize() : QSizeF();
            const bool takenAsIs = rect.width() > 0 && rect.height() > 0
                && rect.width() - container->decorationWidth() >= least.width()
                && (!heightToo || rect.height() >= least.height());
            if (matching && takenAsIs) {
                now = QSizeF(rect.width(), heightToo ? rect.height() : now.height());
                fitted.last() = QRectF(rect.topLeft(), now);
            } else if (updateBounds(item, keepFarEdge, heightToo, rect)) {
                changed = true;
                now = container->size();
            }
        }
        widest = std::max(widest, now.width());
        tallest = std::max(tallest, now.height());
    }
    if (!matching)
        return changed;

    // Everything as wide (and, where the height follows, as tall) as the largest.
    changed = false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        TLNodeComponentGraphicsItem* item = items.at(i);
        TLComponentContainerItem* container = resizeContainerOf(item);
        if (!container)
            continue;
        const bool heightToo = resizePolicyOf(item) & TLObjProps::HeightResizable;
        if (!fitted.at(i).isNull()) {
            QRectF rect = fitted.at(i);
            rect.setWidth(widest);
            if (heightToo)
                rect.setHeight(tallest);
            updateBounds(item, keepFarEdge, heightToo, rect);
        } else if (resizePolicyOf(item) != TLObjProps::PreferredSize) {
            QRectF rect(container->scenePos(), container->size());
            const bool widthDiffers = rect.width() != widest;
            rect.setWidth(widest);
            if (heightToo && rect.height() != tallest) {
                rect.setHeight(tallest);
                updateBounds(item, keepFarEdge, true, rect);
            } else if (widthDiffers) {
                updateBounds(item, keepFarEdge, heightToo, rect);
            }
        }
        const QSizeF now = container->size();
        const QSizeF& was = before.at(i);
        // QSizeF compares fuzzily.
        if (heightToo ? now != was : now.width() != was.width())
            changed = true;
    }
    return changed;
}

bool TLCanvas::updateBounds(TLNodeComponentGraphicsItem* item, bool keepFarEdge, bool heightToo, const QRectF& rect)
{
    TLComponentContainerItem* container = resizeContainerOf(item);
    TLTopLevelGraphicsItem* top = item ? item->topLevelCanvasItem() : nullptr;
    if (!container || !top)
        return false;
    const double width = rect.width();
    double height = rect.height();
    if (width > 0 && height > 0 && !heightToo)
        height = container->size().height();
    const QSizeF old = container->size();
    container->setSize(QSizeF(width, height));
    const QSizeF now = container->size();
    if (old == now) // fuzzily
        return false;
    QPointF position = rect.topLeft();
    // The far edge stays where the rectangle is the item's own (QPointF compares fuzzily).
    if (keepFarEdge && top->pos() == position)
        position += QPointF(old.width() - now.width(), heightToo ? old.height() - now.height() : 0.0);
    if (top->pos() != position)
        top->setPos(position);
    return true;
}
