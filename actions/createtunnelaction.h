// "Create Tunnel": replaces a feature connection by two junctions joined by a hidden connection, each
// labelled with the far end, as one undo step.
#pragma once

#include "actions/tlcanvasaction.h"

class CreateTunnelAction : public TLCanvasAction
{
    Q_OBJECT

public:
    CreateTunnelAction(TLCanvas* canvas, unsigned long long connectionId, QObject* parent);


public Q_SLOTS:
    void onTriggered() override;

private:
    unsigned long long connectionId_;
};
