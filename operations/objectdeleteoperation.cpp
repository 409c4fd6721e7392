/*
 * Deletes a set of objects from a document along with what depends on them: links at their ports,
 * embedded definitions left without instances and, when asked, readers and writers left without
 * feature types. The constructors plan the removal and keep ids, dataset keywords and titles, so
 * that record() and undoOperation() can look things up again in the document found by its title.
 * record() carries out the removal in an order that lets it query objects before they go.
 * undoOperation() wraps the base class's undo, with objectInfo_ updated before it and loaded back
 * after it.
 */
#include "operations/objectdeleteoperation.h"

#include "wsmodel/tlnetworkselection.h"
#include "document/tleditorcontext.h"
#include "operations/dynamicschemaupdateoperation.h"
#include "operations/smartdeleteoperation.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlattributelink.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tldocappnotifier.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlmodelerror.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QHash>

ObjectDeleteOperation::ObjectDeleteOperation(TLDoc* doc, const QList<unsigned long long>& ids, bool smartDelete)
    : TLRecordedOperation(*doc->parent()),
      docTitle_(doc->title()),
      objectInfo_(doc),
      smartDelete_(smartDelete)
{
    QList<TLObject*> objects;
    // Ids that no longer name an object are dropped here. If none is left, init() receives an
    // empty list and the step becomes a no-op.
    for (unsigned long long id : ids)
        if (TLObject* object = doc->objectWithID(id))
            objects.append(object);
    init(doc, objects);
}

ObjectDeleteOperation::ObjectDeleteOperation(TLDoc* doc, const QList<TLObject*>& objects, bool smartDelete)
    : TLRecordedOperation(*doc->parent()),
      docTitle_(doc->title()),
      objectInfo_(doc),
      smartDelete_(smartDelete)
{
    init(doc, objects);
}

ObjectDeleteOperation::ObjectDeleteOperation(TLMainDoc* doc, const QList<TLObject*>& objects,
                                             const QList<QString>& datasetKeywords)
    : TLRecordedOperation(*doc->parent()),
      docTitle_(doc->title()),
      datasetKeywords_(datasetKeywords),
      objectInfo_(doc),
      smartDelete_(true)
{
    // No feature types are noted as touched, so this form never leaves datasets emptied.
    initObjects(doc, withCollapsedContents(objects));
    // Replaces what initObjects() worked out from the selection, so it has to come after that
    // call.
    crossesBoundary_ = true;
    // Decided again here because initObjects() makes the step a no-op when there are no objects,
    // while a dataset keyword alone is still work to do.
    setNoOp(ids_.isEmpty() && datasetKeywords_.isEmpty());
}

ObjectDeleteOperation::~ObjectDeleteOperation() = default;

// Each keyword is looked up once and stays as it is when the table does not name it. With A to B
// and B to A in the table, the two are swapped and not chained.
void ObjectDeleteOperation::updateKeywordsToDelete(const QHash<QString, QString>& renames)
{
    for (QString& keyword : datasetKeywords_)
        keyword = renames.value(keyword, keyword);
}

QList<TLObject*> ObjectDeleteOperation::withCollapsedContents(QList<TLObject*> objects)
{
    // Null entries go first, since the callers dereference the objects in the returned list.
    objects.removeAll(nullptr);
    // A collapsed bookmark takes its contents along; an expanded one (and a loop) leaves them.
    for (int i = 0; i < objects.size(); ++i) {
        auto* bookmark = dynamic_cast<TLBookmarkNode*>(objects.at(i));
        if (!bookmark || !bookmark->isCollapsed())
            continue;
        // Objects found are appended to the list being walked by index, so a collapsed bookmark
        // inside a collapsed one is opened in its turn. The test for duplicates keeps each inner
        // object from being added twice and lets the walk end.
        for (TLObject* inner : bookmark->containedObjects())
            if (inner && !objects.contains(inner))
                objects.append(inner);
    }
    return objects;
}

// Works out what the undo has to give back and fills ids_. Returns false, with the step marked as
// a no-op, when there is nothing to delete, and init() then stops.
bool ObjectDeleteOperation::initObjects(TLDoc* doc, const QList<TLObject*>& objects)
{
    if (objects.isEmpty()) {
        setNoOp(true);
        return false;
    }
    const QSet<TLObject*> set(objects.cbegin(), objects.cend());
    const TLNetworkSelection selection(set);
    crossesBoundary_ = (selection.types & TLObjProps::SubDocumentIONode) || !selection.entryPorts.isEmpty()
                       || !selection.exitPorts.isEmpty();
    if ((selection.types & TLObjProps::NetworkNodes) && smartDelete_) {
        smartStep_ = std::make_unique<SmartDeleteOperation>(doc, selection);
        // A step with nothing to do is let go, so record() needs to test only the pointer.
        if (smartStep_->isNoOp())
            smartStep_.reset();
    }
    // What the removal takes with it: the selection, the links at its nodes' ports and the loops'
    // loop-back links. The attribute links of the other feature links stay, unless attributes they
    // join go with a removed node; the undo gives those back.
    QSet<TLObjectID> saved;
    for (const TLObject* object : selection.objectsWithLinks)
        saved.insert(object->id());
    // Loop-back links are gathered from the loop's own ports, in addition to the links the
    // selection already lists.
    for (TLObject* object : objects)
        if (auto* loop = dynamic_cast<TLLoopNode*>(object))
            for (const TLFeatPort* port : loop->loopbackPorts())
                for (const TLFeatLink* link : port->connectedFeatureLinks())
                    saved.insert(link->id());
    for (const TLFeatLink* link : doc->featureLinks())
        if (!saved.contains(link->id()))
            for (const TLAttributeLink* attributeLink : link->attributeConnections())
                if (!saved.contains(attributeLink->id()))
                    objectInfo_.addAttrLink(attributeLink);
    // The middle argument is false only when the selection holds nothing but attribute links, or
    // nothing at all.
    objectInfo_.saveObjectInfo(false, (selection.types & ~int(TLObjProps::AttributeLink)) != 0, false);
    for (TLObject* object : objects)
        ids_.append(object->id());
    return true;
}

void ObjectDeleteOperation::init(TLDoc* doc, QList<TLObject*> objects)
{
    // Widened before anything is counted, so that feature types and transformers hidden in
    // collapsed bookmarks are included in all the tallies below.
    objects = withCollapsedContents(objects);
    for (TLObject* object : objects)
        if (auto* featureType = dynamic_cast<TLRecordNode*>(object)) {
            touchedDatasets_.insert(featureType->keyword());
            // The names are noted now because record() passes them to the reader after the nodes
            // themselves have been deleted.
            if (featureType->isSourceNode())
                readerFeatureTypesRemoved_[featureType->keyword()].append(featureType->name());
        }

    if (!initObjects(doc, objects))
        return;

    // Embedded definitions that lose their last instances.
    QHash<TLSubDoc*, int> counts;
    for (TLObject* object : objects)
        if (auto* transformer = dynamic_cast<TLTransformerNode*>(object))
            if (TLSubDoc* sub = transformer->subDocument())
                ++counts[sub];
    // A definition goes only if the selection covers all its instances: with three instances and
    // three selected it is listed, with two selected it stays.
    for (TLSubDoc* sub : superDoc().subDocuments())
        if (counts.contains(sub) && sub->instances().size() == counts.value(sub))
            definitionsToDrop_.append(sub->title());

    // Readers and writers that lose every feature type they have.
    if (auto* mainDoc = dynamic_cast<TLMainDoc*>(doc)) {
        // This part only fills datasetsEmptied_. record() does not rely on it and looks at the
        // feature type lists again after the removal.
        const QSet<TLObject*> removed(objects.cbegin(), objects.cend());
        for (const QString& keyword : mainDoc->keywords()) {
            if (!touchedDatasets_.contains(keyword))
                continue;
            bool all = true;
            for (TLRecordNode* featureType : mainDoc->recordNodeMgr()->getList(keyword))
                if (!removed.contains(featureType)) {
                    all = false;
                    break;
                }
            if (all)
                datasetsEmptied_.append(keyword);
        }
    }
}

// Carries out the deletion and returns whether anything was removed. It throws when no document
// has the kept title, and returns false before touching anything when there are neither ids nor
// keywords.
bool ObjectDeleteOperation::record()
{
    TLDoc* doc = superDoc().document(docTitle_);
    if (!doc)
        throw TLModelError(QStringLiteral("No document '%1' to delete objects from").arg(docTitle_));
    if (ids_.isEmpty() && datasetKeywords_.isEmpty())
        return false;

    objectInfo_.setDocument(doc);
    objectInfo_.noteObjectsInPlace();
    // Runs while the objects to be deleted are still in place.
    if (smartStep_)
        smartStep_->doOperation();

    // The data preview lets go of the removed objects' caches while they still exist.
    if (TLEditorContext* context = TLEditorContext::of(doc))
        context->releasePreviewCaches(ids_);

    // The caches of the removed nodes' outputs go (never the whole workspace's: only a non-empty list).
    QList<TLFeatPort*> cached;
    // Only network nodes have outputs to collect; other objects and ids that are gone fail the
    // cast and are skipped.
    for (unsigned long long id : ids_)
        if (auto* node = dynamic_cast<TLNetworkNode*>(doc->objectWithID(id)))
            cached.append(node->outputs());
    if (!cached.isEmpty())
        superDoc().dataCacheManager()->removeCacheFiles(cached);

    // Bookmarks first, so that removing them never walks contents that are going as well.
    bool changed = false;
    QSet<QString> dynamicWriters;
    QList<unsigned long long> rest;
    for (unsigned long long id : ids_) {
        TLObject* object = doc->objectWithID(id);
        if (!object)
            continue;
        if (object->objectType() == TLObjProps::Bookmark && object == object->topLevelObject()) {
            doc->deleteObject(id);
            changed = true;
        } else {
            rest.append(id);
        }
    }
    for (unsigned long long id : rest) {
        TLObject* object = doc->objectWithID(id);
        if (!object)
            continue; // went with a node removed before it
        if (object->topLevelObject() != object)
            continue; // components go with their node
        // Asked before the deletion, as the node cannot be queried afterwards. The keyword is kept
        // so that the writer's remaining feature types can be numbered again below.
        if (auto* featureType = dynamic_cast<TLRecordNode*>(object);
            featureType && !featureType->isSourceNode() && featureType->dynamicSchemaEnabled())
            dynamicWriters.insert(featureType->keyword());
        doc->deleteObject(id);
        changed = true;
    }

    // Readers and writers left without feature types go when the builder said so, on the first do only
    // (redo replays what this do recorded).
    auto* mainDoc = dynamic_cast<TLMainDoc*>(doc);
    // Readers stop asking for the feature types that went.
    if (mainDoc)
        for (auto it = readerFeatureTypesRemoved_.cbegin(); it != readerFeatureTypesRemoved_.cend(); ++it)
            if (DatasetMgr* reader = mainDoc->datasetMgr(it.key()))
                reader->removeFeatureTypesToRead(it.value());
    // Only datasets that this deletion touched are considered, so one that had no feature types
    // beforehand stays. The keywords found join those given at construction and are removed by the
    // same loop below.
    if (mainDoc && removeEmptied_ && changed) {
        for (const QString& keyword : mainDoc->keywords())
            if (touchedDatasets_.contains(keyword) && !datasetKeywords_.contains(keyword)
                && mainDoc->recordNodeMgr()->getList(keyword).isEmpty())
                datasetKeywords_.append(keyword);
    }
    if (mainDoc) {
        QList<QString> readers;
        for (const QString& keyword : std::as_const(datasetKeywords_))
            if (mainDoc->datasetMgr(keyword)) {
                // Whether it is a reader has to be asked before the removal on the next step takes
                // the dataset away.
                if (mainDoc->isReader(keyword))
                    readers.append(keyword);
                mainDoc->removeDatasetWithKeyword(keyword);
                changed = true;
            }
        // Dynamic writers no longer take their schema from the readers that went.
        if (!readers.isEmpty())
            schemaStep_ = std::make_unique<DynamicSchemaUpdateOperation>(mainDoc, readers);
        // The remaining dynamic feature types of a writer are numbered again from 0.
        for (const QString& keyword : std::as_const(dynamicWriters)) {
            // Feature types without a dynamic schema use up no number. If 0, 1 and 2 existed and 1
            // was deleted, 0 is left as it is and 2 becomes 1; only entries whose number differs
            // are written.
            unsigned long long position = 0;
            for (TLRecordNode* featureType : mainDoc->recordNodeMgr()->getList(keyword)) {
                if (!featureType->dynamicSchemaEnabled())
                    continue;
                DynamicSchemaInfo info = featureType->dynamicSchemaInfo();
                if (info.sequenceNumber() != position) {
                    info.setSequenceNumber(position);
                    featureType->setDynamicSchemaInfo(info);
                }
                ++position;
            }
        }
    }
    // Checked again at this point, because the list dates from construction: a definition that has
    // gained an instance since then is kept, and one that is already gone is skipped.
    for (const QString& title : std::as_const(definitionsToDrop_))
        if (TLSubDoc* sub = superDoc().subDocument(title); sub && sub->instances().isEmpty())
            superDoc().removeSubDocument(sub);
    return changed;
}

// The order matters: objectInfo_ is updated while the document is still in its deleted state, then
// the base class undoes the recorded changes, and only then are the saved objects loaded into the
// result.
void ObjectDeleteOperation::undoOperation()
{
    TLDoc* before = superDoc().document(docTitle_);
    objectInfo_.setDocument(before);
    objectInfo_.updatedObjectInfo();
    TLRecordedOperation::undoOperation();
    // Looked up again by title after the undo, so the earlier pointer is not relied on.
    if (TLDoc* doc = superDoc().document(docTitle_)) {
        objectInfo_.setDocument(doc);
        objectInfo_.loadObjects();
        QList<unsigned long long> restored;
        // Only ids that the document finds again are selected.
        for (unsigned long long id : ids_)
            if (doc->objectWithID(id))
                restored.append(id);
        if (TLDocAppNotifier* notifier = doc->appNotifier())
            notifier->updateCanvasSelection(restored, TLObjProps::NormalSelect);
    }
}

#include "moc_objectdeleteoperation.cpp"
