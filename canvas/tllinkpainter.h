// How a link is drawn from its geometry and what its record and the theme answer for it. Up close:
// the stems, the body (laid from a coverage mask drawn once where the painter paints into a raster
// image, else stroked only where it shows, or with the count label's place cut out), the bend markers,
// the hover glow and the markers of a hidden link. Far out: the body flattened into lines for the
// scale, and for a plain link one set of lines (port stems, own stems and body) under one pen, straight
// into the frame's image where it can. What it makes from the geometry is kept with the revision of
// the body it was made from (see TLLinkGeometry).
#pragma once

#include "canvas/tlcoveragemask.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPair>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

#include <memory>

class QPainter;
class QStyleOptionGraphicsItem;
class TLLinkGeometry;

class TLLinkPainter
{
public:
    // The dashes of a pen style, empty for a solid line.
    static QVector<qreal> dashPattern(int style);

    // What the link and the theme answer for one paint up close.
    struct Look
    {
        int style = 0;
        int penWidth = 1;
        // Only read where the body is drawn (pathColour not transparent).
        int penStyle = Qt::SolidLine;
        double themePenWidth = 0;
        double hiddenEllipseSize = 0;
        QColor pathColour;
        QColor stemColour;
        QColor themeColour;
        bool hidden = false;
        // Only read for a hidden link.
        bool enabled = true;
        // A count label sits on the body: its place (labelRect) is cut out of the stroke.
        bool cutLabel = false;
        QRectF labelRect;
        // The bends show as dots (the link or its node is selected, or the pointer is over it).
        bool markBends = false;
        int hoverIndex = -2;
        QPointF hoverPosition;
        // Only read when hoverIndex is a visible point.
        QPair<QPointF, QPointF> hoveredSegment;
        // The view repaints only the option's exposed rectangle.
        bool exposedOnly = false;
    };
    // Draws the stems, the body and the markers at the scale lod (the painter's own state is kept).
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, const TLLinkGeometry& geometry,
               const Look& look, const QPen& givenPen, double lod) const;
    // The short stems from the ports' glyphs to the attach points (bit i of `shown`: stem i), in one
    // colour and width; under a device pixel wide they are drawn one pixel wide.
    static void paintPortStems(QPainter* painter, const QStyleOptionGraphicsItem* option,
                               const TLLinkGeometry& geometry, unsigned shown, const QColor& colour, int width);

    // Far out, a plain link drawn whole as one stroke: the points of its port stems (bit i of
    // portStems: stem i), own stems and body, curves divided just finely enough to stay within half a
    // device pixel, points closer than a pixel and points on a straight run left out.
    const QList<QPolygonF>& farLine(const TLLinkGeometry& geometry, int style, int penWidth, double scale,
                                    unsigned portStems) const;
    // Draws those lines one device pixel wide, straight into the frame's image where the painter
    // paints one, else by the painter.
    void paintFarLine(QPainter* painter, const QList<QPolygonF>& lines, const QColor& colour) const;
    // Draws them straight into the frame's image; false (and from then on) where a line needs the
    // painter.
    bool paintFarLineIntoFrame(const QList<QPolygonF>& lines, const QColor& colour, const QTransform& toDevice) const;
    // Whether the last frame drawn straight into the image took every line of the link (else the
    // painter draws it, without trying first).
    bool farLineInFrame() const { return farLineInFrame_; }

private:
    // Far out, the body flattened into lines for the scale it was drawn at.
    const QList<QPolygonF>& farBody(const QPainterPath& body, unsigned bodyRevision, double scale) const;
    // Strokes the body with the pen from its mask where the painter paints into a raster image;
    // false where the painter must.
    bool layBody(QPainter* painter, const QPainterPath& body, const QPen& pen) const;

    mutable QList<QPolygonF> farLine_;
    mutable double farLineScale_ = 0;
    mutable unsigned farLinePortStems_ = 0;
    mutable unsigned farLineBody_ = 0;
    mutable unsigned farLineStems_ = 0;
    mutable bool farLineInFrame_ = true;
    mutable QList<QPolygonF> farBody_;
    mutable double farBodyScale_ = 0;
    mutable unsigned farBodyRevision_ = 0;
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
};
