/*
 * Keeps the hover, press and growth state that buttons and labels share. Mouse handlers compare
 * the pointer with the current rectangle and act only on a change; an event that changes nothing
 * is not accepted. Hovering starts an animation that writes the growth through the radiusOffset
 * property, and each real change of it repaints the view.
 */
#include "canvas/tlquickactionselementrenderer.h"

#include "canvas/tlgraphicsview.h"
#include "canvas/tlquickactionstoolbarelementtype.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPropertyAnimation>

TLQuickActionsElementRenderer::TLQuickActionsElementRenderer(TLGraphicsView* view, QObject* parent)
    : QObject(parent), view_(view), hoverAnimation_(new QPropertyAnimation(this, "radiusOffset", this))
{
    hoverAnimation_->setDuration(tlquickactions::animationDuration(430));
    hoverAnimation_->setEasingCurve(QEasingCurve::OutCubic);
}

void TLQuickActionsElementRenderer::repaintView() const
{
    if (view_)
        view_->updateQuickActions();
}

void TLQuickActionsElementRenderer::setRadiusOffset(double offset)
{
    // qFuzzyCompare is unreliable when a value is 0, the resting offset, hence the added 1.
    if (qFuzzyCompare(1 + offset, 1 + radiusOffset_))
        return;
    radiusOffset_ = offset;
    repaintView();
}

void TLQuickActionsElementRenderer::setHovering(bool on)
{
    hovered_ = on;
    hoverAnimation_->stop();
    // Starting from the current growth lets a hover that is reversed halfway shrink without a
    // jump.
    hoverAnimation_->setStartValue(radiusOffset_);
    hoverAnimation_->setEndValue(on ? kHoverGrowth : 0.0);
    hoverAnimation_->start();
    if (view_) {
        if (on)
            view_->viewport()->setCursor(Qt::PointingHandCursor);
        else
            view_->viewport()->unsetCursor();
    }
}

void TLQuickActionsElementRenderer::resetMouseState()
{
    // Must come first: an animation still running would overwrite the zero set below.
    hoverAnimation_->stop();
    hovered_ = false;
    pressed_ = false;
    setRadiusOffset(0);
}

void TLQuickActionsElementRenderer::updateMouseHoverState(QMouseEvent* event)
{
    const bool over = boundingRect().contains(event->position().toPoint());
    if (over == hovered_)
        return;
    setHovering(over);
    repaintView();
    event->accept();
}

void TLQuickActionsElementRenderer::updateMousePressState(QMouseEvent* event)
{
    const bool over = boundingRect().contains(event->position().toPoint());
    if (over == pressed_)
        return;
    pressed_ = over;
    repaintView();
    event->accept();
}

void TLQuickActionsElementRenderer::updateMouseReleaseState(QMouseEvent* event)
{
    // The position is not tested, so a release outside the element also ends its press.
    const bool was = pressed_;
    pressed_ = false;
    if (!was)
        return;
    repaintView();
    event->accept();
}

#include "moc_tlquickactionselementrenderer.cpp"
