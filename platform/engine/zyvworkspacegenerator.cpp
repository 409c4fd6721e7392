#include "engine/zyvworkspacegenerator.h"

#include "engine/zyvcsvsettings.h"
#include "engine/zyvdatasetio.h"
#include "engine/zyvengineerror.h"
#include "engine/zyvgeojsonreader.h"
#include "engine/zyvschemareader.h"

#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspacesaver.h"
#include "engine/zyvoutputfile.h"
#include "toolkit/zyvparameterfile.h"
#include "uicore/textutil.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtCore/QThread>

#include <algorithm>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

QString withoutQuotes(const QString& text)
{
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return text;
}

} // namespace

bool ZYVWorkspaceGenerator::parse(const QStringList& arguments, QString* error)
{
    if (arguments.size() < 4) {
        *error = QStringLiteral("GENERATE needs the source format, the destination format, the source dataset and "
                                "the workspace to write");
        return false;
    }
    sourceFormat = arguments.at(0).toUpper();
    destinationFormat = arguments.at(1).toUpper();
    const QString source = withoutQuotes(arguments.at(2));
    workspace = withoutQuotes(arguments.at(3));
    for (qsizetype i = 4; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size()) {
            *error = QStringLiteral("the argument '%1' has no value").arg(arguments.at(i));
            return false;
        }
        const QString& name = arguments.at(i);
        const QString value = withoutQuotes(arguments.at(i + 1));
        if (name == QLatin1String("+DATASET"))
            datasets.append(value);
        else if (name == QLatin1String("+ID"))
            // The editor quotes names as mapping-file lines (backslash escapes).
            featureTypes.append(arguments.at(i + 1).startsWith(QLatin1Char('"'))
                                    ? zyvutil::unquoteMappingFileLine(arguments.at(i + 1)).value(0)
                                    : value);
        else if (name == QLatin1String("DestDataset"))
            destination = value;
        else if (name == QLatin1String("+MODE"))
            mode = value.toInt();
        else if (name == QLatin1String("+MERGE_SCHEMAS"))
            mergeSchemas = value.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
        else if (name.startsWith(QLatin1String("--")))
            formatSettings.insert(name.mid(2), value);
    }
    // The writer of a custom format (the editor's conversion of a workspace into one): a workspace of that
    // one writer, on the dataset given.
    if (mode == 0 && sourceFormat == QLatin1String("NULL") && destinationFormat == QLatin1String("ZDS")) {
        mode = 1;
        featureTypes.clear();
    }
    if (mode == 1) {
        // The one dataset: the source's for a reader, the destination's for a writer.
        if ((sourceFormat == QLatin1String("NULL")) == (destinationFormat == QLatin1String("NULL"))) {
            *error = QStringLiteral("a dataset read names exactly one of the source and destination formats");
            return false;
        }
        if (sourceFormat == QLatin1String("NULL")) {
            destination = source;
            datasets.clear();
        } else if (!source.isEmpty()) {
            datasets.prepend(source);
        }
        if (workspace.isEmpty()) {
            *error = QStringLiteral("no workspace to write was given");
            return false;
        }
        if (sourceFormat != QLatin1String("NULL") && datasets.isEmpty()) {
            *error = QStringLiteral("no source dataset was given");
            return false;
        }
        return true;
    }
    if (datasets.isEmpty() && !source.isEmpty())
        datasets.append(source);
    if (workspace.isEmpty()) {
        *error = QStringLiteral("no workspace to write was given");
        return false;
    }
    if (datasets.isEmpty()) {
        *error = QStringLiteral("no source dataset was given");
        return false;
    }
    // A conversion reads and writes data: the NULL format is none.
    const QString readable = ZYVDatasetIO::formatFor(sourceFormat, datasets.first());
    if (readable.isEmpty() || readable == QLatin1String("NULL")) {
        *error = QStringLiteral("the engine cannot read the format %1").arg(sourceFormat);
        return false;
    }
    const QString writable = ZYVDatasetIO::formatFor(destinationFormat, destination);
    if (writable.isEmpty() || writable == QLatin1String("NULL")) {
        *error = QStringLiteral("the engine cannot write the format %1").arg(destinationFormat);
        return false;
    }
    return true;
}

void ZYVWorkspaceGenerator::buildDataset(TLSuperDoc& superDoc) const
{
    // Nobody watches the new document: its changes are reported once, at the end, not object by object.
    superDoc.beginNotificationBatch();
    const auto deliver = qScopeGuard([&superDoc] { superDoc.endNotificationBatch(); });
    TLMainDoc* main = superDoc.mainDocument();
    if (sourceFormat == QLatin1String("NULL")) {
        DatasetMgr* writer = main->addWriter(destinationFormat, destination);
        int row = 0;
        for (const QString& type : featureTypes)
            main->addFeatureType(writer->keyword(), type, QPointF(0, 80 * row++));
        return;
    }
    const ZYVSchemaReader reader(formatSettings);
    const QList<ui::cmd::SchemaResult> schemas = reader.readAll(sourceFormat, datasets, mergeSchemas);
    DatasetMgr* dataset = main->addReader(sourceFormat, ui::core::pathJoiner(datasets, QLatin1Char(' '), QLatin1Char('"')));
    int row = 0;
    for (const ui::cmd::SchemaResult& schema : schemas) {
        if (!featureTypes.isEmpty() && !featureTypes.contains(schema.featureTypeName))
            continue;
        TLRecordNode* node = main->addFeatureType(dataset->keyword(), schema.featureTypeName, QPointF(0, 80 * row++));
        for (const QString& attribute : schema.attributeNames)
            node->recordFeatureType()->addAttribute(
                {attribute, schema.attributeTypes.value(attribute), attribute, QString()});
        QList<zqw::GeometryDef> geometries;
        const QStringList names = schema.properties.value(QStringLiteral("formatGeometryNames")).toStringList();
        for (const QString& name : names)
            geometries.append({QStringLiteral("zyv_geometry"), name});
        node->setGeometries(geometries);
    }
}

void ZYVWorkspaceGenerator::build(TLSuperDoc& superDoc) const
{
    if (mode == 1) {
        buildDataset(superDoc);
        return;
    }
    superDoc.beginNotificationBatch();
    const auto deliver = qScopeGuard([&superDoc] { superDoc.endNotificationBatch(); });
    TLMainDoc* main = superDoc.mainDocument();
    GlobalParameterMgr* globals = main->globalParameterManager();
    const bool published = datasets.size() == 1;
    if (published) {
        TLParameterDef source;
        source.name = QStringLiteral("SourceDataset");
        source.guiType = QStringLiteral("FILENAME_MUSTEXIST");
        source.prompt = QStringLiteral("Source Dataset:");
        source.defaultValue = datasets.first();
        globals->addParameter(source, datasets.first());
    }
    TLParameterDef dest;
    dest.name = QStringLiteral("DestDataset");
    dest.guiType = QStringLiteral("FILENAME");
    dest.prompt = QStringLiteral("Destination Dataset:");
    dest.defaultValue = destination;
    globals->addParameter(dest, destination);

    // Feature types by name over every source: attributes in the order first met, with their places by
    // name beside them (a feature's attributes cost a look-up each, not a walk along the list), and each
    // attribute's type as the schema sample of the first source that shows it gives it, as Add Reader
    // declares them, so that the conversion keeps them (a text that looks like a number stays text).
    struct Schema
    {
        QStringList names;
        QHash<QString, qsizetype> places;
        QStringList types;         // by place
        std::vector<bool> typed;   // by place: the type is given (perhaps empty)
        QHash<QString, QString> early; // types given before a feature showed the attribute

        void reserve(qsizetype n)
        {
            names.reserve(n);
            places.reserve(n);
            types.reserve(n);
            typed.reserve(size_t(n));
        }
        qsizetype add(const QString& name)
        {
            const auto it = places.constFind(name);
            if (it != places.cend())
                return it.value();
            const qsizetype place = names.size();
            names.append(name);
            places.insert(name, place);
            const auto given = early.isEmpty() ? early.end() : early.find(name);
            typed.push_back(given != early.end());
            types.append(given != early.end() ? given.value() : QString());
            if (given != early.end())
                early.erase(given);
            return place;
        }
        // The first type given holds.
        void declare(const QString& name, const QString& type)
        {
            const auto it = places.constFind(name);
            if (it != places.cend())
                declareAt(it.value(), type);
            else if (!early.contains(name))
                early.insert(name, type);
        }
        void declareAt(qsizetype place, const QString& type)
        {
            if (!typed[size_t(place)]) {
                typed[size_t(place)] = true;
                types[place] = type;
            }
        }
    };
    // A feature type within one source: the places of its features' attributes (those of the last list of
    // names, which the features of a stream share) and, for a CSV, the columns of its first rows.
    struct Part
    {
        Schema* schema = nullptr;
        qsizetype type = 0; // in the source's list of feature types
        const void* names = nullptr;
        std::vector<qsizetype> places;
        int rows = 0;
        std::vector<ZYVSchemaReader::CsvColumn> columns; // by place in the schema
    };
    QMap<QString, Schema> schemas;
    QList<QPair<QString, QStringList>> readers; // keyword, feature types it reads
    const QString readFormat = ZYVDatasetIO::formatFor(sourceFormat, datasets.first());
    const bool csv = readFormat == QLatin1String("CSV");
    DatasetMgr* writer = main->addWriter(destinationFormat, QStringLiteral("$(DestDataset)"));
    for (const QString& dataset : datasets) {
        ZYVFeatureList features;
        // A CSV's types come from the rows read, as the schema sample infers them from its first rows;
        // GeoJSON keeps more than its text values say (a string "-99"): its reading keeps the kinds of
        // the features the sample looks at. Feature stores (and GeoJSON whose sample holds no feature, or
        // whose sample is read in another encoding) have their sample read; formats without a schema
        // reader (SQLite) keep their attributes untyped.
        QList<ui::cmd::SchemaResult> sampled;
        QHash<QString, ZYVSchemaReader::JsonKind> kinds;
        if (readFormat == QLatin1String("GEOJSON")) {
            ZYVGeoJsonReader reader(dataset, {});
            reader.keepSampleKinds();
            features = reader.readAll();
            if (reader.sampledFeatures() > 0
                && ZYVCsvSettings::encodingFrom(formatSettings.value(QStringLiteral("ENCODING")), dataset)
                       == ZYVTextCodec::Encoding::Utf8) {
                // A sample that is the whole file is parsed whole: text outside the features that is no
                // JSON fails the generation, as it fails Add Reader.
                if (QFileInfo(dataset).size() <= ZYVSchemaReader::kSampleBytes)
                    reader.checkOutsideFeatures();
                kinds = reader.sampleKinds();
            } else {
                sampled = ZYVSchemaReader(formatSettings).readAll(readFormat, {dataset}, false);
            }
        } else {
            features = ZYVDatasetIO::read(readFormat, dataset);
            if (readFormat == QLatin1String("KDQ"))
                sampled = ZYVSchemaReader(formatSettings).readAll(readFormat, {dataset}, false);
        }
        DatasetMgr* reader = main->addReader(sourceFormat, published ? QStringLiteral("$(SourceDataset)") : dataset);
        QStringList types;
        QMap<QString, Part> parts;
        Part* part = nullptr; // that of the feature before
        for (const ZYVFeature& feature : std::as_const(features)) {
            if (!part || feature.featureType != types.at(part->type)) {
                part = nullptr;
                if (!featureTypes.isEmpty() && !featureTypes.contains(feature.featureType))
                    continue;
                auto it = parts.find(feature.featureType);
                if (it == parts.end()) {
                    it = parts.insert(feature.featureType, Part());
                    it->schema = &schemas[feature.featureType];
                    it->type = types.size();
                    types.append(feature.featureType);
                }
                part = &it.value();
            }
            Schema& schema = *part->schema;
            const ZYVAttributeNames& names = feature.names;
            if (!names.identity() || names.identity() != part->names) {
                part->names = names.identity();
                if (schema.names.isEmpty())
                    schema.reserve(names.size());
                part->places.resize(size_t(names.size()));
                for (qsizetype a = 0; a < names.size(); ++a)
                    part->places[size_t(a)] = schema.add(names.at(a));
            }
            if (csv && part->rows++ < ZYVSchemaReader::kSampleFeatures) {
                part->columns.resize(size_t(schema.names.size()));
                for (qsizetype a = 0; a < names.size(); ++a)
                    part->columns[size_t(part->places[size_t(a)])].add(feature.values.at(a));
            }
        }
        for (const Part& p : std::as_const(parts))
            for (size_t place = 0; place < p.columns.size(); ++place)
                if (p.columns[place].count() > 0)
                    p.schema->declareAt(qsizetype(place), p.columns[place].type());
        if (!kinds.isEmpty()) {
            Schema& schema = schemas[features.first().featureType];
            for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
                schema.declare(it.key(), ZYVSchemaReader::jsonTypeName(it.value()));
        }
        for (const ui::cmd::SchemaResult& result : std::as_const(sampled)) {
            Schema& schema = schemas[result.featureTypeName];
            for (const QString& name : result.attributeNames)
                schema.declare(name, result.attributeTypes.value(name, result.attributeTypes.value(QLatin1Char('*') + name)));
        }
        readers.append({reader->keyword(), types});
    }
    const auto addAttributes = [](TLRecordNode* node, const Schema& schema) {
        TLFeatureType* featureType = node->recordFeatureType();
        for (qsizetype place = 0; place < schema.names.size(); ++place) {
            const QString& name = schema.names.at(place);
            const QString& type = schema.types.at(place);
            featureType->addAttribute({name, type.isEmpty() ? QStringLiteral("buffer") : type, name, QString()});
        }
    };
    QHash<QString, TLRecordNode*> writers;
    int row = 0;
    for (const auto& [keyword, types] : std::as_const(readers)) {
        for (const QString& type : types) {
            const Schema& schema = schemas[type];
            TLRecordNode* in = main->addFeatureType(keyword, type, QPointF(0, row * 80));
            addAttributes(in, schema);
            TLRecordNode*& out = writers[type];
            if (!out) {
                out = main->addFeatureType(writer->keyword(), type, QPointF(600, row * 80));
                addAttributes(out, schema);
            }
            main->addFeatureLink(in->outputs().first()->id(), out->inputs().first()->id());
            ++row;
        }
    }
}

int ZYVWorkspaceGenerator::exec(const QStringList& arguments)
{
    ZYVWorkspaceGenerator generator;
    QString error;
    if (!generator.parse(arguments, &error)) {
        std::fprintf(stderr, "zyv: %s\n", qPrintable(error));
        return 1;
    }
    // Named by what it is made for: the workspace written is often a file of the caller's own (the editor's
    // temporary one), which means nothing to the reader of this log.
    const bool writer = generator.sourceFormat.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0;
    const QStringList named = writer ? QStringList{generator.destination} : generator.datasets;
    std::fprintf(stdout, "Generating a workspace for the %s dataset '%s'\n",
                 qPrintable(writer ? generator.destinationFormat : generator.sourceFormat),
                 qPrintable(named.join(QStringLiteral("', '"))));
    std::fflush(stdout);
    // Faults for tests: the generation fails, or the program exits at once with a code.
    const QString fault = qEnvironmentVariable("ZYV_ENGINE_FAULT");
    if (fault == QLatin1String("fail")) {
        std::fprintf(stdout, "The engine session failed to start\nWorkspace generation FAILED.\n");
        return 1;
    }
    if (fault.startsWith(QLatin1String("exit:")))
        return fault.mid(5).toInt();
    if (fault.startsWith(QLatin1String("slow:")))
        QThread::msleep(ulong(std::clamp(fault.mid(5).toInt(), 0, 60000)));
    TLSuperDoc superDoc;
    try {
        generator.build(superDoc);
    } catch (const ZYVEngineError& e) {
        std::fprintf(stdout, "%s\nWorkspace generation FAILED.\n", qPrintable(e.message()));
        return 1;
    }
    try {
        ZYVOutputFile::checkReplaceable(generator.workspace);
    } catch (const ZYVEngineError& e) {
        std::fprintf(stdout, "%s\nWorkspace generation FAILED.\n", qPrintable(e.message()));
        return 1;
    }
    WorkspaceSaver saver(&superDoc, generator.workspace, true);
    if (!saver.save()) {
        std::fprintf(stdout, "%s: %s\nWorkspace generation FAILED.\n", qPrintable(generator.workspace),
                     qPrintable(saver.errorString()));
        return 1;
    }
    std::fprintf(stdout, "Workspace generation was SUCCESSFUL\n");
    return 0;
}
