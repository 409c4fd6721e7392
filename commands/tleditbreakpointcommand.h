// Edit Breakpoint... for the one selected connection when it carries a breakpoint: opens the breakpoint
// editor for it (EditBreakpointAction). Made by a canvas it acts on that canvas, otherwise on the
// current canvas.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLCanvas;

class TLInspectionEditInspectionPointAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLInspectionEditInspectionPointAction(QObject* parent);

    // Enabled while exactly one object is selected and it is a connection with a breakpoint.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    TLCanvas* canvas() const;
};
