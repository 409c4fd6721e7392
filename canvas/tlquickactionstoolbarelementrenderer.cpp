/*
 * Joins a button and its label into one entry that reacts as a whole. Hover is decided here for
 * both, while presses are tracked by each part on its own. A release after a press on either emits
 * the entry's quick-add filter.
 */
#include "canvas/tlquickactionstoolbarelementrenderer.h"

#include "canvas/tlgraphicsview.h"
#include "canvas/tlquickactionstoolbarbuttonrenderer.h"
#include "canvas/tlquickactionstoolbarlabelrenderer.h"
#include "componentindex/tlquickaddfilter.h"

#include <QMouseEvent>
#include <QPainter>

// The button is created before the label, which takes its position from it.
TLQuickActionsToolbarElementRenderer::TLQuickActionsToolbarElementRenderer(TLGraphicsView* view,
                                                                           TLQuickActionsToolbarElementType type,
                                                                           QObject* parent)
    : QObject(parent),
      view_(view),
      type_(type),
      button_(new TLQuickActionsToolbarButtonRenderer(view, type, this)),
      label_(new TLQuickActionsToolbarLabelRenderer(view, button_, type, this))
{
    setElementObjectName(type, QStringLiteral("QuickActionsToolbarElement"), *this);
}

void TLQuickActionsToolbarElementRenderer::setOpacity(double opacity)
{
    if (qFuzzyCompare(1 + opacity, 1 + opacity_))
        return;
    opacity_ = opacity;
    if (view_)
        view_->updateQuickActions();
}

void TLQuickActionsToolbarElementRenderer::render(QPainter* painter)
{
    painter->save();
    // This replaces the painter's opacity, so the restore below is needed to keep the fade from
    // reaching the next entry.
    painter->setOpacity(opacity_);
    button_->render(painter);
    label_->render(painter);
    painter->restore();
}

void TLQuickActionsToolbarElementRenderer::updateMouseHoverState(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // A resting button ends at x 58 and the label starts at 73; the strip between them belongs to
    // neither and ends the hover.
    const bool over = button_->boundingRect().contains(pos) || label_->boundingRect().contains(pos);
    if (over == button_->isHovered() && over == label_->isHovered())
        return;
    button_->setHovering(over);
    label_->setHovering(over);
    if (view_)
        view_->updateQuickActions();
    event->accept();
}

void TLQuickActionsToolbarElementRenderer::updateMousePressState(QMouseEvent* event)
{
    button_->updateMousePressState(event);
    label_->updateMousePressState(event);
}

void TLQuickActionsToolbarElementRenderer::updateMouseReleaseState(QMouseEvent* event)
{
    // Has to be read before the release is forwarded, since that clears both pressed flags.
    // Receivers of the signal therefore run while the flag is still set, but after the hover has
    // been ended.
    if (button_->isPressed() || label_->isPressed()) {
        button_->setHovering(false);
        label_->setHovering(false);
        Q_EMIT actionTriggered(TLQuickAddFilter(tlquickactions::elementFilter(type_)));
    }
    button_->updateMouseReleaseState(event);
    label_->updateMouseReleaseState(event);
}

#include "moc_tlquickactionstoolbarelementrenderer.cpp"
