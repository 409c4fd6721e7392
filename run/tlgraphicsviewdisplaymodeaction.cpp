/*
 * Turns a trigger into showing, switching or hiding the graphics pane, by comparing the
 * controller's current mode with its own.
 */
#include "run/tlgraphicsviewdisplaymodeaction.h"

#include "run/tltoggleviewaction.h"

TLGraphicsViewDisplayModeAction::TLGraphicsViewDisplayModeAction(TLToggleViewAction* graphicsAction,
                                                                 QZYVLQController* controller, LQ::DisplayMode mode,
                                                                 const QString& objectName, QObject* parent)
    : QZYVAbstractTriggeredAction(objectName, parent),
      graphicsAction_(graphicsAction),
      controller_(controller),
      mode_(mode)
{
}

void TLGraphicsViewDisplayModeAction::onTriggered()
{
    if (!graphicsAction_ || !controller_)
        return;
    const int shown = controller_->displayMode();
    // A pane that is switched on but has NoDisplay counts as a match and is hidden as well.
    if (graphicsAction_->isChecked() && (shown == mode_ || shown == LQ::NoDisplay)) {
        Q_EMIT graphicsAction_->toggled(false);
        return;
    }
    if (!graphicsAction_->isChecked())
        Q_EMIT graphicsAction_->toggled(true);
    // Read again rather than taken from `shown`, as handling the signal may have changed the mode.
    if (controller_->displayMode() != mode_)
        controller_->setDisplayMode(mode_);
}

#include "moc_tlgraphicsviewdisplaymodeaction.cpp"
