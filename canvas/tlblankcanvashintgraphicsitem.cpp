#include "canvas/tlblankcanvashintgraphicsitem.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsscene.h"
#include "resources/qzyvthemesettings.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {
const QSizeF kHintSize(420, 90);
}

TLBlankCanvasHintGraphicsItem::TLBlankCanvasHintGraphicsItem(TLCanvas& canvas, QGraphicsItem* parent)
    : QGraphicsWidget(parent),
      canvas_(canvas),
      title_(tr("Add Data Source")),
      subtitle_(tr("Begin your workspace by adding a data source"))
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setPos(-kHintSize.width() / 2, -kHintSize.height() / 2);
}

QRectF TLBlankCanvasHintGraphicsItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), kHintSize);
}

void TLBlankCanvasHintGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    QColor content = QZYVThemeSettings::instance()->blankCanvasHintContentColour().toQColor();
    if (!content.isValid())
        content = QColor(120, 130, 140);
    painter->setPen(QPen(content, 1.5, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(boundingRect().adjusted(1, 1, -1, -1), 12, 12);
    painter->setPen(content);
    QFont font = painter->font();
    font.setPointSize(font.pointSize() + 4);
    painter->setFont(font);
    painter->drawText(QRectF(24, 16, kHintSize.width() - 48, 30), Qt::AlignLeft | Qt::AlignVCenter, title_);
    font.setPointSize(font.pointSize() - 4);
    painter->setFont(font);
    painter->drawText(QRectF(32, 50, kHintSize.width() - 56, 24), Qt::AlignLeft | Qt::AlignVCenter, subtitle_);
}

void TLBlankCanvasHintGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    pressed_ = true;
    event->accept();
}

void TLBlankCanvasHintGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (pressed_ && boundingRect().contains(event->pos()))
        canvas_.showQuickAdd(TLQuickAddFilters::fromInt(TLCanvas::kQuickAddSources));
    pressed_ = false;
}

QVariant TLBlankCanvasHintGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Far out the canvas paints its own items and the loose ones it knows of.
    TLGraphicsScene::followLooseItem(this, change);
    return QGraphicsWidget::itemChange(change, value);
}

#include "moc_tlblankcanvashintgraphicsitem.cpp"
