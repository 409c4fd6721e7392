// "Remove Vertex": takes one bend point (the one nearest the click) off a feature connection, as one undo
// step. Offered only when the index names one of the connection's bend points.
#pragma once

#include "actions/tlcanvasaction.h"

class LinkRemovePointAction : public TLCanvasAction
{
    Q_OBJECT

public:
    LinkRemovePointAction(TLCanvas* canvas, TLObjProps* connection, int vertexIndex, QObject* parent);


public Q_SLOTS:
    void onTriggered() override;

private:
    unsigned long long connectionId_;
    int vertexIndex_;
};
