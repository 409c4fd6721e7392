// "E&xpose Attributes...": the editor of the format attributes a writer's feature type exposes (offered
// where the writer's dataset orders its attributes on the definition line); the editor makes the step.
#pragma once

#include "actions/tlcanvasaction.h"

class ExposeAttributeAction : public TLCanvasAction
{
    Q_OBJECT

public:
    ExposeAttributeAction(TLCanvas* canvas, unsigned long long featureTypeId, QObject* parent);

    void updateState() override { setEnabled(targets().canvasWritable()); }

public Q_SLOTS:
    void onTriggered() override;

private:
    unsigned long long targetId_ = 0;
};
