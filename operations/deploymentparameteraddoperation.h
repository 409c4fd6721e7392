// Adds deployment parameters to a document by name, as one undoable step (the user-parameter manager
// dialog's deployment parameters). Undo deletes only those the do step added: a name the manager
// refused (empty, or held already) is left alone.
#pragma once

#include "operations/tllocaldocoperation.h"

#include <QList>
#include <QStringList>

class DeploymentParameterAddOperation : public TLLocalDocOperation<TLDoc>
{
public:
    DeploymentParameterAddOperation(TLDoc* doc, const QList<QString>& names);
    ~DeploymentParameterAddOperation() override;

    const QStringList& addedNames() const { return addedNames_; }

    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    QStringList names_;
    QStringList addedNames_;
};
