#include "tlmaindoc.h"

#include "datasetmgr.h"
#include "recordnodemgr.h"
#include "tlmodelerror.h"
#include "tlrecordnode.h"
#include "tlsuperdoc.h"
#include "tlsuperdocdelegate.h"

#include "uicore/textutil.h"

TLMainDoc::TLMainDoc(TLSuperDoc* parent, const QString& title)
    : TLDoc(parent, title), m_recordNodes(std::make_unique<RecordNodeMgr>(this))
{
}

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
    QSet<QString> taken;
    for (const auto& d : m_datasets)
        taken.insert(d->keyword());
    QString base = keyword;
    if (base.isEmpty())
        base = format.isEmpty() ? QStringLiteral("DATASET") : format.toUpper();
    const QString unique = taken.contains(base) ? ui::core::findNewName(base, taken, 2) : base;
    auto mgr = std::make_shared<DatasetMgr>(this, unique, reader, format, dataset);
    const int index = int(m_datasets.size());
    attachDataset(mgr, index);
    if (isJournaling()) {
        recordChange([this, unique] { detachDataset(unique); }, [this, mgr, index] { attachDataset(mgr, index); });
    }
    if (reader && m_primaryReader.isEmpty())
        m_primaryReader = unique;
    return mgr.get();
}

void TLMainDoc::attachDataset(std::shared_ptr<DatasetMgr> mgr, int index)
{
    index = std::clamp(index, 0, int(m_datasets.size()));
    m_datasets.insert(m_datasets.begin() + index, std::move(mgr));
    setDocumentChanged(true);
}

std::shared_ptr<DatasetMgr> TLMainDoc::detachDataset(const QString& keyword)
{
    for (auto it = m_datasets.begin(); it != m_datasets.end(); ++it) {
        if ((*it)->keyword() != keyword)
            continue;
        std::shared_ptr<DatasetMgr> taken = *it;
        m_datasets.erase(it);
        setDocumentChanged(true);
        return taken;
    }
    return nullptr;
}

void TLMainDoc::removeDatasetWithKeyword(const QString& keyword)
{
    int index = -1;
    for (std::size_t i = 0; i < m_datasets.size(); ++i)
        if (m_datasets[i]->keyword() == keyword)
            index = int(i);
    if (index < 0)
        throw TLModelError(QStringLiteral("There is no dataset \"%1\".").arg(keyword));
    QList<TLObjectID> nodes;
    for (TLRecordNode* n : m_recordNodes->getList(keyword))
        nodes.append(n->id());
    deleteObjects(nodes);
    std::shared_ptr<DatasetMgr> mgr = detachDataset(keyword);
    const QString oldPrimary = m_primaryReader;
    if (m_primaryReader == keyword)
        m_primaryReader = readers().value(0);
    if (isJournaling()) {
        const QString newPrimary = m_primaryReader;
        recordChange(
            [this, mgr, index, oldPrimary] {
                attachDataset(mgr, index);
                m_primaryReader = oldPrimary;
            },
            [this, keyword, newPrimary] {
                detachDataset(keyword);
                m_primaryReader = newPrimary;
            });
    }
}

void TLMainDoc::moveDataset(const QString& keyword, int index)
{
    const int from = keywordIdx(keyword);
    if (from < 0)
        throw TLModelError(QStringLiteral("There is no dataset \"%1\".").arg(keyword));
    index = std::clamp(index, 0, int(m_datasets.size()) - 1);
    if (from == index)
        return;
    std::shared_ptr<DatasetMgr> mgr = m_datasets[std::size_t(from)];
    m_datasets.erase(m_datasets.begin() + from);
    m_datasets.insert(m_datasets.begin() + index, mgr);
    if (isJournaling())
        recordChange([this, keyword, from] { moveDataset(keyword, from); },
                     [this, keyword, index] { moveDataset(keyword, index); });
    setDocumentChanged(true);
}

DatasetMgr* TLMainDoc::datasetMgr(const QString& keyword) const
{
    for (const auto& d : m_datasets)
        if (d->keyword() == keyword)
            return d.get();
    return nullptr;
}

QStringList TLMainDoc::keywords() const
{
    QStringList result;
    for (const auto& d : m_datasets)
        result.append(d->keyword());
    return result;
}

QStringList TLMainDoc::readers() const
{
    QStringList result;
    for (const auto& d : m_datasets)
        if (d->isReader())
            result.append(d->keyword());
    return result;
}

QStringList TLMainDoc::writers() const
{
    QStringList result;
    for (const auto& d : m_datasets)
        if (!d->isReader())
            result.append(d->keyword());
    return result;
}

bool TLMainDoc::isReader(const QString& keyword) const
{
    DatasetMgr* d = datasetMgr(keyword);
    return d && d->isReader();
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
    return d ? QStringLiteral("%1 [%2]").arg(d->getFormatName(), keyword) : QString();
}

QHash<QString, QString> TLMainDoc::keywordDescriptionDict() const
{
    QHash<QString, QString> result;
    for (const QString& k : keywords())
        result.insert(k, keywordDescription(k));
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
    for (TLRecordNode* n : m_recordNodes->getList(keyword))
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
    return m_primaryReader;
}

void TLMainDoc::setPrimaryReader(const QString& keyword)
{
    if (!isReader(keyword))
        throw TLModelError(QStringLiteral("There is no reader \"%1\".").arg(keyword));
    const QString old = m_primaryReader;
    if (old == keyword)
        return;
    m_primaryReader = keyword;
    if (isJournaling())
        recordChange([this, old] { m_primaryReader = old; }, [this, keyword] { m_primaryReader = keyword; });
}

TLRecordNode* TLMainDoc::addFeatureType(const QString& keyword, const QString& name, const QPointF& location,
                                        TLObjectID id)
{
    DatasetMgr* d = datasetMgr(keyword);
    if (!d)
        throw TLModelError(QStringLiteral("There is no dataset \"%1\".").arg(keyword));
    auto node = std::make_unique<TLRecordNode>(keyword, m_recordNodes->uniqueName(keyword, name), d->isReader(), id);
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
    QList<TLParameterOwner*> result = base.mid(0, 2);
    for (const auto& d : m_datasets)
        result.append(d.get());
    result.append(base.mid(2));
    return result;
}

void TLMainDoc::clear()
{
    TLDoc::clear();
    m_datasets.clear();
    m_primaryReader.clear();
}
