// Holds the components of a top-level item in two layers: one clips its children to the object's
// rounded outline (bodies, entries), the other does not (ports, links, frames, annotations). The
// clipping layer exists only while it holds something (a link never has one). It
// keeps the component list in the model's order, sizes the primary component, draws the border of
// network nodes and hosts the decoration bar.
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QColor>
#include <QGraphicsItem>
#include <QList>
#include <QPainterPath>
#include <QVector>

#include <optional>

class TLComponentGraphicsItem;
class TLDecorationBarItem;
class TLTopLevelGraphicsItem;

// One layer of a component container: draws nothing, bounds its visible children. The bounds are
// kept until a child comes, goes, moves, shows, hides or changes its own bounds (each frame asks
// every object for them).
class GraphicsItemContainer : public QGraphicsItem
{
public:
    GraphicsItemContainer(QGraphicsItem* parent, bool clipping, TLTopLevelGraphicsItem* owner);

    QRectF boundingRect() const override;
    void forgetBounds() { boundsValid_ = false; }
    // Whether the last bounds measured are kept.
    bool hasSteadyBounds() const { return boundsValid_; }
    QPainterPath shape() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override { }

    bool isClipping() const { return clipping_; }
    double cornerRadius() const { return radius_; }
    void setCornerRadius(double radius);
    // A square clip (far cheaper to paint than a rounded one) serves when the only thing clipped
    // draws its own rounded outline.
    void setSquareClip(bool square);
    bool isSquareClip() const { return squareClip_; }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    double radius_ = 0;
    mutable QRectF bounds_;
    mutable bool boundsValid_ = false;
    bool squareClip_ = false;
    bool clipping_;
    TLTopLevelGraphicsItem* owner_;
};

class TLComponentContainerItem : public QGraphicsItem
{
public:
    explicit TLComponentContainerItem(TLTopLevelGraphicsItem* owner);
    ~TLComponentContainerItem() override;

    // Makes the primary component, the decoration bar when the object has one, and rounds the
    // clipping layer by the theme's border radius.
    void addPrimaryComponent(TLObjectID id);
    // A component for id, placed in its layer; not added to the list.
    TLComponentGraphicsItem* makeComponent(TLObjectID id);
    // Brings the list to ids, in that order, reusing every component whose id is still listed.
    void setComponents(const QList<TLObjectID>& ids);
    QList<TLComponentGraphicsItem*> components() const { return components_; }
    TLComponentGraphicsItem* primaryItem() const { return components_.value(0); }

    // Sizes the primary node component; (-1, -1) resets it to its minimum size.
    void setSize(const QSizeF& size);
    QSizeF minimumSize() const;
    void setComponentSizes(bool reset);
    QRectF preferredPrimaryBannerRect(bool minimumSize, bool option) const;
    double baseWidth() const;
    double decorationWidth() const;
    TLDecorationBarItem* decoration() const { return decoration_; }

    void resize();
    void prepareForRefresh(TLObjProps::Modifications bits);
    // The bounds of the layers, of the container and of its owner are measured again on next need.
    void forgetBounds();
    // A child of a layer changed place, visibility or bounds: its container measures again.
    static void layerChildChanged(const QGraphicsItem* child);
    // Chooses the clipping layer's clip: square when the primary alone is clipped and draws its own
    // rounded shape.
    void updateClip();

    // Union of the visible components' bounding rectangles.
    QRectF componentsRect() const;
    bool isComponentHovered() const;
    // An ellipse for junctions, else the rounded outline inside the border.
    QPainterPath outlineShape() const;

    // The theme's answers for the border, asked once per refresh or theme change.
    struct BorderAnswers
    {
        double width = 0;
        QColor colour;
        double radius = 0;
        bool missing = false;
        double missingGrowth = 0;
        double missingWidth = 0;
        QColor missingColour;
        QVector<qreal> missingDashes;
        unsigned themeGeneration = 0;
    };
    const BorderAnswers& borderAnswers() const;

    // Null while nothing is clipped.
    GraphicsItemContainer* clippingLayer() const { return clipLayer_; }
    GraphicsItemContainer* freeLayer() const { return freeLayer_; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    // The point is in the clipping layer's shape or in a visible free component: the shape's answer
    // without uniting every component's path.
    bool contains(const QPointF& point) const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    TLObjProps* primaryInfo() const;
    TLObjProps::ObjectType primaryType() const;
    // The clipping layer, made on first need; dropped again once it holds nothing.
    GraphicsItemContainer* ensureClippingLayer();
    void dropEmptyClippingLayer();

    GraphicsItemContainer* clipLayer_ = nullptr;
    GraphicsItemContainer* freeLayer_;
    QList<TLComponentGraphicsItem*> components_;
    TLDecorationBarItem* decoration_ = nullptr;
    TLTopLevelGraphicsItem* owner_;
    mutable std::optional<BorderAnswers> border_;
    mutable QRectF bounds_;
    mutable bool boundsValid_ = false;
    mutable unsigned boundsGeneration_ = 0;
    mutable QPainterPath outline_;
    mutable QRectF outlineRect_;
    // The dashed border of a missing transformer as an area to fill: dashing the outline again in
    // every frame costs many times filling it.
    QPainterPath dashedBorder_;
    QPainterPath dashedBorderSource_;
    double dashedBorderWidth_ = 0;
};
