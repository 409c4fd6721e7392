// An object step for objects that may be gone by the time it runs (deleted meanwhile, or by a step
// undone before it): then it changes nothing and is a no-op, instead of failing as an object step
// does.
#pragma once

#include "wsmodel/tlobjectoperation.h"

class TLMissingObjectNoOpOperation : public TLObjectOperation
{
    Q_OBJECT

public:
    TLMissingObjectNoOpOperation(TLDoc* doc, unsigned long long id);

    using TLObjectOperation::doOperation;
    using TLObjectOperation::undoOperation;
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
};
