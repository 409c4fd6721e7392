// The clipboard records, group parameters and merge marks of the global parameter manager.
#include "globalparametermgr.h"

#include "params/guitype.h"
#include "params/userparametermime.h"
#include "tlparameterdef.h"

using ui::param::model::userparametermime::ParameterMimeData;

// Records follow the order of `names`, and a name given twice gives two records. addFromMimeData
// depends on that order: a group has to be listed before its members.
QList<ParameterMimeData> GlobalParameterMgr::toMimeData(const QList<QString>& names) const
{
    QList<ParameterMimeData> result;
    for (const QString& name : names) {
        const TLParameterDef* def = parameterDefinition(name);
        if (!def)
            continue;
        ParameterMimeData record;
        record.name = name;
        record.definition = def->parameter();
        record.value = getParameterValue(name);
        record.guiLine = def->guiType;
        record.group = def->group;
        result.append(record);
    }
    return result;
}

QStringList GlobalParameterMgr::addFromMimeData(const QList<ParameterMimeData>& records, const QString& group)
{
    QStringList added;
    QHash<QString, QString> renamed; // record name -> name given, for groups the records bring
    for (const ParameterMimeData& record : records) {
        if (record.name.isEmpty())
            continue;
        TLParameterDef def;
        def.name = record.name;
        def.setParameter(record.definition);
        if (!record.guiLine.isEmpty())
            def.guiType = record.guiLine;
        // Set again after setParameter, so that the record's name stands whatever the definition
        // brought with it.
        def.name = record.name;
        // A non-empty `group` takes every record, whatever group the record names. Otherwise a
        // member follows a group record handled before it: if group A is added as A_1, a later
        // member naming A goes into A_1, while a member ahead of its group keeps A as written.
        QString target = group;
        if (target.isEmpty())
            target = renamed.value(record.group, record.group);
        // A group cannot hold itself.
        if (target == record.name)
            target.clear();
        def.group = target;
        const QString name = addGlobalParameter(this, record.name, target, -1, def, def.scope, nullptr, record.value);
        renamed.insert(record.name, name);
        added.append(name);
    }
    return added;
}

bool GlobalParameterMgr::getIsGroupParameter(const QString& name) const
{
    const TLParameterDef* def = parameterDefinition(name);
    return def && def->type().info().kind == ui::param::def::guitype::Kind::Group;
}

QStringList GlobalParameterMgr::groupMembers(const QString& group) const
{
    QStringList result;
    // An empty name would otherwise match every parameter that has no group.
    if (group.isEmpty())
        return result;
    for (const QString& n : parameterNames())
        if (n != group && parameterDefinition(n)->group == group)
            result.append(n);
    return result;
}

bool GlobalParameterMgr::hasOwners(const QString& name, int referenceTypes) const
{
    // Only bit 1 counts: 2 answers false at once, 3 goes on to the owners.
    if (!(referenceTypes & 1) || !hasParameter(name))
        return false;
    return !getOwners(name).isEmpty();
}

void GlobalParameterMgr::addToParametersToMerge(const QString& name, int mark)
{
    // Other values are ignored; a second mark on a name replaces the first.
    if (mark == MergeAdd || mark == MergeDelete || mark == MergeDefinition)
        toMerge_.insert(name, mark);
}
