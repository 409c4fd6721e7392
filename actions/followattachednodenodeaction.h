// "Follow Attached Object" of an attached annotation's menu: checked while the annotation follows its
// anchor when the anchor moves; toggling it switches that as one undoable step. Hidden for an
// annotation without an anchor.
#pragma once

#include "actions/tlcanvastoggledaction.h"

class FollowAttachedNodeNodeAction : public TLCanvasToggledAction
{
    Q_OBJECT

public:
    FollowAttachedNodeNodeAction(TLCanvas* canvas, TLObjProps* annotation, QObject* parent);

    void updateState() override { }

public Q_SLOTS:
    void onToggled(bool checked) override;

private:
    unsigned long long annotationId_;
};
