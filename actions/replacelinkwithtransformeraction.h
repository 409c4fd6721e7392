// "Replace Link with AttributeManager": puts an AttributeManager in place of a feature connection into a
// feature type, carrying the connection's attribute renames into its table, as one undo step.
#pragma once

#include "actions/tlcanvasaction.h"

class ReplaceLinkWithTransformerAction : public TLCanvasAction
{
    Q_OBJECT

public:
    ReplaceLinkWithTransformerAction(TLCanvas* canvas, unsigned long long connectionId, QObject* parent);


public Q_SLOTS:
    void onTriggered() override;

private:
    unsigned long long connectionId_;
};
