/*
 * Builds three toolbar entries, paints them over a rounded panel and passes mouse events to them
 * while the toolbar is open or moving. Opening and closing run one animation tree that writes the
 * entries' opacity and vertical offsets. The visible flag changes when that tree finishes, and the
 * animating flag covers the time before. A show event sets the same state at once, without
 * animation.
 */
#include "canvas/tlquickactionstoolbarrenderer.h"

#include "canvas/tlgraphicsview.h"
#include "canvas/tlquickactionsaddbuttonrenderer.h"
#include "canvas/tlquickactionstoolbarbuttonrenderer.h"
#include "canvas/tlquickactionstoolbarelementrenderer.h"
#include "canvas/tlquickactionstoolbarlabelrenderer.h"

#include <QEasingCurve>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QShowEvent>

TLQuickActionsToolbarRenderer::TLQuickActionsToolbarRenderer(TLGraphicsView* view, QObject* parent)
    : QObject(parent), view_(view)
{
    setObjectName(QStringLiteral("QuickActionsToolbar"));
    // The enum values index elements_ here and the delay table in setVisible(), so they must stay
    // within 0 to 2.
    for (int type = AddSource; type <= AddTransformer; ++type) {
        elements_[type] = new TLQuickActionsToolbarElementRenderer(view, TLQuickActionsToolbarElementType(type), this);
        connect(elements_[type], &TLQuickActionsToolbarElementRenderer::actionTriggered, this,
                &TLQuickActionsToolbarRenderer::actionTriggered);
    }
}

QRectF TLQuickActionsToolbarRenderer::panelRect() const
{
    // The panel hangs from the viewport's bottom edge: at height 800 it spans y 548 to 722.
    const int h = view_ ? view_->viewport()->height() : 0;
    return QRectF(5, h - 252, 58, 174);
}

void TLQuickActionsToolbarRenderer::render(QPainter* painter)
{
    if (!isActive())
        return;
    painter->setPen(Qt::NoPen);
    painter->setBrush(panelColour_);
    painter->drawRoundedRect(panelRect(), 6, 6);
    for (TLQuickActionsToolbarElementRenderer* element : elements_)
        element->render(painter);
}

void TLQuickActionsToolbarRenderer::updateMouseHoverState(QMouseEvent* event)
{
    if (isActive())
        for (TLQuickActionsToolbarElementRenderer* element : elements_)
            element->updateMouseHoverState(event);
}

void TLQuickActionsToolbarRenderer::updateMousePressState(QMouseEvent* event)
{
    if (isActive())
        for (TLQuickActionsToolbarElementRenderer* element : elements_)
            element->updateMousePressState(event);
}

void TLQuickActionsToolbarRenderer::updateMouseReleaseState(QMouseEvent* event)
{
    if (isActive())
        for (TLQuickActionsToolbarElementRenderer* element : elements_)
            element->updateMouseReleaseState(event);
}

void TLQuickActionsToolbarRenderer::setVisible(bool open)
{
    const int delays[] = {0, 100, 200};
    const QEasingCurve easing(open ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    const double base = view_ ? TLQuickActionsAddButtonRenderer::topCoordinate(*view_) : 0;
    auto* all = new QParallelAnimationGroup(this);
    for (TLQuickActionsToolbarElementRenderer* element : elements_) {
        auto* sequence = new QSequentialAnimationGroup(element);
        // Before animationDuration() is applied, the third entry waits 200 ms and slides for 430,
        // so the whole run takes 630 ms.
        sequence->addAnimation(new QPauseAnimation(tlquickactions::animationDuration(delays[element->type()]), element));
        auto* together = new QParallelAnimationGroup(element);
        const auto slide = [&](QObject* target, const QByteArray& property, double from, double to) {
            auto* animation = new QPropertyAnimation(target, property, element);
            animation->setDuration(tlquickactions::animationDuration(430));
            animation->setEasingCurve(easing);
            // Closing swaps the two ends, so opacity runs from 1 to 0 and the offset grows from 0.
            animation->setStartValue(open ? from : to);
            animation->setEndValue(open ? to : from);
            together->addAnimation(animation);
        };
        slide(element, "opacity", 0.0, 1.0);
        // The offset puts the button's top at the add button's: with base 740 and a top of 560, it
        // opens from 180 down to 0.
        slide(element->button(), "yPosTranslation", base - element->button()->fixedBoundingRect().top(), 0.0);
        slide(element->label(), "yPosTranslation", base - element->label()->fixedBoundingRect().top(), 0.0);
        sequence->addAnimation(together);
        all->addAnimation(sequence);
    }
    connect(all, &QAbstractAnimation::finished, this, [this, open] {
        animating_ = false;
        visible_ = open;
        // Once closed, the entries get no more mouse events, so a leftover hover or press state
        // would show at the next opening.
        if (!open) {
            for (TLQuickActionsToolbarElementRenderer* element : elements_) {
                element->button()->resetMouseState();
                element->label()->resetMouseState();
            }
            if (view_)
                view_->viewport()->unsetCursor();
        }
        if (view_)
            view_->updateQuickActions();
    });
    // Set before start(), because a run of zero length can emit finished inside that call, and
    // setting the flag afterwards would leave it true.
    animating_ = true;
    // Each group owns the animations added to it, so deleting the outer one frees the whole tree.
    all->start(QAbstractAnimation::DeleteWhenStopped);
}

void TLQuickActionsToolbarRenderer::handleShowEventState(QShowEvent* event)
{
    // Spontaneous show events come from the window system, such as on restoring a minimised
    // window, and leave the state alone.
    if (event->spontaneous())
        return;
    visible_ = TLQuickActionsAddButtonRenderer::isChecked();
    for (TLQuickActionsToolbarElementRenderer* element : elements_) {
        element->setOpacity(visible_ ? 1.0 : 0.0);
        element->button()->setYPosTranslation(0);
        element->label()->setYPosTranslation(0);
    }
    if (view_)
        view_->updateQuickActions();
}

#include "moc_tlquickactionstoolbarrenderer.cpp"
