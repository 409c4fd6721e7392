// "Insert Vertex on Connection": adds a bend point to a feature connection at a segment, as one undo step.
// The connection menu makes one for the segment under the click; the canvas makes a passing one when the
// user double-clicks a connection.
#pragma once

#include "actions/tlcanvasaction.h"

#include <QPointF>

class LinkAddPointAction : public TLCanvasAction
{
    Q_OBJECT

public:
    // point: in document coordinates; segment -1 when the menu was not opened on a connection.
    LinkAddPointAction(TLCanvas* canvas, unsigned long long connectionId, int segmentIndex, const QPointF& point,
                       QObject* parent);


public Q_SLOTS:
    void onTriggered() override;

private:
    unsigned long long connectionId_;
    int segmentIndex_;
    QPointF point_;
};
