// "Clear Value" on an input attribute that has a value instead of a port: empties the value and shows
// the port again, one undo step.
#pragma once

#include "actions/tlcanvasaction.h"

class TLObjProps;

class ClearAttributeValueAction : public TLCanvasAction
{
    Q_OBJECT

public:
    ClearAttributeValueAction(TLCanvas* canvas, TLObjProps* attribute, QObject* parent);

    void updateState() override { setEnabled(true); }

public Q_SLOTS:
    void onTriggered() override;

private:
    unsigned long long attributeId_;
};
