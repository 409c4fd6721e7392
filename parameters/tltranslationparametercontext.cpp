/*
 * Keeps the list of parameters shown in one form and translates between a form key and the owner
 * that holds the parameter. addParm gives an entry its key, and the later queries by name find the
 * entry again through entryFor. Questions about user and deployment parameters go to the manager
 * instead, with an empty answer when there is none.
 */
#include "parameters/tltranslationparametercontext.h"

#include "params/modelform.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlparameterowner.h"
#include "wsmodel/zqwattributedef.h"

TLTranslationParameterContext::TLTranslationParameterContext(GlobalParameterMgr* manager) : manager_(manager) { }

QString TLTranslationParameterContext::addParm(const EditTranslationParameter& parameter)
{
    for (const EditTranslationParameter& entry : parameters_)
        if (entry.owner == parameter.owner && entry.name == parameter.name
            && entry.supportsLocalization == parameter.supportsLocalization
            && entry.furtherNames == parameter.furtherNames)
            return QString();
    EditTranslationParameter added = parameter;
    // A parameter of the manager keeps its own name as key. Others are numbered, as two owners may
    // use the same name: the first gets MAC_0, the next MAC_1, and after MAC_0 is removed the next
    // is MAC_2.
    if (parameter.owner && parameter.owner == static_cast<TLParameterOwner*>(manager_))
        added.macroName = parameter.name;
    else
        added.macroName = QStringLiteral("MAC_%1").arg(nextMacro_++);
    parameters_.push_back(added);
    return added.macroName;
}

void TLTranslationParameterContext::removeParm(const QString& macroName)
{
    std::erase_if(parameters_, [&](const EditTranslationParameter& entry) { return entry.macroName == macroName; });
}

bool TLTranslationParameterContext::promptParameterCreation(QWidget*, ui::param::def::Parameter&,
                                                            const QList<QString>&) const
{
    return false; // a run's prompt creates no user parameters
}

const ui::param::def::Form* TLTranslationParameterContext::getUserParameters() const
{
    const ui::param::model::Form* query = manager_ ? manager_->getQuery(kUserParameter) : nullptr;
    return query ? &query->definition() : nullptr;
}

QStringList TLTranslationParameterContext::getDeploymentParameters() const
{
    return manager_ ? manager_->getParameters(kDeploymentParameter) : QStringList();
}

unsigned TLTranslationParameterContext::getSupportedValueTypes(const QString&) const
{
    return 0;
}

const TLTranslationParameterContext::EditTranslationParameter*
TLTranslationParameterContext::entryFor(const QString& name) const
{
    // The first match in the order of adding wins. A nested name, such as a table's column, leads
    // to the entry that contains it.
    for (const EditTranslationParameter& entry : parameters_)
        if (entry.macroName == name || entry.furtherNames.contains(name))
            return &entry;
    return nullptr;
}

bool TLTranslationParameterContext::supportsLocalization(const QString& name) const
{
    const EditTranslationParameter* entry = entryFor(name);
    return entry ? entry->supportsLocalization : true;
}

bool TLTranslationParameterContext::getAttributeList(const QString& name, const ui::param::def::Parameter&,
                                                     QList<zqw::AttributeDef>& out) const
{
    // The owner knows the parameter by its own name, not by the form's key, so entry->name is
    // passed. Without an entry or owner, out keeps its content.
    if (const EditTranslationParameter* entry = entryFor(name); entry && entry->owner)
        out = entry->owner->getAttributeDefs(entry->name);
    return true;
}
