// Reading the source datasets: a dataset's settings, its source opened, read whole or streamed.
#include "engine/zyvengine_run.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvengineerror.h"
#include "engine/zyvpostgresdataset.h"
#include "engine/zyvwebdataset.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>

// Turns a reader's dataset into features, either streamed from an opened source or read whole and
// shared among the reader's feature types. A source node is tried first with streamingSource, and
// when that returns null the caller falls back to readSource. Both find the dataset by the node's
// keyword and go through openSource, which picks web, Postgres or file access; a KDQ routing
// override bypasses openSource. Whole reads are kept in readerData_ per keyword, so one read
// serves each node of that reader.
QHash<QString, QString> ZYVEngine::Run::datasetSettings(DatasetMgr* dataset)
{
    QHash<QString, QString> settings;
    const QString prefix = dataset->getKeywordPrefix();
    // The prefix is cut off, so with prefix "CSV_" a parameter "CSV_DELIMITER" becomes the setting
    // "DELIMITER". An empty prefix matches every name and leaves the names whole.
    for (const QString& name : dataset->parameterNames())
        if (name.startsWith(prefix))
            settings.insert(name.mid(prefix.size()), dataset->getParameterValue(name, TLParameterOwner::kUnpackDecoded));
    return settings;
}

// Opens the dataset behind a reader node, trying web address, then Postgres, then file. The
// dataset is used without a null check, so callers must have found it first, as streamingSource
// and readSource do. The format argument matters for files alone; the other two branches work from
// the dataset's own settings.
std::unique_ptr<ZYVDatasetSource> ZYVEngine::Run::openSource(TLRecordNode* node, const QString& path, const QString& format)
{
    DatasetMgr* dataset = superDoc_->mainDocument()->datasetMgr(node->keyword());
    QStringList order;
    // The first output feature type gives the attribute order. value(0) yields null on an empty
    // list, and then the order stays empty.
    if (auto* ft = node->featureTypes(TLObjProps::OutputPort).value(0))
        order = ft->attributeNames();
    if (ZYVWebDataset::isWebAddress(path)) {
        QString connection;
        const QString token = ZYVWebDataset::tokenOf(*dataset, &connection);
        // The format comes from the dataset's format name alone, because an empty path is passed
        // in place of the address.
        const QString web = ZYVDatasetIO::formatFor(dataset->getFormatName(), QString());
        log(4, connection.isEmpty()
                   ? QStringLiteral("Reading source dataset '%1' (%2)").arg(ZYVWebDataset::displayAddress(QUrl(path)), dataset->getFormatName())
                   : QStringLiteral("Reading source dataset '%1' (%2) through the web connection '%3'")
                         .arg(ZYVWebDataset::displayAddress(QUrl(path)), dataset->getFormatName(), connection));
        return ZYVWebDataset::open(web, path, token, order);
    }
    if (isPostgres(dataset)) {
        // The tables the reader's feature types name, each read whole.
        ZYVPostgresDataset database(ZYVPostgresDataset::connectionOf(*dataset));
        log(4, QStringLiteral("Reading source dataset '%1' (%2)").arg(database.label(), dataset->getFormatName()));
        ZYVFeatureList features;
        QStringList tables;
        // Two nodes of the same reader can name the same table. Listing it twice would read its
        // rows twice, so repeats are skipped, as are disabled nodes.
        for (TLRecordNode* r : superDoc_->mainDocument()->recordNodes())
            if (r->isSourceNode() && r->keyword() == node->keyword() && r->isEnabled() && !tables.contains(r->name()))
                tables.append(r->name());
        for (const QString& table : std::as_const(tables))
            features += database.readTable(table);
        return ZYVDatasetSource::of(std::move(features));
    }
    log(4, QStringLiteral("Reading source dataset '%1' (%2)").arg(QDir::toNativeSeparators(path), dataset->getFormatName()));
    if (format.isEmpty())
        throw ZYVEngineError(path, 0, QStringLiteral("the engine cannot read the format %1").arg(dataset->getFormatName()));
    return ZYVDatasetSource::open(format, path, order, datasetSettings(dataset));
}

// Returns an open source when this node can take the file batch by batch, or null when readSource
// must do the work. Null is no error: it also covers a missing or disabled dataset, which
// readSource answers with an empty list.
std::unique_ptr<ZYVDatasetSource> ZYVEngine::Run::streamingSource(TLRecordNode* node)
{
    TLMainDoc* main = superDoc_->mainDocument();
    DatasetMgr* dataset = main->datasetMgr(node->keyword());
    if (!dataset || !dataset->isEnabled() || param(QStringLiteral("SOURCE")) == QLatin1String("KDQ"))
        return nullptr;
    // A CSV, GeoJSON or JSON file holds one feature type, named after the file: read alone by the one
    // reader feature type of that name, it streams; anything else is read whole and shared out
    // (readSource).
    const QString path = datasetLocation(dataset);
    const QString format = ZYVDatasetIO::formatFor(dataset->getFormatName(), path);
    // The name must match exactly, case included. completeBaseName drops just the last suffix, so
    // "roads.v2.csv" needs a node called "roads.v2".
    if ((format != QLatin1String("CSV") && format != QLatin1String("GEOJSON") && format != QLatin1String("JSON"))
        || node->name() != QFileInfo(path).completeBaseName())
        return nullptr;
    // The count includes this node. With a second enabled reader node on the file, the shared read
    // in readerData_ is needed to divide the features.
    int readers = 0;
    for (TLRecordNode* r : main->recordNodes())
        if (r->isSourceNode() && r->keyword() == node->keyword() && r->isEnabled())
            ++readers;
    if (readers != 1)
        return nullptr;
    return openSource(node, path, format);
}

ZYVFeatureList ZYVEngine::Run::readSource(TLRecordNode* node)
{
    TLMainDoc* main = superDoc_->mainDocument();
    const QString keyword = node->keyword();
    DatasetMgr* dataset = main->datasetMgr(keyword);
    if (!dataset || !dataset->isEnabled())
        return {};
    const QString source = param(QStringLiteral("SOURCE"));
    if (source == QLatin1String("KDQ")) {
        const QString routing = resolvePath(param(QStringLiteral("SOURCE_ROUTING_FILE")));
        // A routing folder holds one file per feature type, named after the node; otherwise the
        // one file holds the types together and is filtered below.
        ZYVFeatureList all = QFileInfo(routing).isDir() ? ZYVDatasetIO::readKdq(QDir(routing).filePath(node->name() + QStringLiteral(".kdq")))
                                                        : ZYVDatasetIO::readKdq(routing);
        ZYVFeatureList out;
        // From a folder every feature is taken and given the node's name, whatever type it
        // carried. From a single file just the matching features pass. This list is local, so they
        // can be moved out.
        for (ZYVFeature& f : all)
            if (f.featureType == node->name() || QFileInfo(routing).isDir()) {
                f.featureType = node->name();
                out.append(std::move(f));
            }
        return out;
    }
    // The first node of a reader loads the dataset for the others. With 3 features of type A and 2
    // of type B, the call for A reads and stores 5 and returns 3; the call for B reads nothing and
    // returns 2.
    auto it = readerData_.find(keyword);
    if (it == readerData_.end()) {
        const QString path = datasetLocation(dataset);
        const QString format = ZYVDatasetIO::formatFor(dataset->getFormatName(), path);
        ZYVFeatureList features = openSource(node, path, format)->readAll();
        // Features of types the workspace does not read are unexpected input.
        QSet<QString> known;
        for (TLRecordNode* r : main->recordNodes())
            if (r->isSourceNode() && r->keyword() == keyword && r->isEnabled())
                known.insert(r->name());
        QMap<QString, quint64> unexpected;
        for (const ZYVFeature& f : std::as_const(features))
            if (!known.contains(f.featureType))
                ++unexpected[f.featureType];
        // This runs once per keyword, at the first read, so the counts are not repeated for each
        // node. The unexpected features stay in the stored list.
        for (auto u = unexpected.cbegin(); u != unexpected.cend(); ++u) {
            log(6, QStringLiteral("%1 feature(s) of type '%2' in '%3' match no feature type of reader %4")
                       .arg(u.value()).arg(u.key(), QDir::toNativeSeparators(path), keyword));
            addCount(QStringLiteral("UnexpectedInput %1::%2").arg(keyword, u.key()).toUtf8(), u.value());
        }
        it = readerData_.insert(keyword, features);
    }
    const ZYVFeatureList& all = it.value();
    // When the stored list is all of this type, or empty, it is returned without filtering.
    if (std::all_of(all.cbegin(), all.cend(), [&](const ZYVFeature& f) { return f.featureType == node->name(); }))
        return all;
    ZYVFeatureList out;
    // Features are copied, not moved, because the stored list still serves the reader's other
    // nodes.
    for (const ZYVFeature& f : all)
        if (f.featureType == node->name())
            out.append(f);
    return out;
}
