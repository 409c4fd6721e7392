#include "deleteuserparameteroperation.h"

#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

DeleteUserParameterOperation::DeleteUserParameterOperation(TLDoc* doc, const QString& name)
    : TLDocOperation<TLDoc>(doc),
      name_(name)
{ }

void DeleteUserParameterOperation::doOperation(TLDoc* doc)
{
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    const TLParameterDef* def = mgr->parameterDefinition(name_);
    deleted_ = def != nullptr;
    if (!deleted_) {
        setNoOp(true);
        return;
    }
    definition_ = *def;
    value_ = mgr->getParameterValue(name_);
    index_ = int(mgr->parameterNames().indexOf(name_));
    mgr->deleteParameter(name_);
}

void DeleteUserParameterOperation::undoOperation(TLDoc* doc)
{
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    if (deleted_ && !mgr->hasParameter(name_))
        mgr->addParameter(definition_, value_, index_);
}
