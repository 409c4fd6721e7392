#include "datasetmgr.h"

#include "tlmaindoc.h"

#include <QtCore/QDir>

const QString DatasetMgr::kParmNameFeatureTypesToRead = QStringLiteral("_FEATURE_TYPES_TO_READ");

DatasetMgr::DatasetMgr(TLMainDoc* doc, const QString& keyword, bool reader, const QString& format,
                       const QString& dataset)
    : m_doc(doc), m_keyword(keyword), m_reader(reader), m_format(format)
{
    TLParameterDef def;
    def.name = getDatasetParameterName();
    def.guiType = reader ? QStringLiteral("FILENAME_MUSTEXIST") : QStringLiteral("FILENAME");
    def.prompt = reader ? QStringLiteral("Source Dataset") : QStringLiteral("Destination Dataset");
    addParameter(def, dataset);
}

DatasetMgr::~DatasetMgr() = default;

TLDoc* DatasetMgr::ownerDocument() const
{
    return m_doc;
}

QString DatasetMgr::ownerLabel() const
{
    return QStringLiteral("%1 [%2]").arg(m_format, m_keyword);
}

QString DatasetMgr::dataset(UnpackLevel level) const
{
    return getParameterValue(getDatasetParameterName(), level);
}

void DatasetMgr::setDataset(const QString& dataset)
{
    setParameterValue(getDatasetParameterName(), dataset, true);
}

void DatasetMgr::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (m_doc && m_doc->isJournaling()) {
        TLMainDoc* doc = m_doc;
        const QString keyword = m_keyword;
        m_doc->recordChange(
            [doc, keyword, enabled] {
                if (DatasetMgr* d = doc->datasetMgr(keyword))
                    d->setEnabled(!enabled);
            },
            [doc, keyword, enabled] {
                if (DatasetMgr* d = doc->datasetMgr(keyword))
                    d->setEnabled(enabled);
            });
    }
    parameterChanged(QString());
}

QString DatasetMgr::diffComparisonKey() const
{
    return QStringLiteral("%1|%2|%3")
        .arg(m_reader ? QStringLiteral("READER") : QStringLiteral("WRITER"), m_format, diffDatasetValue());
}

QString DatasetMgr::relativePathFromAbsolutePath(const QString& path, const QString& base)
{
    if (base.isEmpty() || QDir::isRelativePath(path))
        return path;
    const QString relative = QDir(base).relativeFilePath(path);
    return relative.startsWith(QLatin1String("..")) ? path : relative;
}

void DatasetMgr::parameterChanged(const QString&)
{
    if (m_doc)
        m_doc->setDocumentChanged(true);
}
