// "&Add Attribute..." on a transformer's output feature type: the attribute form for a new attribute,
// which adds it as one undo step.
#pragma once

#include "actions/tlcanvasaction.h"

class TLObjProps;

class AddServiceFeatAttrAction : public TLCanvasAction
{
    Q_OBJECT

public:
    AddServiceFeatAttrAction(TLCanvas* canvas, TLObjProps* object, QObject* parent);

    void updateState() override { setEnabled(targets().canvasWritable()); }

public Q_SLOTS:
    void onTriggered() override;

private:
    unsigned long long objectId_ = 0;
};
