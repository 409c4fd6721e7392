// Switches whether an annotation follows its anchor when the anchor moves, as one undoable step. An
// annotation, or an anchor, that is gone makes a no-op; so does the state it already has.
#pragma once

#include "operations/tllocaldocoperation.h"

class AnnotationFollowAnchorOperation : public TLLocalDocOperation<TLDoc>
{
public:
    AnnotationFollowAnchorOperation(TLDoc* doc, unsigned long long annotationId, bool follow);

    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    unsigned long long annotationId_;
    bool follow_;
    bool previous_ = false;
};
