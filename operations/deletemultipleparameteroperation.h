// Deletes several user parameters of a document in one step: one user-parameter deletion per name, in
// the order given, each with the clean-up of what refers to it; undo restores them in reverse order.
// The deletions are held in a compound on the document's own super document.
#pragma once

#include "operations/tllocaldocoperation.h"

#include <QStringList>

#include <memory>

class TLSuperDocCompoundOperation;

class DeleteMultipleParameterOperation : public TLLocalDocOperation<TLDoc>
{
public:
    DeleteMultipleParameterOperation(TLDoc* doc, const QStringList& names);
    ~DeleteMultipleParameterOperation() override;

    const QStringList& names() const { return names_; }
    // Whether the last do deleted any of the parameters (the others did not exist).
    bool deletedAny() const;

    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    QStringList names_;
    std::unique_ptr<TLSuperDocCompoundOperation> compound_;
};
