#include "operations/userparamaddoperation.h"

#include "document/tlsuperdoccompoundoperation.h"
#include "log/zyvnotbuilt.h"
#include "params/defform.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlparameterdef.h"

#include <QSet>

UserParamAddOperation::UserParamAddOperation(TLDoc* doc, const QList<ui::param::def::Parameter>& definitions,
                                             bool appendToEnd, const QList<ui::param::def::guitype::Type>* guiTypes)
    : TLDocOperation<TLDoc>(doc),
      parameters_(definitions),
      scope_(appendToEnd ? 0 : 1)
{
    if (guiTypes)
        guiTypes_ = *guiTypes;
}

void UserParamAddOperation::doOperation(TLDoc* doc)
{
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    if (!mgr || parameters_.isEmpty()) {
        setNoOp(true);
        return;
    }
    for (ui::param::def::Parameter& definition : parameters_) {
        TLParameterDef record;
        record.setParameter(definition);
        const QString added = scope_ == 0
            ? mgr->addGlobalParameter(nullptr, QString(), QString(), -1, record, scope_)
            : mgr->addParameterToDefaultLocation(nullptr, QString(), record, scope_);
        definition.setName(added);
    }
    if (!guiTypes_.isEmpty())
        ZYV_NOT_BUILT("user parameters added with GUI types of their own");
}

void UserParamAddOperation::undoOperation(TLDoc* doc)
{
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    if (!mgr)
        return;
    for (auto it = parameters_.crbegin(); it != parameters_.crend(); ++it)
        mgr->deleteParameter(it->name());
}

#include "moc_userparamaddoperation.cpp"

bool UserParamAddOperation::addCreatedParameters(TLDoc* doc, const ui::param::def::Form& created,
                                                 TLSuperDocCompoundOperation& step)
{
    QList<ui::param::def::Parameter> definitions;
    QSet<QString> names;
    ui::param::def::walkParameters(created.parameters(), [&](const ui::param::def::Parameter& parameter) {
        if (!names.contains(parameter.name())) {
            names.insert(parameter.name());
            definitions.append(parameter);
        }
    });
    if (definitions.isEmpty())
        return false;
    step.addOperation(new UserParamAddOperation(doc, definitions, false, nullptr));
    return true;
}
