// One port of a node: a feature port on a banner or an attribute port on an attribute row. It shows
// the port image of the theme (and, for the ports of a loop, a loop decoration inside a rounded
// loop-back frame), computes its rectangle from the image and the banner it sits on, knows the links
// it joins and the short stem that joins each of them to the node's edge (the link draws it, in its
// own z order, so that a canvas holds no item per stem) and tells links where they attach. Links are
// made from it by dragging a rubber band to another port or by quick connection (select a port, click
// another). It never changes the model: new connections go to the item delegate.
#pragma once

#include "canvas/tlcomponentgraphicsitem.h"
#include "canvas/tlpathfillmask.h"

#include <QHash>
#include <QLineF>
#include <QPixmap>
#include <QPointer>

#include <memory>
#include <optional>

class QGraphicsPathItem;
class TLLinkComponentGraphicsItem;
class TLPortFeatureCountItem;
class TLTerminatedPortItem;

class TLPortCanvasItem : public TLComponentGraphicsItem
{
    Q_OBJECT
    Q_PROPERTY(bool inputPort READ inputPort)

public:
    static constexpr double kPortZ = 10;
    static constexpr double kLoopDecorationGap = 11;
    static constexpr double kLoopbackMarginX = 9;
    static constexpr double kLoopbackMarginY = 6;
    static constexpr double kLoopbackRadius = 38;
    static constexpr double kRubberBandZ = 1e32;
    // The side of the port marker drawn when the theme has no image for the port.
    static constexpr double kDrawnPortSize = 10;

    TLPortCanvasItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel, TLObjProps* props);
    // The component managers' form: the delegate is the owner's.
    TLPortCanvasItem(TLGraphicsItemDelegate*, TLObjectID id, TLTopLevelGraphicsItem* topLevel)
        : TLPortCanvasItem(id, topLevel, nullptr)
    { }
    ~TLPortCanvasItem() override;

    // --- Geometry free of any item -----------------------------------------------------------------------
    // The port rectangle: centred for a loop-back port, else left of the position (input) or right of it
    // (output), as high as the banner image; shrunk on every side for a junction.
    static QRectF portRect(TLObjProps::PortType type, bool loopback, const QSizeF& image, double bannerHeight,
                           double junctionReduction);
    static QPointF loopDecorationPos(bool input, const QRectF& image, const QSizeF& decoration);
    static QRectF loopbackFrameRect(bool input, const QRectF& image, const QRectF& decoration);
    // The port's half of a loop-back frame.
    static QPainterPath loopbackHalf(bool input, const QRectF& frame);

    bool inputPort() const;
    TLObjProps::PortType portType() const;
    bool isLoopbackPort() const;
    bool isTerminated() const { return terminated_; }

    // Where link stems end, in the port's coordinates.
    QPointF linkAttachPoint() const;
    QPointF getLoopbackAttachPoint(TLObjProps::PortType type, const QPointF& point) const;
    void linkAttachPointChanged();
    // The links listed here follow the port: each moved port tells them itself (a connection per
    // link end would cost tens of thousands of connections on a large canvas).
    void connectLink(TLLinkComponentGraphicsItem* link);
    void disconnectLink(TLLinkComponentGraphicsItem* link);
    // Drops the stems of links that are gone.
    void updateStemsZOrder();
    int stemCount() const { return int(stems_.size()); }
    void ownerMoved() override;
    // The stem of a connected link in the port's coordinates: from the glyph's outer edge to the
    // attach point (of length 0 where the glyph reaches it); none for a link not connected here.
    std::optional<QLineF> stemFor(TLLinkComponentGraphicsItem* link) const;
    QLineF stemLine() const { return stemLine(linkAttachPoint()); }
    // The same, from the port's attach point as linkAttachPoint() answers it.
    QLineF stemLine(const QPointF& attach) const;

    QPainterPath selectionShape() const;
    QPainterPath createLoopbackSelectionShape() const;
    QSize parentImageSize() const;
    bool isInFirstBanner() const;
    bool isInTopLevelBanner() const;
    QRectF portRectangle() const { return rect_; }
    QRectF imageRect() const { return QRectF(imagePos_, imageSize_); }
    QRectF loopDecorationRect() const;
    QGraphicsPathItem* loopbackFrame() const { return loopbackFrame_; }
    QGraphicsPathItem* rubberBand() const { return dragPath_; }
    TLPortCanvasItem* dropTarget() const { return dropTarget_; }
    TLObjProps::ImageFlags imageFlags() const { return imageFlags_; }
    // The feature-count label, made when the port first shows a count or a caller asks for it.
    TLPortFeatureCountItem* countLabel() const;

    void prepareForRefresh(TLObjProps::Modifications flags) override;
    // For a change of the port's properties alone (a link came or went, most often, which its record
    // does not show): fills the record again and refreshes as prepareForRefresh() does only when the
    // record changed. Whether it did.
    bool refreshProperties();
    bool rename(bool, bool, TLSuperDocOperation*) override { return false; }
    bool edit() override { return false; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // Follows the count label.
    void infoRefreshed() override { followCountLabel(); }
    QRectF calculatedBoundingRect() const override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    void updateBounds();
    void placeImage();
    void placeLoopDecoration();
    void updateLoopbackRectPath();
    void initializeLoopDecoration(const TLObjProps* props);
    void loadImage();
    void setImageFlag(TLObjProps::ImageFlag flag, bool on);
    // Hands a new connection to the canvas.
    void connectPorts(TLGraphicsItem* source, TLGraphicsItem* target);
    void setStatusText(const QString& text);
    // Makes the count label once the object carries a count; refreshes it when it exists.
    void followCountLabel();

    TLPortFeatureCountItem* countLabel_ = nullptr;
    QGraphicsPathItem* dragPath_ = nullptr;
    TLPortCanvasItem* dropTarget_ = nullptr;
    bool quickConnectArmed_ = false;
    QString imageName_;
    QPixmap image_;
    // The theme's colours of the drawn marker, asked when the image is loaded.
    QColor markerColour_;
    QColor highlightColour_;
    // The drawn marker as last filled, laid again while it stays (made at the first paint up close).
    std::unique_ptr<TLPathFillMask> marker_;
    QSizeF imageSize_;
    QPointF imagePos_;
    // The loop decoration of a loop's port, null on every other port.
    struct LoopDecoration
    {
        QPixmap pixmap;
        QSizeF size;
        QPointF pos;
    };
    std::unique_ptr<LoopDecoration> loopDecoration_;
    QGraphicsPathItem* loopbackFrame_ = nullptr;
    QGraphicsPathItem* loopbackBackground_ = nullptr;
    TLTerminatedPortItem* terminatedMark_ = nullptr;
    bool terminated_ = false;
    TLObjProps::ImageFlags imageFlags_;
    // The links joined here (a port has a few: a short list takes a fraction of a table's room).
    // A link gone leaves a null entry, which never matches a new link made at its address.
    // Reports a move of the port to the links listed here.
    void tellLinksMoved();

    QList<QPointer<TLLinkComponentGraphicsItem>> stems_;
    QRectF rect_;
};
