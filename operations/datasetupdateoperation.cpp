#include "operations/datasetupdateoperation.h"

#include "operations/datasetaddoperation.h"
#include "operations/datasetdeleteoperation.h"
#include "operations/objectdeleteoperation.h"
#include "operations/recordnodecfg.h"

#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlrecordnode.h"

namespace {

// The annotations attached to a feature type and to the links at its ports.
QList<TLObject*> attachedAnnotations(const TLRecordNode* node)
{
    QList<TLObject*> out;
    const auto collect = [&out](const TLObject* object) {
        for (TLObject* attached : object->attachedObjects())
            if (dynamic_cast<TLAnnotationNode*>(attached) && !out.contains(attached))
                out.append(attached);
    };
    collect(node);
    for (const QList<TLFeatPort*>& ports : {node->inputs(), node->outputs()})
        for (const TLFeatPort* port : ports)
            for (const TLFeatLink* link : port->connectedFeatureLinks(false))
                collect(link);
    return out;
}

// A feature type's name with qualifier, its user-parameter references resolved.
QString resolvedName(TLMainDoc* doc, const TLRecordNode* node)
{
    const QString name = node->nameWithQualifier();
    const GlobalParameterMgr* globals = doc->globalParameterManager();
    const QString resolved = globals ? globals->resolveParameterReferences(name, false, false) : name;
    return resolved.isEmpty() ? name : resolved;
}

} // namespace

DatasetUpdateOperation::DatasetUpdateOperation(TLMainDoc* doc, const QString& keyword, bool replaceFeatureTypes,
                                               bool replaceReaderFeatureTypes)
    : TLDocOperation<TLMainDoc>(doc), reader_(doc->isReader(keyword)), replaceFeatureTypes_(replaceFeatureTypes),
      oldKeyword_(keyword), before_(doc, keyword), replaceReaderFeatureTypes_(replaceReaderFeatureTypes),
      primaryBefore_(doc->primaryReader())
{
    if (!rereadMode() || !doc->datasetMgr(keyword))
        return;
    QList<TLObject*> old;
    for (TLRecordNode* node : doc->recordNodeMgr()->getList(keyword)) {
        old.append(node);
        // Annotations on the feature type and its links go with it; the snapshot brings them back.
        old.append(attachedAnnotations(node));
        auto snapshot = std::make_shared<RecordNodeCfg>(node);
        const QString name = node->nameWithQualifier();
        const QString resolved = resolvedName(doc, node);
        if (resolved != name)
            snapshot->setParameterisedName(name);
        snapshots_.insert(resolved, snapshot);
    }
    deletion_ = std::make_unique<DatasetDeleteOperation>(doc, old, keyword);
    deletion_->setRemoveUnreferencedParameters(false);
    deletion_->doOperation();
}

DatasetUpdateOperation::~DatasetUpdateOperation() = default;

void DatasetUpdateOperation::processAddedDataset(TLMainDoc* doc, const QString& newKeyword,
                                                 const QList<TLObject*>& objects, DatasetCfg::ValuesToUse valuesToUse)
{
    if (processed_)
        return;
    newKeyword_ = newKeyword;
    if (newKeyword.isEmpty() || newKeyword == oldKeyword_ || !doc->datasetMgr(newKeyword)) {
        if (!deletion_)
            setNoOp(true);
        return;
    }
    processed_ = true;
    // A paste (links only) made the new dataset itself and takes it away on its own undo; the dataset a
    // read-in brought is this step's to remove and bring back.
    if (valuesToUse != DatasetCfg::LinksOnly) {
        addition_ = std::make_unique<DatasetAddOperation>(doc, objects, newKeyword, QList<QString>(),
                                                          QSet<QString>(snapshots_.keyBegin(), snapshots_.keyEnd()));
        addition_->setRemoveUnreferencedParameters(false);
    }
    RecordNodeMgr* records = doc->recordNodeMgr();
    if (rereadMode()) {
        QList<TLObject*> restored;
        for (TLRecordNode* node : records->getList(newKeyword))
            if (const auto snapshot = snapshots_.value(node->nameWithQualifier())) {
                snapshot->applyToNewNode(node);
                node->setLocation(snapshot->position());
                restored.append(attachedAnnotations(node));
            }
        // The annotations the snapshots made go and come back with the new dataset.
        if (!restored.isEmpty())
            annotations_ = std::make_unique<ObjectDeleteOperation>(doc, restored, false);
        finishProcessing(doc, newKeyword, valuesToUse);
        return;
    }
    // Keep mode: the feature types move over and the old header goes, recorded so that undo and redo
    // replay exactly.
    superDoc().openJournal(false);
    try {
        for (TLRecordNode* node : records->getList(oldKeyword_))
            records->changeNodeKeyword(node, newKeyword);
        doc->removeDatasetWithKeyword(oldKeyword_);
        finishProcessing(doc, newKeyword, valuesToUse);
    } catch (...) {
        TLModelJournal partial = superDoc().closeJournal();
        TLSuperDoc::JournalSuspension guard(superDoc());
        partial.undo();
        throw;
    }
    keepJournal_ = superDoc().closeJournal();
}

void DatasetUpdateOperation::finishProcessing(TLMainDoc* doc, const QString& newKeyword,
                                              DatasetCfg::ValuesToUse valuesToUse)
{
    before_.applyToDataset(doc, newKeyword, valuesToUse);
    // The re-read dataset is the primary reader when the old one was.
    if (primaryBefore_ == oldKeyword_ && doc->isReader(newKeyword) && doc->primaryReader() != newKeyword)
        doc->setPrimaryReader(newKeyword);
    primaryAfter_ = doc->primaryReader();
    const bool staticWriting = doc->supportsStaticFeatureTypeWriting(newKeyword, doc->writerGenDirectives(newKeyword));
    for (TLRecordNode* node : doc->recordNodeMgr()->getList(newKeyword)) {
        if (staticWriting)
            node->setConstantFeatureTypeIndicator();
        else
            node->removeConstantFeatureTypeIndicator();
    }
    after_ = std::make_unique<DatasetCfg>(doc, newKeyword);
}

void DatasetUpdateOperation::restorePrimaryReader(TLMainDoc* doc, const QString& keyword)
{
    if (!keyword.isEmpty() && doc->isReader(keyword) && doc->primaryReader() != keyword)
        doc->setPrimaryReader(keyword);
}

void DatasetUpdateOperation::doOperation(TLMainDoc* doc)
{
    // The first do is the caller's (construction and processAddedDataset); only a redo acts.
    if (!undone_ || !processed_)
        return;
    if (addition_)
        addition_->doOperation();
    if (rereadMode()) {
        if (annotations_)
            annotations_->undoOperation();
        deletion_->doOperation();
        after_->applyToDataset(doc, newKeyword_, DatasetCfg::SavedValues);
        restorePrimaryReader(doc, primaryAfter_);
    } else {
        TLSuperDoc::JournalSuspension guard(superDoc());
        keepJournal_.redo();
    }
    undone_ = false;
}

void DatasetUpdateOperation::undoOperation(TLMainDoc* doc)
{
    if (!processed_) {
        // Built and never completed: put back what the construction removed.
        if (deletion_)
            deletion_->undoOperation();
        return;
    }
    if (rereadMode()) {
        if (annotations_)
            annotations_->doOperation();
        if (addition_)
            addition_->undoOperation();
        deletion_->undoOperation();
        before_.applyToDataset(doc, oldKeyword_, DatasetCfg::SavedValues);
        restorePrimaryReader(doc, primaryBefore_);
    } else {
        {
            TLSuperDoc::JournalSuspension guard(superDoc());
            keepJournal_.undo();
        }
        if (addition_)
            addition_->undoOperation();
    }
    undone_ = true;
}

#include "moc_datasetupdateoperation.cpp"
