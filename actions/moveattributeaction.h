// "Move &up" / "Move d&own" on an attribute: moves it one place within its feature type, one undo
// step. Whether the attribute may move is decided once, when the menu is made.
#pragma once

#include "actions/tlcanvasaction.h"

class TLObjProps;

class MoveAttributeAction : public TLCanvasAction
{
    Q_OBJECT

public:
    MoveAttributeAction(TLCanvas* canvas, TLObjProps* attribute, bool up, QObject* parent);

    void updateState() override { setEnabled(movable_); }

public Q_SLOTS:
    void onTriggered() override;

private:
    unsigned long long attributeId_;
    bool up_;
    bool movable_ = false;
};
