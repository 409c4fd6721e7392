// Replaces the definitions of user parameters (their type, prompt, group ...): do puts the new ones
// in place, undo the old ones. Definitions whose parameter is gone are skipped. A new definition whose
// name differs from the old one at the same place renames the parameter, and every reference to it,
// first (renames that swap names work).
#pragma once

#include "params/guitype.h"
#include "wsmodel/tldocoperation.h"
#include "wsmodel/tlparameterdef.h"

#include <QList>

class UserParamEditDefinitionOperation : public TLDocOperation<TLDoc>
{
public:
    UserParamEditDefinitionOperation(TLDoc* doc, const QList<TLParameterDef>& newDefinitions,
                                     const QList<TLParameterDef>& oldDefinitions,
                                     const QList<ui::param::def::guitype::Type>* types);

    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    static void rename(TLDoc* doc, const QList<TLParameterDef>& from, const QList<TLParameterDef>& to);
    static void apply(TLDoc* doc, const QList<TLParameterDef>& definitions);

    QList<TLParameterDef> new_;
    QList<TLParameterDef> old_;
};
