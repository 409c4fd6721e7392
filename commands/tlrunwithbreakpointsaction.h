// Run > Run with Breakpoints: continues a run that waits at a breakpoint to the next one; with no
// engine waiting it starts a run of the workspace instead, so the breakpoint inspector's Continue
// always has an engine to talk to. It never hands the request back to the inspector while no engine
// is connected, so the two cannot call each other in a loop.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLInspectionRunTranslationWithInspectionAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLInspectionRunTranslationWithInspectionAction(QObject* parent);
    ~TLInspectionRunTranslationWithInspectionAction() override;

    // Enabled while the inspector's run waits at a breakpoint, or while a run may start.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
