#include "canvas/tlnodecomponentgraphicsitem.h"

#include "canvas/tltoplevelgraphicsitem.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {

QColor nodeFillColour(TLObjProps::ObjectType type)
{
    switch (unsigned(type)) {
    case TLObjProps::Bookmark: return QColor(232, 238, 246, 160);
    case TLObjProps::Loop: return QColor(246, 242, 252, 160);
    case TLObjProps::Annotation:
    case TLObjProps::SummaryAnnotation: return QColor(255, 250, 214);
    case TLObjProps::RecordNode: return QColor(222, 240, 226);
    case TLObjProps::SubDocumentIONode: return QColor(236, 236, 236);
    default: return QColor(226, 234, 246);
    }
}

} // namespace

TLNodeComponentGraphicsItem::TLNodeComponentGraphicsItem(TLGraphicsItemDelegate* delegate, TLObjectID id,
                                                         TLTopLevelGraphicsItem* topLevel)
    : TLComponentGraphicsItem(delegate, id, topLevel, topLevel)
{ }

QRectF TLNodeComponentGraphicsItem::bodyRect() const
{
    const TLObjProps* info = objectInfo();
    QSizeF size = info ? info->size() : QSizeF();
    if (size.width() <= 0 || size.height() <= 0)
        size = QSizeF(100, 30);
    return QRectF(QPointF(0, 0), size);
}

QRectF TLNodeComponentGraphicsItem::calculatedBoundingRect() const
{
    return bodyRect().marginsAdded(selectionPadding_).adjusted(-1, -1, 1, 1);
}

void TLNodeComponentGraphicsItem::setSelectionPadding(const QMarginsF& padding)
{
    if (padding == selectionPadding_)
        return;
    selectionPadding_ = padding;
    resize();
}

void TLNodeComponentGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const TLObjProps* info = objectInfo();
    const QRectF body = bodyRect();
    const bool selected = topLevelCanvasItem() && topLevelCanvasItem()->isSelected();
    const bool enabled = info
        ? info->property(TLObjProps::EnabledProperty).toBool() || !info->hasProperty(TLObjProps::EnabledProperty)
        : true;
    painter->setPen(QPen(enabled ? QColor(70, 78, 88) : QColor(175, 180, 186), 1.5));
    painter->setBrush(nodeFillColour(info ? info->objectType() : TLObjProps::NoType));
    painter->drawRoundedRect(body, 4, 4);
    if (selected || isHighlighted()) {
        painter->setPen(QPen(QColor(47, 111, 209), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(body.marginsAdded(selectionPadding_), 6, 6);
    }
    // Text only where it can be read: below a few pixels of height it costs without showing anything.
    if (info && option->levelOfDetailFromTransform(painter->worldTransform()) > 0.3) {
        painter->setPen(QColor(30, 34, 40));
        painter->drawText(body.adjusted(6, 2, -6, -2), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          info->title().isEmpty() ? info->name() : info->title());
    }
}
