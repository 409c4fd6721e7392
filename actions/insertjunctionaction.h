// Puts a "Junction" into a connection, or onto a port or the ports of a node, as one undoable step.
// The canvas form (Ctrl+Shift+J) acts on the one selected node, connection or port; with any other
// selection it does nothing.
#pragma once

#include "actions/tlcanvasaction.h"

class InsertJunctionAction : public TLCanvasAction
{
    Q_OBJECT

public:
    InsertJunctionAction(TLCanvas* canvas, const QPointF& point, unsigned long long id, QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    unsigned long long target_;
};
