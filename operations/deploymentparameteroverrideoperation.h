// Sets or removes (an empty value) the local value of one deployment parameter, as one undoable step:
// the value saved with the workspace and used instead of the server's when it runs on the desktop.
// The value the parameter had is read when the step is built, as stored, so that undo gives back
// exactly that (a reference or an encoded text included).
#pragma once

#include "operations/tllocaldocoperation.h"

#include <QString>

class DeploymentParameterOverrideOperation : public TLLocalDocOperation<TLDoc>
{
public:
    DeploymentParameterOverrideOperation(TLDoc* doc, const QString& name, const QString& newValue);
    ~DeploymentParameterOverrideOperation() override;

    const QString& oldValue() const { return oldValue_; }

    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    QString name_;
    QString newValue_;
    QString oldValue_;
};
