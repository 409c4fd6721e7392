// Copy to Left: turns the differences chosen in a comparison summary into one undoable step on the
// editable (target) document. Components present only on the target are removed, components
// present only on the source are copied over, modified ones are replaced by the source's version
// (the paste replaces by persistent identifier), modified loops take the source loop's name and
// values, and parameters travel with the copied clip. The whole is one compound step, "Merged N
// changes", on the target's operation stack. The object itself is never put on a stack.
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QHash>
#include <QList>
#include <QModelIndex>

#include <memory>

class TLDiffSummaryItem;
class TLDiffSummaryModel;
class ObjectDeleteOperation;
class TLDoc;
class TLSuperDocCompoundOperation;

class TLMergeOperation
{
public:
    using IdTable = QHash<TLObjProps::PersistentID, TLObjProps::PersistentID>;

    // Merges every checked component of the summary.
    TLMergeOperation(const TLDiffSummaryModel& model, TLDoc* target, TLDoc* source, const IdTable& idTable);
    // Merges the one item behind the index.
    TLMergeOperation(const TLDiffSummaryModel& model, const QModelIndex& index, TLDoc* target, TLDoc* source,
                     const IdTable& idTable);
    ~TLMergeOperation();
    TLMergeOperation(const TLMergeOperation&) = delete;
    TLMergeOperation& operator=(const TLMergeOperation&) = delete;

    // Executes the built step on the target's stack (which then owns it); nothing without one.
    void exec();

    int changeCount() const { return changeCount_; }
    bool hasOperation() const { return operation_ != nullptr; }
    // The removals of the components only the target has, inside the step: the one who builds the merge
    // asks what they call for (actions/tldeletequestions.h) before exec.
    const QList<ObjectDeleteOperation*>& removals() const { return removals_; }

private:
    void createOperations(const QList<const TLDiffSummaryItem*>& items, TLDoc* target, TLDoc* source,
                          const IdTable& idTable);

    int changeCount_ = 0;
    QList<ObjectDeleteOperation*> removals_;
    std::unique_ptr<TLSuperDocCompoundOperation> operation_;
};
