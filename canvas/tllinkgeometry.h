// The shape of one connection of the workspace graph, free of any item or scene: its ends, the user's
// bend points and the short lines from the ports' glyphs to the attach points, the path through them
// in a connection style (straight, curved or orthogonal), its bounds, its hit line and hit shape, and
// the hit tests of a point against the visible points. Every change of what the path is built from
// moves one revision number; each cache made from the geometry (here, and in TLLinkPainter) is kept
// with the revision it was made at and made again when the revision moved.
#pragma once

#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPair>
#include <QPointF>
#include <QRectF>

#include <optional>

class TLLinkGeometry
{
public:
    // What the geometry asks of the link it belongs to, when it needs it: the length of the stems,
    // and the application's connection style (0 straight, 1 curved, 2 orthogonal).
    class Inputs
    {
    public:
        virtual ~Inputs() = default;
        virtual double stemLength() const = 0;
        virtual int style() const = 0;
    };

    // --- Path construction, free of any link (also used for the rubber-band link of a port) -----------
    // The direction in which an orthogonal piece ends.
    enum ManhattanDir { ManhattanDown = 0, ManhattanUp = 1, ManhattanLeft = 2, ManhattanRight = 3 };
    // Width of the hit area along the link.
    static constexpr double kHitWidth = 32;
    // How far the hit shape reaches from its centre line: half its width (round caps, bevel joins),
    // and a few units for the offsets of curves, which the stroker approximates.
    static constexpr double kHitReach = kHitWidth / 2 + 4;
    // The size on screen of the pieces a long path is cut into when a link is painted (see pathWithin).
    static constexpr double kClippedPiecePixels = 64;
    // Past this many strips along one path, a change of it repaints its bounding rectangle.
    static constexpr qsizetype kMaxStrips = 256;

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
    // The strips a change of a path repaints within area: the path's lines and curves halved (as
    // pathWithin halves them) until each piece spans no more than `piece`, then the boxes, each widened
    // by `margin`; none where more than `limit` would be needed.
    static std::optional<QList<QRectF>> strips(const QPainterPath& path, const QList<QRectF>& boxes, const QRectF& area,
                                               double piece, double margin, qsizetype limit);

    // --- One link's geometry -----------------------------------------------------------------------------
    explicit TLLinkGeometry(const Inputs* inputs) : inputs_(inputs) { }
    Q_DISABLE_COPY_MOVE(TLLinkGeometry)

    // Moves at every change of what the path is built from.
    unsigned revision() const { return revision_; }
    // The inputs changed in a way the geometry cannot see (the stem length, the style): the caches
    // are made again.
    void invalidate() { ++revision_; }

    // Whether the ends were placed from the ports (no path, bounds or hit shape before).
    bool isPlaced() const { return placed_; }
    void setPlaced(bool placed);
    QPointF start() const { return start_; }
    QPointF end() const { return end_; }
    const QList<QPointF>& bends() const { return bends_; }
    // Places the whole link.
    void place(const QPointF& start, const QPointF& end, const QList<QPointF>& bends);
    void setStart(const QPointF& start);
    void setEnd(const QPointF& end);
    void setBends(const QList<QPointF>& bends);
    void setBend(int index, const QPointF& point);
    void moveBends(const QPointF& delta);
    // The line of each end (0 the start, 1 the end) from its port's glyph to the attach point.
    const QLineF& portStem(int end) const { return portStems_[end]; }
    void setPortStem(int end, const QLineF& line);
    // The revision at which a port stem last changed.
    unsigned portStemsRevision() const { return portStemsRevision_; }

    QList<QPointF> points() const;
    // The points without the two ends: the stems' inner ends and the bends.
    QList<QPointF> visiblePoints() const;
    QPainterPath path(double w, const QList<QPointF>& subset = {}) const;
    // The box of the hit area: the path's bounds widened by half the hit width; empty unless placed.
    QRectF bounds() const;

    // The body (the path through the visible points) for a style and pen width, made again when the
    // geometry's revision, the style or the width moved; its own revision moves only when its
    // elements change (made again the same, it keeps it).
    struct Body
    {
        QPainterPath path;
        unsigned revision = 0;
    };
    const Body& body(int style, int penWidth) const;

    // The centre line the hit shape is stroked from, taken apart: its straight pieces, and boxes that
    // hold its curves (each cut until the box of its control points is small; a curve lies within
    // that box). Made the first time it is asked for at a revision.
    struct HitLine
    {
        QPainterPath line;
        QList<QLineF> straight;
        QList<QRectF> curved;
        QRectF box;
    };
    const HitLine& hitLine() const;
    // The stroke of the hit line, kHitWidth wide with round caps.
    const QPainterPath& hitShape() const;
    // Whether no point of an area can lie in the hit shape.
    bool beyondHitShape(const QRectF& area) const;

    // --- Hit tests of a point ----------------------------------------------------------------------------
    // The visible segment beside a point (segment i joins visible points i and i + 1), or -1; a link
    // without bends has only segment 0.
    int segment(const QPointF& point) const;
    // The nearest visible point minus one: -1 the start stem's inner end, the bend count the end's.
    int nearPoint(const QPointF& point) const;
    // Whether a point lies in the box around either stem, for a pen that wide.
    bool pointInStem(const QPointF& point, int penWidth) const;
    // The foot of the perpendicular from a point onto visible segment index, or (0,0).
    QPointF findIntercept(const QPointF& point, int index) const;
    // The segment beside visible point `index` that a vertical probe through `position` crosses.
    QPair<QPointF, QPointF> hoveredSegment(int index, const QPointF& position) const;
    // The fraction (0 to 1) along the whole path (pen width w) of the path point nearest to a point.
    double distanceTo(const QPointF& point, double w) const;
    // The point at fraction t along the path (pen width w), or, for t outside 0 to 1, the middle of the
    // two middle points.
    QPointF anchorPoint(double t, double w) const;

private:
    void changed() { ++revision_; }

    const Inputs* inputs_;
    unsigned revision_ = 1;
    bool placed_ = false;
    QPointF start_;
    QPointF end_;
    QList<QPointF> bends_;
    QLineF portStems_[2];
    unsigned portStemsRevision_ = 0;

    mutable Body body_;
    mutable unsigned bodyAt_ = 0;
    mutable int bodyStyle_ = -1;
    mutable int bodyWidth_ = -1;
    mutable HitLine hitLine_;
    mutable unsigned hitLineAt_ = 0;
    mutable QPainterPath hitShape_;
    mutable unsigned hitShapeAt_ = 0;
};
