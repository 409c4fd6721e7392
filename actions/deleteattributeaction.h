// "&Delete" on an attribute shown on its feature type: removes it with its port and connections, one
// undo step.
#pragma once

#include "actions/tlcanvasaction.h"

class TLObjProps;

class DeleteAttributeAction : public TLCanvasAction
{
    Q_OBJECT

public:
    DeleteAttributeAction(TLCanvas* canvas, TLObjProps* attribute, QObject* parent);

    void updateState() override { setEnabled(deletable_); }

public Q_SLOTS:
    void onTriggered() override;

private:
    unsigned long long attributeId_;
    bool deletable_ = false;
};
