// Enable Breakpoints / Disable Breakpoints: the breakpoints of the selected connections that are in
// the other state are switched, as one undoable step "Enable N Breakpoint(s)" or "Disable N
// Breakpoint(s)". Both directions share one identifier. Made by a canvas it acts on that canvas,
// otherwise on the current canvas.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLCanvas;

class TLInspectionEnableAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLInspectionEnableAction(bool enable, QObject* parent);

    bool enables() const { return enable_; }
    // Enabled while a selected connection has a breakpoint in the other state.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    TLCanvas* canvas() const;

    bool enable_;
};
