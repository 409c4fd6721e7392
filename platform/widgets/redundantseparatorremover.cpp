/*
 * Watches a widget's action events and recomputes the visibility of its separators after each
 * change. attachTo() finds or creates the one remover among the widget's direct children, and the
 * event filter then calls update() whenever actions are added, removed or changed.
 */
#include "widgets/redundantseparatorremover.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

namespace ui::ext {

RedundantSeparatorRemover::RedundantSeparatorRemover(QWidget* widget) : QObject(widget), widget_(widget)
{
    setObjectName(QStringLiteral("RedundantSeparatorRemover"));
    widget->installEventFilter(this);
}

RedundantSeparatorRemover* RedundantSeparatorRemover::attachTo(QWidget* widget)
{
    if (!widget)
        return nullptr;
    auto* remover = widget->findChild<RedundantSeparatorRemover*>(QString(), Qt::FindDirectChildrenOnly);
    if (!remover)
        remover = new RedundantSeparatorRemover(widget);
    remover->update();
    return remover;
}

// One pass decides all separators. For separator S1, action A, separators S2 and S3, action B,
// separator S4: S1 is hidden as nothing precedes it, S2 waits, S3 is hidden because S2 waits, B
// shows S2, and S4 is hidden at the end. Hidden actions are passed over, so separators around them
// count as neighbours.
void RedundantSeparatorRemover::update()
{
    // Without this guard, each setVisible() below would re-enter through eventFilter().
    if (updating_)
        return;
    updating_ = true; // showing or hiding a separator reports a change of its own
    QAction* pending = nullptr; // the separator waiting for a visible action after it
    bool anyBefore = false;
    for (QAction* action : widget_->actions()) {
        if (!action->isSeparator()) {
            if (!action->isVisible())
                continue;
            if (pending) {
                pending->setVisible(true);
                pending = nullptr;
            }
            anyBefore = true;
            continue;
        }
        if (anyBefore && !pending)
            pending = action;
        else
            action->setVisible(false);
    }
    if (pending)
        pending->setVisible(false);
    updating_ = false;
}

bool RedundantSeparatorRemover::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget_
        && (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved
            || event->type() == QEvent::ActionChanged))
        update();
    return QObject::eventFilter(watched, event);
}

} // namespace ui::ext

#include "moc_redundantseparatorremover.cpp"
