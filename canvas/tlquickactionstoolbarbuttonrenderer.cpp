/*
 * Places a toolbar button by its entry type and adds the vertical slide to the hover growth of the
 * base class. The resting place is measured from the viewport's bottom edge, so the button follows
 * a resize without being told.
 */
#include "canvas/tlquickactionstoolbarbuttonrenderer.h"

#include "canvas/tlgraphicsview.h"

namespace {

// The light-on-dark variant of an icon.
QString quickActionsDarkIcon(TLQuickActionsToolbarElementType type)
{
    // Inserts the dark-mode folder after the images prefix; a path without that prefix stays
    // unchanged.
    return tlquickactions::elementIcon(type).replace(QStringLiteral(":/images/"), QStringLiteral(":/images/darkmode/"));
}

} // namespace

TLQuickActionsToolbarButtonRenderer::TLQuickActionsToolbarButtonRenderer(TLGraphicsView* view,
                                                                         TLQuickActionsToolbarElementType type,
                                                                         QObject* parent)
    : TLQuickActionsButtonRenderer(view, quickActionsDarkIcon(type), parent), type_(type)
{
    setElementObjectName(type, QStringLiteral("QuickActionsToolbarButton"), *this);
}

// Deliberately empty: the inherited handler would end the hover when the mouse moves onto the
// label.
void TLQuickActionsToolbarButtonRenderer::updateMouseHoverState(QMouseEvent*) { }

QRectF TLQuickActionsToolbarButtonRenderer::fixedBoundingRect() const
{
    const int h = view_ ? view_->viewport()->height() : 0;
    // In a viewport 600 pixels high the tops are 353, 411 and 469, which leaves 10 pixels between
    // neighbours.
    return QRectF(10, h + topCoordinate(type_), 48, 48);
}

QRectF TLQuickActionsToolbarButtonRenderer::boundingRect() const
{
    const QRectF fixed = fixedBoundingRect();
    const double o = radiusOffset_;
    return QRectF(fixed.x() - o, fixed.y() - o + yPosTranslation_, fixed.width() + 2 * o, fixed.height() + 2 * o);
}

void TLQuickActionsToolbarButtonRenderer::setYPosTranslation(double y)
{
    if (qFuzzyCompare(1 + y, 1 + yPosTranslation_))
        return;
    yPosTranslation_ = y;
    repaintView();
}

#include "moc_tlquickactionstoolbarbuttonrenderer.cpp"
