// The breakpoint marker of a feature link: a labelled octagon where the link's feature-count label
// would be. The link component manager makes it beside the link item in the link's top-level item;
// the link item places and sizes it each time it paints, and hides its own count label while the
// link carries a breakpoint. A hidden breakpoint keeps its label but has no shape to hit or fill.
#pragma once

#include "canvas/tlcomponentgraphicsitem.h"

#include <QPainterPath>
#include <QRectF>

class TLBreakpointItem : public TLComponentGraphicsItem
{
    Q_OBJECT
    Q_PROPERTY(QString label READ getLabel)

public:
    TLBreakpointItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel);

    // The marker's width: never below the theme's minimum; the same width again changes nothing.
    void setSize(double size);
    using TLComponentGraphicsItem::setSize;
    double size() const { return rect_.width(); }
    QString getLabel() const;
    // The outline of a square: its corners cut at a third of its sides.
    static QPainterPath octagon(const QRectF& rect);

    QRectF boundingRect() const override { return rect_; }
    QRectF calculatedBoundingRect() const override { return rect_; }
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    double minimumSize_ = 0;
    QRectF rect_;
    QPainterPath octagon_;
};
