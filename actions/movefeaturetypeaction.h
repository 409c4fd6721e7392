// The order of a node's port feature types: "Move Up" and "Move Down" move a transformer's feature type
// a place among those of its side, "Clear Custom Port Order" drops the transformer's own order; one
// undo step each. The entries of one port share their object name with "&Add Attribute...".
#pragma once

#include "actions/tlcanvasaction.h"

class TLObjProps;

class MoveFeatureTypeAction : public TLCanvasAction
{
    Q_OBJECT

public:
    enum ActionType : int { ClearOrder = 0, MoveUp = 1, MoveDown = 2 };

    MoveFeatureTypeAction(TLCanvas* canvas, TLObjProps* object, ActionType type, QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    unsigned long long objectId_ = 0;
    ActionType type_;
    bool first_ = false;
    bool last_ = false;
};
