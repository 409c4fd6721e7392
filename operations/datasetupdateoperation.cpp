#include "datasetupdateoperation.h"

#include "operations/tlrecordedoperation.h"

#include "wsmodel/datasetmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"

#include <QHash>

#include <functional>
#include <utility>

namespace {

// The recorded replacement: its first do makes the changes, undo and redo
// replay them.
class DatasetReplaceStep : public TLRecordedOperation
{
public:
    DatasetReplaceStep(TLSuperDoc& superDoc, std::function<bool()> change)
        : TLRecordedOperation(superDoc),
          change_(std::move(change))
    { }

protected:
    bool record() override { return change_(); }

private:
    std::function<bool()> change_;
};

} // namespace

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
    if (!step_)
        step_ = std::make_unique<DatasetReplaceStep>(superDoc(), [this, doc] { return replace(doc); });
    step_->doOperation();
    if (step_->isNoOp())
        setNoOp(true);
}

void DatasetUpdateOperation::undoOperation(TLMainDoc*)
{
    if (step_)
        step_->undoOperation();
}

bool DatasetUpdateOperation::replace(TLMainDoc* doc)
{
    if (addedKeyword_.isEmpty() || addedKeyword_ == keyword_ || !doc->datasetMgr(keyword_)
        || !doc->datasetMgr(addedKeyword_))
        return false;
    RecordNodeMgr* records = doc->recordNodeMgr();
    // The new dataset's feature types by name: those the caller gave, else all it
    // holds.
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
