// The body of a bookmark or a loop: a coloured frame under a banner, hollow below the banner so that a
// press inside the frame reaches the canvas and the objects inside. It sizes itself around its
// contents when asked for its preferred rectangle, follows the height of its exposed components while
// collapsed, and paints the frame and banner in the colours its kind supplies.
#pragma once

#include "canvas/tlnodecomponentgraphicsitem.h"

#include <QColor>

class TLGUITheme;

class TLContainerGraphicsItem : public TLNodeComponentGraphicsItem
{
    Q_OBJECT
    Q_PROPERTY(QPointF selectionPoint READ getSelectionPoint)

public:
    struct ContainerPaintColors
    {
        QColor header;
        QColor border;
        QColor fill;
        QColor text;
    };
    enum ShapePurpose { PaintShape = 0, ItemShape = 1, SelectionShape = 2, HoverShape = 3 };

    TLContainerGraphicsItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel, TLObjProps* props);

    QRectF bannerRect() const override;
    QSizeF minimumSize() const override;
    void setComponentHeight(double height) override;
    QPainterPath selectionShape(const QMarginsF& margins) const override;
    QPainterPath hoverShape() const override { return shape(HoverShape, QMarginsF()); }
    QRectF preferredBannerRect(const PreferredSizingOptions& options) const override;
    using TLNodeComponentGraphicsItem::preferredBannerRect;
    QPainterPath shape() const override { return shape(ItemShape, QMarginsF()); }
    QPainterPath shape(ShapePurpose purpose, const QMarginsF& margins) const;
    // The hollow area below the banner, grown inwards by the selection padding when asked.
    QPainterPath innerShape(bool withPadding) const;
    // Whether a press moves the container: never when not editable, always when collapsed, else only
    // on the banner or the frame.
    bool allowMove(QGraphicsSceneMouseEvent* event) const;
    bool allowMoveAt(const QPointF& position) const;
    QPointF getSelectionPoint() const { return bannerRect().center(); }
    bool isCollapsed() const;

    virtual TLObjProps::Property getContentsProperty() const = 0;
    virtual TLObjProps::ObjectType getContainerNodeType() const = 0;
    virtual double getAdditionalCollapsedHeight() const = 0;
    // The height of a collapsed container without exposed components.
    virtual double emptyCollapsedHeight() const = 0;
    virtual ContainerPaintColors getPaintColors() const = 0;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void paintSimplified(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QRectF calculatedBoundingRect() const override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void paintBackgroundShapes(QPainter* painter, const QPainterPath& path, const QColor& header,
                               const QColor& border, const QColor& fill) const;
    TLGUITheme* containerTheme() const;
    // Colours stored on the object: its own colour property read as a QColor (invalid when it does not
    // convert).
    static QColor storedColour(const QVariant& value);
    // The text form of a colour with the given channels, opaque.
    static QString colourText(const QColor& colour);

private:
    double componentMargin_ = 0;
};
