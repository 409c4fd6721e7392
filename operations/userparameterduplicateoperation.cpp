/*
 * Adds copies of user parameters from records and deletes them again on undo. Both constructors
 * end in the same list of records, so do and undo need not know where the copies came from. Each
 * do stores the names the manager returned, and undo reads and deletes by those names, then
 * removes what the copies alone referred to through a nested deletion that the next do reverses.
 */
#include "operations/userparameterduplicateoperation.h"

#include "operations/deleteunreferenceduserparametersoperation.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tldoc.h"

UserParameterDuplicateOperation::UserParameterDuplicateOperation(TLDoc* doc, const QList<QString>& names,
                                                                 const QString& target)
    : TLLocalDocOperation<TLDoc>(doc),
      target_(target)
{
    // Without a manager the record list stays empty.
    if (GlobalParameterMgr* manager = doc->globalParameterManager())
        mimeData_ = manager->toMimeData(names);
}

UserParameterDuplicateOperation::UserParameterDuplicateOperation(
    TLDoc* doc, const QList<ui::param::model::userparametermime::ParameterMimeData>& mimeData, const QString& target)
    : TLLocalDocOperation<TLDoc>(doc),
      mimeData_(mimeData),
      target_(target)
{ }

// The nested deletion's class is complete only in this source file, which unique_ptr needs to
// destroy it.
UserParameterDuplicateOperation::~UserParameterDuplicateOperation() = default;

void UserParameterDuplicateOperation::doOperation(TLDoc* doc)
{
    GlobalParameterMgr* manager = doc->globalParameterManager();
    if (cleanup_)
        cleanup_->undoOperation(doc);
    cleanup_.reset();
    unreferencedBefore_ = manager->getUnreferencedParameters();
    addedNames_ = manager->addFromMimeData(mimeData_, target_);
    // Set on each do, so a redo that adds copies also clears the mark left by one that added none.
    setNoOp(addedNames_.isEmpty());
}

void UserParameterDuplicateOperation::undoOperation(TLDoc* doc)
{
    GlobalParameterMgr* manager = doc->globalParameterManager();
    QStringList values;
    for (const QString& name : std::as_const(addedNames_)) {
        // The value has to be taken while the copy still exists; it is the only source for finding
        // what the copy referred to.
        values.append(manager->getParameterValue(name, TLParameterOwner::kUnpackRaw));
        manager->deleteParameter(name);
    }
    addedNames_.clear();
    // Only what the copies alone referred to goes: the user's own unreferenced parameters stay.
    QStringList candidates = DeleteUnreferencedUserParametersOperation::candidatesReferencedBy(manager, values);
    candidates.removeIf([this](const QString& name) { return unreferencedBefore_.contains(name); });
    if (candidates.isEmpty())
        return;
    cleanup_ = std::make_unique<DeleteUnreferencedUserParametersOperation>(doc, candidates);
    cleanup_->doOperation(doc);
}
