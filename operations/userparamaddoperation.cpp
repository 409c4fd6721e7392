/*
 * Adds user parameters to a document and takes them away again. The names the manager hands back
 * are written into the stored definitions, and both undo and redo work from those. Undo may run a
 * nested deletion of parameters left without a reference; it is kept as a member because the next
 * do reverses it before adding anything. References are rebuilt only after all the additions or
 * deletions of a pass.
 */
#include "operations/userparamaddoperation.h"

#include "document/tlsuperdoccompoundoperation.h"
#include "operations/deleteunreferenceduserparametersoperation.h"
#include "params/defform.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlparameterdef.h"

#include <QSet>

UserParamAddOperation::UserParamAddOperation(TLDoc* doc, const QList<ui::param::def::Parameter>& definitions,
                                             bool appendToEnd, const QList<ui::param::def::guitype::Type>* guiTypes)
    : TLLocalDocOperation<TLDoc>(doc),
      parameters_(definitions),
      scope_(appendToEnd ? 0 : 1)
{
    // Without GUI types the list stays empty and do applies none; with three definitions and one
    // type, only index 0 gets a type.
    if (guiTypes)
        guiTypes_ = *guiTypes;
    for (ui::param::def::Parameter& definition : parameters_)
        if (definition.isGroup())
            if (auto* members = definition.members())
                members->clear();
}

// Defined here because the header only forward-declares the class cleanup_ points to, and
// unique_ptr needs the complete type to delete it.
UserParamAddOperation::~UserParamAddOperation() = default;

void UserParamAddOperation::doOperation(TLDoc* doc)
{
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    if (!mgr || parameters_.isEmpty()) {
        setNoOp(true);
        return;
    }
    if (cleanup_)
        cleanup_->undoOperation(doc); // what the last undo took away with the parameters
    cleanup_.reset();
    // Must come before the additions: if the user has an unreferenced parameter P and an added one
    // refers to P, undo finds P as a candidate and this list keeps it.
    unreferencedBefore_ = mgr->getUnreferencedParameters();
    for (int i = 0; i < parameters_.size(); ++i) {
        ui::param::def::Parameter& definition = parameters_[i];
        TLParameterDef record;
        record.setParameter(definition);
        const QString added = scope_ == 0
            ? mgr->addGlobalParameter(nullptr, QString(), QString(), -1, record, scope_)
            : mgr->addParameterToDefaultLocation(nullptr, QString(), record, scope_);
        definition.setName(added);
        if (i < guiTypes_.size()) {
            guiTypes_[i].setName(added);
            mgr->updateGuiType(guiTypes_[i], false);
        }
    }
    // Runs after the loop, since the value of an early definition may name one that is added
    // later.
    util::resetGlobalReferences(mgr);
}

void UserParamAddOperation::undoOperation(TLDoc* doc)
{
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    if (!mgr)
        return;
    QStringList values;
    for (const ui::param::def::Parameter& definition : std::as_const(parameters_)) {
        // Read before the deletion, and from the manager rather than the definition, because the
        // value may have been edited since do.
        values.append(mgr->getParameterValue(definition.name(), TLParameterOwner::kUnpackRaw));
        mgr->deleteParameter(definition.name());
    }
    util::resetGlobalReferences(mgr);
    // What the added parameters alone referred to goes with them; what nothing referred to before stays.
    QStringList candidates = DeleteUnreferencedUserParametersOperation::candidatesReferencedBy(mgr, values);
    candidates.removeIf([this](const QString& name) { return unreferencedBefore_.contains(name); });
    // cleanup_ is still null here, as do has reset it, so a redo has nothing to restore.
    if (candidates.isEmpty())
        return;
    cleanup_ = std::make_unique<DeleteUnreferencedUserParametersOperation>(doc, candidates);
    cleanup_->doOperation(doc);
}

bool UserParamAddOperation::addCreatedParameters(TLDoc* doc, const ui::param::def::Form& created,
                                                 TLSuperDocCompoundOperation& step)
{
    QList<ui::param::def::Parameter> definitions;
    QSet<QString> names;
    // The set tells whether a name was seen while the list keeps the walk order: A, B, A gives A,
    // B with the first A's definition.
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

void util::resetGlobalReferences(GlobalParameterMgr* manager)
{
    if (!manager)
        return;
    const ui::param::model::Form* form = manager->getQuery(kUserParameter);
    if (!form)
        return;
    // Read first: the handler may give the form up.
    QList<QPair<QString, QString>> values;
    for (const ui::param::model::Parameter* parameter : form->parameters())
        if (const QString value = manager->getParameterValue(parameter->name(), TLParameterOwner::kUnpackRaw);
            !value.isEmpty())
            values.append({parameter->name(), value});
    // Uses the copied strings alone, so no pointer into the form is followed once the handler has
    // run.
    for (const auto& [name, value] : std::as_const(values)) {
        manager->parameterValueChanged(name, value, value);
        manager->rebuildParameterPropertyReferences(name);
    }
}

#include "moc_userparamaddoperation.cpp"
