// Passive items that mark a canvas object from behind: hover, selection, drag-connect and comparison
// highlights. TLHighlightItem fills a band centred on the outline of its parent (half of it is hidden
// under the object, which is drawn above), optionally with a thicker outline in a second colour;
// TLLinkHighlightItem lays the band along a link's body; TLSelectionHighlightItem is the selection of
// a node. The owners decide when a highlight shows and in which colours; the items re-derive their
// shape from the parent at every call, so they follow its geometry.
// A highlight is shown and hidden by setShown(). Once first shown the item stays visible to Qt: a
// hidden highlight has no bounds, paints nothing and holds no point. (Qt's change of an item's
// visibility reports to the item and its parents, repaints and re-measures them: thousands of them
// at each Select All and at clearing it.)
#pragma once

#include "canvas/tlcoveragemask.h"
#include "wsmodel/tlobjprops.h"

#include <QColor>
#include <QGraphicsItem>
#include <QMarginsF>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <optional>

class TLGraphicsItemDelegate;
class TLGUITheme;

class TLHighlightItem : public QGraphicsItem
{
public:

    static constexpr double kDefaultWidth = 18;
    static constexpr double kOutlinePenWidth = 15;
    static constexpr double kOutlineRadius = 20;

    explicit TLHighlightItem(QGraphicsItem* parent);

    void setShown(bool shown);
    // Shown, and visible with its parents.
    bool isShown() const { return shown_ && isVisible(); }

    // An invalid colour takes the theme's "HighlightColor"; the outline is drawn only under a
    // top-level parent.
    void setHighlightColour(const QColor& colour, const std::optional<QColor>& outline = std::nullopt);
    QColor highlightColour() const { return colour_; }
    std::optional<QColor> outlineColour() const { return outline_; }
    void setHighlightWidth(double width);
    double highlightWidth() const { return width_; }
    static bool isDiffHighlight(TLObjProps::HighlightType type);
    bool hasOutline() const;

    // A hidden highlight has no bounds and holds no point; its shape is the band it shows.
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    bool contains(const QPointF& point) const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // Shown or hidden: the component container holding it measures its bounds again.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

    TLGUITheme* theme_;
    // The delegate of the item highlighted (null outside a canvas).
    TLGraphicsItemDelegate* delegate_ = nullptr;
    bool shown_ = false;
    QColor colour_;
    std::optional<QColor> outline_;
    double width_ = kDefaultWidth;
    double outlineBuffer_ = 0;
};

// The band along a link's body (stems excluded); empty while the body of a hidden link is not drawn.
class TLLinkHighlightItem : public TLHighlightItem
{
public:
    static constexpr double kExtraWidth = 20;

    TLLinkHighlightItem(QGraphicsItem* parent, double penWidth);

    void updatePenWidth(double penWidth);
    // The link's points changed: the band repaints where it was last painted, then takes its new
    // bounds. (Its bounds follow the link's points, which the scene learns of only from the link; Qt
    // repaints a part's old area only within its container's new one, and the band reaches past the
    // link's own bounds.)
    // A hidden band keeps the bounds it was hidden with and takes the link's when it shows: Qt
    // reports an item's old bounds as changed at each change of them, shown or not, and a long
    // link's band reaches across the view.
    void linkGeometryChanged();
    QPainterPath createStroke(double width) const;
    QPainterPath adjustedShaped(double extra) const { return createStroke(width_ + extra); }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    bool contains(const QPointF& point) const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    // Draws the part of the band near the painted area as wide lines along the link's body; false
    // when the band lies wholly in that area (filled as it is).
    bool paintVisiblePart(QPainter* painter) const;
    // Fills the band (brought in line, within bounds) into the raster image the painter paints on;
    // false where the painter must.
    bool paintIntoImage(QPainter* painter, const QRectF& bounds) const;
    // Brings the body in line with the link's points, style and width; false without a body drawn.
    bool refreshBand() const;
    // The bounds of the band as last brought in line (its round ends and bevelled corners stay
    // within half its width of the body).
    QRectF bandBounds() const;

    // The band as last stroked, with what it was stroked from: every look-up of the items in an area
    // asks the bounding rectangle of each band shown (all of them after Select All), and the link's
    // points, style and width say when it must be stroked again. The body's flattened lines are made
    // when a paint first needs them, the stroked band when its shape is first asked for.
    struct Stroke
    {
        // The link's points as made from its ends, bends and stems.
        QPointF start, end;
        QList<QPointF> bends;
        double stem = -1;
        int style = -1;
        double width = -1;
        QPainterPath body;
        QPainterPath path;
        QList<QPolygonF> line;
        // The body's lines flattened for a paint at drawnScale.
        QList<QPolygonF> drawn;
        double drawnScale = -1;
        // The band as drawn, laid again while its lines and the view's scale stay.
        TLCoverageMask mask;
    };
    mutable Stroke band_;
    // The scene area of the last paint, until it was repainted.
    QRectF painted_;
    // While hidden: the bounds it had when hidden.
    mutable std::optional<QRectF> hiddenBounds_;
};

// The selection of a node: its selection shape filled under it (a band around it for a missing
// transformer), widened by the outline buffer while a comparison outline shows.
class TLSelectionHighlightItem : public TLHighlightItem
{
public:
    static constexpr double kSelectionWidth = 10;
    static constexpr double kSelectionZ = -100;

    explicit TLSelectionHighlightItem(QGraphicsItem* parent);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    // A node's selection as last made from its outline (stroked into a band for a missing
    // transformer): the scene asks the bounds of every selection shown whenever it updates one (all
    // of them after Select All).
    struct Band
    {
        QPainterPath outline;
        QTransform toHere;
        bool missing = false;
        double width = -1;
        QPainterPath band;
    };
    mutable Band band_;
    // The band's bounds as last measured, and what they were measured from. The node's outline
    // follows its parts (their bounds and places, the theme), which the container counts in
    // partsMeasured(); the rest is read again at each asking. The scene asks the bounds of every
    // band shown whenever it files the items again (all of them after Select All).
    struct Bounds
    {
        const QGraphicsItem* node = nullptr;
        quint64 parts = 0;
        QPointF offset;
        QMarginsF padding;
        double margin = -1;
        double width = -1;
        bool missing = false;
        QRectF rect;
    };
    mutable Bounds bounds_;
    // The band as last filled, and what it was filled from: laid again from the mask while the band
    // and the view's scale stay (every Select All filled the band of each node in view anew).
    QPainterPath masked_;
    TLCoverageMask mask_;
};
