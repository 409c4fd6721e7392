// Takes back a step that was carried out, as a step of its own: doing it undoes the given step,
// undoing it does that step again. Used by the "disconnect" pop-up of automatic connections. A step
// that no longer exists makes a no-op.
#pragma once

#include "wsmodel/tlsuperdocoperation.h"

#include <QPointer>

class TLReverseOperation : public TLSuperDocOperation
{
    Q_OBJECT

public:
    explicit TLReverseOperation(TLSuperDocOperation* step);

    void doOperation() override;
    void undoOperation() override;

private:
    QPointer<TLSuperDocOperation> step_;
};
