/*
 * Builds one compound step from the chosen summary items while the object is constructed, and
 * hands it over in exec. The constructors pass their items to createOperations, which sorts them
 * by component, deletions apart from the rest, and adds the removals first, the changed loops next
 * and last a single paste for what comes from the source. Parameters to bring are marked on the
 * source document and its parameter manager before that paste is built. Setting marks and opening
 * loops therefore happens during construction, before exec runs.
 */
#include "operations/tlmergeoperation.h"

#include "compare/tldiffsummarykinditems.h"
#include "compare/tldiffsummarymodel.h"
#include "compare/tldiffsummaryparameteritems.h"
#include "document/clipboardmgr.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/deletemultipleparameteroperation.h"
#include "operations/loopsetpropertiesoperation.h"
#include "operations/objectdeleteoperation.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"

#include <QCoreApplication>
#include <QSet>

namespace {

using MergeItems = QList<const TLDiffSummaryItem*>;

// The items of one build, by where they go.
struct MergeOperations
{
    MergeItems workspaceParameters;
    MergeItems serverParameters;
    MergeItems userParameters;
    MergeItems datasets;
    MergeItems loops;
    MergeItems objects;

    bool isEmpty() const
    {
        return workspaceParameters.isEmpty() && serverParameters.isEmpty() && userParameters.isEmpty()
            && datasets.isEmpty() && loops.isEmpty() && objects.isEmpty();
    }
};

// An identifier the table does not list stands for itself: with a table of only A to B, asking for
// A finds B's object and asking for C finds C's. Null when there is no document.
TLObject* mergeGetObject(TLDoc* doc, const TLObjProps::PersistentID& id, const TLMergeOperation::IdTable& table)
{
    if (!doc)
        return nullptr;
    return doc->objectWithPersistentID(table.value(id, id));
}

// The document that cachedPersistentId reports through its argument is not used; the look-up goes
// to the document the caller names, so an item can be resolved in the target or in the source.
TLObject* mergeFindObject(TLDoc* doc, const TLDiffSummaryItem* item, const TLMergeOperation::IdTable& table)
{
    TLDoc* itemDoc = nullptr;
    const TLObjProps::PersistentID id = item->cachedPersistentId(itemDoc);
    if (!table.isEmpty())
        return mergeGetObject(doc, id, table);
    return doc ? doc->objectWithPersistentID(id) : nullptr;
}

// Items without an object in this document are left out, so the result can be shorter than the
// input, even empty. The identifiers are those of the document passed in.
QList<unsigned long long> mergeCopyObjects(const MergeItems& items, TLDoc* doc, const TLMergeOperation::IdTable& table)
{
    QList<unsigned long long> ids;
    for (const TLDiffSummaryItem* item : items)
        if (TLObject* object = mergeFindObject(doc, item, table))
            ids.append(object->objectID());
    return ids;
}

// Null for no items or no document. When there are items but none is found, the step is still
// made, with an empty list of objects.
ObjectDeleteOperation* mergeTrivialObjectsDeleteOp(const MergeItems& items, TLDoc* doc,
                                                 const TLMergeOperation::IdTable& table)
{
    if (items.isEmpty() || !doc)
        return nullptr;
    return new ObjectDeleteOperation(doc, mergeCopyObjects(items, doc, table), false);
}

// Opens a collapsed loop in place (outside any step) so that its contents travel with it.
TLObject* mergeExpandLoopNode(const TLDiffSummaryItem* item, const TLMergeOperation::IdTable& table, TLDoc* doc)
{
    TLObject* object = mergeFindObject(doc, item, table);
    if (auto* loop = dynamic_cast<TLContainerNode*>(object); loop && object->objectType() == TLObjProps::Loop)
        loop->setCollapsed(false);
    return object;
}

QList<QString> mergeDatasetKeywords(const MergeItems& items)
{
    QList<QString> keywords;
    for (const TLDiffSummaryItem* item : items) {
        if (const auto* addDelete = dynamic_cast<const TLDiffSummaryAddDeleteDatasetItem*>(item)) {
            if (item->changeType() == TLDiffSummaryItem::Deleted || item->changeType() == TLDiffSummaryItem::Added)
                keywords.append(addDelete->keyword());
        } else if (const auto* modified = dynamic_cast<const TLDiffSummaryModifiedDatasetItem*>(item)) {
            keywords.append(modified->keyword());
        }
    }
    return keywords;
}

// The name and the parameters it refers to, directly or through others, that the target lacks.
QSet<QString> mergeDependencyClosure(const QString& name, const GlobalParameterMgr& source,
                                     const GlobalParameterMgr* target)
{
    // Each name enters the closure before it is pending, so parameters that refer to each other
    // end the loop. If A refers to B and C, B refers back to A and the target has C, the result is
    // A and B; C is left out and not followed further. The starting name stays in even when the
    // target has it.
    QSet<QString> closure{name};
    QList<QString> pending{name};
    while (!pending.isEmpty()) {
        const QString current = pending.takeLast();
        const QString value = source.getParameterValue(current, TLParameterOwner::kUnpackRaw);
        for (const QString& reference : source.getGlobalParameterReferences(value)) {
            if (closure.contains(reference) || !source.getIsParameter(reference))
                continue;
            if (target && target->getIsParameter(reference))
                continue;
            closure.insert(reference);
            pending.append(reference);
        }
    }
    return closure;
}

// Leaves the choice of parameters as marks on the source's manager; the target's is only asked
// which names it has. True when at least one item was of a class handled here, which tells
// createOperations that a paste is needed even without objects.
bool mergeAddGlobalParameters(const MergeItems& items, TLDoc* source, TLDoc* target)
{
    GlobalParameterMgr* manager = source ? source->globalParameterManager() : nullptr;
    if (!manager)
        return false;
    const GlobalParameterMgr* targetManager = target ? target->globalParameterManager() : nullptr;
    // Marks left by an earlier build would otherwise stay in the set beside the new ones.
    if (!manager->getParametersToMerge().isEmpty())
        manager->clearParametersToMerge();
    bool marked = false;
    for (const TLDiffSummaryItem* item : items) {
        if (dynamic_cast<const TLDiffSummaryAddDeleteParameterItem*>(item)) {
            marked = true;
            if (item->changeType() == TLDiffSummaryItem::Added) {
                for (const QString& name : mergeDependencyClosure(item->parameterName(), *manager, targetManager))
                    manager->addToParametersToMerge(name, GlobalParameterMgr::MergeAdd);
            } else {
                manager->addToParametersToMerge(item->parameterName(), GlobalParameterMgr::MergeDelete);
            }
        } else if (dynamic_cast<const TLDiffSummaryModifiedUserParameterItem*>(item)) {
            marked = true;
            const QString own = item->parameterName();
            // Only the changed parameter itself replaces a definition. If W refers to X and Y and
            // the target has Y, W is marked MergeDefinition and X MergeAdd, while Y gets no mark.
            for (const QString& name : mergeDependencyClosure(own, *manager, targetManager))
                manager->addToParametersToMerge(name, name == own ? GlobalParameterMgr::MergeDefinition
                                                                   : GlobalParameterMgr::MergeAdd);
        } else if (dynamic_cast<const TLDiffSummaryModifiedParameterItem*>(item)) {
            marked = true;
            manager->addToParametersToMerge(item->parameterName(), GlobalParameterMgr::MergeDefinition);
        }
    }
    return marked;
}

} // namespace

TLMergeOperation::TLMergeOperation(const TLDiffSummaryModel& model, TLDoc* target, TLDoc* source,
                                   const IdTable& idTable)
{
    MergeItems items;
    QList<QModelIndex> stack{QModelIndex()};
    while (!stack.isEmpty()) {
        const QModelIndex current = stack.takeLast();
        if (current.isValid()) {
            const auto state = Qt::CheckState(model.data(current, Qt::CheckStateRole).toInt());
            // A partly checked parent with two of three rows checked gives two items: it is passed
            // over itself, but its rows are still walked below.
            if (state == Qt::Checked) {
                const TLDiffSummaryItem* item = model.getItem(current);
                if (item && item->componentType() != TLDiffSummaryItem::NoComponent)
                    items.append(item);
            }
        }
        // The invalid index at the start stands for the root, so its rows are the top level. The
        // last row comes off the stack first, so siblings are collected in reverse row order.
        for (int row = 0; row < model.rowCount(current); ++row)
            stack.append(model.index(row, 0, current));
    }
    createOperations(items, target, source, idTable);
}

// The check state plays no part here. Without an item nothing is built: the count stays 0 and exec
// does nothing.
TLMergeOperation::TLMergeOperation(const TLDiffSummaryModel& model, const QModelIndex& index, TLDoc* target,
                                   TLDoc* source, const IdTable& idTable)
{
    const TLDiffSummaryItem* item = index.isValid() ? model.getItem(index) : nullptr;
    if (!item)
        return;
    createOperations({item}, target, source, idTable);
}

// Defined here, where TLSuperDocCompoundOperation is a complete type; the header only declares it,
// and the unique_ptr could not delete it there.
TLMergeOperation::~TLMergeOperation() = default;

void TLMergeOperation::createOperations(const MergeItems& items, TLDoc* target, TLDoc* source,
                                        const IdTable& idTable)
{
    // Counts chosen items, not operations: three feature types copied by one paste are three
    // changes.
    changeCount_ = int(items.size());
    MergeOperations deleted;
    MergeOperations other;
    for (const TLDiffSummaryItem* item : items) {
        MergeOperations& into = item->changeType() == TLDiffSummaryItem::Deleted ? deleted : other;
        switch (item->componentType()) {
        case TLDiffSummaryItem::Transformers:
        case TLDiffSummaryItem::Junctions:
        case TLDiffSummaryItem::Inputs:
        case TLDiffSummaryItem::Outputs:
        case TLDiffSummaryItem::ConnectionPaths:
        case TLDiffSummaryItem::ReaderFeatureTypes:
        case TLDiffSummaryItem::WriterFeatureTypes:
            into.objects.append(item);
            break;
        case TLDiffSummaryItem::Readers:
        case TLDiffSummaryItem::Writers:
            into.datasets.append(item);
            break;
        case TLDiffSummaryItem::DocumentParameters:
            into.workspaceParameters.append(item);
            break;
        case TLDiffSummaryItem::ServerParameters:
            into.serverParameters.append(item);
            break;
        case TLDiffSummaryItem::UserParameters:
            into.userParameters.append(item);
            break;
        case TLDiffSummaryItem::Loops:
            into.loops.append(item);
            break;
        case TLDiffSummaryItem::NoComponent:
        case TLDiffSummaryItem::InputsOutputs:
            break;
        }
    }

    // Without a target that has a parent there is nothing to build the step on, so hasOperation
    // stays false.
    if ((!deleted.isEmpty() || !other.isEmpty()) && target && target->parent()) {
        operation_ = std::make_unique<TLSuperDocCompoundOperation>(*target->parent());
        TLSuperDocCompoundOperation& compound = *operation_;

        if (!deleted.isEmpty()) {
            QStringList names;
            for (const TLDiffSummaryItem* item : std::as_const(deleted.userParameters))
                if (dynamic_cast<const TLDiffSummaryAddDeleteParameterItem*>(item))
                    names.append(item->parameterName());
            if (!names.isEmpty())
                compound.addOperation(new DeleteMultipleParameterOperation(target, names));
            ObjectDeleteOperation* removal = mergeTrivialObjectsDeleteOp(deleted.objects, target, idTable);
            if (removal)
                removals_.append(removal);
            compound.addOperation(removal);
            for (const TLDiffSummaryItem* loop : std::as_const(deleted.loops))
                mergeExpandLoopNode(loop, idTable, target);
            removal = mergeTrivialObjectsDeleteOp(deleted.loops, target, idTable);
            if (removal)
                removals_.append(removal);
            compound.addOperation(removal);
            if (auto* mainTarget = dynamic_cast<TLMainDoc*>(target); mainTarget && !deleted.datasets.isEmpty()) {
                const QList<QString> keywords = mergeDatasetKeywords(deleted.datasets);
                // Removing a dataset takes its feature types along: the nodes the manager lists
                // for the keywords go into the same operation as the keywords.
                QList<TLObject*> featureTypes;
                if (RecordNodeMgr* records = mainTarget->recordNodeMgr())
                    for (const QString& keyword : keywords)
                        for (TLRecordNode* node : records->getList(keyword))
                            featureTypes.append(node);
                compound.addOperation(new ObjectDeleteOperation(mainTarget, featureTypes, keywords));
            }
        }

        if (!other.isEmpty()) {
            bool parametersMarked = mergeAddGlobalParameters(other.userParameters, source, target);
            if (!parametersMarked)
                parametersMarked = mergeAddGlobalParameters(other.serverParameters, source, target);
            bool workspaceParametersMarked = false;
            if (source) {
                source->clearWorkspaceParametersToMerge();
                for (const TLDiffSummaryItem* item : std::as_const(other.workspaceParameters))
                    if (dynamic_cast<const TLDiffSummaryModifiedParameterItem*>(item)) {
                        source->addToWorkspaceParametersToMerge(item->parameterName());
                        workspaceParametersMarked = true;
                    }
            }
            QList<unsigned long long> objectIds = mergeCopyObjects(other.objects, source, idTable);
            QList<QString> keywords;
            // Datasets are copied only between two main documents; otherwise the list stays empty
            // and dataset items add nothing to the paste.
            if (dynamic_cast<TLMainDoc*>(target) && dynamic_cast<TLMainDoc*>(source))
                keywords = mergeDatasetKeywords(other.datasets);
            for (const TLDiffSummaryItem* item : std::as_const(other.loops)) {
                if (const auto* modified = dynamic_cast<const TLDiffSummaryModifiedLoopNodeItem*>(item)) {
                    // A modified loop is not pasted: the target's own loop gets the source loop's
                    // name and values in place. One not found on the target is passed over.
                    auto* loop = dynamic_cast<TLLoopNode*>(mergeFindObject(target, item, idTable));
                    if (!loop)
                        continue;
                    const TLLoopNode& sourceLoop = modified->sourceLoopNode();
                    QHash<QString, QString> values;
                    for (const QString& name : sourceLoop.getParameters())
                        values.insert(name, sourceLoop.getParameterValue(name, TLParameterOwner::kUnpackDecoded));
                    compound.addOperation(new LoopSetPropertiesOperation(target, loop, sourceLoop.name(), values));
                } else if (dynamic_cast<const TLDiffSummaryAddDeleteLoopNodeItem*>(item)) {
                    if (TLObject* loop = mergeExpandLoopNode(item, idTable, source))
                        objectIds.append(loop->objectID());
                }
            }
            // Built last, once the marks and both lists are complete. Marks alone are reason
            // enough for a paste: with one changed parameter and nothing else chosen, both lists
            // are empty.
            if (parametersMarked || workspaceParametersMarked || !objectIds.isEmpty() || !keywords.isEmpty())
                compound.addOperation(
                    ClipboardMgr::copyPaste(target, source, objectIds, keywords, QPointF(0, 0), true));
        }
    }

    // Done whether or not a step was made, and only after the paste has been built.
    if (target)
        target->resetParameterDiffTypes();
    if (source)
        source->resetParameterDiffTypes();
}

void TLMergeOperation::exec()
{
    if (!operation_)
        return;
    // Ownership leaves this object before the step runs, so a second exec finds nothing and
    // returns, and hasOperation is false from here on.
    TLSuperDocCompoundOperation* op = operation_.release();
    op->setDescription(QCoreApplication::translate("TLMergeOperation", "Merged %0 changes")
                           .replace(QStringLiteral("%0"), QString::number(changeCount_)));
    op->execute(false);
}
