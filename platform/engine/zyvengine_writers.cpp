// The destination datasets: the writers' sinks made before the run, the features added, written at its
// end, and the features sent to the inspection.
#include "engine/zyvengine_run.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvengineerror.h"
#include "engine/zyvheldsink.h"
#include "engine/zyvoutputfile.h"
#include "engine/zyvpostgresdataset.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlrecordnode.h"

#include <QtCore/QDir>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

// Collects features for the writers during the run and puts them in their destinations at the end.
// prepareWriters must come first: it builds a target per writer keyword, whose sinks addToWriter
// finds by keyword and type name. After the flow, writeDestinations commits these sinks and the
// pending writes, except what goes to the inspection. writeInspection has to follow it, because
// under the VISUALIZER destination writeDestinations hands the pending features over through
// inspectedWrites_.
void ZYVEngine::Run::prepareWriters(const QList<TLNetworkNode*>& order)
{
    writersPrepared_ = true;
    TLMainDoc* main = superDoc_->mainDocument();
    for (TLNetworkNode* node : order) {
        auto* record = dynamic_cast<TLRecordNode*>(node);
        if (!record || record->isSourceNode() || !inRun(node))
            continue;
        QList<WriterType>& types = writerTypes_[record->keyword()];
        bool known = false;
        // Nodes of the same writer and name share one entry, and so one sink. The first node in
        // the order decides its attributes.
        for (const WriterType& t : std::as_const(types))
            known = known || t.name == record->name();
        if (known)
            continue;
        QStringList attributes;
        QSet<QString> text;
        if (auto* ft = record->featureTypes(TLObjProps::InputPort).value(0)) {
            attributes = ft->attributeNames();
            text = textAttributesOf(ft);
        }
        types.append({record->name(), attributes, text});
    }
    const QString destination = param(QStringLiteral("DESTINATION"));
    // An engine argument takes precedence over the header's value; writeInspection looks the
    // folder up in the same way.
    QString inspection = engineArgs_.value(QStringLiteral("INSPECTOR_DIR"));
    if (inspection.isEmpty())
        inspection = header_.value(QStringLiteral("INSPECTOR_DIR"));
    const QString inspectionFile = inspection.isEmpty() ? QString() : QDir(resolvePath(inspection)).filePath(QStringLiteral("inspector.kdq"));
    for (auto it = writerTypes_.cbegin(); it != writerTypes_.cend(); ++it) {
        const QString& keyword = it.key();
        const QList<WriterType>& types = it.value();
        DatasetMgr* dataset = main->datasetMgr(keyword);
        WriterTarget target;
        target.keyword = keyword;
        // addToWriter builds the same key, so both must change together. The line break keeps the
        // pairs "AB", "C" and "A", "BC" apart.
        const auto key = [&keyword](const QString& type) { return keyword + QLatin1Char('\n') + type; };
        // Makes one sink for each type. The target owns it and writerSinks_ keeps a plain pointer,
        // which stays valid when the target is moved, because the sink itself does not move.
        const auto each = [&](const std::function<std::unique_ptr<ZYVDatasetSink>(const WriterType&)>& make) {
            for (const WriterType& t : types) {
                target.sinks.push_back(make(t));
                writerSinks_.insert(key(t.name), target.sinks.back().get());
            }
        };
        // The target's path stays empty here, and writeDestinations takes that as the sign to log
        // and count nothing. A disabled dataset ends here too, even under VISUALIZER.
        if (!dataset || !dataset->isEnabled() || destination == QLatin1String("NULL")) {
            each([](const WriterType&) { return ZYVDatasetSink::create(QStringLiteral("NULL"), QString(), {}); });
        } else if (destination == QLatin1String("VISUALIZER")) {
            // The mark makes writeDestinations skip this target; writeInspection joins its sinks
            // into the one inspection file.
            target.inspected = true;
            target.path = inspectionFile;
            each([&](const WriterType&) -> std::unique_ptr<ZYVDatasetSink> {
                // Without an inspection folder the features go to a NULL sink, which
                // writeInspection includes in its total but not in its parts.
                if (inspectionFile.isEmpty())
                    return ZYVDatasetSink::create(QStringLiteral("NULL"), QString(), {});
                return std::make_unique<ZYVKdqWriter>(inspectionFile);
            });
        } else {
            QString path;
            QString format;
            bool folder = types.size() > 1;
            QHash<QString, QString> settings;
            if (destination == QLatin1String("KDQ")) {
                path = resolvePath(param(QStringLiteral("DESTINATION_ROUTING_FILE")));
                format = QStringLiteral("KDQ");
                // For KDQ the suffix decides, not the number of types: "out.kdq" is one store,
                // while "out" is a folder, even for a single type.
                folder = !path.endsWith(QLatin1String(".kdq"), Qt::CaseInsensitive);
            } else if (isPostgres(dataset)) {
                // One transaction for every table of the writer, on commit.
                const ZYVPostgresDataset::Connection connection = ZYVPostgresDataset::connectionOf(*dataset);
                path = connection.name.isEmpty() ? connection.database : connection.name;
                format = dataset->getFormatName();
                folder = false;
                const QString handling = datasetSettings(dataset).value(QStringLiteral("TABLE_HANDLING"), QStringLiteral("CREATE_IF_MISSING"));
                QStringList attributes;
                // The attribute lists are joined in type order, and a name that several types
                // share appears more than once.
                for (const WriterType& t : types)
                    attributes += t.attributes;
                target.path = path;
                // All tables share this sink. The function runs at commit, when these local
                // variables are gone, so it captures copies of them.
                target.sinks.push_back(std::make_unique<ZYVHeldSink>([connection, attributes, handling](const ZYVFeatureList& features) {
                    ZYVPostgresDataset(connection).write(features, attributes, handling);
                }));
                for (const WriterType& t : types)
                    writerSinks_.insert(key(t.name), target.sinks.back().get());
                writerTargets_.push_back(std::move(target));
                // The target has already been moved into the list, so the shared ending of the
                // loop must be skipped.
                continue;
            } else {
                path = datasetLocation(dataset);
                format = ZYVDatasetIO::formatFor(dataset->getFormatName(), path);
                // An unknown format fails here, while the writers are prepared and before a
                // destination is written.
                if (format.isEmpty())
                    throw ZYVEngineError(path, 0, QStringLiteral("the engine cannot write the format %1").arg(dataset->getFormatName()));
                // Several types need a folder only when the format cannot hold them in one file.
                // Three types then give three files, and otherwise a single one.
                folder = folder && !ZYVDatasetIO::holdsFeatureTypes(format);
                settings = datasetSettings(dataset);
            }
            target.path = path;
            if (folder) {
                each([&](const WriterType& t) {
                    // A type named "roads" goes to the file "roads" plus the format's suffix
                    // inside the folder.
                    auto sink = ZYVDatasetSink::create(format, QDir(path).filePath(t.name + ZYVDatasetIO::suffixFor(format)), t.attributes, settings);
                    sink->setTextAttributes(t.textAttributes);
                    return sink;
                });
            } else if (format == QLatin1String("KDQ")) {
                // One store of every type, each type's features after the one before.
                target.storeOfAll = true;
                each([&](const WriterType&) { return std::make_unique<ZYVKdqWriter>(path); });
            } else {
                QStringList attributes;
                QSet<QString> text;
                for (const WriterType& t : types) {
                    attributes += t.attributes;
                    text += t.textAttributes;
                }
                // One sink serves all types. It is given the attributes of each, and the text
                // attributes as a set without duplicates.
                target.sinks.push_back(ZYVDatasetSink::create(format, path, attributes, settings));
                target.sinks.back()->setTextAttributes(text);
                for (const WriterType& t : types)
                    writerSinks_.insert(key(t.name), target.sinks.back().get());
            }
        }
        writerTargets_.push_back(std::move(target));
    }
}

// Tells which attributes are to be treated as text. The writer's own declaration decides where it
// gives a type, and the readers' declarations fill in the rest. The result can hold names that the
// writer type does not have, since reader names are not checked against it.
QSet<QString> ZYVEngine::Run::textAttributesOf(TLFeatureType* writerType) const
{
    QSet<QString> text;
    QSet<QString> declared;
    for (TLAttribute* a : writerType->attributes()) {
        const QString& type = a->attributeDef().type;
        // An empty type or "buffer" says nothing about the content, so the name stays open for the
        // readers to settle.
        if (type.isEmpty() || type.compare(QLatin1String("buffer"), Qt::CaseInsensitive) == 0)
            continue;
        // A name is noted here even when its type is not text, which keeps a reader's text
        // declaration from overriding the writer.
        declared.insert(a->attributeDef().name);
        if (ZYVDatasetIO::isTextType(type))
            text.insert(a->attributeDef().name);
    }
    // What the writer leaves open, the readers' declarations tell, when they agree that it is text.
    QHash<QString, bool> readers;
    for (TLRecordNode* record : superDoc_->mainDocument()->recordNodes()) {
        if (!record->isSourceNode())
            continue;
        for (TLFeatureType* ft : record->featureTypes(TLObjProps::OutputPort))
            for (TLAttribute* a : ft->attributes()) {
                const QString& name = a->attributeDef().name;
                const QString& type = a->attributeDef().type;
                if (declared.contains(name) || type.isEmpty() || type.compare(QLatin1String("buffer"), Qt::CaseInsensitive) == 0)
                    continue;
                const bool isText = ZYVDatasetIO::isTextType(type);
                const auto it = readers.constFind(name);
                // The first declaration is stored as it is, and later ones can only turn it to
                // false. Text in one reader and a number in another gives true, then false, so the
                // attribute is left out.
                readers.insert(name, it == readers.cend() ? isText : *it && isText);
            }
    }
    for (auto it = readers.cbegin(); it != readers.cend(); ++it)
        if (it.value())
            text.insert(it.key());
    return text;
}

// Gives features to the sink of their writer type. Without a sink, as when prepareWriters made
// none for this node, they are discarded.
void ZYVEngine::Run::addToWriter(TLRecordNode* record, ZYVFeatureList& features)
{
    ZYVDatasetSink* sink = writerSinks_.value(record->keyword() + QLatin1Char('\n') + record->name());
    if (!sink) {
        features.clear();
        return;
    }
    const QString name = record->name();
    // Features arrive with the type name of wherever they came from. A sink shared by several
    // types can tell them apart just by this name.
    for (ZYVFeature& f : features)
        f.featureType = name;
    sink->add(features);
}

// Commits the targets in the order they were prepared, then the pending writes of the flow. An
// exception stops the rest, and what was committed before it stays.
void ZYVEngine::Run::writeDestinations()
{
    // What is in the way of any dataset fails the run before the first is replaced.
    if (param(QStringLiteral("DESTINATION")) != QLatin1String("NULL") && param(QStringLiteral("DESTINATION")) != QLatin1String("VISUALIZER"))
        for (const ZYVPendingWrite& write : std::as_const(pendingWrites_))
            ZYVOutputFile::checkReplaceable(write.path);
    for (WriterTarget& target : writerTargets_) {
        if (target.inspected)
            continue; // with the inspection
        if (target.storeOfAll) {
            std::vector<const ZYVKdqWriter*> parts;
            qint64 n = 0;
            for (const auto& sink : target.sinks) {
                // The cast holds because prepareWriters sets storeOfAll just where each sink of
                // the target is a ZYVKdqWriter.
                parts.push_back(static_cast<const ZYVKdqWriter*>(sink.get()));
                n += sink->count();
            }
            log(4, QStringLiteral("Writing %1 feature(s) to '%2'").arg(n).arg(QDir::toNativeSeparators(target.path)));
            // The parts go into one file in a single call. Committing each sink by itself would
            // have them all aim at the same path.
            ZYVKdqWriter::commitAll(target.path, parts);
            featuresWritten_ += n;
            continue;
        }
        for (const auto& sink : target.sinks) {
            if (!target.path.isEmpty())
                log(4, QStringLiteral("Writing %1 feature(s) to '%2'").arg(sink->count()).arg(QDir::toNativeSeparators(target.path)));
            sink->commit();
            // The count is added after the commit, so a sink that throws is not counted. An empty
            // path marks a NULL sink, whose features were not written.
            featuresWritten_ += target.path.isEmpty() ? 0 : sink->count();
        }
    }
    // The datasets of writers inside the flow (FeatureWriter).
    const QString destination = param(QStringLiteral("DESTINATION"));
    for (const ZYVPendingWrite& write : std::as_const(pendingWrites_)) {
        if (destination == QLatin1String("NULL"))
            continue;
        if (destination == QLatin1String("VISUALIZER")) {
            // Nothing is written yet; the features wait for writeInspection.
            inspectedWrites_ += write.features;
            continue;
        }
        log(4, QStringLiteral("Writing %1 feature(s) to '%2'").arg(write.features.size()).arg(QDir::toNativeSeparators(write.path)));
        ZYVDatasetIO::write(write.format, write.path, write.features, write.attributes);
        featuresWritten_ += write.features.size();
    }
}

// Joins everything meant for inspection into one file. With no features at all it returns early
// and leaves an existing file untouched.
void ZYVEngine::Run::writeInspection()
{
    // Inspectors' features first, then those the visualizer redirect took from writers, then the flow's.
    qint64 n = inspected_.size() + inspectedWrites_.size();
    for (const WriterTarget& target : writerTargets_)
        if (target.inspected)
            for (const auto& sink : target.sinks)
                n += sink->count();
    if (n == 0)
        return;
    QString dir = engineArgs_.value(QStringLiteral("INSPECTOR_DIR"));
    if (dir.isEmpty())
        dir = header_.value(QStringLiteral("INSPECTOR_DIR"));
    // Features without a folder are reported in the log and dropped, and the run goes on.
    if (dir.isEmpty()) {
        log(6, QStringLiteral("%1 inspected feature(s) are dropped: the run has no inspection folder.").arg(n));
        return;
    }
    const QString file = QDir(resolvePath(dir)).filePath(QStringLiteral("inspector.kdq"));
    ZYVKdqWriter inspectors(file);
    ZYVKdqWriter writes(file);
    // The order of this list is the order in the file. The parts are plain pointers, so the two
    // local writers can be listed before they are filled but must live until commitAll returns.
    std::vector<const ZYVKdqWriter*> parts{&inspectors};
    for (const WriterTarget& target : writerTargets_)
        if (target.inspected)
            for (const auto& sink : target.sinks)
                if (auto* kdq = dynamic_cast<const ZYVKdqWriter*>(sink.get()))
                    parts.push_back(kdq);
    parts.push_back(&writes);
    for (const ZYVFeature& f : std::as_const(inspected_))
        inspectors.add(f);
    for (const ZYVFeature& f : std::as_const(inspectedWrites_))
        writes.add(f);
    // The writers have taken the features in by now, so both lists are released before the file is
    // written.
    inspected_ = ZYVFeatureList();
    inspectedWrites_ = ZYVFeatureList();
    ZYVKdqWriter::commitAll(file, parts);
    log(4, QStringLiteral("Inspected %1 feature(s) into '%2'").arg(n).arg(QDir::toNativeSeparators(file)));
}
