// Base of the undoable edits of parameter values. It keeps the owner's key, never the owner, and finds
// the owner again in the document at every do and undo; an owner that is gone makes the step do nothing.
#pragma once

#include "wsmodel/tldocoperation.h"

#include <QString>

class TLParameterOwner;

class TLParameterOperation : public TLDocOperation<TLDoc>
{
public:
    const QString& ownerKey() const { return ownerKey_; }

    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    virtual void doOperation(TLParameterOwner* owner);
    virtual void undoOperation(TLParameterOwner* owner);

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

protected:
    TLParameterOperation(TLDoc* doc, TLParameterOwner* owner);
    // With set, adds the removal of user parameters left without references as an extra step.
    void addUnreferencedParameterCleanup(TLDoc* doc, bool set);

private:
    QString ownerKey_;
};
