#include "canvas/tlthemeimageitem.h"

#include "canvas/tlguitheme.h"

#include <QGraphicsSvgItem>
#include <QSvgRenderer>

const QString TLThemeImageItem::kDefaultState = QStringLiteral("normal");

namespace {

// Shown while an item waits for the renderers of a switched theme: it draws nothing.
QSvgRenderer* themeImageEmptyRenderer()
{
    static QSvgRenderer* empty = new QSvgRenderer();
    return empty;
}

// The flags that may be dropped, in this order, when a variant is missing; Disabled never is.
const TLObjProps::ImageFlag kFallbackOrder[] = {TLObjProps::Selected, TLObjProps::Hovered, TLObjProps::Pressed};

} // namespace

TLThemeImageItem::TLThemeImageItem(const QString& name, TLGUITheme* theme, QGraphicsItem* parent)
    : QGraphicsItem(parent),
      svg_(new QGraphicsSvgItem(this)),
      theme_(theme ? theme : TLGUITheme::instance())
{
    setFlag(ItemHasNoContents);
    // The svg child dies with this item, so the connection cannot outlive it.
    QObject::connect(theme_, &TLGUITheme::themeChanged, svg_, [this] { reloadFromTheme(); });
    setImage(name);
}

TLThemeImageItem::~TLThemeImageItem()
{
    if (repaint_ && svg_)
        QObject::disconnect(repaint_);
}

void TLThemeImageItem::setImage(const QString& name)
{
    if (name == name_)
        return;
    name_ = name;
    base_ = theme_->svgRenderer(name);
    if (base_)
        setRenderer(base_);
    updateImage();
    svg_->setObjectName(QStringLiteral("%1_%2").arg(QStringLiteral("tl_theme_image_item"), name));
}

void TLThemeImageItem::reloadFromTheme()
{
    // The old renderers are about to go: show nothing of them, then look the image up anew.
    if (repaint_)
        QObject::disconnect(repaint_);
    repaint_ = {};
    svg_->setSharedRenderer(themeImageEmptyRenderer());
    svg_->setElementId(QString());
    const QString name = name_;
    name_.clear();
    base_ = nullptr;
    setImage(name);
    updateImage();
}

void TLThemeImageItem::setRenderer(QSvgRenderer* renderer)
{
    if (svg_->renderer() == renderer)
        return;
    if (repaint_)
        QObject::disconnect(repaint_);
    repaint_ = {};
    prepareGeometryChange();
    svg_->setSharedRenderer(renderer);
    shown_ = renderer != themeImageEmptyRenderer() && renderer != theme_->svgRenderer(TLGUITheme::kFallbackImage);
    if (renderer && renderer->animated()) {
        svg_->setCacheMode(QGraphicsItem::NoCache);
        QGraphicsSvgItem* svg = svg_;
        repaint_ = QObject::connect(renderer, &QSvgRenderer::repaintNeeded, svg, [svg] { svg->update(); });
    }
}

void TLThemeImageItem::updateImage()
{
    if (!svg_)
        return;
    const QString element = currentElement(flags_);
    if (!element.isEmpty()) {
        setRenderer(base_);
        prepareGeometryChange();
        svg_->setElementId(element);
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
    const QString word = state.isEmpty() ? kDefaultState : state;
    if (word == state_)
        return;
    state_ = word;
    updateImage();
}

void TLThemeImageItem::setImageFlags(TLObjProps::ImageFlags flags, bool on)
{
    const TLObjProps::ImageFlags next = on ? (flags_ | flags) : (flags_ & ~flags);
    if (next == flags_)
        return;
    flags_ = next;
    updateImage();
}

QRectF TLThemeImageItem::boundingRect() const
{
    return svg_ ? mapRectFromItem(svg_, svg_->boundingRect()) : QRectF();
}

QPainterPath TLThemeImageItem::shape() const
{
    return svg_ ? mapFromItem(svg_, svg_->shape()) : QPainterPath();
}
