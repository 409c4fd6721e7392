// The banner of an ordinary node (transformer, feature type, custom-transformer input or output
// node, attribute or feature-type row): the theme's banner image, or a rounded shape drawn in the
// object's colours, under the banner parts its layout manager places.
#pragma once

#include "canvas/tlcoveragemask.h"
#include "canvas/tlnodecomponentgraphicsitem.h"

#include <QColor>
#include <QHash>
#include <QPainterPath>
#include <QPixmap>

#include <memory>
#include <optional>

class TLGUITheme;

class TLBannerComponentItem : public TLNodeComponentGraphicsItem
{
    Q_OBJECT

public:
    // The image name of a banner drawn as a shape instead of an image.
    static const QString kManualOvalImage;

    TLBannerComponentItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel, TLObjProps* props);
    TLBannerComponentItem(TLGraphicsItemDelegate*, TLObjectID id, TLTopLevelGraphicsItem* topLevel)
        : TLBannerComponentItem(id, topLevel, nullptr)
    { }

    // Whether the banner is drawn as a shape: by name, or because the theme has no such image.
    bool drawsShape() const;
    QPixmap image() const;
    TLObjProps::ImageFlags imageFlags() const;
    QRectF bannerRect() const override;
    QSizeF minimumSize() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The banner as a box in its fill colour, half seen when its node is missing.
    void paintSimplified(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    bool paintSimplifiedIntoFrame(const QTransform& toWorld, const QTransform& toDevice, double opacity) override;
    void prepareForRefresh(TLObjProps::Modifications flags) override;

protected:
    QRectF calculatedBoundingRect() const override;

private:
    QPixmap lookUp(const QString& name, TLObjProps::ImageFlags flags) const;

    // The theme's answers for drawing the shape, asked once per refresh or theme change.
    struct ShapeColours
    {
        QColor text;
        QColor fill;
        QColor hoverFill;
        QColor outline;
        double borderWidth = 0;
        double radius = 0;
        unsigned themeGeneration = 0;
    };
    const ShapeColours& shapeColours() const;
    // The one colour the banner is drawn in far out.
    QColor farOutColour() const;
    // The outline kept for the banner's size and radius.
    struct ShapeOutline
    {
        QPainterPath path;
        QRectF rect;
        double radius = -1;
    };
    // The minimum size with what it was worked out from: the records (by revision), the theme.
    struct MinimumSizeMemo
    {
        const TLObjProps* info = nullptr;
        unsigned revision = 0;
        const TLComponentGraphicsItem* primary = nullptr;
        const TLObjProps* primaryInfo = nullptr;
        unsigned primaryRevision = 0;
        const TLGUITheme* theme = nullptr;
        unsigned themeGeneration = 0;
        QSizeF size;
    };
    QSizeF workOutMinimumSize(const TLObjProps& info, TLGUITheme* theme, const TLObjProps* primaryInfo,
                              bool* keep) const;
    mutable std::optional<MinimumSizeMemo> minimumSize_;
    // Whether the banner is drawn as a shape, with what that was worked out from.
    struct DrawsShapeMemo
    {
        const TLObjProps* info = nullptr;
        unsigned revision = 0;
        const TLGUITheme* theme = nullptr;
        unsigned themeGeneration = 0;
        bool shape = false;
    };
    mutable std::optional<DrawsShapeMemo> drawsShape_;
    // Both made on first need: most of a canvas's banners are never drawn up close nor hit.
    mutable std::unique_ptr<ShapeColours> colours_;
    mutable std::unique_ptr<ShapeOutline> outline_;
    // Up close, the shape's fill and outline as last drawn into a raster image, with what they were
    // drawn from, laid again while that stays (made on the first such paint).
    struct ShapeMasks
    {
        QPainterPath path;
        QPainterPath clip; // the painter's clip that cuts the shape, drawn through
        double borderWidth = -1;
        TLCoverageMask fill;
        TLCoverageMask outline;
    };
    mutable std::unique_ptr<ShapeMasks> masks_;
    // Fills and outlines the shape from the masks where the painter paints into a raster image; false
    // where the painter must.
    bool layShape(QPainter* painter, const QPainterPath& path, const QColor& fill, const QPen& outline) const;
};
