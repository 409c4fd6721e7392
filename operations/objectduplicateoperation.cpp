/*
 * Turns a set of objects, or a ready clip and a point, into copies in a document, and can take
 * them back and make them again. Both constructors only prepare clip_ and position_; doOperation
 * loads the clip, and its first run records in nodeMap_ and linkMap_ which clip id became which
 * copy. A later run hands those maps to the loader before loading, and undoOperation deletes the
 * ids they hold, so the maps must outlive an undo. The loader's other findings land in protected
 * fields, where a derived step can use them.
 */
#include "objectduplicateoperation.h"


#include "document/clipboardmgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tldocappnotifier.h"
#include "wsmodel/tllayout.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocsaver.h"
#include "wsmodel/xmlcomponentwriter.h"

#include <QBuffer>
#include <QCryptographicHash>

const QPointF ObjectDuplicateOperation::kIncrementalOffset(50, -50);

namespace {
// Shared by every operation in the process: the hash identifies the last clip and point seen, and
// the index counts their repeats from 0 to 9.
int objectduplicateOffsetIndex = 0;
QByteArray objectduplicateLastClipHash;
} // namespace

void ObjectDuplicateOperation::resetRepeatOffset()
{
    objectduplicateOffsetIndex = 0;
    objectduplicateLastClipHash.clear();
}

// A failed save throws out of the constructor, so no step with a partial clip comes into being.
// positionIsOffset_ stays true here, so the loader is given (50, -50) as a shift and not as a
// point.
ObjectDuplicateOperation::ObjectDuplicateOperation(TLDoc* doc, const QList<unsigned long long>& ids)
    : TLDocOperation<TLDoc>(doc),
      position_(kIncrementalOffset)
{
    TLSuperDoc* superDoc = doc->parent();
    QBuffer buffer(&clip_);
    buffer.open(QIODevice::WriteOnly);
    XMLComponentWriter writer(&buffer, superDoc->documentType());
    TLSuperDocSaver saver(superDoc, writer, false);
    if (!saver.saveClip(ClipboardMgr::expandedCopySet(doc, ids), doc))
        throw TLModelError(saver.errorString());
    buffer.close();
}

// The repeat offset is settled here, once, so a redo does not shift the copies further. The hash
// covers the point as given, before an offset is added, at six significant digits. Three steps
// built in a row on one clip at (100, 200) get index 0, 1 and 2, and so (100, 200), (150, 150) and
// (200, 100); the tenth is shifted by (450, -450) and the eleventh is back on the point.
ObjectDuplicateOperation::ObjectDuplicateOperation(TLDoc* doc, const QByteArray& clip, const QPointF& position)
    : TLDocOperation<TLDoc>(doc),
      clip_(clip),
      position_(position)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(clip);
    hash.addData(QByteArray::number(position.x(), 'g', 6));
    hash.addData(QByteArray::number(position.y(), 'g', 6));
    const QByteArray h = hash.result();
    if (h != objectduplicateLastClipHash) {
        objectduplicateLastClipHash = h;
        objectduplicateOffsetIndex = 0;
    } else {
        objectduplicateOffsetIndex = (objectduplicateOffsetIndex + 1) % 10;
        position_ += objectduplicateOffsetIndex * kIncrementalOffset;
    }
}

ObjectDuplicateOperation::~ObjectDuplicateOperation() = default;

void ObjectDuplicateOperation::renameObject(TLDoc*, unsigned long long) { }

QHash<unsigned long long, unsigned long long> ObjectDuplicateOperation::makeObjDict() const
{
    QHash<unsigned long long, unsigned long long> result = linkMap_;
    result.insert(nodeMap_);
    return result;
}

void ObjectDuplicateOperation::doOperation(TLDoc* doc)
{
    ZQWLoader loader(doc->parent(), 0);
    // Only a clip that keeps its persistent ids (the merge's) replaces nodes that have them.
    loader.setReplaceByPersistentId(true);
    loader.setRenameCallback([this](TLDoc* d, unsigned long long id) { renameObject(d, id); });
    // Both maps are empty on the first run; on a redo they carry the ids the copies had before.
    loader.existingNodeMapping(doc, nodeMap_);
    loader.existingLinkMapping(doc, linkMap_);
    if (!parsed_) {
        parsedClip_ = ZQWLoader::parseClip(clip_, clipFormat_);
        parsed_ = true;
    }
    loader.loadClipboardElement(parsedClip_.get(), doc, true, positionIsOffset_, position_, paste_, false, true,
                                nullptr);
    if (!learnt_) {
        nodeMap_ = loader.getNodeMapping(doc);
        linkMap_ = loader.getLinkMapping(doc);
        learnt_ = true;
        // The copies land where the clip puts them and then move out of the way of the nodes there
        // (the originals, earlier copies): the moves belong to this step and come back with its redo.
        if (TLLayout* layout = TLLayout::forDocument(doc)) {
            layout->useOperation(this);
            for (unsigned long long id : std::as_const(nodeMap_)) {
                const TLObject* copy = doc->objectWithID(id);
                // Transformers, feature types, a custom transformer's inputs and outputs; a container
                // stays with the copies it holds.
                constexpr unsigned kMovable = TLObjProps::SubDocumentIONode | TLObjProps::RecordNode | TLObjProps::Transformer;
                if (copy && (unsigned(copy->objectType()) & kMovable))
                    layout->layoutClearOfOthers(id);
            }
        }
    }
    // Taken afresh on each run, so whatever a derived step added to these lists after the previous
    // load is overwritten.
    keywordRenames_ = loader.keywordRenames();
    addedKeywords_ = loader.addedKeywords();
    macroRenames_ = loader.macroRenames();
    replacedNodes_ = loader.replacedNodes();
    objectsToDelete_ = loader.objectsToDelete();
    keptParameters_ = loader.keptParameters();
    parametersToDelete_ = loader.parametersToDelete();
    parameterDefinitions_ = loader.parameterDefinitions();
    managerValues_ = loader.managerValues();
    documentValues_ = loader.documentValues();
    mergedDatasets_ = loader.mergedDatasets();
    modifiedDatasets_.clear();
    for (const auto& pair : loader.modifiedDatasets())
        modifiedDatasets_.append({pair.first, pair.second});
    modifiedLinks_ = loader.modifiedLinks();

    if (TLDocAppNotifier* notifier = doc->appNotifier()) {
        QList<TLObjectID> copies;
        for (unsigned long long id : std::as_const(linkMap_))
            copies.append(id);
        for (unsigned long long id : std::as_const(nodeMap_))
            copies.append(id);
        notifier->updateCanvasSelection(copies, TLObjProps::NormalSelect);
    }
}

void ObjectDuplicateOperation::undoOperation(TLDoc* doc)
{
    // Links first: a node's deletion takes its links with it.
    for (unsigned long long id : std::as_const(linkMap_))
        if (doc->objectWithID(id))
            doc->deleteObject(id);
    // Copies that are already gone are skipped, and the maps keep their entries for the redo.
    for (unsigned long long id : std::as_const(nodeMap_))
        if (doc->objectWithID(id))
            doc->deleteObject(id);
}
