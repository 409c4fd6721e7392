#include "operations/deletemultipleparameteroperation.h"

#include "wsmodel/globalparametermgr.h"

DeleteMultipleParameterOperation::DeleteMultipleParameterOperation(TLDoc* doc, const QStringList& names)
    : TLDocOperation<TLDoc>(doc),
      names_(names)
{ }

void DeleteMultipleParameterOperation::doOperation(TLDoc* doc)
{
    deleted_.clear();
    GlobalParameterMgr* manager = doc->globalParameterManager();
    if (!manager)
        return;
    for (const QString& name : std::as_const(names_)) {
        const TLParameterDef* definition = manager->parameterDefinition(name);
        if (!definition)
            continue;
        Deleted entry{*definition, manager->getParameterValue(name), int(manager->parameterNames().indexOf(name))};
        if (manager->deleteParameter(name))
            deleted_.append(entry);
    }
}

void DeleteMultipleParameterOperation::undoOperation(TLDoc* doc)
{
    GlobalParameterMgr* manager = doc->globalParameterManager();
    if (!manager)
        return;
    for (auto it = deleted_.crbegin(); it != deleted_.crend(); ++it) {
        if (!manager->hasParameter(it->definition.name))
            manager->addParameter(it->definition, it->value, it->index);
    }
    deleted_.clear();
}
