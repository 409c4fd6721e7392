// "Copy Attributes Fr&om Transformer...": adds to a feature type the attributes of the output ports of a
// transformer picked in a dialog (each name once, from the first port that has it), typed for the
// target's format, as one undo step.
#pragma once

#include "actions/copyattributesfromfeaturetypeaction.h"

class CopyAttributesFromTransformerAction : public CopyAttributesFromFeatureTypeAction
{
    Q_OBJECT

public:
    CopyAttributesFromTransformerAction(TLCanvas* canvas, unsigned long long featureTypeId, QObject* parent);

public Q_SLOTS:
    void onTriggered() override;
};
