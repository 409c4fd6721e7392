#include "canvas/tlbannercomponentitem.h"

#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicstextitem.h"
#include "canvas/tlguitheme.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "uicore/colour.h"
#include "uicore/settingsmanager.h"

#include <QPainter>

const QString TLBannerComponentItem::kManualOvalImage = QStringLiteral("ManualDrawOval");

namespace {

TLGUITheme* bannerItemTheme(const TLGraphicsItem* item)
{
    TLGUITheme* theme = item->delegate() ? item->delegate()->theme() : nullptr;
    return theme ? theme : TLGUITheme::instance();
}

} // namespace

TLBannerComponentItem::TLBannerComponentItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel, TLObjProps* props)
    : TLNodeComponentGraphicsItem(id, topLevel, props)
{ }

TLObjProps::ImageFlags TLBannerComponentItem::imageFlags() const
{
    TLObjProps::ImageFlags flags;
    const TLObjProps* info = objectInfo();
    if (info && !info->property(TLObjProps::EnabledProperty).toBool())
        flags |= TLObjProps::Disabled;
    if (topLevelCanvasItem() && topLevelCanvasItem()->isSelected())
        flags |= TLObjProps::Selected;
    if (isHovering())
        flags |= TLObjProps::Hovered;
    return flags;
}

QPixmap TLBannerComponentItem::image() const
{
    const TLObjProps* info = objectInfo();
    return info ? bannerItemTheme(this)->objectPixmap(info->image(), imageFlags()) : QPixmap();
}

bool TLBannerComponentItem::drawsShape() const
{
    const TLObjProps* info = objectInfo();
    if (!info)
        return false;
    // The bundled theme has no banner images: a banner without one is drawn as a shape.
    return info->image() == kManualOvalImage || bannerItemTheme(this)->objectPixmap(info->image(), {}).isNull();
}

QRectF TLBannerComponentItem::bannerRect() const
{
    const QSizeF size = componentSize();
    if (size.width() < 0 || size.height() < 0)
        return QRectF(0, 0, 0, 0);
    return QRectF(QPointF(0, 0), size);
}

QSizeF TLBannerComponentItem::minimumSize() const
{
    const TLObjProps* info = objectInfo();
    if (!info)
        return QSizeF(0, 0);
    TLGUITheme* theme = bannerItemTheme(this);
    if (!drawsShape() && info->property(TLObjProps::JunctionProperty).toBool())
        return image().size();
    if (info->image() == kManualOvalImage) {
        const QPixmap oval = theme->objectPixmap(QStringLiteral("banner_xformfeat_t"), {});
        if (!oval.isNull())
            return oval.size();
    }
    double width = theme->minimumWidth(*info);
    const TLGraphicsItem* primary = primaryItem();
    const TLObjProps* primaryInfo = primary ? primary->objectInfo() : nullptr;
    if (primaryInfo && primaryInfo->property(TLObjProps::DecorationImageProperty).toString().isEmpty())
        width += theme->decorationBarWidth(primaryInfo->objectType());
    return QSizeF(width, theme->minimumHeight(*info));
}

QRectF TLBannerComponentItem::calculatedBoundingRect() const
{
    const QRectF r = bannerRect();
    return r.isEmpty() ? QRectF(0, 0, 1, 1) : r;
}

QPainterPath TLBannerComponentItem::shape() const
{
    QPainterPath path;
    const TLObjProps* info = objectInfo();
    if (drawsShape() && info) {
        const double radius = bannerItemTheme(this)->borderRadius(info->objectType());
        path.addRoundedRect(bannerRect(), radius, radius);
    } else {
        path.addRect(bannerRect());
    }
    return path;
}

void TLBannerComponentItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const TLObjProps* info = objectInfo();
    if (!info)
        return;
    TLGUITheme* theme = bannerItemTheme(this);
    painter->save();
    const TLGraphicsItem* primary = primaryItem();
    const TLObjProps* primaryInfo = primary ? primary->objectInfo() : info;
    if (primaryInfo && primaryInfo->isMissing())
        painter->setOpacity(0.5);
    if (!drawsShape()) {
        const QPixmap pixmap = image();
        if (!pixmap.isNull())
            painter->drawPixmap(bannerRect(), pixmap, QRectF(pixmap.rect()));
        painter->restore();
        return;
    }
    const TLObjProps::ObjectType type = info->objectType();
    QColor text = theme->penColour(*info);
    const QColor objectColour = info->property(TLObjProps::ColourProperty).value<QColor>();
    QColor fill = theme->bookmarkFeatureTypeFillColour(*info, isHovering());
    QColor outline = Qt::transparent;
    TLGraphicsTextItem* textPart = textItem();
    if (info->property(TLObjProps::EnabledProperty).toBool()) {
        if (ui::core::SettingsManager::darkMode_ && objectColour.isValid())
            fill = objectColour;
        if (textPart)
            textPart->setDefaultTextColor(text);
        fill = fill.lighter(int(theme->componentColorMultiplier(type)));
        if (isHovering())
            fill = fill.lighter(int(theme->hoverColorMultiplier(type)));
        outline = objectColour.isValid() ? theme->bookmarkOutlineColour(objectColour) : theme->borderColour(*info);
    } else {
        if (textPart)
            textPart->setDefaultTextColor(text);
        if (!ui::core::SettingsManager::darkMode_)
            outline = theme->borderDisabledColour(type);
    }
    const QPainterPath path = shape();
    painter->fillPath(path, QBrush(fill));
    painter->strokePath(path, QPen(outline, theme->borderWidth(*info), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->restore();
}

void TLBannerComponentItem::prepareForRefresh(TLObjProps::Modifications flags)
{
    TLNodeComponentGraphicsItem::prepareForRefresh(flags);
    if (!(flags & TLObjProps::PropertiesModified))
        return;
    if (TLGraphicsTextItem* text = textItem()) {
        const TLObjProps* info = objectInfo();
        QFont font = text->font();
        font.setItalic(info && info->property(TLObjProps::ItalicProperty).toBool());
        text->setFont(font);
    }
}
