// Finishes a drag on the canvas: a port dropped on a port of the same kind links the two, a node dropped
// on a connection goes into it with its ports joined to the connection's ends. One undoable step,
// "Connect Port" or "Connect Transformer" after what was dragged. Built on the spot by the scene
// controller and triggered at once.
#pragma once

#include "actions/tlcanvasaction.h"

class ConnectObjectsAction : public TLCanvasAction
{
    Q_OBJECT

public:
    ConnectObjectsAction(TLCanvas* canvas, TLObjProps* source, TLObjProps* target, QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    TLObjProps* source_;
    TLObjProps* target_;
};
