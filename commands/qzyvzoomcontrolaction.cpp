/*
 * Triggers one step of a zoom control it does not own: the guarded pointer turns null when the
 * control is destroyed, and the shortcut then does nothing, as it does while the control is
 * disabled.
 */
#include "commands/qzyvzoomcontrolaction.h"

#include "widgets/tlzoomcontrol.h"

#include <QKeySequence>

QZYVZoomControlAction::QZYVZoomControlAction(int level, TLZoomControl* control, QObject* parent)
    : QAction(parent), control_(control)
{
    const bool in = level == 0;
    setObjectName(in ? QStringLiteral("ZoomControlIn") : QStringLiteral("ZoomControlOut"));
    setText(in ? tr("Zoom In") : tr("Zoom Out"));
    setShortcut(in ? QKeySequence::ZoomIn : QKeySequence::ZoomOut);
    connect(this, &QAction::triggered, this, [this, in] {
        if (control_ && control_->isEnabled())
            in ? control_->stepIn() : control_->stepOut();
    });
}

#include "moc_qzyvzoomcontrolaction.cpp"
