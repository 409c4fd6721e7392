// Adds deployment parameters to a document by name, as one undoable step (the user-parameter manager
// dialog's deployment parameters). Undo deletes only those the do step added: a name the manager
// refused (empty, or held already) is left alone.
#pragma once

#include "wsmodel/tldocoperation.h"

#include <QList>
#include <QStringList>

class DeploymentParameterAddOperation : public TLDocOperation<TLDoc>
{
public:
    DeploymentParameterAddOperation(TLDoc* doc, const QList<QString>& names);
    ~DeploymentParameterAddOperation() override;

    const QStringList& addedNames() const { return addedNames_; }

    bool affectsCacheState() const override { return false; }
    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    QStringList names_;
    QStringList addedNames_;
};
