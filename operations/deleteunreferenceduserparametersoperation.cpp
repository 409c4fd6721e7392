/*
 * Deletes unreferenced user parameters in passes, because deleting one can leave another without a
 * reference. Each pass is kept as a step of its own, and undo takes these back from the last to
 * the first. An optional candidate set limits what may go, and a static helper can gather names
 * for it by following references from given values.
 */
#include "operations/deleteunreferenceduserparametersoperation.h"

#include "operations/deletemultipleparameteroperation.h"
#include "wsmodel/globalparametermgr.h"

#include <QSet>

DeleteUnreferencedUserParametersOperation::DeleteUnreferencedUserParametersOperation(TLDoc* doc)
    : TLLocalDocOperation<TLDoc>(doc)
{ }

DeleteUnreferencedUserParametersOperation::DeleteUnreferencedUserParametersOperation(TLDoc* doc,
                                                                                     const QStringList& candidates)
    : TLLocalDocOperation<TLDoc>(doc),
      candidates_(QSet<QString>(candidates.cbegin(), candidates.cend()))
{ }

// Without a candidate set each unreferenced parameter may go; with an empty one none may, which is
// why the two cases are kept apart.
QStringList DeleteUnreferencedUserParametersOperation::unreferenced(const GlobalParameterMgr* manager) const
{
    if (candidates_ && candidates_->isEmpty())
        return {}; // nothing may go: no need to look
    QStringList names = manager->getUnreferencedParameters();
    if (candidates_)
        names.removeIf([this](const QString& name) { return !candidates_->contains(name); });
    return names;
}

DeleteUnreferencedUserParametersOperation::~DeleteUnreferencedUserParametersOperation() = default;

void DeleteUnreferencedUserParametersOperation::addCandidates(const QStringList& names)
{
    if (!candidates_)
        return; // every unreferenced parameter may go already
    for (const QString& name : names)
        candidates_->insert(name);
}

// Follows references from the values on through the values of the parameters they name, and lists
// each name once in the order found. A value with $(A), where the value of A holds $(B), gives A,
// B.
QStringList DeleteUnreferencedUserParametersOperation::candidatesReferencedBy(const GlobalParameterMgr* manager,
                                                                             const QStringList& values)
{
    QStringList result;
    if (!manager)
        return result;
    QStringList pending;
    for (const QString& value : values)
        if (value.contains(QLatin1String("$(")))
            pending += manager->getGlobalParameterReferences(value);
    QSet<QString> seen;
    while (!pending.isEmpty()) {
        const QString name = pending.takeFirst();
        // Parameters that refer to each other in a circle would keep the loop running without this
        // check.
        if (seen.contains(name))
            continue;
        seen.insert(name);
        result.append(name);
        const QString value = manager->getParameterValue(name, TLParameterOwner::kUnpackRaw);
        if (value.contains(QLatin1String("$(")))
            pending += manager->getGlobalParameterReferences(value);
    }
    return result;
}

void DeleteUnreferencedUserParametersOperation::doOperation(TLDoc* doc)
{
    steps_.clear();
    GlobalParameterMgr* manager = doc->globalParameterManager();
    if (!manager)
        return;
    // The passes change user parameters only: what the other owners refer to is found once.
    const GlobalParameterMgr::ReferenceScope scope(manager);
    // If A refers to B, nothing else refers to either and both may go, the first pass deletes A
    // and the second B.
    for (QStringList names = unreferenced(manager); !names.isEmpty(); names = unreferenced(manager)) {
        auto step = std::make_unique<DeleteMultipleParameterOperation>(doc, names);
        step->doOperation(doc);
        const bool removedAny = unreferenced(manager) != names;
        // Kept even when the pass removed nothing, so undo covers each step that was run.
        steps_.push_back(std::move(step));
        if (!removedAny)
            break; // nothing could be deleted: asking again would not end
    }
}

void DeleteUnreferencedUserParametersOperation::undoOperation(TLDoc* doc)
{
    // Last pass first: in the example of A and B, B is back before A, which refers to it. Emptying
    // the list also makes a second undo do nothing.
    while (!steps_.empty()) {
        steps_.back()->undoOperation(doc);
        steps_.pop_back();
    }
}

// Gathers the owners before refreshing any, so that an owner listed under several names is
// refreshed once.
void util::refreshParameterOwnerReferences(const GlobalParameterMgr* manager, const QList<QString>& names)
{
    if (!manager || names.isEmpty())
        return;
    QList<TLParameterOwner*> owners;
    QSet<TLParameterOwner*> seen;
    for (const QString& name : names) {
        for (const TLParameterOwnerEntry& entry : manager->getOwners(name)) {
            TLParameterOwner* owner = entry.owner();
            if (owner && !seen.contains(owner)) {
                seen.insert(owner);
                owners.append(owner);
            }
        }
    }
    for (TLParameterOwner* owner : std::as_const(owners))
        owner->refreshParameterReferences();
}
