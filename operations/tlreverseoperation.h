// Takes back a step that was carried out, as a step of its own: doing it undoes the given step,
// undoing it does that step again. Used by the "disconnect" pop-up of automatic connections. It acts
// only while the step still exists and is done (not undone meanwhile, not dropped by the stack);
// otherwise it is a no-op.
#pragma once

#include "wsmodel/tlsuperdocoperation.h"

#include <QPointer>

class TLReverseOperation : public TLSuperDocOperation
{
    Q_OBJECT

public:
    explicit TLReverseOperation(TLSuperDocOperation* step);

    // Whether the step can be taken back now: it exists and its change is in place.
    static bool canReverse(const TLSuperDocOperation* step);

    void doOperation() override;
    void undoOperation() override;

private:
    QPointer<TLSuperDocOperation> step_;
    bool reversed_ = false;
};
