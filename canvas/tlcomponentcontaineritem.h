// Holds the components of a top-level item: those clipped to the object's rounded outline (bodies,
// entries) in its clipping layer, the others (ports, links, frames, annotations) as its own children.
// The clipping layer exists only while it holds something (a link never has one). It keeps the
// component list in the model's order, sizes the primary component, draws the border of network
// nodes and hosts the decoration bar.
#pragma once

#include "canvas/tlcoveragemask.h"
#include "wsmodel/tlobjprops.h"

#include <QColor>
#include <QGraphicsItem>
#include <QList>
#include <QPainterPath>
#include <QVector>

#include <memory>
#include <optional>

class TLComponentGraphicsItem;
class TLDecorationBarItem;
class TLTopLevelGraphicsItem;

// The clipping layer of a component container: draws nothing, bounds its visible children and clips
// them to its shape. It stacks behind every other part of its container. The bounds are kept until
// a child comes, goes, moves, shows, hides or changes its own bounds (each frame asks every object
// for them).
class GraphicsItemContainer : public QGraphicsItem
{
public:
    GraphicsItemContainer(QGraphicsItem* parent, TLTopLevelGraphicsItem* owner);

    QRectF boundingRect() const override;
    void forgetBounds() { boundsValid_ = false; }
    // Whether the last bounds measured are kept.
    bool hasSteadyBounds() const { return boundsValid_; }
    QPainterPath shape() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override { }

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
    TLTopLevelGraphicsItem* owner_;
    // shape() as last made, for its bounds and corner radius (a rounded rectangle is a path of arcs
    // to build, and the scene and the selection band ask for it often).
    mutable QPainterPath shape_;
    mutable QRectF shapeBounds_;
    mutable double shapeRadius_ = -1;
};

class TLComponentContainerItem : public QGraphicsItem
{
public:
    // Its own item type: the walks up from a changed part tell a container from other items
    // without a cast.
    enum { Type = QGraphicsItem::UserType + 4 };

    explicit TLComponentContainerItem(TLTopLevelGraphicsItem* owner);
    ~TLComponentContainerItem() override;

    int type() const override { return Type; }
    // The item as a container, or null when it is none.
    static TLComponentContainerItem* fromItem(QGraphicsItem* item)
    {
        return item && item->type() == Type ? static_cast<TLComponentContainerItem*>(item) : nullptr;
    }
    static const TLComponentContainerItem* fromItem(const QGraphicsItem* item)
    {
        return item && item->type() == Type ? static_cast<const TLComponentContainerItem*>(item) : nullptr;
    }

    // Makes the primary component, the decoration bar when the object has one, and rounds the
    // clipping layer by the theme's border radius.
    void addPrimaryComponent(TLObjectID id);
    // A component for id, placed in the clipping layer or in the container itself; not added to the
    // list.
    TLComponentGraphicsItem* makeComponent(TLObjectID id);
    // Where the component for id goes: the clipping layer (made when needed) or the container itself.
    // A component is made there directly rather than moved there once made.
    QGraphicsItem* parentFor(TLObjectID id);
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
    // What setSize sets: the primary component's banner with the decoration bar (the free parts that
    // stand out of it, ports and labels, are not counted).
    QSizeF size() const;
    double decorationWidth() const;
    TLDecorationBarItem* decoration() const { return decoration_; }

    void resize();
    void prepareForRefresh(TLObjProps::Modifications bits);
    // The bounds of the clipping layer, of the container and of its owner are measured again on next
    // need.
    void forgetBounds();
    // A child of a container, of its clipping layer or of a component changed place, visibility or
    // bounds: the container measures again.
    static void layerChildChanged(const QGraphicsItem* child);
    // A band around a component or a part of one (a link's selection, a port's) showed, hid or changed
    // its bounds. The components' own bounds do not count it: the container's outer bounds are
    // measured again; the parts' extent and shape and the owner's bounds stay as they are (a
    // selection change of thousands would measure every link again). A band that is itself a part
    // of the container or of its clipping layer changes them as any part does.
    static void bandChanged(const QGraphicsItem* band);
    // Whether a visibility report of an item's itemChange() is a change: false for every other
    // change, and for the pair the scene sends each item it polishes after adding it (shown while
    // shown all along), which changes no bounds. Items pass it both ItemVisibleChange and
    // ItemVisibleHasChanged.
    static bool visibilityChanged(const QGraphicsItem* item, QGraphicsItem::GraphicsItemChange change,
                                  const QVariant& value);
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
    // The parts that are not clipped: the container's children but its clipping layer.
    QList<QGraphicsItem*> freeItems() const;

    // The union of the shown components' bounds (the object's own extent: the owner's bounds).
    QRectF partsRect() const;
    // How many times the parts were measured, as of now (partsRect() is asked first): it changes
    // whenever a part or the clipping layer came, went, moved, showed, hid or changed its bounds,
    // or the theme changed, and at every asking while some part has no steady bounds.
    quint64 partsMeasured() const
    {
        partsRect();
        return partsEpoch_;
    }
    // The outline of the shown components (the object's own: the owner's shape), and of the free
    // ones alone.
    QPainterPath partsShape() const;
    QPainterPath freeShape() const;
    // The point is in the clipping layer's shape or in a visible free component: partsShape()'s
    // answer without uniting every component's path.
    bool partsContain(const QPointF& point) const;
    // Whether an area meets partsShape(), asked part by part in the same way.
    bool partsCollideWithPath(const QPainterPath& path) const;
    // partsCollideWithPath() for a rectangle (the places the layout tries): a part whose box misses
    // it is not asked, and the rounded clip is met wherever the rectangle meets its straight middle;
    // only a rectangle touching a part elsewhere is asked as a path.
    bool partsMeetRect(const QRectF& rect) const;
    // The two boxes inside the clipping layer's rounded outline (across and along it) that
    // partsMeetRect() counts as met wherever a rectangle meets them; false while the layer hides or
    // has no area.
    bool layerCore(QRectF* across, QRectF* along) const;
    // The parts with all that the free parts show beyond them (count labels, highlights): the scene
    // looks for nothing below this item outside these, neither to draw nor to hit.
    QRectF boundingRect() const override;
    // The bounds as a path. The scene asks the shape of every container it looks into
    // (ItemContainsChildrenInShape) for its extent alone, to narrow the area it looks for parts in;
    // whether a point or an area meets the parts is answered part by part (contains(),
    // collidesWithPath()), and the outline of the parts themselves is outline().
    QPainterPath shape() const override;
    // The parts' outlines united with the boxes of what the free parts show beyond them.
    QPainterPath outline() const;
    bool contains(const QPointF& point) const override;
    // Whether an area meets the outline, asked part by part: the scene asks it of every item near a
    // press or under a rubber band, and uniting the parts' outlines costs a path clip wherever they
    // overlap (as they do once the selection band shows). Containing the outline is asked of it.
    bool collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    TLObjProps* primaryInfo() const;
    TLObjProps::ObjectType primaryType() const;
    // The clipping layer, made on first need; dropped again once it holds nothing.
    GraphicsItemContainer* ensureClippingLayer();
    void dropEmptyClippingLayer();

    GraphicsItemContainer* clipLayer_ = nullptr;
    QList<TLComponentGraphicsItem*> components_;
    TLDecorationBarItem* decoration_ = nullptr;
    TLTopLevelGraphicsItem* owner_;
    mutable std::optional<BorderAnswers> border_;
    mutable QRectF parts_;
    // The clipping layer's box in the container, measured with the parts' bounds and kept with them.
    mutable QRectF layer_;
    mutable bool partsValid_ = false;
    mutable quint64 partsEpoch_ = 0;
    mutable QRectF bounds_;
    mutable bool boundsValid_ = false;
    mutable unsigned boundsGeneration_ = 0;
    // outline() as last made, for the bounds measured the `outlineEpoch_`-th time: uniting the parts'
    // outlines with the boxes of the bands around them costs a path clip each time.
    mutable quint64 boundsEpoch_ = 0;
    mutable quint64 outlineEpoch_ = 0;
    mutable QPainterPath outline_;
    // shape() as last made, and the bounds it was made for.
    mutable QPainterPath shape_;
    mutable QRectF shapeBounds_;
    // freeShape() likewise: a node's selection band is made around it whenever asked for its bounds.
    mutable bool freeShapeValid_ = false;
    mutable QPainterPath freeShape_;
    // What drawing the border keeps between frames: its outline for the parts' extent and, for a
    // missing transformer, the dashed border as an area to fill (dashing the outline again in every
    // frame costs many times filling it). Made on first need: links and far objects draw no border.
    struct DrawnBorder
    {
        QPainterPath outline;
        QRectF outlineRect;
        QPainterPath dashed;
        QPainterPath dashedSource;
        double dashedWidth = 0;
        // The dashes as last filled into a raster image, laid again while they stay.
        TLCoverageMask dashedMask;
        // The solid border as last stroked into a raster image, with the outline and width it had
        // (made at the first paint up close: most nodes of a large workspace are never drawn so).
        struct SolidBorder
        {
            TLCoverageMask mask;
            QPainterPath source;
            double width = 0;
        };
        std::unique_ptr<SolidBorder> solid;
    };
    // Lays the solid border from its mask; false where the painter must stroke it.
    bool laySolidBorder(QPainter* painter, const QPainterPath& outline, const QPen& pen) const;
    mutable std::unique_ptr<DrawnBorder> drawn_;
};
