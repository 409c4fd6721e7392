// Renames an object (or edits its description) as one undoable step. The object is found by
// identifier on every run; one that is gone changes nothing, and the same text is a no-op.
#pragma once

#include "wsmodel/tldocoperation.h"

#include <QString>

class TLObjectRenameOperation : public TLDocOperation<TLDoc>
{
public:
    TLObjectRenameOperation(TLDoc* doc, unsigned long long id, const QString& newText, bool qualified,
                            bool description);

    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    unsigned long long id_;
    QString newText_;
    bool qualified_;
    QString oldText_;
    bool description_;
    bool done_ = false;
};
