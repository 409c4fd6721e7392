// One connection of the workspace graph drawn between an output port and an input port: a short
// horizontal begin stem, the body through the user's bend points in the application's connection
// style (straight, curved or orthogonal), and a short horizontal end stem. Hit shape, selection shape,
// count label place and anchor points all derive from the same point list and path construction.
// The pens come from the link's own style unless it is disabled or its breakpoint was hit.
#pragma once

#include "canvas/tlcomponentgraphicsitem.h"
#include "canvas/tlcoveragemask.h"
#include "uicore/colour.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPainterPath>
#include <QPair>
#include <QPointer>
#include <QPolygonF>
#include <QTransform>

#include <memory>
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
    // The direction in which an orthogonal piece ends.
    enum ManhattanDir { ManhattanDown = 0, ManhattanUp = 1, ManhattanLeft = 2, ManhattanRight = 3 };
    // The stem length of a hidden link, whatever the theme says.
    static constexpr double kHiddenStemLength = 20;
    // Width of the hit area along the link.
    static constexpr double kHitWidth = 32;

    TLLinkComponentGraphicsItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel, TLObjProps* props);
    // Tells the ports that this link no longer joins them.
    ~TLLinkComponentGraphicsItem() override;
    // The component managers' form: the delegate is the owner's.
    TLLinkComponentGraphicsItem(TLGraphicsItemDelegate*, TLObjectID id, TLTopLevelGraphicsItem* topLevel)
        : TLLinkComponentGraphicsItem(id, topLevel, nullptr)
    { }

    // --- Path construction, free of any item (also used for the rubber-band link of a port) ------------
    // Appends an orthogonal connection from `from` (the path's current position) to `to`; `dir` is the
    // ManhattanDir in which the previous piece ended; answers the direction in which the new piece ends.
    static int getManhattanSegment(QPainterPath& path, int dir, const QPointF& from, const QPointF& to);
    // Appends a curve that leaves `from` and enters `to` horizontally.
    static void getCubicSegment(QPainterPath& path, const QPointF& from, const QPointF& to);
    static void getStraightSegment(QPainterPath& path, const QPointF& to);
    // start; start + (L, 0); the bends; (end.x - L, end.y); end.
    static QList<QPointF> linkPoints(const QPointF& start, const QPointF& end, const QList<QPointF>& bends,
                                     double stemLength);
    // The stems of a point list, stopping half a pen width short of the body; empty for a stem of length 0.
    static QList<QPointF> beginStemPoints(const QList<QPointF>& points, double w);
    static QList<QPointF> endStemPoints(const QList<QPointF>& points, double w);
    static QPainterPath beginStem(const QList<QPointF>& list);
    static QPainterPath endStem(const QList<QPointF>& list);
    // The path of a point list in a connection style (0 straight, 1 curved, 2 orthogonal); a non-empty
    // subset keeps only the segments whose both ends it contains.
    static QPainterPath buildPath(const QList<QPointF>& points, int style, double w, const QList<QPointF>& subset);
    // buildPath(points, style, w, {}).boundingRect(), without building the path: the box of what is drawn
    // (a curve's far control points lie well outside it when the input stands left of the output).
    static QRectF pathBounds(const QList<QPointF>& points, int style, double w);
    // The pieces of a path that can show within area, its curves cut into pieces no larger than
    // `piece` (see LinkPathClipper in the source): what a stroke of it draws inside the area is what a
    // stroke of the whole path draws there, and exactly what a stroke of the pieces for any larger
    // area draws there.
    static QPainterPath pathWithin(const QPainterPath& path, const QRectF& area, double piece);
    // The size on screen of those pieces when a link is painted.
    static constexpr double kClippedPiecePixels = 64;
    // Past this many strips along one path, a change of it repaints its bounding rectangle.
    static constexpr qsizetype kMaxStrips = 256;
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

    QPointF startPoint() const { return start_; }
    QPointF endPoint() const { return end_; }
    QList<QPointF> bendPoints() const { return bends_; }
    // Places the link; normally done from the ports and the model by resize().
    void setGeometry(const QPointF& start, const QPointF& end, const QList<QPointF>& bends);

    double stemLength() const;
    QList<QPointF> points() const;
    QList<QPointF> visiblePoints() const;
    int getNumVisiblePoints() const { return int(visiblePoints().size()); }
    QPointF vertexOne() const { return bends_.isEmpty() ? QPointF() : bends_.first(); }
    QList<QPointF> beginStemPoints(double w) const { return beginStemPoints(points(), w); }
    QList<QPointF> endStemPoints(double w) const { return endStemPoints(points(), w); }
    QPainterPath path(double w, const QList<QPointF>& subset) const;
    QPainterPath path(double w) const { return path(w, {}); }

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
    QPointF anchorPoint(double t) const override;
    QPointF getSelectionPoint() const;
    QPainterPath selectionShape(double w) const;
    // The band along the body, made on first use with the link's pen width.
    TLHighlightItem* highlightItem(bool forSelection) override;

    // --- Tracking, hit tests and editing (item coordinates) ---------------------------------------------
    // Asks the to-port, then the from-port, to restack their stems.
    void updateStemsZOrder();
    // Moves every bend point by delta and reports them all to the delegate.
    void movePoints(const QPointF& delta);
    // The visible segment beside a point (segment i joins visible points i and i + 1), or -1; a link
    // without bends has only segment 0.
    int segment(const QPointF& point) const;
    // The nearest visible point minus one: -1 the start stem's inner end, the bend count the end's.
    int nearPoint(const QPointF& point) const;
    // Whether a point lies in the box around either stem.
    bool pointInStem(const QPointF& point) const;
    // The foot of the perpendicular from a point onto visible segment index, or (0,0).
    QPointF findIntercept(const QPointF& point, int index) const;
    QPair<QPointF, QPointF> getHoveredSegment() const;
    // The fraction (0 to 1) along the whole path of the path point nearest to a point.
    double distanceTo(const QPointF& point) const;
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
    void paintPortStems(QPainter* painter, const QStyleOptionGraphicsItem* option) const;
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
    bool portsKnown_ = false;
    mutable int bodyCacheStyle_ = -1;
    mutable int bodyCacheWidth_ = -1;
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
    mutable QList<QPolygonF> farLine_;
    mutable double farLineScale_ = 0;
    mutable unsigned farLinePortStems_ = 0;

    QPointF start_;
    QPointF end_;
    QList<QPointF> bends_;
    QPointF hoverPosition_;
    int dragIndex_ = -2;
    TLPortCanvasItem* heldPort_ = nullptr;
    struct PortStem
    {
        QPointer<TLPortCanvasItem> port;
        QLineF line;
    };
    PortStem portStems_[2];
    void noteStemShown(int i);
    bool missingPortLogged_ = false;
    bool resizePending_ = false;
    mutable std::optional<ThemeAnswers> theme_;
    // The body path of the current points, style and pen width, built once per change of any of them.
    mutable QPainterPath bodyCache_;
    // The body path of the current points, style and pen width (built again when any of them changed).
    const QPainterPath& body(int style, int penWidth) const;
    // Far out, the body flattened into lines for the scale it was drawn at (0: none yet).
    const QList<QPolygonF>& farBody(const QPainterPath& body, double scale) const;
    mutable QList<QPolygonF> farBody_;
    mutable double farBodyScale_ = 0;
    // Up close, the body's stroke as last drawn into a raster image, with what it was stroked from,
    // laid again while they stay (made on the first such paint).
    struct BodyMask
    {
        QPainterPath body;
        int width = -1;
        QVector<qreal> dashes;
        TLCoverageMask mask;
    };
    mutable std::unique_ptr<BodyMask> bodyMask_;
    // Strokes the body with the pen from its mask where the painter paints into a raster image;
    // false where the painter must.
    bool layBody(QPainter* painter, const QPainterPath& body, const QPen& pen) const;
    // Far out, a plain link (shown, solid, one device pixel wide, no label, marker, selection or
    // hover) is drawn whole, port stems, own stems and body, as one stroke under one pen. False: the
    // link needs its full drawing.
    bool paintFarOut(QPainter* painter, const TLObjProps& info, double scale) const;
    // Whether the far-out drawing of the link at that scale is the plain one (and the count label
    // hidden for it); null when the link needs its full drawing, else its lines and look.
    const FarOutLook* plainFarOut(const TLObjProps& info, double scale) const;
    // Whether the last frame drawn straight into the image took every line of the link (else the
    // painter draws it, without trying first).
    mutable bool farLineInFrame_ = true;
    // What the far-out drawing reads from the record and the theme (farLook_), kept while neither
    // changes (the record's revision and the theme's generation tell): each answer is a look-up in
    // the record.
    const FarOutLook& farOutLook(const TLObjProps& info) const;
    // The points of that stroke for a scale: curves divided just finely enough to stay within half a
    // device pixel, points closer than a pixel and points on a straight run left out.
    const QList<QPolygonF>& farLine(int style, int penWidth, double scale, unsigned portStems) const;
    // The hit shape, built once per geometry change: hit tests run it for every link in an area.
    mutable QPainterPath shapeCache_;
    mutable bool shapeValid_ = false;
    // How far the hit shape reaches from its centre line: half its width (round caps, bevel joins),
    // and a few units for the offsets of curves, which the stroker approximates.
    static constexpr double kHitReach = kHitWidth / 2 + 4;
    // The centre line the hit shape is stroked from, taken apart: its straight pieces, and boxes that
    // hold its curves (each cut until the box of its control points is small; a curve lies within
    // that box). Built with the line, the first time either is asked for after a change.
    struct HitLine
    {
        QPainterPath line;
        QList<QLineF> straight;
        QList<QRectF> curved;
        QRectF box;
    };
    mutable HitLine hitLine_;
    mutable bool hitLineValid_ = false;
    const HitLine& hitLine() const;
    // The hit shape is to be made again from the link's points (the line and the stroke of it).
    void forgetHitShape();
    // Whether no point of an area (item coordinates) can lie in the hit shape.
    bool beyondHitShape(const QRectF& area) const;
};
