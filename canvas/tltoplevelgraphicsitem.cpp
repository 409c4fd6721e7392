#include "canvas/tltoplevelgraphicsitem.h"

#include "canvas/tlcomponentgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicstoolbarproxy.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tlnodecomponentgraphicsitem.h"
#include "canvas/tlportcanvasitem.h"
#include "log/zyvnotbuilt.h"

#include <QScopedValueRollback>

TLTopLevelGraphicsItem::TLTopLevelGraphicsItem(TLGraphicsItemDelegate* delegate, TLObjectID id)
    : TLGraphicsItem(delegate),
      id_(id)
{
    buildComponents();
}

TLTopLevelGraphicsItem::~TLTopLevelGraphicsItem()
{
    // Components unregister themselves as they go; delete them while this item is still whole.
    qDeleteAll(components_);
}

TLObjProps* TLTopLevelGraphicsItem::objectInfo() const
{
    return components_.isEmpty() ? nullptr : components_.first()->objectInfo();
}

TLGraphicsItem* TLTopLevelGraphicsItem::primaryItem() const
{
    return components_.isEmpty() ? nullptr : components_.first();
}

void TLTopLevelGraphicsItem::buildComponents()
{
    TLGraphicsItemDelegate* d = delegate();
    if (!d)
        return;
    const QList<TLObjectID> ids = d->objectComponents(id_);
    if (ids.isEmpty())
        return;
    isLink_ = (d->objectType(id_) & TLObjProps::Links) != 0;
    if (isLink_) {
        components_.append(new TLLinkComponentGraphicsItem(d, id_, this));
        setFlags(ItemIsSelectable | ItemIsFocusable);
        return;
    }
    components_.append(new TLNodeComponentGraphicsItem(d, id_, this));
    for (TLObjectID component : ids.mid(1))
        if (d->objectType(component) == TLObjProps::FeaturePort)
            components_.append(new TLPortCanvasItem(d, component, this));
    setFlags(ItemIsSelectable | ItemIsMovable | ItemIsFocusable | ItemSendsGeometryChanges);
}

void TLTopLevelGraphicsItem::prepareForRefresh(TLObjProps::Modifications bits)
{
    if (bits & TLObjProps::ComponentsModified) {
        qDeleteAll(components_);
        components_.clear();
        buildComponents();
    }
    for (TLComponentGraphicsItem* component : std::as_const(components_))
        component->prepareForRefresh(bits);
    applyGeometry();
    resize();
    if (TLGraphicsToolbarProxy* toolbar = delegate() ? delegate()->getToolbar(this) : nullptr)
        toolbar->updateActionState();
}

void TLTopLevelGraphicsItem::applyGeometry()
{
    const TLObjProps* info = objectInfo();
    if (!info)
        return;
    if (!zFollowsModel)
        setZValue(isLink_ ? info->zValue() - 1 : info->zValue());
    if (isLink_)
        return; // a link draws in scene coordinates from the scene origin
    const QSizeF size = static_cast<TLNodeComponentGraphicsItem*>(components_.first())->bodyRect().size();
    QList<TLPortCanvasItem*> inputs, outputs;
    for (TLComponentGraphicsItem* component : std::as_const(components_))
        if (auto* port = qobject_cast<TLPortCanvasItem*>(component))
            (port->portType() == TLObjProps::OutputPort ? outputs : inputs).append(port);
    const auto place = [&size](const QList<TLPortCanvasItem*>& ports, double x) {
        for (int i = 0; i < ports.size(); ++i)
            ports[i]->setPos(x, size.height() * (i + 1) / (ports.size() + 1));
    };
    place(inputs, 0);
    place(outputs, size.width());
    {
        QScopedValueRollback<bool> placing(placing_, true);
        setPos(delegate()->mapFromDoc(info->location()));
    }
    followLinks();
}

QRectF TLTopLevelGraphicsItem::calculatedBoundingRect() const
{
    // Painting is the components' work; the item's own area is that of its primary component.
    const TLGraphicsItem* primary = primaryItem();
    return primary ? primary->boundingRect() : QRectF(0, 0, 1, 1);
}

QVariant TLTopLevelGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionHasChanged && !isLink_) {
        if (!placing_ && delegate() && primaryItem())
            delegate()->changeItem(primaryItem(), TLObjProps::PositionModified, delegate()->mapToDoc(pos()));
        followLinks();
        if (TLGraphicsToolbarProxy* toolbar = delegate() ? delegate()->getToolbar(this) : nullptr)
            toolbar->updatePos();
        Q_EMIT positionChanged();
    } else if (change == ItemSelectedHasChanged && delegate()) {
        delegate()->updateConnectedLinks(this);
    }
    return TLGraphicsItem::itemChange(change, value);
}

void TLTopLevelGraphicsItem::followLinks()
{
    TLGraphicsItemDelegate* d = delegate();
    if (!d || !scene())
        return;
    for (TLComponentGraphicsItem* component : std::as_const(components_)) {
        if (!qobject_cast<TLPortCanvasItem*>(component))
            continue;
        for (TLObjectID linkId : d->linksForPort(component->id()))
            if (TLGraphicsItem* link = d->graphicsItemForID(linkId))
                link->resize();
    }
}

bool TLTopLevelGraphicsItem::rename(bool forwardToPrimary, bool flag, TLSuperDocOperation* op)
{
    TLGraphicsItem* primary = primaryItem();
    return forwardToPrimary && primary ? primary->rename(false, flag, op) : false;
}

void TLTopLevelGraphicsItem::onSelectionDone()
{
    if (!delegate())
        return;
    if (TLGraphicsToolbarProxy* toolbar = delegate()->getToolbar(this)) {
        toolbar->updateActionState();
        toolbar->setVisible(isSelected() && toolbar->isValid());
    }
    delegate()->objectSelectionChanged(this, isSelected());
}

void TLTopLevelGraphicsItem::setEditable(bool editable)
{
    editable_ = editable;
    setFlag(ItemIsMovable, editable && !isLink_);
}

void TLTopLevelGraphicsItem::showToolbar()
{
    TLGraphicsToolbarProxy* toolbar = delegate() ? delegate()->getToolbar(this) : nullptr;
    if (toolbar && toolbar->isValid()) {
        toolbar->updatePos();
        toolbar->show();
    }
}

void TLTopLevelGraphicsItem::moveToForeground(bool front)
{
    if (!zFollowsModel)
        return;
    const TLObjProps* info = objectInfo();
    if (front)
        setZValue(kForegroundZ);
    else if (info)
        setZValue(isLink_ ? info->zValue() - 1 : info->zValue());
}

void TLTopLevelGraphicsItem::endEdit()
{
    ZYV_NOT_BUILT("TLTopLevelGraphicsItem::endEdit: in-place editing of item texts");
}

bool TLTopLevelGraphicsItem::isEditing() const
{
    ZYV_NOT_BUILT("TLTopLevelGraphicsItem::isEditing: in-place editing of item texts");
    return false;
}
