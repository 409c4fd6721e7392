// What a main document offers the comparison: descriptions of datasets, format capabilities from
// the format catalogue and comparison states of datasets.
#include "tlmaindoc.h"

#include "datasetmgr.h"

#include "catalogue/formatutil.h"

namespace {

// Reads one yes/no entry of the format catalogue. YES and true count in any letter case, 1 only as
// it stands; any other text, empty included, means no.
bool tlmdFormatInfoSays(const QString& format, const char* key)
{
    const QString value = ui::param::model::FormatUtil::instance().formatInfo(format).value(QString::fromLatin1(key));
    return value.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0 || value == QLatin1String("1")
        || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString TLMainDoc::keywordDescription(const QString& keyword, bool withKeyword, int maxLength) const
{
    const DatasetMgr* d = datasetMgr(keyword);
    if (!d)
        return QString();
    // A format without a long name is shown under its own format name, so a known keyword still
    // gets a description.
    QString name = ui::param::model::FormatUtil::instance().longName(d->getFormatName());
    if (name.isEmpty())
        name = d->getFormatName();
    QString text = withKeyword ? QStringLiteral("%1 [%2]").arg(name, keyword) : name;
    // The ellipsis counts towards the limit: with maxLength 5, "Roads [R]" becomes "Road" plus the
    // ellipsis. Zero is handled apart because left(-1) would return the whole text.
    if (maxLength >= 0 && text.size() > maxLength)
        text = maxLength > 0 ? text.left(maxLength - 1) + QChar(0x2026) : QString();
    return text;
}

bool TLMainDoc::supportsFeatureTypeFanout(const QString& keyword) const
{
    const DatasetMgr* d = datasetMgr(keyword);
    // A rule stored on the dataset wins even when it says no. Only the exact text "Yes" turns it
    // on, which is stricter than the catalogue test.
    if (d && d->hasFormatRule(QStringLiteral("FEATURE_TYPE_FANOUT")))
        return d->formatRule(QStringLiteral("FEATURE_TYPE_FANOUT")) == QLatin1String("Yes");
    return d && tlmdFormatInfoSays(d->getFormatName(), "FEATURE_TYPE_FANOUT");
}

bool TLMainDoc::multiGeomTypesAllowed(const QString& keyword) const
{
    const DatasetMgr* d = datasetMgr(keyword);
    // The rule and the catalogue entry have different names, so keep the two strings apart.
    if (d && d->hasFormatRule(QStringLiteral("MULTI_GEOM_ALLOWED")))
        return d->formatRule(QStringLiteral("MULTI_GEOM_ALLOWED")) == QLatin1String("Yes");
    return d && tlmdFormatInfoSays(d->getFormatName(), "MULTI_GEOMETRY_TYPES");
}

int TLMainDoc::datasetDiffType(const QString& keyword) const
{
    const DatasetMgr* d = datasetMgr(keyword);
    return d ? d->diffType() : 0;
}

void TLMainDoc::setDatasetDiffType(const QString& keyword, int type)
{
    if (DatasetMgr* d = datasetMgr(keyword))
        d->setDiffType(type);
}
