// The command that switches the data preview's graphics pane to one display mode (2D, 3D or slide show),
// and hides the pane when it already shows that mode. It reaches the pane only through the graphics
// toggle's toggled signal, so the toggle's check mark keeps following the pane's real visibility.
#pragma once

#include "viewer/qzyvlqcontroller.h"
#include "widgets/qzyvabstracttriggeredaction.h"

#include <QPointer>

class TLToggleViewAction;

class TLGraphicsViewDisplayModeAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLGraphicsViewDisplayModeAction(TLToggleViewAction* graphicsAction, QZYVLQController* controller, LQ::DisplayMode mode,
                                    const QString& objectName, QObject* parent);

    LQ::DisplayMode mode() const { return mode_; }

public Q_SLOTS:
    void onTriggered() override;

private:
    QPointer<TLToggleViewAction> graphicsAction_;
    QPointer<QZYVLQController> controller_;
    LQ::DisplayMode mode_;
};
