// "&Sort Attributes": puts a feature type's movable attributes in natural name order, one undo step.
// On a workspace feature type it is offered for writers whose attributes the user defines.
#pragma once

#include "actions/tlcanvasaction.h"

class SortAttributesAction : public TLCanvasAction
{
    Q_OBJECT

public:
    SortAttributesAction(TLCanvas* canvas, unsigned long long objectId, QObject* parent);

    // Enabled on an editable canvas when two neighbours are out of place that may trade places.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    unsigned long long featureTypeId_ = 0;
};
