#include "operations/deleteunreferenceduserparametersoperation.h"

#include "operations/deletemultipleparameteroperation.h"
#include "wsmodel/globalparametermgr.h"

#include <QSet>

DeleteUnreferencedUserParametersOperation::DeleteUnreferencedUserParametersOperation(TLDoc* doc)
    : TLDocOperation<TLDoc>(doc)
{ }

DeleteUnreferencedUserParametersOperation::~DeleteUnreferencedUserParametersOperation() = default;

void DeleteUnreferencedUserParametersOperation::doOperation(TLDoc* doc)
{
    steps_.clear();
    GlobalParameterMgr* manager = doc->globalParameterManager();
    if (!manager)
        return;
    for (QStringList unreferenced = manager->getUnreferencedParameters(); !unreferenced.isEmpty();
         unreferenced = manager->getUnreferencedParameters()) {
        auto step = std::make_unique<DeleteMultipleParameterOperation>(doc, unreferenced);
        step->doOperation(doc);
        const bool removedAny = manager->getUnreferencedParameters() != unreferenced;
        steps_.push_back(std::move(step));
        if (!removedAny)
            break; // nothing could be deleted: asking again would not end
    }
}

void DeleteUnreferencedUserParametersOperation::undoOperation(TLDoc* doc)
{
    while (!steps_.empty()) {
        steps_.back()->undoOperation(doc);
        steps_.pop_back();
    }
}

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
