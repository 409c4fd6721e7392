// The super document's side of a run: the run's command id and breakpoint, the transformers it runs
// without parallel processing, the run's leftovers to remove.
#include "tlsuperdoc.h"

#include "tldoc.h"
#include "tldocappnotifier.h"
#include "tlfeatlink.h"
#include "tlfeatport.h"
#include "tlloopnode.h"
#include "tlmaindoc.h"
#include "tlsubdoc.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>

namespace {

// The document at a count table's sub-document index: -1 the main document, else the sub-document at
// that place.
TLDoc* countDocument(const TLSuperDoc& superDoc, int index)
{
    if (index == -1)
        return superDoc.mainDocument();
    const QList<TLSubDoc*> subs = superDoc.subDocuments();
    // An index outside the list gives null, which callers must expect: a table can name a
    // sub-document that is no longer there.
    return index >= 0 && index < subs.size() ? subs.at(index) : nullptr;
}

} // namespace

// Takes counts by document index and then by object id, stores the changed ones in shownCounts_
// and tells the views. featureCount reads the same store.
void TLSuperDoc::updateFeatureCount(const QHash<int, QHash<unsigned long long, unsigned long long>>& counts)
{
    for (auto d = counts.cbegin(); d != counts.cend(); ++d) {
        TLDoc* doc = countDocument(*this, d.key());
        if (!doc)
            continue;
        // The views hear of all of a document's new counts at once.
        TLDocAppNotifier* notifier = doc->appNotifier();
        if (notifier)
            notifier->beginBatch();
        // The guard closes the batch however the loop body is left, so each beginBatch gets its
        // endBatch.
        const auto deliver = qScopeGuard([notifier] {
            if (notifier)
                notifier->endBatch();
        });
        for (auto c = d.value().cbegin(); c != d.value().cend(); ++c) {
            // An unknown id gives null, which fails both casts, so counts for removed objects are
            // dropped along with those for other kinds of object.
            TLObject* object = doc->objectWithID(c.key());
            if (!dynamic_cast<TLFeatLink*>(object) && !dynamic_cast<TLFeatPort*>(object))
                continue;
            auto known = shownCounts_.find(c.key());
            if (known != shownCounts_.end() && known.value() == c.value())
                continue;
            // Stored before the notice goes out, so a view that answers it by calling featureCount
            // reads the new number.
            shownCounts_.insert(c.key(), c.value());
            object->notifyOfChange(TLObjProps::PropertiesModified);
        }
    }
}

// False means that no count is known, which differs from a known count of 0. The pointer may be
// null when only that question matters.
bool TLSuperDoc::featureCount(unsigned long long id, unsigned long long* count) const
{
    auto it = shownCounts_.constFind(id);
    if (it == shownCounts_.cend())
        return false;
    if (count)
        *count = it.value();
    return true;
}

void TLSuperDoc::clearFeatureCounts(const QList<unsigned long long>& ids)
{
    for (unsigned long long id : ids) {
        if (!shownCounts_.remove(id))
            continue;
        // The store is not divided by document, so every document is asked for the id.
        for (TLDoc* doc : documents())
            if (TLObject* object = doc->objectWithID(id))
                object->notifyOfChange(TLObjProps::PropertiesModified);
    }
}

TLLoopNode* TLSuperDoc::findLoopNode(int subDocIndex, unsigned long long id) const
{
    TLDoc* doc = countDocument(*this, subDocIndex);
    return doc ? dynamic_cast<TLLoopNode*>(doc->objectWithID(id)) : nullptr;
}

void TLSuperDoc::addTransformerWithDisabledParallelProcessing(const QString& name)
{
    if (!noParallel_.contains(name))
        noParallel_.append(name);
}

bool TLSuperDoc::isZyvMfDirMoved(const QString& translationFile) const
{
    if (path_.isEmpty() || translationFile.isEmpty())
        return false;
    // Compares the folders, not the files, with links resolved. For the workspace /w/roads.zqw, a
    // translation file in /w gives false and one in /tmp gives true. A folder that does not exist
    // resolves to an empty path and so differs from one that does.
    return QFileInfo(QFileInfo(translationFile).absolutePath()).canonicalFilePath()
           != QFileInfo(QFileInfo(path_).absolutePath()).canonicalFilePath();
}

void TLSuperDoc::addTempFileToRemove(const QString& path)
{
    if (!path.isEmpty() && !tempFilesToRemove_.contains(path))
        tempFilesToRemove_.append(path);
}

void TLSuperDoc::removeTempFiles()
{
    // A file that cannot be removed is not kept for another try: the list is emptied either way.
    for (const QString& path : std::as_const(tempFilesToRemove_))
        QFile::remove(path);
    tempFilesToRemove_.clear();
}

void TLSuperDoc::deleteRemovedDocs()
{
    removedDocs_.clear();
}

bool TLSuperDoc::removeUnreferencedSubDocument(TLSubDoc* subDoc)
{
    // The order matters: membership is checked before the sub-document is asked for its instances,
    // so a pointer that this document does not hold is never followed.
    if (!subDoc || !subDocuments().contains(subDoc) || !subDoc->instances().isEmpty())
        return false;
    removeSubDocument(subDoc);
    return true;
}
