/*
 * Switches a list of objects on or off and keeps the datasets of the affected feature types in
 * step. The first do records each object's old state by id and each changed dataset's state before
 * and after by keyword; redo replays the recorded dataset states, and undo restores the objects
 * and then the datasets. Apart from that, a forecast made at construction lists the datasets that
 * disabling would leave without an enabled feature type.
 */
#include "operations/tlenabledisableobjectoperation.h"

#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"

#include <QSet>

const QString TLEnableDisableObjectOperation::kSkipDisablingDatasetKey =
    QStringLiteral("reader/writer will be automatically disabled when all its feature types are disabled");

TLEnableDisableObjectOperation::TLEnableDisableObjectOperation(TLDoc* doc, const QList<unsigned long long>& ids,
                                                               bool enable)
    : TLDocOperation<TLDoc>(doc),
      ids_(ids),
      enable_(enable)
{
    findDatasetsDisabled(doc, {});
}

void TLEnableDisableObjectOperation::assumeEnabled(const QSet<unsigned long long>& ids)
{
    // Replaces the earlier forecast with one that counts the given ids as enabled, whatever their
    // present state.
    findDatasetsDisabled(getDoc(), ids);
}

void TLEnableDisableObjectOperation::findDatasetsDisabled(TLDoc* doc, const QSet<unsigned long long>& enabled)
{
    datasetsDisabled_.clear();
    TLMainDoc* main = doc->parent()->mainDocument();
    // Enabling, or having no main document, leaves the forecast empty.
    if (enable_ || !main)
        return;
    const QSet<unsigned long long> disabling(ids_.cbegin(), ids_.cend());
    for (unsigned long long id : ids_) {
        auto* node = dynamic_cast<TLRecordNode*>(doc->objectWithID(id));
        // A keyword already listed is skipped, so several ids from one dataset name it once.
        if (!node || datasetsDisabled_.contains(node->keyword()) || !main->datasetMgr(node->keyword()))
            continue;
        bool last = true;
        // A feature type keeps its dataset off the list if it is enabled, or assumed so, and is
        // not being disabled. With types 1 and 2 enabled and 3 disabled, disabling 1 and 2 lists
        // the dataset; disabling 1 alone does not, nor does 1 and 2 when 3 is assumed enabled.
        for (const TLRecordNode* r : main->recordNodeMgr()->getList(node->keyword()))
            if ((r->isEnabled() || enabled.contains(r->id())) && !disabling.contains(r->id())) {
                last = false;
                break;
            }
        if (last)
            datasetsDisabled_.append(node->keyword());
    }
}

TLEnableDisableObjectOperation::TLEnableDisableObjectOperation(TLDoc* doc, unsigned long long id, bool enable)
    : TLEnableDisableObjectOperation(doc, QList<unsigned long long>{id}, enable)
{ }

void TLEnableDisableObjectOperation::doOperation(TLDoc* doc)
{
    bool changed = false;
    for (unsigned long long id : ids_)
        if (TLObject* object = doc->objectWithID(id)) {
            // Compared before the call below, which overwrites the state.
            changed |= object->isEnabled() != enable_;
            doOperation(object);
        }
    // One differing object is enough to make this a real step; a redo is not turned into a no-op
    // here.
    if (!changed && !isRedo())
        setNoOp(true);
}

void TLEnableDisableObjectOperation::undoOperation(TLDoc* doc)
{
    for (unsigned long long id : ids_)
        if (TLObject* object = doc->objectWithID(id))
            undoOperation(object);
    // The first of each stored pair is the state before the step; a dataset that has gone since is
    // passed over.
    if (TLMainDoc* main = doc->parent()->mainDocument())
        for (auto it = datasets_.cbegin(); it != datasets_.cend(); ++it)
            if (main->datasetMgr(it.key()))
                main->setDatasetEnabled(it.key(), it.value().first);
}

void TLEnableDisableObjectOperation::doOperation(TLObject* object)
{
    // Only the first visit records a state. Otherwise a redo, or an id listed twice, could store
    // the state this step itself set.
    if (!old_.contains(object->id()))
        old_.insert(object->id(), object->isEnabled());
    object->setEnabled(enable_);
    // This must follow setEnabled, because the dataset check counts the feature types still
    // enabled, this one included.
    if (auto* record = dynamic_cast<TLRecordNode*>(object))
        enableDisableRecordNode(record, enable_);
}

QHash<QString, QList<QString>> TLEnableDisableObjectOperation::featureTypesWhereReaderUsedAsSchemaSource(
    const TLMainDoc* doc, const QString& keyword)
{
    QHash<QString, QList<QString>> result;
    // Collects destination feature types of other datasets that name this keyword among their
    // schema sources, grouped by their own keyword: two such types of one writer give one entry
    // with two names.
    for (TLRecordNode* r : doc->recordNodeMgr()->getList())
        if (!r->isSourceNode() && r->keyword() != keyword && r->schemaSources().contains(keyword))
            result[r->keyword()].append(r->name());
    return result;
}

void TLEnableDisableObjectOperation::enableDisableRecordNode(const TLRecordNode* node, bool enable)
{
    TLMainDoc* main = superDoc().mainDocument();
    const QString keyword = node->keyword();
    if (!main || !main->datasetMgr(keyword))
        return;
    const bool before = main->datasetEnabled(keyword);
    if (isRedo()) {
        // The first do asked; a redo does what was decided then.
        if (datasets_.contains(keyword))
            main->setDatasetEnabled(keyword, datasets_.value(keyword).second);
        return;
    }
    bool after = before;
    if (enable) {
        after = true;
    } else {
        // Objects are handled one at a time, so only the last one reaches the dataset: disabling
        // both types of a reader returns here after the first and goes on after the second.
        for (const TLRecordNode* r : main->recordNodeMgr()->getList(keyword))
            if (r->isEnabled())
                return; // the dataset keeps an enabled feature type
        // With no enabled feature type left, the dataset goes off unless its keyword is in
        // keptEnabled_.
        after = keptEnabled_.contains(keyword);
    }
    // Only a real change is recorded, so undo leaves alone a dataset that was already in the
    // resulting state.
    if (after != before) {
        main->setDatasetEnabled(keyword, after);
        datasets_.insert(keyword, {before, after});
    }
}

void TLEnableDisableObjectOperation::undoOperation(TLObject* object)
{
    // An object with no recorded state gets the opposite of what the step sets.
    object->setEnabled(old_.value(object->id(), !enable_));
}

#include "moc_tlenabledisableobjectoperation.cpp"
