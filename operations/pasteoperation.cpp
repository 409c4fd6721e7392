/*
 * Pastes a clip by running the base class's load and then a chain of follow-up steps: header text,
 * replaced nodes, links, parameter values and definitions, dataset updates, deletions and a
 * clean-up. The load fills the inherited maps and lists that the later stages read, so it has to
 * come first. The steps for nodes, values, datasets and deletions are built once and run again on
 * a redo, while the renames are made anew by each load. Undo walks the chain backwards, deletes
 * the copies, and then removes the datasets, header lines, parameters and definitions that came
 * with them.
 */
#include "pasteoperation.h"

#include "commentattachdetachoperation.h"
#include "datasetupdateoperation.h"
#include "deletemultipleparameteroperation.h"
#include "deleteuserparameteroperation.h"
#include "document/tlmultiparametereditoperation.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "linkreconnectoperation.h"
#include "objectdeleteoperation.h"
#include "tlobjectrenameoperation.h"
#include "userparameditdefinitionoperation.h"
#include "userparametermoveoperation.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/headermgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QRegularExpression>

// Marks an existing object that a pasted one replaces, which frees its name for the copy;
// pasteFeatureTypeName strips it again when ports are matched.
const QString PasteOperation::kRenameSuffix = QStringLiteral("__ZYVInternal_ToDelete");

namespace {

struct PasteHeaderPatterns
{
    QRegularExpression start{QStringLiteral("^\\s*#!\\s+START_SOURCE_HEADER")};
    QRegularExpression destStart{QStringLiteral("^\\s*#!\\s+START_DEST_HEADER")};
    QRegularExpression end{QStringLiteral("\\s*#!\\s+END_HEADER")};
};

const PasteHeaderPatterns& pasteHeaderPatterns()
{
    static const PasteHeaderPatterns patterns;
    return patterns;
}

// A name for a macro that the document's user parameters and the macros seen so far do not take.
QString pasteValidateParameterName(const GlobalParameterMgr* mgr, const QString& name, const QSet<QString>& seen)
{
    // The count starts at 2: with WIDTH and WIDTH_2 taken, WIDTH becomes WIDTH_3.
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1_%2").arg(name).arg(n);
        if (!mgr->hasParameter(candidate) && !seen.contains(candidate))
            return candidate;
    }
}

// The value edit of the paste: sets the values on the owner, the owner's current ones on undo.
TLMultiParameterEditOperation* pasteValueEdit(TLDoc* doc, TLParameterOwner* owner,
                                              const QHash<QString, QString>& values)
{
    // The old values are read now and not when the step runs, so the edit must be built before
    // anything changes these values. The caller owns the result.
    QHash<QString, QString> oldValues;
    QHash<QString, int> kinds;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        oldValues.insert(it.key(), owner->getParameterValue(it.key(), TLParameterOwner::kUnpackDecoded));
        kinds.insert(it.key(), 1);
    }
    // No clean-up of unreferenced user parameters here: it would take the user's own unused ones
    // (and parameters the merge keeps) with it; the paste cleans up only what it brought.
    return new TLMultiParameterEditOperation(doc, owner, oldValues, values, kinds, false);
}

} // namespace

// Removes those of the named groups that have no members, going round until a pass removes
// nothing, since removing an inner group can empty the one around it: for [outer, inner] the first
// pass skips outer and removes inner, and the second removes outer. When undoable, each step has
// already run by the time it joins the compound, so the caller keeps the compound for undo and
// does not run it; otherwise it comes back empty. The caller owns it either way.
TLSuperDocCompoundOperation* deleteAllEmptyUserParameterGroups(QList<QString> groups, TLDoc* doc, bool undoable)
{
    auto* result = new TLSuperDocCompoundOperation(*doc->parent());
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    bool changed = true;
    while (changed) {
        changed = false;
        for (int i = 0; i < groups.size();) {
            const QString name = groups[i];
            if (!mgr->getIsGroupParameter(name) || !mgr->groupMembers(name).isEmpty()) {
                ++i;
                continue;
            }
            if (undoable) {
                auto* step = new DeleteUserParameterOperation(doc, name);
                step->doOperation();
                result->addOperation(step);
            } else {
                mgr->deleteParameter(name);
            }
            groups.removeAt(i);
            changed = true;
        }
    }
    return result;
}

PasteOperation::PasteOperation(TLDoc* doc, const QByteArray& clip, const QByteArray& header, const QPointF& position)
    : ObjectDuplicateOperation(doc, clip, position),
      header_(header)
{
    paste_ = true;
    positionIsOffset_ = false;
}

PasteOperation::~PasteOperation() = default;

// Runs in the middle of the load, through the callback the base class sets. The rename happens at
// once, Roads becoming Roads plus the suffix, and the step is kept so that undo can give the name
// back. An id that names nothing is ignored.
void PasteOperation::renameObject(TLDoc* doc, unsigned long long id)
{
    TLObject* object = doc->objectWithID(id);
    if (!object)
        return;
    auto* record = dynamic_cast<TLRecordNode*>(object);
    const bool qualified = record && !record->nameQualifier().isEmpty();
    auto step = std::make_unique<TLObjectRenameOperation>(doc, id, object->name() + kRenameSuffix, qualified, false);
    step->doOperation();
    renames_.push_back(std::move(step));
}

// Copies the header into lines, stripped only of carriage returns, and extends macroRenames_ for
// macros whose names are taken. The lines themselves keep the old names; the caller passes the map
// on along with them. It relies on keywordRenames_ and addedKeywords_ from the load, so it runs
// after the base do.
void PasteOperation::processPastedHeaderLines(QList<QString>& lines, TLDoc* doc)
{
    const PasteHeaderPatterns& patterns = pasteHeaderPatterns();
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    QSet<QString> seen;
    QString current;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (QString line : QString::fromUtf8(header_).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        lines.append(line);
        if (patterns.start.match(line).hasMatch() || patterns.destStart.match(line).hasMatch()) {
            // The keyword is the fourth word: in "#! START_SOURCE_HEADER A B" it is B. With fewer
            // words no dataset is current, and macros are passed over until the next usable start
            // line.
            const QStringList words = line.split(space, Qt::SkipEmptyParts);
            current = words.size() >= 4 ? words[3] : QString();
        } else if (patterns.end.match(line).hasMatch()) {
            current.clear();
        } else if (line.startsWith(QLatin1String("DEFAULT_MACRO ")) && !current.isEmpty()
                   && addedKeywords_.contains(keywordRenames_.value(current, current))) {
            const QStringList words = line.split(QLatin1Char(' '));
            if (words.size() < 2)
                continue;
            const QString name = words[1];
            seen.insert(name);
            if (!mgr->getIsParameter(name))
                continue;
            const QString newName = pasteValidateParameterName(mgr, name, seen);
            seen.insert(newName);
            // A rename that already leads to this name is pointed at the new one: with A to B in
            // the map and B taken, the entry becomes A to B_2. Only when no entry leads to B is B
            // to B_2 added.
            bool redirected = false;
            for (auto it = macroRenames_.begin(); it != macroRenames_.end(); ++it)
                if (it.value() == name) {
                    it.value() = newName;
                    redirected = true;
                }
            if (!redirected)
                macroRenames_.insert(name, newName);
        }
    }
}

void PasteOperation::doOperation(TLDoc* doc)
{
    TLSuperDoc* superDoc = doc->parent();
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    // The names from before the load tell cleanUpParameters what came with the paste. They are
    // taken on each do, while parametersBefore_ keeps the first do's set for undo.
    const QStringList namesBefore = mgr->parameterNames();
    const QSet<QString> before(namesBefore.cbegin(), namesBefore.cend());
    if (!parametersBefore_)
        parametersBefore_ = before;
    QHash<QString, int> membersBefore;
    for (const QString& name : namesBefore)
        if (mgr->getIsGroupParameter(name))
            membersBefore.insert(name, int(mgr->groupMembers(name).size()));
    const QList<TLSubDoc*> subDocsBefore = superDoc->subDocuments();
    TLMainDoc* main = superDoc->mainDocument();
    if (main && !headerBefore_)
        headerBefore_ = main->headerMgr()->lines();

    // The load renames again.
    renames_.clear();
    ObjectDuplicateOperation::doOperation(doc);

    if (main) {
        QList<QString> lines;
        processPastedHeaderLines(lines, doc);
        main->headerMgr()->parseText(lines, keywordRenames_, addedKeywords_, macroRenames_, false, false);
        main->headerMgr()->scanHeadersForConflictingUserParameters();
        // Merged datasets are not dropped: a deletion of them would take every feature type they
        // hold with it. The loader joins equal datasets in place and reports none as merged, so the
        // merged-dataset deletion is never made; its undo stays for a step that has one.
        if (!modifiedDatasets_.isEmpty() && datasetUpdates_.empty()) {
            // Both datasets' enabled states are noted before an update runs; the do later sets the
            // added one's back, and undo the other one's.
            if (!datasetEnabledStates_)
                datasetEnabledStates_.emplace();
            for (const MergeModifiedDataset& pair : std::as_const(modifiedDatasets_)) {
                datasetEnabledStates_->insert(pair.keyword, main->datasetEnabled(pair.keyword));
                datasetEnabledStates_->insert(pair.addedKeyword, main->datasetEnabled(pair.addedKeyword));
                auto update = std::make_unique<DatasetUpdateOperation>(main, pair.keyword, false, false);
                update->processAddedDataset(main, pair.addedKeyword, {}, DatasetCfg::LinksOnly);
                datasetUpdates_.push_back(std::move(update));
            }
        }
    }

    addedDefinitions_.clear();
    for (TLSubDoc* sub : superDoc->subDocuments())
        if (!subDocsBefore.contains(sub))
            addedDefinitions_.append(sub->title());

    // This must come before objectDeletion_ is built, as it adds the replaced nodes, and the links
    // that find no port, to objectsToDelete_. On a redo the load has reset that list, but
    // objectDeletion_ still holds the ids it was built with.
    if (!replacedNodes_.isEmpty() && !replacedNodeOpsBuilt_) {
        buildReplacedNodeOps(doc);
        replacedNodeOpsBuilt_ = true;
    }
    // Links move to the pasted nodes while the replaced ones still exist; the deletion further
    // down would otherwise take them along.
    for (const auto& step : reconnections_)
        step->doOperation();
    for (const auto& step : reanchors_)
        step->doOperation();

    for (const ZQWLoader::ModifiedLink& modified : std::as_const(modifiedLinks_))
        if (TLObject* link = doc->objectWithID(modified.linkId))
            link->setEnabled(modified.after);
    updatePortConnectedParameters(doc);

    // The steps from here on are built at most once and wait for the runs below, so the value
    // edits read their old values before the definition edit and the moves change anything.
    if (!objectsToDelete_.isEmpty() && !objectDeletion_)
        objectDeletion_ = std::make_unique<ObjectDeleteOperation>(doc, objectsToDelete_, false);
    if (!parametersToDelete_.isEmpty() && !parameterDeletion_)
        parameterDeletion_ = std::make_unique<DeleteMultipleParameterOperation>(doc, parametersToDelete_);
    // A definition the manager does not know is left out of the edit, though a pair that names a
    // group still gets its move. newList and oldList stay parallel, entry for entry.
    if (!parameterDefinitions_.isEmpty() && !definitionEdit_ && !parameterMoves_) {
        parameterMoves_ = std::make_unique<TLSuperDocCompoundOperation>(*superDoc);
        QList<TLParameterDef> newList, oldList;
        for (const auto& pair : std::as_const(parameterDefinitions_)) {
            TLParameterDef def = pair.first;
            if (const TLParameterDef* current = mgr->parameterDefinition(def.name)) {
                def.group = current->group; // the move below puts it in its group
                oldList.append(*current);
                newList.append(def);
            }
            if (!pair.second.isEmpty())
                parameterMoves_->addOperation(new UserParameterMoveOperation(doc, pair.second, QString(), def.name));
        }
        definitionEdit_ = std::make_unique<UserParamEditDefinitionOperation>(doc, newList, oldList, nullptr);
    }
    if (!managerValues_.isEmpty() && !managerValueEdit_)
        managerValueEdit_.reset(pasteValueEdit(doc, mgr, managerValues_));
    if (!documentValues_.isEmpty() && !documentValueEdit_)
        documentValueEdit_.reset(pasteValueEdit(doc, doc, documentValues_));

    if (managerValueEdit_)
        managerValueEdit_->doOperation();
    if (documentValueEdit_)
        documentValueEdit_->doOperation();
    if (definitionEdit_)
        definitionEdit_->doOperation();
    if (parameterMoves_ && parameterMoves_->operationCount() > 0)
        parameterMoves_->doOperation();
    if (main)
        for (const auto& update : datasetUpdates_) {
            update->doOperation(main);
            setModifyDatasetEnableProperty(main, update->addedKeyword());
        }
    if (objectDeletion_)
        objectDeletion_->doOperation();
    if (parameterDeletion_)
        parameterDeletion_->doOperation();
    if (mergedDatasetDeletion_)
        mergedDatasetDeletion_->doOperation();

    // Comes last, because the deletions above can leave pasted parameters without an owner.
    cleanUpParameters(doc, before, membersBefore);
}

// Deletes the parameters the paste brought that nothing uses, then the groups left empty. The
// rounds go on until one deletes nothing, since a deleted parameter may have been the last owner
// of another: if only B uses A and nothing uses B, a round that meets A first keeps it and deletes
// B, and the next round deletes A. Names in keptParameters_ are spared even without owners.
void PasteOperation::cleanUpParameters(TLDoc* doc, const QSet<QString>& before,
                                       const QHash<QString, int>& membersBefore)
{
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    QStringList names = mgr->parameterNames();
    QStringList groups;
    QStringList kept;
    bool changed = true;
    while (changed) {
        changed = false;
        kept.clear();
        for (const QString& name : std::as_const(names)) {
            if (!mgr->hasParameter(name))
                continue;
            if (mgr->getIsGroupParameter(name)) {
                // Only groups the paste brought, or emptied: the user's own empty groups stay.
                const bool emptied = membersBefore.value(name, 0) > 0;
                // Here emptied only means that the group had members before the load; whether it
                // is empty now is checked by deleteAllEmptyUserParameterGroups.
                if ((!before.contains(name) || emptied) && !groups.contains(name))
                    groups.append(name);
                continue;
            }
            if (before.contains(name))
                continue;
            if (mgr->hasOwners(name, 1))
                kept.append(name);
            else if (!keptParameters_.contains(name) && !kept.contains(name)) {
                mgr->deleteParameter(name);
                changed = true;
            }
        }
        // The next round looks only at parameters that still had owners in this one; the groups
        // are already gathered.
        if (changed)
            names = kept;
    }
    // Pasted parameters still in use join those the loader reported, so that undo deletes them
    // too.
    for (const QString& name : std::as_const(kept))
        if (!keptParameters_.contains(name))
            keptParameters_.append(name);
    if (!groups.isEmpty()) {
        emptyGroupDeletion_.reset(deleteAllEmptyUserParameterGroups(groups, doc, true));
    }
}

void PasteOperation::undoOperation(TLDoc* doc)
{
    TLSuperDoc* superDoc = doc->parent();
    TLMainDoc* main = superDoc->mainDocument();
    if (emptyGroupDeletion_)
        emptyGroupDeletion_->undoOperation();
    // The reverse of the do's order: the object deletion is undone before the dataset updates, so
    // that a replaced feature type is back before its dataset takes back what moved into the new one.
    if (main && mergedDatasetDeletion_)
        mergedDatasetDeletion_->undoOperation();
    if (parameterDeletion_)
        parameterDeletion_->undoOperation();
    if (objectDeletion_)
        objectDeletion_->undoOperation();
    if (main)
        for (auto it = datasetUpdates_.rbegin(); it != datasetUpdates_.rend(); ++it) {
            (*it)->undoOperation(main);
            setModifyDatasetEnableProperty(main, (*it)->keyword());
        }
    if (parameterMoves_ && parameterMoves_->operationCount() > 0)
        parameterMoves_->undoOperation();
    if (definitionEdit_)
        definitionEdit_->undoOperation();
    if (documentValueEdit_)
        documentValueEdit_->undoOperation();
    if (managerValueEdit_)
        managerValueEdit_->undoOperation();
    // Annotations and links go back to the replaced nodes, which the undo of the object deletion
    // has restored by now. The copies must still exist at this point, since the links are attached
    // to their ports.
    for (auto it = reanchors_.rbegin(); it != reanchors_.rend(); ++it)
        (*it)->undoOperation();
    for (const auto& step : reconnections_)
        step->undoOperation();
    for (const ZQWLoader::ModifiedLink& modified : std::as_const(modifiedLinks_))
        if (TLObject* link = doc->objectWithID(modified.linkId))
            link->setEnabled(modified.before);

    // The copies go before the renames are undone, since they hold the names that the replaced
    // objects get back.
    ObjectDuplicateOperation::undoOperation(doc);
    for (const auto& step : renames_)
        step->undoOperation();

    if (main) {
        for (const QString& added : std::as_const(addedKeywords_)) {
            const QString keyword = keywordRenames_.value(added, added);
            if (mergedDatasets_.contains(keyword) || !main->datasetMgr(keyword))
                continue;
            QList<TLObjectID> featureTypes;
            for (TLRecordNode* r : main->recordNodeMgr()->getList(keyword))
                featureTypes.append(r->id());
            if (!featureTypes.isEmpty())
                main->deleteObjects(featureTypes);
            main->removeDatasetWithKeyword(keyword);
        }
        if (headerBefore_ && main->headerMgr()->lines() != *headerBefore_)
            main->headerMgr()->parseText(headerBefore_->join(QLatin1Char('\n')));
    }

    GlobalParameterMgr* mgr = doc->globalParameterManager();
    // The list has both the loader's kept parameters and those cleanUpParameters found in use; the
    // copies that used them are gone by now.
    for (const QString& name : std::as_const(keptParameters_))
        mgr->deleteParameter(name);
    // Groups the paste brought that are empty now; the user's own stay.
    QStringList groups;
    for (const QString& name : mgr->parameterNames())
        if (mgr->getIsGroupParameter(name) && parametersBefore_ && !parametersBefore_->contains(name))
            groups.append(name);
    // With undoable false the groups are deleted directly and the compound comes back empty, so it
    // is dropped at once.
    delete deleteAllEmptyUserParameterGroups(groups, doc, false);

    // Done after the copies are deleted, so that no pasted instance is left when its definition
    // goes. A title that no longer names a sub-document is skipped.
    for (const QString& title : std::as_const(addedDefinitions_))
        if (auto* sub = dynamic_cast<TLSubDoc*>(superDoc->document(title)))
            superDoc->removeSubDocument(sub);
}

void PasteOperation::setModifyDatasetEnableProperty(TLMainDoc* main, const QString& keyword) const
{
    if (datasetEnabledStates_ && datasetEnabledStates_->contains(keyword) && main->datasetMgr(keyword))
        main->setDatasetEnabled(keyword, datasetEnabledStates_->value(keyword));
}

// Visits the copies only: walking a QHash yields its values, and in nodeMap_ those are the new
// ids. The do calls it after the reconnections, when the input ports already have the links taken
// over from replaced nodes.
void PasteOperation::updatePortConnectedParameters(TLDoc* doc) const
{
    for (unsigned long long id : std::as_const(nodeMap_)) {
        auto* transformer = dynamic_cast<TLTransformerNode*>(doc->objectWithID(id));
        if (!transformer)
            continue;
        for (TLFeatureType* ft : transformer->featureTypes(TLObjProps::InputPort))
            if (!transformer->portConnectedParameter(ft->port()).isEmpty())
                transformer->updatePortConnectedParameter(ft->port(), true);
    }
}

void PasteOperation::buildReplacedNodeOps(TLDoc* doc)
{
    for (auto it = replacedNodes_.cbegin(); it != replacedNodes_.cend(); ++it) {
        relinkReplacedNode(doc, it.key(), it.value());
        if (!objectsToDelete_.contains(it.key()))
            objectsToDelete_.append(it.key());
    }
}

namespace {
// A replaced node's feature-type name as it was before the paste renamed the node (a feature type of
// a dataset is named after its node).
QString pasteFeatureTypeName(const TLFeatureType* featureType)
{
    const QString name = featureType ? featureType->name() : QString();
    return name.endsWith(PasteOperation::kRenameSuffix) ? name.chopped(PasteOperation::kRenameSuffix.size()) : name;
}
} // namespace

// Collects, without running them, the steps that hand the replaced node's annotations and links to
// the pasted one. As nothing moves yet, the link lists stay unchanged while they are walked, and a
// redo can run the same steps again. If either id does not name a network node, nothing is
// collected.
void PasteOperation::relinkReplacedNode(TLDoc* doc, unsigned long long existingId, unsigned long long pastedId)
{
    auto* existing = dynamic_cast<TLNetworkNode*>(doc->objectWithID(existingId));
    auto* pasted = dynamic_cast<TLNetworkNode*>(doc->objectWithID(pastedId));
    if (!existing || !pasted)
        return;
    // Annotations attached to the node stay attached: to its replacement (the node itself goes).
    for (TLObject* object : doc->topLevelObjects())
        if (auto* annotation = dynamic_cast<TLAnnotationNode*>(object); annotation && annotation->anchorID() == existingId)
            reanchors_.push_back(std::make_unique<CommentAttachDetachOperation>(doc, annotation->id(), pastedId, false));
    for (TLObjProps::PortType side : {TLObjProps::InputPort, TLObjProps::OutputPort}) {
        // Maps a name to the pasted node's port, for names that both nodes have on this side; when
        // a name repeats, the first port wins.
        QHash<QString, TLFeatPort*> ports;
        for (TLFeatureType* ft : existing->featureTypes(side))
            for (TLFeatureType* candidate : pasted->featureTypes(side))
                if (candidate->name() == pasteFeatureTypeName(ft)) {
                    if (!ports.contains(candidate->name()))
                        ports.insert(candidate->name(), candidate->port());
                    break;
                }
        const QList<TLFeatPort*> existingPorts =
            side == TLObjProps::InputPort ? existing->inputs() : existing->outputs();
        for (TLFeatPort* port : existingPorts)
            for (TLFeatLink* link : port->connectedFeatureLinks(false)) {
                TLFeatPort* end = side == TLObjProps::InputPort ? link->toPort() : link->fromPort();
                const QString name = end ? pasteFeatureTypeName(end->featureType()) : QString();
                if (TLFeatPort* target = ports.value(name)) {
                    reconnections_.push_back(std::make_unique<LinkReconnectOperation>(doc, link->id(), target->id()));
                } else if (!objectsToDelete_.contains(link->id())) {
                    // With pasted inputs A and B, a link into the replaced node's input C has no
                    // port to go to, so it is deleted with the node.
                    objectsToDelete_.append(link->id());
                }
            }
    }
}
