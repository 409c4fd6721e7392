#include "canvas/tlgraphicsitem.h"

#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "uicore/textutil.h"

#include <QCoreApplication>
#include <QHash>
#include <QGraphicsSceneMouseEvent>

namespace {

// An annotation's item is named after its text without markup. Every item of an annotation takes the
// name, and again at each refresh, while reading HTML costs far more than looking a text up: the texts
// read last are remembered, up to a bound on how much text that keeps alive.
QString annotationName(const QString& html)
{
    static QHash<QString, QString> known;
    static qsizetype knownLength = 0;
    constexpr qsizetype kMaxKnownLength = 4 * 1024 * 1024;
    if (const auto it = known.constFind(html); it != known.cend())
        return *it;
    const QString plain = ui::core::plainTextFromHtml(html);
    if (html.size() > kMaxKnownLength / 16)
        return plain;
    if (knownLength + html.size() > kMaxKnownLength) {
        known.clear();
        knownLength = 0;
    }
    knownLength += html.size();
    known.insert(html, plain);
    return plain;
}

// Translated names of an exact object-type value: plain and with "to".
struct TLItemTypeName
{
    const char* name;
    const char* withTo;
};

TLItemTypeName itemTypeName(unsigned type)
{
    switch (type) {
    case 1: return {QT_TRANSLATE_NOOP("QObject", "Bookmark"), QT_TRANSLATE_NOOP("QObject", "to Bookmark")};
    case 2: return {QT_TRANSLATE_NOOP("QObject", "Loop"), QT_TRANSLATE_NOOP("QObject", "to Loop")};
    case 4:
        return {QT_TRANSLATE_NOOP("QObject", "Summary Annotation"),
                QT_TRANSLATE_NOOP("QObject", "to Summary Annotation")};
    case 8: return {QT_TRANSLATE_NOOP("QObject", "Annotation"), QT_TRANSLATE_NOOP("QObject", "to Annotation")};
    case 16:
        return {QT_TRANSLATE_NOOP("QObject", "Transformer Input/Output"),
                QT_TRANSLATE_NOOP("QObject", "to Transformer Input/Output")};
    case 32: return {QT_TRANSLATE_NOOP("QObject", "Feature Type"), QT_TRANSLATE_NOOP("QObject", "to Feature Type")};
    case 64: return {QT_TRANSLATE_NOOP("QObject", "Transformer"), QT_TRANSLATE_NOOP("QObject", "to Transformer")};
    case 256:
    case 768: return {QT_TRANSLATE_NOOP("QObject", "Connection"), QT_TRANSLATE_NOOP("QObject", "to Connection")};
    case 512:
        return {QT_TRANSLATE_NOOP("QObject", "Attribute Connection"),
                QT_TRANSLATE_NOOP("QObject", "to Attribute Connection")};
    default: return {QT_TRANSLATE_NOOP("QObject", "Object"), QT_TRANSLATE_NOOP("QObject", "to Object")};
    }
}

} // namespace

TLGraphicsItem::TLGraphicsItem(TLGraphicsItemDelegate* delegate, QGraphicsItem* parent)
    : QGraphicsObject(parent),
      delegate_(delegate)
{
    setFlags({});
}

TLGraphicsItem::~TLGraphicsItem()
{
    TLGraphicsScene::itemBoundsMayHaveChanged(scene(), this);
}

void TLGraphicsItem::prepareGeometryChange()
{
    QGraphicsObject::prepareGeometryChange();
    TLGraphicsScene::itemBoundsMayHaveChanged(scene(), this);
}

QPointF TLGraphicsItem::topLeftInDocument() const
{
    const TLObjProps* info = objectInfo();
    return info ? QPointF(info->location().x(), -info->location().y()) : QPointF();
}

QRectF TLGraphicsItem::boundingRect() const
{
    if (boundingRectCache_.width() > 0 && boundingRectCache_.height() > 0)
        return boundingRectCache_;
    boundingRectCache_ = calculatedBoundingRect();
    return boundingRectCache_;
}

void TLGraphicsItem::prepareForRefresh(TLObjProps::Modifications bits)
{
    if (bits & (TLObjProps::PositionModified | TLObjProps::SizeModified | TLObjProps::ComponentsModified)) {
        prepareGeometryChange();
        forgetBoundingRect();
    }
    if (!(bits & TLObjProps::PropertiesModified))
        return;
    const TLObjProps* info = objectInfo();
    if (!info) {
        setObjectName(QString());
        return;
    }
    // Most objects have no tip: an empty one set on an item without one would still take room in
    // every item.
    if (const QString tip = info->toolTip(); !tip.isEmpty() || !toolTip().isEmpty())
        setToolTip(tip);
    QString name = info->title();
    if (name.isEmpty())
        name = info->name();
    if (name.isEmpty())
        name = QString::number(info->objectID());
    const unsigned type = info->objectType();
    bool alsoTopLevel = false;
    if (type & 0xc) {
        name = annotationName(name);
        alsoTopLevel = true;
    } else if (type & 0x20) {
        name = info->objectName();
        alsoTopLevel = true;
    } else if (type & 0xc0000) {
        const int port = info->property(TLObjProps::PortTypeProperty).toInt();
        if (port == TLObjProps::InputPort)
            name.prepend(QLatin1String("_input_"));
        else if (port == TLObjProps::OutputPort)
            name.prepend(QLatin1String("_output_"));
    } else if (type & 0x3) {
        name = info->objectName();
        alsoTopLevel = true;
    }
    setObjectName(name);
    if (alsoTopLevel)
        if (TLTopLevelGraphicsItem* top = topLevelCanvasItem(); top && top != this)
            top->setObjectName(name);
}

QPointF TLGraphicsItem::mapToDoc(const QPointF& itemPoint) const
{
    const QPointF scenePoint = mapToScene(itemPoint);
    return delegate_ ? delegate_->mapToDoc(scenePoint) : QPointF(scenePoint.x(), -scenePoint.y());
}

QPointF TLGraphicsItem::mapFromDoc(const QPointF& docPoint) const
{
    const QPointF scenePoint = delegate_ ? delegate_->mapFromDoc(docPoint) : QPointF(docPoint.x(), -docPoint.y());
    return mapFromScene(scenePoint);
}

QString TLGraphicsItem::getZYVType() const
{
    const TLObjProps* info = objectInfo();
    return info ? TLObjProps::ObjectTypeString(info->objectType()) : QString();
}

QString TLGraphicsItem::getZYVTypeTr() const
{
    const TLObjProps* info = objectInfo();
    return info ? QCoreApplication::translate("QObject", itemTypeName(info->objectType()).name) : QString();
}

QString TLGraphicsItem::getZYVTypeTrWithPrepositionTo() const
{
    const TLObjProps* info = objectInfo();
    return info ? QCoreApplication::translate("QObject", itemTypeName(info->objectType()).withTo) : QString();
}

void TLGraphicsItem::resize()
{
    // What the item drew where it was: Qt repaints an item's old area only within its container's
    // new one, and a link or a label may leave it.
    if (QGraphicsScene* s = scene(); s && isVisible() && !boundingRectCache_.isNull())
        s->update(mapRectToScene(boundingRectCache_));
    prepareGeometryChange();
    forgetBoundingRect();
}

void TLGraphicsItem::forgetBoundingRect()
{
    boundingRectCache_ = QRectF();
    TLComponentContainerItem::layerChildChanged(this);
    TLGraphicsScene::itemBoundsMayHaveChanged(scene(), this);
}

QVariant TLGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    switch (change) {
    case ItemVisibleChange:
    case ItemVisibleHasChanged:
        if (TLComponentContainerItem::visibilityChanged(this, change, value))
            TLComponentContainerItem::layerChildChanged(this);
        break;
    case ItemPositionHasChanged:
    case ItemTransformHasChanged:
    case ItemRotationHasChanged:
    case ItemScaleHasChanged:
    case ItemTransformOriginPointHasChanged:
        TLComponentContainerItem::layerChildChanged(this);
        TLGraphicsScene::itemBoundsMayHaveChanged(scene(), this);
        break;
    case ItemSelectedChange: {
        // The parts of a retired item keep their visible flags (see TLTopLevelGraphicsItem::retire):
        // the selection Qt refuses a hidden item is refused them here.
        const bool selected = selectionReported(value);
        if (selected)
            if (const TLTopLevelGraphicsItem* top = topLevelCanvasItem(); top && top != this && top->isRetired())
                return false;
        // Answered as a bool, which Qt reads in place (the number it sends goes through the conversion
        // machinery, at every item of Select All).
        return selected;
    }
    case ItemParentChange: // the tree it leaves
    case ItemParentHasChanged:
    case ItemSceneChange: // the scene it leaves
    case ItemSceneHasChanged: TLGraphicsScene::itemBoundsMayHaveChanged(scene(), this); break;
    default: break;
    }
    return QGraphicsObject::itemChange(change, value);
}

void TLGraphicsItem::shiftActsAsControl(QGraphicsSceneMouseEvent* event) const
{
    if ((flags() & ItemIsSelectable) && (event->modifiers() & Qt::ShiftModifier))
        event->setModifiers(event->modifiers() | Qt::ControlModifier);
}

void TLGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    shiftActsAsControl(event);
    QGraphicsObject::mousePressEvent(event);
}

void TLGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    shiftActsAsControl(event);
    QGraphicsObject::mouseReleaseEvent(event);
}

TLTopLevelGraphicsItem* TLGraphicsItemDelegate::topLevelItemForID(TLObjectID id)
{
    TLGraphicsItem* item = graphicsItemForID(id);
    return item ? item->topLevelCanvasItem() : nullptr;
}

#include "moc_tlgraphicsitem.cpp"
