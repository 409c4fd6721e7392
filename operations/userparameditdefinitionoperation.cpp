/*
 * Changes the names and settings of user parameters by running two steps in a fixed order: rename
 * by position, then apply, which looks parameters up by their new names and so would miss the
 * renamed ones if it ran first. Undo runs the same two steps with the lists exchanged.
 */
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

void UserParamEditDefinitionOperation::rename(TLDoc* doc, const QList<TLParameterDef>& from,
                                              const QList<TLParameterDef>& to)
{
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    QList<QPair<QString, QString>> renames; // through a name nobody has, so that swaps work
    // Entries beyond the shorter list, unchanged names and parameters that no longer exist are
    // left out.
    for (int i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i].name != to[i].name && mgr->hasParameter(from[i].name))
            renames.append({from[i].name, to[i].name});
    QStringList parked;
    // All parameters are parked before any gets its final name. To swap A and B, they first become
    // __renaming_A and __renaming_B, then B and A; renaming A straight to B would meet the B still
    // in place.
    for (const auto& [oldName, newName] : std::as_const(renames)) {
        QString temporary = QStringLiteral("__renaming_%1").arg(oldName);
        while (mgr->hasParameter(temporary))
            temporary += QLatin1Char('_');
        mgr->renameParameter(oldName, temporary);
        parked.append(temporary);
    }
    for (int i = 0; i < renames.size(); ++i)
        mgr->renameParameter(parked[i], renames[i].second);
}

void UserParamEditDefinitionOperation::apply(TLDoc* doc, const QList<TLParameterDef>& definitions)
{
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    // A missing parameter gives null and is skipped, and one that already equals its definition is
    // not set again.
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
    rename(doc, old_, new_);
    apply(doc, new_);
}

void UserParamEditDefinitionOperation::undoOperation(TLDoc* doc)
{
    rename(doc, new_, old_);
    apply(doc, old_);
}
