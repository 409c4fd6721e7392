/*
 * Draws the feature count of a link or port as a child item of it. Text and mode are not stored
 * here but read from the owner's object properties at each measure and paint. prepareForUpdate has
 * to run when the count changes, since it decides visibility and announces the geometry change.
 * The base class measures the text box and handles hover, menu and double click; the link and port
 * kinds place that box in textRect and paint into it, so boundingRect follows their placement.
 */
#include "canvas/tlfeaturecountitem.h"

#include <algorithm>

#include "canvas/tlcanvas.h"
#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlportcanvasitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "document/tleditorcontext.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QFontMetrics>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <cmath>

TLFeatureCountItem::TLFeatureCountItem(TLGraphicsItem* owner) : QGraphicsObject(owner), owner_(owner)
{
    setObjectName(QStringLiteral("featurecount_%1").arg(owner ? owner->id() : 0));
    setZValue(kCountZ);
    setAcceptHoverEvents(true);
    setToolTip(tr("Double-click to inspect data"));
}

const TLObjProps* TLFeatureCountItem::ownerInfo() const
{
    return owner_ ? owner_->objectInfo() : nullptr;
}

TLGUITheme* TLFeatureCountItem::theme() const
{
    TLGraphicsItemDelegate* delegate = owner_ ? owner_->delegate() : nullptr;
    TLGUITheme* theme = delegate ? delegate->theme() : nullptr;
    return theme ? theme : TLGUITheme::instance();
}

QString TLFeatureCountItem::getLabel() const
{
    const TLObjProps* info = ownerInfo();
    return info ? info->property(TLObjProps::FeatureCountLabelProperty).toString() : QString();
}

TLObjProps::FeatureCountMode TLFeatureCountItem::mode() const
{
    const TLObjProps* info = ownerInfo();
    bool ok = false;
    // A missing or non-numeric property gives mode 0. A number that matches none of the four modes
    // passes through, and getState answers it with an empty string.
    const int value = info ? info->property(TLObjProps::FeatureCountModeProperty).toInt(&ok) : 0;
    return TLObjProps::FeatureCountMode(ok ? value : 0);
}

QString TLFeatureCountItem::getState() const
{
    switch (int(mode())) {
    case TLObjProps::CountNormal: return QStringLiteral("normal");
    case TLObjProps::CountRejected: return QStringLiteral("rejected");
    case TLObjProps::CountUnavailable: return QStringLiteral("unavailable");
    case TLObjProps::CountOld: return QStringLiteral("old");
    default: return QString();
    }
}

void TLFeatureCountItem::prepareForUpdate()
{
    // shownElsewhere is asked at this point and not while painting, so a port that gains its first
    // link or loses its last needs this call for its label to hide or come back.
    setVisible(!getLabel().isEmpty() && !shownElsewhere());
    prepareGeometryChange();
    // The label may stand out of its owner: the container holding both measures again.
    TLComponentContainerItem::layerChildChanged(this);
}

QRectF TLFeatureCountItem::labelBox(const QFont& font, const QString& text)
{
    // No count takes no room (the label is hidden then).
    if (text.isEmpty())
        return QRectF(0, 0, 0, 0);
    // The box is relative to the baseline, so y is negative for ordinary text. For a text 30 wide
    // and 14 high, h is 24 and w is max(24, 12 + 30 + 2) = 44; a text 5 wide would need 19 and
    // gets 24, a square.
    const QRect r = QFontMetrics(font).boundingRect(text);
    const int h = r.height() + 10;
    const int w = std::max(h, int(std::ceil(h / 2.0)) + r.width() + 2);
    return QRectF(r.x(), r.y(), w, h);
}

QRectF TLFeatureCountItem::textRect() const
{
    // This must be the font that the paint methods set, or the drawn text would not fit the
    // measured box.
    return labelBox(theme()->canvasFont(TLObjProps::NoType), getLabel());
}

QRectF TLFeatureCountItem::boundingRect() const
{
    return textRect();
}

void TLFeatureCountItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    const int countMode = mode();
    QString tip;
    TLEditorContext* context = TLEditorContext::main();
    TLSuperDoc* active = context ? context->activeDocument() : nullptr;
    if (TLMainDoc* main = active ? active->mainDocument() : nullptr) {
        // With caching off and a mode other than rejected, or with no active main document, the
        // tip stays empty and replaces the constructor's text, so no tooltip shows.
        const bool caching = main->getParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), 0) == QLatin1String("Yes");
        if (caching || countMode == TLObjProps::CountRejected)
            tip = tr("Double click to inspect data");
    }
    setToolTip(tip);
    hovered_ = true;
    QGraphicsObject::hoverEnterEvent(event);
}

void TLFeatureCountItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    hovered_ = false;
    QGraphicsObject::hoverLeaveEvent(event);
}

void TLFeatureCountItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu =
        owner_ && owner_->delegate() ? owner_->delegate()->createFeatureCountContextMenu(owner_) : nullptr;
    if (!menu) {
        event->ignore();
        return;
    }
    event->accept();
    TLCanvas::execContextMenu(*menu, event->screenPos());
}

void TLFeatureCountItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (owner_ && owner_->delegate())
        owner_->delegate()->visualizeObject(owner_->id());
    event->accept();
}

void TLFeatureCountItem::paintBox(QPainter* painter, const QRectF& box, const QColor& fill, const QColor& outline) const
{
    painter->fillRect(box, fill);
    // The pen is copied to keep the painter's width. Pen and brush stay changed afterwards, so
    // callers wrap this in save and restore.
    QPen pen = painter->pen();
    pen.setColor(outline);
    painter->setPen(pen);
    painter->setBrush(fill);
    painter->drawRects(&box, 1);
}

void TLFeatureCountItem::paintText(QPainter* painter, const QRectF& box, const QColor& colour,
                                   const QString& text) const
{
    QPen pen = painter->pen();
    // The halving applies to the current pen: a width of 1 becomes 0.5, and a second call would
    // give 0.25. The paint methods draw the box first, which keeps its outline at full width.
    pen.setWidthF(pen.widthF() / 2);
    pen.setColor(colour);
    painter->setPen(pen);
    painter->drawText(box, Qt::AlignCenter, text);
}

// --- on a link -----------------------------------------------------------------------------------------

QRectF TLLinkFeatureCountItem::textRect() const
{
    QRectF box = TLFeatureCountItem::textRect();
    box.moveCenter(owner() ? owner()->anchorPoint(-1) : QPointF());
    return box;
}

void TLLinkFeatureCountItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF r = textRect();
    const QString text = getLabel();
    const TLObjProps* info = ownerInfo();
    // A non-null info also proves that there is an owner, which the unchecked owner() calls below
    // rely on.
    if (text.isEmpty() || !info)
        return;
    const int countMode = mode();
    painter->save();
    TLGUITheme* t = theme();
    // An object without the property counts as enabled. The count of a disabled link takes the
    // link's own pen colour instead of the mode's.
    const bool enabled =
        !info->hasProperty(TLObjProps::EnabledProperty) || info->property(TLObjProps::EnabledProperty).toBool();
    const QColor textColour = enabled ? t->featureCountPenColour(countMode, isLabelHovered()) : t->penColour(*info);
    painter->setFont(t->canvasFont(TLObjProps::NoType));
    const bool selected = owner()->isSelected();
    const bool ownerHovered = owner()->isHovering();
    const bool hiddenLink =
        info->hasProperty(TLObjProps::HiddenProperty) && info->property(TLObjProps::HiddenProperty).toBool();
    if (isLabelHovered() || selected || ownerHovered || hiddenLink) {
        // Hovering the link changes the fill but not the text colour, which reacts to the label
        // alone.
        const QColor fill = t->featureCountFillColour(countMode, isLabelHovered() || ownerHovered, selected);
        paintBox(painter, r, fill, textColour);
    }
    paintText(painter, r, textColour, text);
    painter->restore();
}

// --- on a port -----------------------------------------------------------------------------------------

QRectF TLPortFeatureCountItem::textRect() const
{
    QRectF box = TLFeatureCountItem::textRect();
    if (!owner())
        return box;
    // This y is in the owner's coordinates and is used unmapped, so it holds while the item stays
    // at the owner's origin. With the port's centre at 0 and a box 24 high, the top is at -12.
    const double y = owner()->boundingRect().center().y() - box.height() / 2;
    // x ends as the larger of two right edges: with the node's at 80 and the port's at 92, the
    // label starts at 92.
    double x = box.x();
    if (QGraphicsItem* node = topLevelItem())
        x = mapRectFromItem(node, node->boundingRect()).right();
    // The whole node is its body and the ports' markers, which stand out of it: the count starts after
    // the port's arrow, not under it.
    x = std::max(x, mapRectFromParent(owner()->boundingRect()).right());
    box.moveTopLeft(QPointF(x, y));
    return box;
}

bool TLPortFeatureCountItem::shownElsewhere() const
{
    const auto* port = dynamic_cast<const TLPortCanvasItem*>(owner());
    return port && port->portType() == TLObjProps::OutputPort && port->stemCount() > 0;
}

void TLPortFeatureCountItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QString text = getLabel();
    const QRectF ownerRect = owner() ? owner()->boundingRect() : QRectF();
    if (!ownerInfo() || ownerRect.width() <= 0 || ownerRect.height() <= 0 || !owner()->isVisible() || text.isEmpty())
        return;
    const int countMode = mode();
    TLGUITheme* t = theme();
    painter->save();
    const QColor fill = t->featureCountFillColour(countMode, isLabelHovered(), false);
    const QColor textColour = t->featureCountPenColour(countMode, isLabelHovered());
    painter->setFont(t->canvasFont(TLObjProps::NoType));
    const QRectF r = textRect();
    // Rejected is tested first, so its pill shows with or without hover and does not turn into a
    // box. A radius of half the height, 12 for a box 24 high, makes the ends half circles.
    if (countMode == TLObjProps::CountRejected) {
        const double radius = double(float(r.height() / 2));
        QPainterPath pill;
        pill.addRoundedRect(r, radius, radius, Qt::AbsoluteSize);
        painter->fillPath(pill, fill);
    } else if (owner()->isHovering()) {
        paintBox(painter, r, fill, textColour);
    }
    paintText(painter, r, textColour, text);
    painter->restore();
}

void TLPortFeatureCountItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The base handler ignores a press on an item that is neither selectable nor movable, so
    // accept() must come after it; otherwise the press would go on to the items beneath.
    QGraphicsObject::mousePressEvent(event);
    event->accept();
}

#include "moc_tlfeaturecountitem.cpp"
