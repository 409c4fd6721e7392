// "Add A&ttribute..." on a feature type, "&Properties..." on one of its attributes: the attribute form
// of the feature type, which adds or changes the attribute as one undo step. Hidden where the feature
// type does not let the user edit its attributes.
#pragma once

#include "actions/tlcanvasaction.h"

class AddOrEditAttributeAction : public TLCanvasAction
{
    Q_OBJECT

public:
    AddOrEditAttributeAction(TLCanvas* canvas, unsigned long long objectId, QObject* parent);

    void updateState() override { setEnabled(targets().canvasWritable()); }

public Q_SLOTS:
    void onTriggered() override;

private:
    unsigned long long featureTypeId_ = 0;
    unsigned long long attributeId_ = 0;
};
