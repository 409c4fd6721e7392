#include "userparameditdefinitionoperation.h"

#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

UserParamEditDefinitionOperation::UserParamEditDefinitionOperation(TLDoc* doc,
                                                                   const QList<TLParameterDef>& newDefinitions,
                                                                   const QList<TLParameterDef>& oldDefinitions,
                                                                   const QList<ui::param::def::guitype::Type>*)
    : TLDocOperation<TLDoc>(doc),
      new_(newDefinitions),
      old_(oldDefinitions)
{ }

void UserParamEditDefinitionOperation::apply(TLDoc* doc, const QList<TLParameterDef>& definitions)
{
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    for (const TLParameterDef& def : definitions)
        if (const TLParameterDef* current = mgr->parameterDefinition(def.name); current && *current != def)
            mgr->setParameterDefinition(def);
}

void UserParamEditDefinitionOperation::doOperation(TLDoc* doc)
{
    if (new_ == old_) {
        setNoOp(true);
        return;
    }
    apply(doc, new_);
}

void UserParamEditDefinitionOperation::undoOperation(TLDoc* doc)
{
    apply(doc, old_);
}
