// "Detach" of an attached annotation: the annotation no longer has an anchor, as one undoable step.
// Hidden for an annotation without an anchor; an anchor deleted meanwhile makes it do nothing.
#pragma once

#include "actions/tlcanvasaction.h"

class TLCommentNode;

class DetachCommentNodeAction : public TLCanvasAction
{
    Q_OBJECT

public:
    DetachCommentNodeAction(TLCanvas* canvas, TLObjProps* annotation, QObject* parent);
    DetachCommentNodeAction(TLCanvas* canvas, TLCommentNode* annotation, QObject* parent);

    void updateState() override { }

public Q_SLOTS:
    void onTriggered() override;

private:
    void initialize(unsigned long long anchor);

    unsigned long long annotationId_;
};
