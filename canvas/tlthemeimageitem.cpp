/*
 * Picks a theme renderer, and perhaps an element of it, for an image name, state and flags, and
 * draws it through a cache of rendered pixmaps. Changes of name, state or flags end in
 * updateImage(), which hands its choice to setRenderer() and setElementId(); these drop the item's
 * picture and measure its bounds anew. paint() then takes a picture from the shared cache or
 * renders one into it. A theme switch empties that cache and repeats the lookup, since both hold
 * pointers to the theme's renderers.
 */
#include "canvas/tlthemeimageitem.h"

#include "canvas/tlguitheme.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>

#include <cmath>

const QString TLThemeImageItem::kDefaultState = QStringLiteral("normal");

namespace {

// Shown while an item waits for the renderers of a switched theme: it draws nothing.
QSvgRenderer* themeImageEmptyRenderer()
{
    // One instance for the whole process, so setRenderer() can recognize it by its address. It has
    // loaded no file and is therefore invalid, which makes paint() return early.
    static QSvgRenderer* empty = new QSvgRenderer();
    return empty;
}

// The flags that may be dropped, in this order, when a variant is missing; Disabled never is.
const TLObjProps::ImageFlag kFallbackOrder[] = {TLObjProps::Selected, TLObjProps::Hovered, TLObjProps::Pressed};

// One rendered picture: an element of a renderer at a size in device pixels.
struct RenderedImageKey
{
    // Compared by address only, so the cache must be emptied when the theme replaces its
    // renderers: a new one could be given an old one's address.
    const QSvgRenderer* renderer;
    QString element;
    QSize pixels;
    bool operator==(const RenderedImageKey& other) const
    {
        return renderer == other.renderer && pixels == other.pixels && element == other.element;
    }
};

size_t qHash(const RenderedImageKey& key, size_t seed = 0)
{
    return qHashMulti(seed, quintptr(key.renderer), key.element, key.pixels.width(), key.pixels.height());
}

// Pictures shared by all image items; a few images at a few zoom steps. Emptied when it grows past
// this many (zooming through every step) and on a theme switch.
constexpr int kRenderedImagesKept = 1024;

QHash<RenderedImageKey, QPixmap>& renderedImages()
{
    static QHash<RenderedImageKey, QPixmap> images;
    return images;
}

} // namespace

TLThemeImageItem::TLThemeImageItem(const QString& name, TLGUITheme* theme, QGraphicsItem* parent)
    : QGraphicsItem(parent),
      theme_(theme ? theme : TLGUITheme::instance())
{
    // This item is no QObject, so Qt cannot end the connection with it; the destructor must, or
    // the lambda would run on a deleted item.
    themeSwitch_ = QObject::connect(theme_, &TLGUITheme::themeChanged, [this] { reloadFromTheme(); });
    setImage(name);
}

TLThemeImageItem::~TLThemeImageItem()
{
    QObject::disconnect(themeSwitch_);
    if (repaint_)
        QObject::disconnect(repaint_);
}

QString TLThemeImageItem::objectName() const
{
    return QStringLiteral("tl_theme_image_item_") + name_;
}

void TLThemeImageItem::setImage(const QString& name)
{
    if (name == name_)
        return;
    name_ = name;
    // May be null when the theme has no file of that plain name; updateImage() then still looks
    // for a separate file per variant.
    base_ = theme_->svgRenderer(name);
    if (base_)
        setRenderer(base_);
    updateImage();
}

void TLThemeImageItem::reloadFromTheme()
{
    // The old renderers are about to go: show nothing of them, then look the image up anew.
    forgetRenderedImages();
    if (repaint_)
        QObject::disconnect(repaint_);
    repaint_ = {};
    setRenderer(themeImageEmptyRenderer());
    setElementId(QString());
    const QString name = name_;
    // setImage() returns at once for an unchanged name, so the name is emptied to force the
    // lookup.
    name_.clear();
    base_ = nullptr;
    setImage(name);
    updateImage();
}

void TLThemeImageItem::setRenderer(QSvgRenderer* renderer)
{
    if (renderer_ == renderer)
        return;
    if (repaint_)
        QObject::disconnect(repaint_);
    repaint_ = {};
    renderer_ = renderer;
    picture_ = QPixmap();
    // Reads renderer_ and element_, so it has to follow the assignment above.
    updateBounds();
    shown_ = renderer != themeImageEmptyRenderer() && renderer != theme_->svgRenderer(TLGUITheme::kFallbackImage);
    // An animated file asks for a repaint at each frame; the connection is cut as soon as another
    // renderer takes over.
    if (renderer && renderer->animated())
        repaint_ = QObject::connect(renderer, &QSvgRenderer::repaintNeeded, [this] { update(); });
}

void TLThemeImageItem::setElementId(const QString& element)
{
    if (element == element_)
        return;
    element_ = element;
    picture_ = QPixmap();
    updateBounds();
    update();
}

void TLThemeImageItem::updateBounds()
{
    QSizeF size;
    if (renderer_)
        size = element_.isEmpty() ? QSizeF(renderer_->defaultSize()) : renderer_->boundsOnElement(element_).size();
    if (size == bounds_.size())
        return;
    // Needed before bounds_ changes, and skipped when the size is the same. The rectangle starts
    // at the origin wherever the element lies in its file.
    prepareGeometryChange();
    bounds_ = QRectF(QPointF(0, 0), size);
}

// Tries an element of the image's own file first, then a separate file for the variant. When
// neither exists and a picture of a real image has been shown before, that one simply stays.
void TLThemeImageItem::updateImage()
{
    const QString element = currentElement(flags_);
    if (!element.isEmpty()) {
        setRenderer(base_);
        setElementId(element);
        return;
    }
    if (QSvgRenderer* renderer = currentSVGRenderer(flags_)) {
        setRenderer(renderer);
        return;
    }
    // Nothing of this image has been shown yet: a visible stand-in rather than an empty spot.
    if (!name_.isEmpty() && !shown_)
        if (QSvgRenderer* fallback = theme_->fallbackRenderer(name_))
            setRenderer(fallback);
}

void TLThemeImageItem::forgetRenderedImages()
{
    renderedImages().clear();
}

// Drops only this item's copy. The next paint looks in the shared cache first, so a truly new
// rendering also needs forgetRenderedImages() beforehand.
void TLThemeImageItem::rerender()
{
    picture_ = QPixmap();
    update();
}

void TLThemeImageItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!renderer_ || !renderer_->isValid() || bounds_.isEmpty())
        return;
    // Each frame differs, so animated images are drawn directly and never enter the cache.
    if (renderer_->animated()) {
        if (element_.isEmpty())
            renderer_->render(painter, bounds_);
        else
            renderer_->render(painter, element_, bounds_);
        return;
    }
    const QTransform& world = painter->worldTransform();
    // The length of each transformed axis, so rotation does not disturb it: zoom 2 turned by 90
    // degrees has m11 = 0 and m12 = 2, which still gives 2.
    const double scale = std::max(std::hypot(world.m11(), world.m12()), std::hypot(world.m21(), world.m22()));
    if (picture_.isNull() || pictureScale_ != scale) {
        // Rounded up: a width of 10.5 at scale 1.5 is 15.75, hence 16 pixels. The lower limit of 1
        // avoids a null pixmap at scale 0.
        const QSize pixels(std::max(1, int(std::ceil(bounds_.width() * scale))),
                           std::max(1, int(std::ceil(bounds_.height() * scale))));
        QHash<RenderedImageKey, QPixmap>& images = renderedImages();
        const RenderedImageKey key{renderer_, element_, pixels};
        auto found = images.constFind(key);
        if (found == images.constEnd()) {
            // Items keep their own picture_, so emptying the cache takes nothing from what they
            // already show.
            if (images.size() >= kRenderedImagesKept)
                images.clear();
            QPixmap rendered(pixels);
            // A new pixmap's content is undefined until it is filled.
            rendered.fill(Qt::transparent);
            QPainter onPicture(&rendered);
            onPicture.setRenderHint(QPainter::Antialiasing);
            onPicture.setRenderHint(QPainter::SmoothPixmapTransform);
            const QRectF target(QPointF(0, 0), QSizeF(pixels));
            if (element_.isEmpty())
                renderer_->render(&onPicture, target);
            else
                renderer_->render(&onPicture, element_, target);
            onPicture.end();
            found = images.insert(key, rendered);
        }
        picture_ = *found;
        pictureScale_ = scale;
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Fits the rounded-up picture back into the exact bounds, such as 16 pixels into 15.75, hence
    // the smooth hint.
    painter->drawPixmap(bounds_, picture_, QRectF(picture_.rect()));
    painter->restore();
}

QString TLThemeImageItem::currentElement(TLObjProps::ImageFlags flags) const
{
    if (!base_)
        return QString();
    const std::optional<QString> suffix =
        makeFlagSuffix(flags, [this](const QString& x) { return base_->elementExists(elementName(x)); });
    return suffix ? elementName(*suffix) : QString();
}

QSvgRenderer* TLThemeImageItem::currentSVGRenderer(TLObjProps::ImageFlags flags) const
{
    const std::optional<QString> suffix =
        makeFlagSuffix(flags, [this](const QString& x) { return theme_->svgRenderer(svgName(x)) != nullptr; });
    return suffix ? theme_->svgRenderer(svgName(*suffix)) : nullptr;
}

// With Disabled, Selected and Hovered set it tries all three, then Disabled with Hovered, then
// Disabled alone, and gives up. An empty suffix can be a valid answer, so failure is nullopt. The
// predicate decides whether elements or files are searched.
std::optional<QString> TLThemeImageItem::makeFlagSuffix(TLObjProps::ImageFlags flags,
                                                        const std::function<bool(const QString&)>& predicate) const
{
    QString suffix = TLGUITheme::imageSuffix(flags);
    if (predicate(suffix))
        return suffix;
    for (TLObjProps::ImageFlag flag : kFallbackOrder) {
        if (!(flags & flag))
            continue;
        flags &= ~TLObjProps::ImageFlags(flag);
        suffix = TLGUITheme::imageSuffix(flags);
        if (predicate(suffix))
            return suffix;
    }
    return std::nullopt;
}

void TLThemeImageItem::setImageState(const QString& state)
{
    // A new item's state_ is empty, not "normal", so the first call with an empty state still
    // triggers a lookup.
    const QString word = state.isEmpty() ? kDefaultState : state;
    if (word == state_)
        return;
    state_ = word;
    updateImage();
}

void TLThemeImageItem::setImageFlags(TLObjProps::ImageFlags flags, bool on)
{
    // Only the given bits change: with Selected set, switching Hovered on gives both, and
    // switching Selected off then leaves Hovered.
    const TLObjProps::ImageFlags next = on ? (flags_ | flags) : (flags_ & ~flags);
    if (next == flags_)
        return;
    flags_ = next;
    updateImage();
}

QRectF TLThemeImageItem::boundingRect() const
{
    return bounds_;
}

// The full rectangle, so transparent parts of the picture can be hit too.
QPainterPath TLThemeImageItem::shape() const
{
    QPainterPath path;
    path.addRect(bounds_);
    return path;
}
