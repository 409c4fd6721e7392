// "Remove Extra Vertices": clears every bend point of a feature connection so that it runs straight, as
// one undo step. Offered only for a connection with bend points.
#pragma once

#include "actions/tlcanvasaction.h"

class LinkRemoveExtraPointsAction : public TLCanvasAction
{
    Q_OBJECT

public:
    LinkRemoveExtraPointsAction(TLCanvas* canvas, TLObjProps* connection, QObject* parent);


public Q_SLOTS:
    void onTriggered() override;

private:
    unsigned long long connectionId_;
};
