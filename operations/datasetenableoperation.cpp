#include "operations/datasetenableoperation.h"

#include "wsmodel/datasetmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlrecordnode.h"

DatasetEnableOperation::DatasetEnableOperation(TLMainDoc* doc, const QString& keyword, bool enable,
                                               bool withFeatureTypes)
    : TLDocOperation<TLMainDoc>(doc), enable_(enable), withFeatureTypes_(withFeatureTypes), keyword_(keyword)
{
    // A disabling step remembers the feature types' states when it is done. An enabling step knows of
    // no earlier states (its dataset's feature types are all disabled now): it enables them all, and
    // its undo remembers them again.
}

DatasetEnableOperation::~DatasetEnableOperation() = default;

void DatasetEnableOperation::doOperation(TLMainDoc* doc)
{
    setEnabled(doc, enable_);
}

void DatasetEnableOperation::undoOperation(TLMainDoc* doc)
{
    setEnabled(doc, !enable_);
}

void DatasetEnableOperation::setEnabled(TLMainDoc* doc, bool enable)
{
    if (!withFeatureTypes_) {
        // The dataset's own state only: the model's dataset switch would take the feature types along.
        if (DatasetMgr* dataset = doc->datasetMgr(keyword_))
            dataset->setEnabled(enable);
        return;
    }
    if (!enable)
        states_ = doc->recordNodeState(keyword_);
    doc->setDatasetEnabled(keyword_, enable);
    enableDisableRecordNodes(doc, enable);
}

void DatasetEnableOperation::enableDisableRecordNodes(TLMainDoc* doc, bool enable)
{
    if (!doc->recordNodeMgr())
        return;
    for (TLRecordNode* node : doc->recordNodeMgr()->getList(keyword_))
        node->setEnabled(enable ? states_.value(node->name(), true) : false);
}

#include "moc_datasetenableoperation.cpp"
