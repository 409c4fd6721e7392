/*
 * Paints one banner of a node, either as the theme's picture stretched over it or as a filled,
 * outlined rounded rectangle, and answers for its size and hit outline. drawsShape makes that
 * choice, and sizing, outline and painting follow it. What they work out from the records and the
 * theme is kept between calls. Most of it is checked against revisions or geometry, but the
 * colours hold until the theme's generation moves or prepareForRefresh drops them, so a changed
 * record must pass through there. Full painting tries kept coverage masks before the painter's own
 * fill and stroke; simplified painting lays one flat rectangle.
 */
#include "canvas/tlbannercomponentitem.h"

#include "document/sharedworkspacehelpers.h"

#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlgraphicstextitem.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlitemimagecache.h"
#include "canvas/tlrasterline.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "uicore/colour.h"
#include "uicore/settingsmanager.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

// A banner with this image name is drawn as a shape whatever pictures the theme holds; its minimum
// size can still come from a picture.
const QString TLBannerComponentItem::kManualOvalImage = QStringLiteral("ManualDrawOval");

namespace {

// An item without a delegate, or whose delegate has no theme, falls back to the shared instance,
// so the sizes and colours here are read from one and the same source.
TLGUITheme* bannerItemTheme(const TLGraphicsItem* item)
{
    TLGUITheme* theme = item->delegate() ? item->delegate()->theme() : nullptr;
    return theme ? theme : TLGUITheme::instance();
}

} // namespace

TLBannerComponentItem::TLBannerComponentItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel, TLObjProps* props)
    : TLNodeComponentGraphicsItem(id, topLevel, props)
{ }

QPixmap TLBannerComponentItem::lookUp(const QString& name, TLObjProps::ImageFlags flags) const
{
    return TLItemImageCache::objectPixmap(bannerItemTheme(this), name, flags);
}

TLObjProps::ImageFlags TLBannerComponentItem::imageFlags() const
{
    TLObjProps::ImageFlags flags;
    const TLObjProps* info = objectInfo();
    if (info && !info->property(TLObjProps::EnabledProperty).toBool())
        flags |= TLObjProps::Disabled;
    // Selection is read from the whole node, not from this banner: selecting the node changes the
    // picture of its rows as well.
    if (topLevelCanvasItem() && topLevelCanvasItem()->isSelected())
        flags |= TLObjProps::Selected;
    if (isHovering())
        flags |= TLObjProps::Hovered;
    return flags;
}

QPixmap TLBannerComponentItem::image() const
{
    const TLObjProps* info = objectInfo();
    return info ? lookUp(info->image(), imageFlags()) : QPixmap();
}

// Chooses between picture and shape. It runs inside sizing, outline and painting, so its answer
// must not depend on anything that changes between those calls for the same records and theme.
bool TLBannerComponentItem::drawsShape() const
{
    const TLObjProps* info = objectInfo();
    if (!info)
        return false;
    // Each paint asks, twice: the answer is kept while the records and the theme stay.
    const TLGUITheme* theme = bannerItemTheme(this);
    if (drawsShape_ && drawsShape_->info == info && drawsShape_->revision == infoRevision()
        && drawsShape_->theme == theme && drawsShape_->themeGeneration == theme->generation())
        return drawsShape_->shape;
    // The bundled theme has no banner images: a banner without one is drawn as a shape.
    const QString name = info->image();
    // The picture is looked up without state flags, so hovering over or selecting a banner cannot
    // flip it between picture and shape.
    const bool shape = name == kManualOvalImage || lookUp(name, {}).isNull();
    drawsShape_ = DrawsShapeMemo{info, infoRevision(), theme, theme->generation(), shape};
    return shape;
}

QRectF TLBannerComponentItem::bannerRect() const
{
    const QSizeF size = componentSize();
    // One negative side is enough to empty the whole rectangle: a size of 120 by -1 gives 0 by 0,
    // not a strip 120 wide.
    if (size.width() < 0 || size.height() < 0)
        return QRectF(0, 0, 0, 0);
    return QRectF(QPointF(0, 0), size);
}

// Answers from the memo while the banner's record, the primary item's record and the theme all
// stay the same. The primary takes part because its decoration settings widen the banner.
QSizeF TLBannerComponentItem::minimumSize() const
{
    const TLObjProps* info = objectInfo();
    if (!info)
        return QSizeF(0, 0);
    TLGUITheme* theme = bannerItemTheme(this);
    const TLGraphicsItem* primaryItemAsked = primaryItem();
    const auto* primary = qobject_cast<const TLComponentGraphicsItem*>(primaryItemAsked);
    const TLObjProps* primaryInfo = primaryItemAsked ? primaryItemAsked->objectInfo() : nullptr;
    // Sizing asks this many times over while nothing it reads has moved.
    const unsigned primaryRevision = primary ? primary->infoRevision() : 0;
    if (const MinimumSizeMemo* m = minimumSize_ ? &*minimumSize_ : nullptr;
        m && m->info == info && m->revision == infoRevision() && m->primary == primary
        && m->primaryInfo == primaryInfo && m->primaryRevision == primaryRevision && m->theme == theme
        && m->themeGeneration == theme->generation())
        return m->size;
    // A primary item that has a record but is not a component item offers no revision to compare,
    // so a change to its record would go unnoticed: such a size is worked out on every call. With
    // no primary record at all there is nothing to miss, and the size can be kept.
    bool keep = primary != nullptr || primaryInfo == nullptr;
    const QSizeF size = workOutMinimumSize(*info, theme, primaryInfo, &keep);
    if (keep)
        minimumSize_ = MinimumSizeMemo{info,    infoRevision(), primary, primaryInfo, primaryRevision, theme,
                                       theme->generation(), size};
    else
        minimumSize_.reset();
    return size;
}

// Tries three sources in order: the current picture for a junction drawn as one, a fixed picture
// for the manual oval, then the theme's minimum measures. Clears keep where the result rests on
// state the memo does not compare, and otherwise leaves it as the caller set it.
QSizeF TLBannerComponentItem::workOutMinimumSize(const TLObjProps& info, TLGUITheme* theme,
                                                 const TLObjProps* primaryInfo, bool* keep) const
{
    if (!drawsShape() && info.property(TLObjProps::JunctionProperty).toBool()) {
        // The image follows selection and hover: asked afresh each time.
        *keep = false;
        return image().size();
    }
    if (info.image() == kManualOvalImage) {
        const QPixmap oval = lookUp(QStringLiteral("banner_xformfeat_t"), {});
        if (!oval.isNull())
            return oval.size();
    }
    double width = theme->minimumWidth(info);
    // The bar's width is added only where the primary has no decoration image of its own; with no
    // primary record the theme's width stands alone.
    if (primaryInfo && primaryInfo->property(TLObjProps::DecorationImageProperty).toString().isEmpty())
        width += theme->decorationBarWidth(primaryInfo->objectType());
    return QSizeF(width, theme->minimumHeight(info));
}

// An empty banner still reports a 1 by 1 box: a size of 120 by 0 gives that too, since either side
// at zero makes the rectangle empty.
QRectF TLBannerComponentItem::calculatedBoundingRect() const
{
    const QRectF r = bannerRect();
    return r.isEmpty() ? QRectF(0, 0, 1, 1) : r;
}

QPainterPath TLBannerComponentItem::shape() const
{
    const TLObjProps* info = objectInfo();
    const bool rounded = drawsShape() && info;
    const QRectF rect = bannerRect();
    // The -1 marks a plain rectangle, so a banner that turns from picture to shape with a theme
    // radius of 0 still differs from the kept outline and is built anew.
    const double radius = rounded ? shapeColours().radius : -1;
    // Painting and hit tests ask for it often; it changes only with the banner's size or radius.
    if (outline_ && rect == outline_->rect && radius == outline_->radius && !outline_->path.isEmpty())
        return outline_->path;
    QPainterPath path;
    if (rounded)
        path.addRoundedRect(rect, radius, radius);
    else
        path.addRect(rect);
    if (!outline_)
        outline_ = std::make_unique<ShapeOutline>();
    *outline_ = ShapeOutline{path, rect, radius};
    return path;
}

// The returned reference points into the kept colours: prepareForRefresh destroys them and a later
// call may overwrite them, so it is for use at once, not for storing. Hover is not part of the
// check because both fills are worked out together.
const TLBannerComponentItem::ShapeColours& TLBannerComponentItem::shapeColours() const
{
    TLGUITheme* theme = bannerItemTheme(this);
    // Answers read before the theme last changed are read again.
    if (colours_ && colours_->themeGeneration == theme->generation())
        return *colours_;
    ShapeColours c;
    c.themeGeneration = theme->generation();
    const TLObjProps* info = objectInfo();
    if (!colours_)
        colours_ = std::make_unique<ShapeColours>();
    // Without a record the default colours are kept under the current generation, so they too stay
    // until the next refresh or theme change.
    if (!info) {
        *colours_ = c;
        return *colours_;
    }
    const TLObjProps::ObjectType type = info->objectType();
    c.text = theme->penColour(*info);
    c.borderWidth = theme->borderWidth(*info);
    c.radius = theme->borderRadius(type);
    const QColor objectColour = info->property(TLObjProps::ColourProperty).value<QColor>();
    QColor fill = theme->bookmarkFeatureTypeFillColour(*info, false);
    c.outline = Qt::transparent;
    if (info->property(TLObjProps::EnabledProperty).toBool()) {
        if (ui::core::SettingsManager::darkMode_ && objectColour.isValid())
            fill = objectColour;
        // Comes before the multipliers, so the plain and the hover fill both start from the
        // adjusted background.
        TLAdjustTextAndBackgroundForCanvas(c.text, fill);
        // QColor::lighter takes a percentage, and the cast drops its fraction: 110.9 acts as 110,
        // and 100 changes nothing. The hover fill below builds on this result, so 110 here and 120
        // there brighten the original by about 1.32.
        fill = fill.lighter(int(theme->componentColorMultiplier(type)));
        c.fill = fill;
        c.hoverFill = fill.lighter(int(theme->hoverColorMultiplier(type)));
        c.outline = objectColour.isValid() ? theme->bookmarkOutlineColour(objectColour) : theme->borderColour(*info);
    } else {
        // A disabled banner does not react to hovering. In dark mode its outline stays
        // transparent, which turns the pen off when painting.
        c.fill = c.hoverFill = fill;
        if (!ui::core::SettingsManager::darkMode_)
            c.outline = theme->borderDisabledColour(type);
    }
    *colours_ = c;
    return *colours_;
}

void TLBannerComponentItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const TLObjProps* info = objectInfo();
    if (!info)
        return;
    // The opacity is all the paint changes of the painter's state: set back at the end.
    const double opacity = painter->opacity();
    const TLGraphicsItem* primary = primaryItem();
    const TLObjProps* primaryInfo = primary ? primary->objectInfo() : info;
    if (primaryInfo && primaryInfo->isMissing())
        painter->setOpacity(0.5);
    if (!drawsShape()) {
        const QPixmap pixmap = image();
        if (!pixmap.isNull())
            painter->drawPixmap(bannerRect(), pixmap, QRectF(pixmap.rect()));
        painter->setOpacity(opacity);
        return;
    }
    const ShapeColours& colours = shapeColours();
    // The colour is compared first, so a paint that finds it unchanged leaves the text item alone.
    // hasBannerParts is asked before textItem is reached.
    if (TLGraphicsTextItem* textPart = hasBannerParts() ? textItem() : nullptr; textPart && textPart->defaultTextColor() != colours.text)
        textPart->setDefaultTextColor(colours.text);
    const QColor fill = isHovering() ? colours.hoverFill : colours.fill;
    const QColor outline = colours.outline;
    const QPainterPath path = shape();
    QPen pen(outline, colours.borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // An outline thinner than a device pixel is drawn one pixel wide by the cosmetic stroker.
    const double lod = option ? option->levelOfDetailFromTransform(painter->worldTransform()) : 1.0;
    // A border of 1 at a level of detail of 0.5 would be half a pixel, so it becomes cosmetic; a
    // border of 2 there is exactly 1 and keeps its real width.
    if (colours.borderWidth * lod < 1) {
        pen.setCosmetic(true);
        pen.setWidth(0);
    }
    if (!(outline.alpha() > 0 && colours.borderWidth > 0))
        pen.setStyle(Qt::NoPen);
    // layShape answers false only before it has laid anything, so the painter's fill and stroke
    // here never land on top of a half-drawn banner.
    if (!layShape(painter, path, fill, pen)) {
        painter->fillPath(path, QBrush(fill));
        if (pen.style() != Qt::NoPen)
            painter->strokePath(path, pen);
    }
    painter->setOpacity(opacity);
}

// Draws the banner from two kept coverage masks, one for the fill and one for the outline. The
// masks hold only each pixel's share, and the colour and opacity are applied when they are laid,
// so a hover or colour change reuses them.
bool TLBannerComponentItem::layShape(QPainter* painter, const QPainterPath& path, const QColor& fill,
                                     const QPen& outline) const
{
    // (An outline at most a device pixel wide is the cosmetic stroker's, which lays the pixels where
    // its pieces meet twice: left to it.)
    TLCoverageMask::Target target;
    const double reach = outline.style() == Qt::NoPen ? 0.0 : outline.widthF();
    // (A node's rounded clip cuts the corners of its banner's box, or holds it with little to spare:
    // the masks are drawn through any clip but a rectangle, as the painter draws, which spares each
    // paint the question whether the clip holds the banner.)
    QPainterPath clip;
    if (!painter->testRenderHint(QPainter::Antialiasing) || !TLCoverageMask::target(painter, &target, QRectF(), &clip))
        return false;
    // The test for NoPen comes first because a pen without an outline may also have been made
    // cosmetic, and its fill can still use the masks. Otherwise the smaller scale decides: a
    // border of 2 at scale 0.5 is 1 device pixel and goes to the painter, while at scale 1 it is 2
    // and is laid here.
    if (outline.style() != Qt::NoPen
        && (outline.isCosmetic() || outline.widthF() * std::min(target.device.m11(), target.device.m22()) <= 1))
        return false;
    if (!masks_)
        masks_ = std::make_unique<ShapeMasks>();
    ShapeMasks& drawn = *masks_;
    // The clip is drawn into both masks, so a new clip makes them as stale as a new path does. A
    // new border width, below, touches the outline alone.
    if (drawn.path != path || drawn.clip != clip) {
        drawn.fill.reset();
        drawn.outline.reset();
        drawn.path = path;
        drawn.clip = clip;
    }
    if (drawn.borderWidth != outline.widthF()) {
        drawn.outline.reset();
        drawn.borderWidth = outline.widthF();
    }
    const QRectF inside = path.controlPointRect();
    if (!drawn.fill.fits(target, inside))
        drawn.fill.make(target, inside, QImage::Format_Alpha8, [&](QImage& image, const QTransform& toImage) {
            QPainter mask(&image);
            mask.setRenderHint(QPainter::Antialiasing);
            mask.setTransform(toImage);
            if (!clip.isEmpty())
                mask.setClipPath(clip);
            mask.fillPath(path, Qt::white);
        });
    drawn.fill.lay(target, TLCoverageMask::solidSource(fill, target.opacity));
    if (outline.style() == Qt::NoPen)
        return true;
    // A stroke reaches half its width beyond the path; the full width and one unit more leave room
    // for its caps and soft edges. A border of 3 reaches 1.5 out, and the box grows by 4 on each
    // side.
    const QRectF around = inside.adjusted(-reach - 1, -reach - 1, reach + 1, reach + 1);
    if (!drawn.outline.fits(target, around))
        drawn.outline.make(target, around, QImage::Format_Alpha8, [&](QImage& image, const QTransform& toImage) {
            QPainter mask(&image);
            mask.setRenderHint(QPainter::Antialiasing);
            mask.setTransform(toImage);
            if (!clip.isEmpty())
                mask.setClipPath(clip);
            QPen white = outline;
            // The mask needs an opaque pen, since the outline's own alpha is applied when the mask
            // is laid. Stroking with a half-transparent colour here would count it twice and leave
            // a quarter.
            white.setColor(Qt::white);
            mask.strokePath(path, white);
        }, &path, outline.widthF() * std::max(target.device.m11(), target.device.m22()));
    drawn.outline.lay(target, TLCoverageMask::solidSource(outline.color(), target.opacity));
    return true;
}

// Without a visible outline the fill is used as it is. For the mix, a fill channel of 255 and an
// outline channel of 55 give (765 + 55) / 4 = 205; the alpha is the fill's alone. Hovering plays
// no part.
QColor TLBannerComponentItem::farOutColour() const
{
    // Far out a node shows as its banner in the colour of its outline and its rows in their fill with a
    // quarter of it: a white banner on the light canvas would not show at all.
    const ShapeColours& colours = shapeColours();
    const bool outlined = colours.outline.isValid() && colours.outline.alpha() > 0 && colours.borderWidth > 0;
    if (!outlined || !colours.fill.isValid())
        return colours.fill;
    if (primaryItem() == this)
        return colours.outline;
    const QColor& a = colours.fill;
    const QColor& b = colours.outline;
    return QColor((3 * a.red() + b.red()) / 4, (3 * a.green() + b.green()) / 4, (3 * a.blue() + b.blue()) / 4,
                  a.alpha());
}

void TLBannerComponentItem::paintSimplified(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const TLObjProps* info = objectInfo();
    if (!info)
        return;
    const TLGraphicsItem* primary = primaryItem();
    const TLObjProps* primaryInfo = primary ? primary->objectInfo() : info;
    const double opacity = primaryInfo && primaryInfo->isMissing() ? 0.5 : 1.0;
    const QColor fill = farOutColour();
    if (TLRasterLine::fillFrameRect(painter, bannerRect(), fill, opacity))
        return;
    // Reached only when fillFrameRect has declined. The factor for a missing primary is multiplied
    // into the painter's opacity, so a painter at 0.8 fills at 0.4.
    if (opacity != 1.0)
        painter->setOpacity(painter->opacity() * opacity);
    painter->fillRect(bannerRect(), fill);
}

// The variant without a painter: the opacity comes in as an argument and is multiplied by the
// banner's own factor. A banner without a record answers true, as there is nothing left for a
// caller to draw.
bool TLBannerComponentItem::paintSimplifiedIntoFrame(const QTransform&, const QTransform& toDevice, double opacity)
{
    const TLObjProps* info = objectInfo();
    if (!info)
        return true;
    const TLGraphicsItem* primary = primaryItem();
    const TLObjProps* primaryInfo = primary ? primary->objectInfo() : info;
    const double own = primaryInfo && primaryInfo->isMissing() ? 0.5 : 1.0;
    return TLRasterLine::fillFrameRect(bannerRect(), farOutColour(), toDevice, opacity * own);
}

void TLBannerComponentItem::prepareForRefresh(TLObjProps::Modifications flags)
{
    // Dropped whatever the flags say, and before the base class runs, so anything that asks for
    // colours during the refresh reads the current record. shapeColours compares only the theme's
    // generation and would not notice a changed record by itself.
    colours_.reset();
    TLNodeComponentGraphicsItem::prepareForRefresh(flags);
    if (!(flags & TLObjProps::PropertiesModified))
        return;
    if (TLGraphicsTextItem* text = hasBannerParts() ? textItem() : nullptr) {
        const TLObjProps* info = objectInfo();
        QFont font = text->font();
        // Only the slant is replaced in a copy of the text's own font, so family and size stay. A
        // missing record gives upright text.
        font.setItalic(info && info->property(TLObjProps::ItalicProperty).toBool());
        text->setFont(font);
    }
}

#include "moc_tlbannercomponentitem.cpp"
