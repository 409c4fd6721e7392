// One connection of the workspace graph drawn between an output port and an input port: a short
// horizontal begin stem, the body through the user's bend points in the application's connection
// style (straight, curved or orthogonal), and a short horizontal end stem. Its shape is a
// TLLinkGeometry (hit shape, selection shape, count label place and anchor points all derive from the
// same point list and path construction) and a TLLinkPainter draws it; the item follows its ports,
// takes the gestures and reports the edits to its delegate. The pens come from the link's own style
// unless it is disabled or its breakpoint was hit.
#pragma once

#include "canvas/tlcomponentgraphicsitem.h"
#include "canvas/tllinkgeometry.h"
#include "canvas/tllinkpainter.h"
#include "uicore/colour.h"

#include <QColor>
#include <QLineF>
#include <QPainterPath>
#include <QPair>
#include <QPointer>
#include <QPolygonF>
#include <QTransform>

#include <optional>

class TLLinkFeatureCountItem;
class TLPortCanvasItem;

class TLLinkComponentGraphicsItem : public TLComponentGraphicsItem
{
    Q_OBJECT
    Q_PROPERTY(QString zyv_fromNode_id READ getFromNodeId)
    Q_PROPERTY(QString zyv_toNode_id READ getToNodeId)
    Q_PROPERTY(QString zyv_from_object_id READ getFromObjectId)
    Q_PROPERTY(QString zyv_to_object_id READ getToObjectId)
    Q_PROPERTY(QString zyv_penStyle READ getPenStyleStr)
    Q_PROPERTY(QString zyv_penWidth READ getPenWidthStr)
    Q_PROPERTY(QString zyv_penColour READ getPenColourStr)
    Q_PROPERTY(QString zyv_stemPenColour READ getStemPenColourStr)
    Q_PROPERTY(bool zyv_hidden READ isHidden)
    Q_PROPERTY(bool zyv_revealed READ isRevealedHiddenPath)
    Q_PROPERTY(int numVisiblePoints READ getNumVisiblePoints)
    Q_PROPERTY(QPointF vertexOne READ vertexOne)
    Q_PROPERTY(QList<QPointF> visiblePoints READ visiblePoints)
    Q_PROPERTY(QPointF selectionPoint READ getSelectionPoint)

public:
    // Refreshes every link that asked for its geometry since the last pass, in the order they asked
    // (a pass runs when the event loop next comes to it; a scene just built runs it at once).
    static void refreshAwaitingGeometry();
    // Whether links wait for that pass (their geometry and the stems their ports list are not read yet).
    static bool geometryRefreshPending();
    // The stem length of a hidden link, whatever the theme says.
    static constexpr double kHiddenStemLength = 20;

    TLLinkComponentGraphicsItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel, TLObjProps* props);
    // Tells the ports that this link no longer joins them.
    ~TLLinkComponentGraphicsItem() override;
    // The component managers' form: the delegate is the owner's.
    TLLinkComponentGraphicsItem(TLGraphicsItemDelegate*, TLObjectID id, TLTopLevelGraphicsItem* topLevel)
        : TLLinkComponentGraphicsItem(id, topLevel, nullptr)
    { }

    // The application's connection style, read at every call, or once per frame while a view paints.
    static int connectionStyle();
    // While it lives, connectionStyle() answers the style read when it was made: a view holds it over
    // one paint, in which the setting cannot change (without the application object each answer is
    // a read of the settings store, thousands of them in a frame far out).
    class ConnectionStyleHold
    {
    public:
        ConnectionStyleHold();
        ~ConnectionStyleHold();
        Q_DISABLE_COPY_MOVE(ConnectionStyleHold)

    private:
        int previous_;
    };

    // --- The link --------------------------------------------------------------------------------------
    TLPortCanvasItem* fromPort() const;
    TLPortCanvasItem* toPort() const;
    QString getFromNodeId() const;
    QString getToNodeId() const;
    QString getFromObjectId() const;
    QString getToObjectId() const;

    bool isHidden() const;
    // A hidden link whose body stays invisible: not hit, not selected, not revealed.
    bool paintPathHidden() const;
    bool isRevealedHiddenPath() const;

    // The link's shape, in item coordinates.
    const TLLinkGeometry& geometry() const { return geometry_; }
    QPointF startPoint() const { return geometry_.start(); }
    QPointF endPoint() const { return geometry_.end(); }
    QList<QPointF> bendPoints() const { return geometry_.bends(); }
    // Places the link; normally done from the ports and the model by resize().
    void setGeometry(const QPointF& start, const QPointF& end, const QList<QPointF>& bends);

    double stemLength() const;
    QList<QPointF> points() const { return geometry_.points(); }
    QList<QPointF> visiblePoints() const { return geometry_.visiblePoints(); }
    int getNumVisiblePoints() const { return int(visiblePoints().size()); }
    QPointF vertexOne() const { return geometry_.bends().isEmpty() ? QPointF() : geometry_.bends().first(); }
    QPainterPath path(double w, const QList<QPointF>& subset) const { return geometry_.path(w, subset); }
    QPainterPath path(double w) const { return geometry_.path(w); }

    int getPenStyle() const;
    int getPenWidth() const;
    int getStemWidth() const;
    ui::core::Colour<int> getPathPenColour() const;
    ui::core::Colour<int> getStemPenColour() const;
    QString getPenStyleStr() const;
    QString getPenWidthStr() const;
    QString getPenColourStr() const { return getPathPenColour().toString(true); }
    QString getStemPenColourStr() const { return getStemPenColour().toString(true); }

    // Places, sizes and shows the link's breakpoint markers (siblings in the top-level item) at the
    // count label's place.
    void placeBreakpointMarkers(bool show) const;
    // The feature count shown on the link; empty: no label.
    QString getLabel() const;
    // The feature-count label, made when the link first shows a count or a caller asks for it.
    TLLinkFeatureCountItem* countLabel() const;
    // The count label's box, centred on anchorPoint(-1).
    QRectF textRect() const override;
    QPointF anchorPoint(double t) const override { return geometry_.anchorPoint(t, getPenWidth()); }
    QPointF getSelectionPoint() const;
    QPainterPath selectionShape(double w) const { return path(w, visiblePoints()); }
    // The band along the body, made on first use with the link's pen width.
    TLHighlightItem* highlightItem(bool forSelection) override;

    // --- Tracking, hit tests and editing (item coordinates) ---------------------------------------------
    // Asks the to-port, then the from-port, to restack their stems.
    void updateStemsZOrder();
    // Moves every bend point by delta and reports them all to the delegate.
    void movePoints(const QPointF& delta);
    // The hit tests of TLLinkGeometry, with the link's pen and hover.
    int segment(const QPointF& point) const { return geometry_.segment(point); }
    int nearPoint(const QPointF& point) const { return geometry_.nearPoint(point); }
    bool pointInStem(const QPointF& point) const { return geometry_.pointInStem(point, getPenWidth()); }
    QPointF findIntercept(const QPointF& point, int index) const { return geometry_.findIntercept(point, index); }
    QPair<QPointF, QPointF> getHoveredSegment() const { return geometry_.hoveredSegment(hoverIndex_, hoverPosition_); }
    double distanceTo(const QPointF& point) const { return geometry_.distanceTo(point, getPenWidth()); }
    int hoverIndex() const { return hoverIndex_; }
    QPointF hoverPosition() const { return hoverPosition_; }
    int dragIndex() const { return dragIndex_; }
    TLPortCanvasItem* heldPort() const { return heldPort_; }

    // Re-reads the object and re-measures on the next turn of the event loop, when the items of the
    // same delivery (the ports among them) exist.
    void prepareForRefresh(TLObjProps::Modifications bits) override;
    QPainterPath shape() const override;
    // An area that no piece of the hit shape's centre line comes near is answered without meeting
    // the stroke: the answer is the stroke's own.
    bool collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // Far out a link is still its path: drawn as it always is.
    void paintSimplified(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        paint(painter, option, widget);
    }
    bool paintsSimplified() const override { return true; }
    // A plain link (see paintFarOut) whose lines all go straight into the frame's image.
    bool paintSimplifiedIntoFrame(const QTransform& toWorld, const QTransform& toDevice, double opacity) override;
    void onSelectionDone() override;
    bool rename(bool, bool, TLSuperDocOperation*) override { return false; }
    bool edit() override { return false; }

public Q_SLOTS:
    void resize() override;
    void fromNodeMoved();
    void toNodeMoved();

public:
    // A port moved: the ends placed at that port follow it.
    void portMoved(const TLPortCanvasItem* port);
    // A port was shown or hidden (itself or with its node): its stem follows it.
    void portShownChanged(const TLPortCanvasItem* port);
    // A port is going: its stem goes with it.
    void portGone(const TLPortCanvasItem* port);
    // A retired link (see TLTopLevelGraphicsItem::retire) leaves the link lists of the ports it joins,
    // and joins them again restored.
    void leavePorts();
    void rejoinPorts();
    // Shown again after its top-level item was retired (see TLTopLevelGraphicsItem::retire): the link
    // keeps the geometry it had where each end's port is the one it was placed at, at the same attach
    // point, and reads it again (when the change settles) where one is not.
    void followPortsRestored();
    // The connection style changed: the link is measured again in it when the change settles.
    void followConnectionStyle() { scheduleResize(); }

protected:
    // Follows the count label.
    void infoRefreshed() override;
    QRectF calculatedBoundingRect() const override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    // The attach points of the ports and the bends of the model, in item coordinates; false (and logged
    // once) when a port has no item.
    bool readGeometry();
    void scheduleResize();
    // Re-reads the geometry from the model and the ports, then re-measures.
    void refreshGeometry();
    // An end follows its port's attach point; false when the port has no item.
    bool followPort(bool fromEnd);
    bool labelHit(const QPointF& pos) const;
    // Whether a port lies under the scene point: presses there go to the port.
    bool overPort(const QPointF& scenePos) const;
    // The stem of one end (0 the start, 1 the end) from its port, in item coordinates, given the
    // port's attach point (in the port's coordinates) and its transform to this item
    // (port->itemTransform(this)); no port: none.
    void placePortStem(bool fromEnd, TLPortCanvasItem* port, const QPointF& attach = {},
                       const QTransform& portToLink = {});
    // What the link paints in the views, for a change of its path: its scene bounding rectangle and
    // strips (scene rectangles) that cover what it draws within the views' areas. No strips where
    // they would not spare much of the rectangle: a short link, or one seen whole in a view.
    struct PaintedArea
    {
        QRectF bounds;
        std::optional<QList<QRectF>> strips;
    };
    PaintedArea paintedArea() const;
    // After a change of the path measured before it: the views repaint the strips along the old and
    // the new path instead of the two bounding rectangles, where both have strips.
    void reportPathChange(const PaintedArea& before) const;
    // The theme's answers for this link, asked once per refresh, geometry change or theme change.
    struct ThemeAnswers
    {
        double stemLength = 0;
        double penWidth = 0;
        QColor penColour;
        double hiddenEllipseSize = 0;
        unsigned themeGeneration = 0;
    };
    const ThemeAnswers& themeAnswers() const;
    ui::core::Colour<int> ownOrThemeColour() const;
    // The same answers for a record already asked whether a breakpoint was hit (and, for the style,
    // whether the link is hidden): the far-out frame asks each once per link.
    int penStyleFor(const TLObjProps& info, bool breakpointHit, bool hidden) const;
    int penWidthFor(const TLObjProps& info, bool breakpointHit) const;
    ui::core::Colour<int> colourFor(const TLObjProps& info, bool breakpointHit) const;

    // What a frame far out reads of a plain link, side by side: thousands of links are drawn per
    // frame, and each member elsewhere in the item would be one more memory line touched per link.
    TLLinkFeatureCountItem* countLabel_ = nullptr;
    int hoverIndex_ = -2;
    // Bit i: stem i has a port that shows and a length (kept where the stems are placed and where a
    // port is shown, hidden or goes, so that a frame far out touches no port).
    unsigned shownStems_ = 0;
    // Kept from the selection changes (asking the item walks to its private part).
    bool selected_ = false;
    struct FarOutLook
    {
        unsigned infoRevision = 0;
        unsigned themeGeneration = 0;
        // Shown, without a breakpoint or a count label, with a solid pen.
        bool plain = false;
        int penWidth = 0;
        QColor colour;
    };
    mutable std::optional<FarOutLook> farLook_;

    // What the geometry asks of the link: the stem length and the connection style of now.
    class GeometryInputs : public TLLinkGeometry::Inputs
    {
    public:
        explicit GeometryInputs(const TLLinkComponentGraphicsItem* link) : link_(link) { }
        double stemLength() const override { return link_->stemLength(); }
        int style() const override { return connectionStyle(); }

    private:
        const TLLinkComponentGraphicsItem* link_;
    };
    GeometryInputs geometryInputs_{this};
    TLLinkGeometry geometry_{&geometryInputs_};
    TLLinkPainter painter_;

    QPointF hoverPosition_;
    int dragIndex_ = -2;
    TLPortCanvasItem* heldPort_ = nullptr;
    // The port each end's stem was placed from (the stems' lines are the geometry's).
    QPointer<TLPortCanvasItem> stemPorts_[2];
    void noteStemShown(int i);
    // Bit i: stem i has a port that shows and a length, asked of the ports now.
    unsigned portStemsShownNow() const;
    bool missingPortLogged_ = false;
    bool resizePending_ = false;
    mutable std::optional<ThemeAnswers> theme_;
    // Far out, a plain link (shown, solid, one device pixel wide, no label, marker, selection or
    // hover) is drawn whole, port stems, own stems and body, as one stroke under one pen. False: the
    // link needs its full drawing.
    bool paintFarOut(QPainter* painter, const TLObjProps& info, double scale) const;
    // Whether the far-out drawing of the link at that scale is the plain one (and the count label
    // hidden for it); null when the link needs its full drawing, else its look.
    const FarOutLook* plainFarOut(const TLObjProps& info, double scale) const;
    // What the far-out drawing reads from the record and the theme (farLook_), kept while neither
    // changes (the record's revision and the theme's generation tell): each answer is a look-up in
    // the record.
    const FarOutLook& farOutLook(const TLObjProps& info) const;
};
