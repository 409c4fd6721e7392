// Turns a summary annotation into an ordinary annotation attached to the same object, with the same
// text, place and size, as one undoable step.
#pragma once

#include "actions/tlcanvasaction.h"

class ConvertInfoNodesAction : public TLCanvasAction
{
    Q_OBJECT

public:
    ConvertInfoNodesAction(TLCanvas* canvas, TLObjProps* summaryAnnotation, QObject* parent);

public Q_SLOTS:
    void onTriggered() override;

private:
    TLObjProps* summary_;
};
