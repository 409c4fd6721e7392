#include "datasetupdateoperation.h"

#include "wsmodel/datasetmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"

#include <QHash>

DatasetUpdateOperation::DatasetUpdateOperation(TLMainDoc* doc, const QString& keyword, bool replaceWriterFeatureTypes,
                                               bool updateFeatureTypes)
    : TLDocOperation<TLMainDoc>(doc),
      keyword_(keyword),
      reader_(doc->isReader(keyword)),
      replaceWriterFeatureTypes_(replaceWriterFeatureTypes),
      updateFeatureTypes_(updateFeatureTypes)
{
    if ((reader_ && updateFeatureTypes_) || replaceWriterFeatureTypes_)
        for (TLRecordNode* node : doc->recordNodeMgr()->getList(keyword))
            featureTypesToReplace_.append(node->id());
}

DatasetUpdateOperation::~DatasetUpdateOperation() = default;

void DatasetUpdateOperation::processAddedDataset(TLMainDoc*, const QString& addedKeyword,
                                                 const QList<TLObject*>& objects, DatasetCfg::ValuesToUse use)
{
    addedKeyword_ = addedKeyword;
    use_ = use;
    addedObjects_.clear();
    for (const TLObject* object : objects)
        if (object)
            addedObjects_.append(object->id());
}

void DatasetUpdateOperation::doOperation(TLMainDoc* doc)
{
    if (recorded_) {
        TLSuperDoc::JournalSuspension guard(superDoc());
        journal_.redo();
        return;
    }
    superDoc().openJournal(false);
    bool changed = false;
    try {
        changed = replace(doc);
    } catch (...) {
        TLModelJournal partial = superDoc().closeJournal();
        TLSuperDoc::JournalSuspension guard(superDoc());
        partial.undo();
        throw;
    }
    journal_ = superDoc().closeJournal();
    recorded_ = true;
    if (!changed)
        setNoOp(true);
}

void DatasetUpdateOperation::undoOperation(TLMainDoc*)
{
    TLSuperDoc::JournalSuspension guard(superDoc());
    journal_.undo();
}

bool DatasetUpdateOperation::replace(TLMainDoc* doc)
{
    if (addedKeyword_.isEmpty() || addedKeyword_ == keyword_ || !doc->datasetMgr(keyword_)
        || !doc->datasetMgr(addedKeyword_))
        return false;
    RecordNodeMgr* records = doc->recordNodeMgr();
    // The new dataset's feature types by name: those the caller gave, else all it holds.
    QHash<QString, TLRecordNode*> added;
    const QList<TLRecordNode*> addedList = records->getList(addedKeyword_);
    for (TLRecordNode* node : addedList)
        if (addedObjects_.isEmpty() || addedObjects_.contains(node->id()))
            added.insert(node->name(), node);

    QList<TLObjectID> replaced;
    for (TLRecordNode* node : records->getList(keyword_)) {
        if (!featureTypesToReplace_.contains(node->id())) {
            records->changeNodeKeyword(node, addedKeyword_);
            continue;
        }
        if (TLRecordNode* successor = added.value(node->name())) {
            if (use_ == DatasetCfg::OldValues || use_ == DatasetCfg::OldPlace)
                successor->setLocation(node->location());
            if (use_ == DatasetCfg::OldValues) {
                successor->setEnabled(node->isEnabled());
                for (const QString& name : node->parameterNames())
                    if (successor->hasParameter(name))
                        successor->setParameterValue(name, node->getParameterValue(name), false);
            }
        }
        replaced.append(node->id());
    }
    if (!replaced.isEmpty())
        doc->deleteObjects(replaced);
    // The new dataset stands where the old one stood.
    const int index = doc->keywordIdx(keyword_);
    doc->removeDatasetWithKeyword(keyword_);
    doc->moveDataset(addedKeyword_, index);
    return true;
}
