/*
 * Manages the datasets of a main document, both readers and writers, and the feature type nodes
 * that belong to them. The ordered list datasets_ shares ownership of the managers, and
 * datasetsByKeyword_ indexes the same managers by keyword with plain pointers, so the two must
 * change together. Lookups answer an unknown keyword with null, false, zero or an empty value,
 * while the methods that change a named dataset throw TLModelError. Record nodes refer to their
 * dataset by keyword and are filed in recordNodes_ as they enter and leave the document.
 */
#include "tlmaindoc.h"
#include "tleditor.h"

#include "datasetmgr.h"
#include "recordnodemgr.h"
#include "tlcontainernode.h"
#include "tlmodelerror.h"
#include "tlrecordnode.h"
#include "tlsuperdoc.h"
#include "tlsuperdocdelegate.h"

#include "uicore/textutil.h"
#include "uicore/version.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>

TLMainDoc::TLMainDoc(TLSuperDoc* parent, const QString& title)
    : TLDoc(parent, title),
      recordNodes_(std::make_unique<RecordNodeMgr>(this))
{ }

TLMainDoc::~TLMainDoc() = default;

DatasetMgr* TLMainDoc::addReader(const QString& format, const QString& dataset, const QString& keyword)
{
    return addDataset(true, format, dataset, keyword);
}

DatasetMgr* TLMainDoc::addWriter(const QString& format, const QString& dataset, const QString& keyword)
{
    return addDataset(false, format, dataset, keyword);
}

DatasetMgr* TLMainDoc::addDataset(bool reader, const QString& format, const QString& dataset, const QString& keyword)
{
    QString base = keyword;
    // Without a keyword the format in capitals serves as the base, so "shape" gives "SHAPE"; with
    // no format either it is "DATASET".
    if (base.isEmpty())
        base = format.isEmpty() ? QStringLiteral("DATASET") : format.toUpper();
    QString unique = base;
    if (datasetsByKeyword_.contains(base)) {
        const QStringList names = datasetsByKeyword_.keys();
        // The keyword is the key of the index, so a second dataset asking for the same one has to
        // get a new name.
        unique = ui::core::findNewName(base, QSet<QString>(names.cbegin(), names.cend()), 2);
    }
    auto mgr = std::make_shared<DatasetMgr>(this, unique, reader, format, dataset);
    const int index = int(datasets_.size());
    attachDataset(mgr, index);
    if (isJournaling()) {
        // The redo closure shares ownership of the manager, which keeps it alive while the dataset
        // is undone and brings the same object back on redo.
        recordChange([this, unique] { detachDataset(unique); }, [this, mgr, index] { attachDataset(mgr, index); });
    }
    // The first reader becomes the primary one by itself.
    if (reader && primaryReader_.isEmpty())
        primaryReader_ = unique;
    return mgr.get();
}

void TLMainDoc::attachDataset(std::shared_ptr<DatasetMgr> mgr, int index)
{
    // The upper bound is the size itself, so an index past the end appends.
    index = std::clamp(index, 0, int(datasets_.size()));
    // The index entry is made first because the next statement moves the pointer away.
    datasetsByKeyword_.insert(mgr->keyword(), mgr.get());
    datasets_.insert(datasets_.begin() + index, std::move(mgr));
    setDocumentChanged(true);
}

std::shared_ptr<DatasetMgr> TLMainDoc::detachDataset(const QString& keyword)
{
    for (auto it = datasets_.begin(); it != datasets_.end(); ++it) {
        if ((*it)->keyword() != keyword)
            continue;
        // This copy keeps the manager alive past the erase, so that the caller can hold on to it.
        std::shared_ptr<DatasetMgr> taken = *it;
        datasets_.erase(it);
        datasetsByKeyword_.remove(keyword);
        setDocumentChanged(true);
        return taken;
    }
    return nullptr;
}

void TLMainDoc::removeDatasetWithKeyword(const QString& keyword)
{
    int index = -1;
    for (std::size_t i = 0; i < datasets_.size(); ++i)
        if (datasets_[i]->keyword() == keyword)
            index = int(i);
    if (index < 0)
        throw TLModelError(QStringLiteral("There is no dataset \"%1\".").arg(keyword));
    // The ids are collected before anything is deleted, because nodes that leave the document are
    // also taken out of the list being read here.
    QList<TLObjectID> nodes;
    for (TLRecordNode* n : recordNodes_->getList(keyword))
        nodes.append(n->id());
    deleteObjects(nodes);
    // The nodes go first, while their dataset can still be found by its keyword.
    std::shared_ptr<DatasetMgr> mgr = detachDataset(keyword);
    const QString oldPrimary = primaryReader_;
    if (primaryReader_ == keyword)
        primaryReader_ = readers().value(0);
    if (isJournaling()) {
        const QString newPrimary = primaryReader_;
        // Both closures restore the primary reader along with the dataset, as removing it may have
        // passed that role on. The undo closure also owns the manager and puts it back at its old
        // position.
        recordChange(
            [this, mgr, index, oldPrimary] {
                attachDataset(mgr, index);
                primaryReader_ = oldPrimary;
            },
            [this, keyword, newPrimary] {
                detachDataset(keyword);
                primaryReader_ = newPrimary;
            });
    }
}

void TLMainDoc::moveDataset(const QString& keyword, int index)
{
    const int from = keywordIdx(keyword);
    if (from < 0)
        throw TLModelError(QStringLiteral("There is no dataset \"%1\".").arg(keyword));
    // A dataset was found, so the list has at least one entry and the upper bound cannot be
    // negative.
    index = std::clamp(index, 0, int(datasets_.size()) - 1);
    if (from == index)
        return;
    std::shared_ptr<DatasetMgr> mgr = datasets_[std::size_t(from)];
    datasets_.erase(datasets_.begin() + from);
    // The index counts in the list without the moved entry, which makes it the final position:
    // moving A to 2 in A, B, C leaves B, C and then gives B, C, A.
    datasets_.insert(datasets_.begin() + index, mgr);
    if (isJournaling())
        recordChange([this, keyword, from] { moveDataset(keyword, from); },
                     [this, keyword, index] { moveDataset(keyword, index); });
    setDocumentChanged(true);
}

DatasetMgr* TLMainDoc::datasetMgr(const QString& keyword) const
{
    return datasetsByKeyword_.value(keyword, nullptr);
}

QStringList TLMainDoc::keywords() const
{
    QStringList result;
    for (const auto& d : datasets_)
        result.append(d->keyword());
    return result;
}

QStringList TLMainDoc::readers() const
{
    QStringList result;
    for (const auto& d : datasets_)
        if (d->isReader())
            result.append(d->keyword());
    return result;
}

QStringList TLMainDoc::writers() const
{
    QStringList result;
    for (const auto& d : datasets_)
        if (!d->isReader())
            result.append(d->keyword());
    return result;
}

bool TLMainDoc::isReader(const QString& keyword) const
{
    DatasetMgr* d = datasetMgr(keyword);
    // False means either a writer or an unknown keyword; callers that must tell them apart have to
    // check the keyword first.
    return d && d->isReader();
}

QStringList TLMainDoc::schemaReaders() const
{
    QStringList result;
    for (const auto& d : datasets_)
        if (d->isSchemaReader())
            result.append(d->keyword());
    return result;
}

bool TLMainDoc::isSchemaReader(const QString& keyword) const
{
    const DatasetMgr* d = datasetMgr(keyword);
    return d && d->isSchemaReader();
}

int TLMainDoc::generateBuildNum(const QString& keyword) const
{
    // The dataset's own build number comes first, then that of the last save, then that of the
    // running program. Only an unknown keyword gives 0.
    const DatasetMgr* d = datasetMgr(keyword);
    if (!d)
        return 0;
    if (d->buildNumber() > 0)
        return d->buildNumber();
    if (parent() && parent()->lastSaveBuildNumber() > 0)
        return parent()->lastSaveBuildNumber();
    return ui::core::kBuildNumber;
}

QString TLMainDoc::keywordFormat(const QString& keyword) const
{
    DatasetMgr* d = datasetMgr(keyword);
    return d ? d->getFormatName() : QString();
}

QString TLMainDoc::keywordDataset(const QString& keyword) const
{
    DatasetMgr* d = datasetMgr(keyword);
    return d ? d->dataset() : QString();
}

QString TLMainDoc::keywordDescription(const QString& keyword) const
{
    DatasetMgr* d = datasetMgr(keyword);
    // Format "SHAPE" with keyword "ROADS" reads "SHAPE [ROADS]". Passing both values in one arg
    // call keeps a percent sign in the format name from being taken for a placeholder.
    return d ? QStringLiteral("%1 [%2]").arg(d->getFormatName(), keyword) : QString();
}

QHash<QString, QString> TLMainDoc::keywordDescriptionDict() const
{
    QHash<QString, QString> result;
    for (const QString& k : keywords())
        result.insert(k, keywordDescription(k));
    return result;
}

// Maps the opposite way from the overload without arguments: description to keyword. As the
// description contains the keyword, two datasets of the same format keep separate entries.
QHash<QString, QString> TLMainDoc::keywordDescriptionDict(bool readers, bool writers) const
{
    QHash<QString, QString> result;
    for (const QString& k : keywords()) {
        const bool reader = isReader(k);
        // Everything that is not a reader counts as a writer here, which holds because the
        // keywords come from the dataset list itself.
        if ((reader && readers) || (!reader && writers))
            result.insert(keywordDescription(k), k);
    }
    return result;
}

QString TLMainDoc::keywordType(const QString& keyword) const
{
    DatasetMgr* d = datasetMgr(keyword);
    if (!d)
        return QString();
    return d->isReader() ? QStringLiteral("READER") : QStringLiteral("WRITER");
}

bool TLMainDoc::datasetEnabled(const QString& keyword) const
{
    DatasetMgr* d = datasetMgr(keyword);
    return d && d->isEnabled();
}

void TLMainDoc::setDatasetEnabled(const QString& keyword, bool enabled)
{
    DatasetMgr* d = datasetMgr(keyword);
    if (!d)
        throw TLModelError(QStringLiteral("There is no dataset \"%1\".").arg(keyword));
    d->setEnabled(enabled);
    // The nodes carry their own enabled flag, so the new state is handed on to those that exist;
    // addFeatureType gives it to later ones.
    for (TLRecordNode* n : recordNodes_->getList(keyword))
        n->setEnabled(enabled);
}

void TLMainDoc::setDatasetName(const QString& keyword, const QString& dataset)
{
    DatasetMgr* d = datasetMgr(keyword);
    if (!d)
        throw TLModelError(QStringLiteral("There is no dataset \"%1\".").arg(keyword));
    d->setDataset(dataset);
}

QString TLMainDoc::primaryReader() const
{
    return primaryReader_;
}

const QString TLMainDoc::kDataVirtualizationFormat = QStringLiteral("DATA_VIRTUALIZATION");

QString TLMainDoc::getDataVirtualizationReaderKeyword() const
{
    // The first match in dataset order wins.
    for (const QString& keyword : readers())
        if (keywordFormat(keyword) == kDataVirtualizationFormat)
            return keyword;
    return QString();
}

QStringList TLMainDoc::resolveDatasetList(const QString& keyword) const
{
    const DatasetMgr* dataset = datasetMgr(keyword);
    if (!dataset)
        return {};
    // One parameter value can name several paths, separated by blanks and quoted where a path
    // contains blanks itself.
    QStringList paths = ui::core::pathSplitter(
        dataset->getParameterValue(dataset->getDatasetParameterName(), kUnpackDecoded), QLatin1Char(' '), QLatin1Char('"'));
    const QString workspace = parent() ? parent()->workspacePath() : QString();
    if (!workspace.isEmpty())
        for (QString& path : paths)
            if (!path.isEmpty() && QDir::isRelativePath(path) && !path.contains(QLatin1String("://")))
                path = QFileInfo(workspace).absoluteDir().filePath(path);
    return paths;
}

bool TLMainDoc::featureTypeInCollapsedContainer(const QString& keyword) const
{
    for (const TLNode* node : getNodes(TLObjProps::Bookmark)) {
        const auto* bookmark = dynamic_cast<const TLContainerNode*>(node);
        // Only collapsed bookmarks matter; one that is open is passed over even if it holds a node
        // of this dataset.
        if (!bookmark || !bookmark->isCollapsed())
            continue;
        for (const TLObject* object : bookmark->containedObjects())
            if (const auto* record = dynamic_cast<const TLRecordNode*>(object); record && record->keyword() == keyword)
                return true;
    }
    return false;
}

bool TLMainDoc::isDataVirtualizationDataset(const QString& keyword) const
{
    return isDataVirtualizationWorkspace() && keywordFormat(keyword) == kDataVirtualizationFormat;
}

void TLMainDoc::setPrimaryReader(const QString& keyword)
{
    // Refuses writers as well as unknown keywords, since isReader is false for both.
    if (!isReader(keyword))
        throw TLModelError(QStringLiteral("There is no reader \"%1\".").arg(keyword));
    const QString old = primaryReader_;
    if (old == keyword)
        return;
    primaryReader_ = keyword;
    if (isJournaling())
        recordChange([this, old] { primaryReader_ = old; }, [this, keyword] { primaryReader_ = keyword; });
}

TLRecordNode* TLMainDoc::addFeatureType(const QString& keyword, const QString& name, const QPointF& location,
                                        TLObjectID id)
{
    DatasetMgr* d = datasetMgr(keyword);
    if (!d)
        throw TLModelError(QStringLiteral("There is no dataset \"%1\".").arg(keyword));
    // The name is made unique among the nodes of the same keyword, so the node may end up with a
    // different name than the one asked for.
    auto node = std::make_unique<TLRecordNode>(keyword, recordNodes_->uniqueName(keyword, name), d->isReader(), id);
    // Format, place and enabled state are set before the insertion, so the node is complete when
    // topLevelAttached files it.
    node->setFormat(d->getFormatName());
    node->setLocation(location);
    node->setEnabled(d->isEnabled());
    return static_cast<TLRecordNode*>(insertObject(std::move(node)));
}

TLParameterOwner* TLMainDoc::parameterOwner(const QString& key) const
{
    if (key.startsWith(QLatin1String("dataset:")))
        return datasetMgr(key.mid(8));
    return TLDoc::parameterOwner(key);
}

QList<TLParameterOwner*> TLMainDoc::parameterOwners() const
{
    // The document, its global parameters, the datasets in order, then the objects.
    const QList<TLParameterOwner*> base = TLDoc::parameterOwners();
    // The split relies on the base list beginning with exactly the document and its global
    // parameters; a change to that order has to be followed here.
    QList<TLParameterOwner*> result = base.mid(0, 2);
    for (const auto& d : datasets_)
        result.append(d.get());
    result.append(base.mid(2));
    return result;
}

void TLMainDoc::topLevelAttached(TLObject* object)
{
    // The type bits are tested first, so that the cast is tried only on objects that can be record
    // nodes.
    if (recordNodes_ && (object->objectType() & TLObjProps::RecordNode))
        if (auto* node = dynamic_cast<TLRecordNode*>(object))
            recordNodes_->filed(node);
}

void TLMainDoc::topLevelDetached(TLObject* object)
{
    if (recordNodes_ && (object->objectType() & TLObjProps::RecordNode))
        if (auto* node = dynamic_cast<TLRecordNode*>(object))
            recordNodes_->unfiled(node);
}

void TLMainDoc::topLevelsCleared()
{
    if (recordNodes_)
        recordNodes_->unfileAll();
}

void TLMainDoc::recordNodeChanged(TLRecordNode* node)
{
    // The manager has to file the node again, because a changed node may no longer belong where it
    // was filed.
    if (recordNodes_)
        recordNodes_->refiled(node);
}

void TLMainDoc::clear()
{
    // The base class clears its part first, while the datasets still exist.
    TLDoc::clear();
    datasets_.clear();
    // The index holds plain pointers to managers the line above may just have destroyed, so it
    // must be emptied along with the list.
    datasetsByKeyword_.clear();
    primaryReader_.clear();
    serverParameters_.clear();
    lookupTables_.clear();
}

const QString TLMainDoc::kHeaderParameterName = QStringLiteral("EDIT_HEADER");

bool TLMainDoc::editsParameterItself(const QString& name) const
{
    // Adds the header parameter to those the base class already names.
    return name == kHeaderParameterName || TLDoc::editsParameterItself(name);
}
