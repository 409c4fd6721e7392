// Deletes one user parameter of a document; undo puts it back with its definition, value and place.
#pragma once

#include "wsmodel/tldocoperation.h"
#include "wsmodel/tlparameterdef.h"

#include <QString>

class DeleteUserParameterOperation : public TLDocOperation<TLDoc>
{
public:
    DeleteUserParameterOperation(TLDoc* doc, const QString& name);

    const QString& name() const { return name_; }
    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    QString name_;
    TLParameterDef definition_;
    QString value_;
    int index_ = -1;
    bool deleted_ = false;
};
