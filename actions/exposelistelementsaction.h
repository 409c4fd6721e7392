// "E&xpose Elements" on a list attribute ("items{}.name"): asks which elements to expose and adds them
// to the feature type as attributes, one undo step (none when cancelled).
#pragma once

#include "actions/tlcanvasaction.h"

class TLObjProps;

class ExposeListElementsAction : public TLCanvasAction
{
    Q_OBJECT

public:
    ExposeListElementsAction(TLCanvas* canvas, TLObjProps* attribute, QObject* parent);

    void updateState() override { setEnabled(true); }

public Q_SLOTS:
    void onTriggered() override;

private:
    unsigned long long attributeId_;
};
