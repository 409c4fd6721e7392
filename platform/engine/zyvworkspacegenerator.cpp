#include "engine/zyvworkspacegenerator.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvengineerror.h"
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

    // Feature types by name over every source, attributes in the order first met (a set beside each list,
    // so that a feature's attributes cost a look-up each, not a walk along the list). Features that share
    // their list of names with the one before add nothing new.
    struct Attributes
    {
        QStringList names;
        QSet<QString> seen;
        const void* last = nullptr;
    };
    QMap<QString, Attributes> schema;
    // The types the schema sample gives each attribute, as Add Reader declares them, so that the
    // conversion keeps them (a text that looks like a number stays text).
    QHash<QString, QHash<QString, QString>> declared;
    QList<QPair<QString, QStringList>> readers; // keyword, feature types it reads
    const QString readFormat = ZYVDatasetIO::formatFor(sourceFormat, datasets.first());
    DatasetMgr* writer = main->addWriter(destinationFormat, QStringLiteral("$(DestDataset)"));
    for (const QString& dataset : datasets) {
        const ZYVFeatureList features = ZYVDatasetIO::read(readFormat, dataset);
        // A CSV's types come from the rows just read, as the schema sample infers them from its first
        // rows; GeoJSON and feature stores say more than their text values keep (a string "-99"), so
        // their sample is read. Formats without a schema reader (SQLite) keep their attributes untyped.
        QList<ui::cmd::SchemaResult> sampled;
        if (readFormat == QLatin1String("CSV")) {
            QHash<QString, QHash<QString, QStringList>> columns; // feature type -> attribute -> sampled values
            QHash<QString, int> rows;
            for (const ZYVFeature& feature : features) {
                int& n = rows[feature.featureType];
                if (n++ >= ZYVSchemaReader::kSampleFeatures)
                    continue;
                QHash<QString, QStringList>& values = columns[feature.featureType];
                for (qsizetype a = 0; a < feature.names.size(); ++a)
                    values[feature.names.at(a)].append(feature.values.string(a));
            }
            for (auto type = columns.cbegin(); type != columns.cend(); ++type) {
                QHash<QString, QString>& types = declared[type.key()];
                for (auto column = type.value().cbegin(); column != type.value().cend(); ++column)
                    if (!types.contains(column.key()))
                        types.insert(column.key(), ZYVSchemaReader::inferCsvType(column.value()));
            }
        } else if (readFormat == QLatin1String("GEOJSON") || readFormat == QLatin1String("KDQ")) {
            sampled = ZYVSchemaReader(formatSettings).readAll(readFormat, {dataset}, false);
        }
        for (const ui::cmd::SchemaResult& result : std::as_const(sampled)) {
            QHash<QString, QString>& types = declared[result.featureTypeName];
            for (const QString& name : result.attributeNames)
                if (!types.contains(name))
                    types.insert(name, result.attributeTypes.value(name, result.attributeTypes.value(QLatin1Char('*') + name)));
        }
        DatasetMgr* reader = main->addReader(sourceFormat, published ? QStringLiteral("$(SourceDataset)") : dataset);
        QStringList types;
        for (const ZYVFeature& feature : features) {
            if (!featureTypes.isEmpty() && !featureTypes.contains(feature.featureType))
                continue;
            if (!types.contains(feature.featureType))
                types.append(feature.featureType);
            Attributes& attributes = schema[feature.featureType];
            if (feature.names.identity() && feature.names.identity() == attributes.last)
                continue;
            attributes.last = feature.names.identity();
            for (const QString& name : feature.names)
                if (!attributes.seen.contains(name)) {
                    attributes.seen.insert(name);
                    attributes.names.append(name);
                }
        }
        readers.append({reader->keyword(), types});
    }
    const auto typeOf = [&declared](const QString& featureType, const QString& attribute) {
        const QString type = declared.value(featureType).value(attribute);
        return type.isEmpty() ? QStringLiteral("buffer") : type;
    };
    QHash<QString, TLRecordNode*> writers;
    int row = 0;
    for (const auto& [keyword, types] : std::as_const(readers)) {
        for (const QString& type : types) {
            TLRecordNode* in = main->addFeatureType(keyword, type, QPointF(0, row * 80));
            const QStringList& attributes = schema[type].names;
            for (const QString& attribute : attributes)
                in->recordFeatureType()->addAttribute({attribute, typeOf(type, attribute), attribute, QString()});
            TLRecordNode*& out = writers[type];
            if (!out) {
                out = main->addFeatureType(writer->keyword(), type, QPointF(600, row * 80));
                for (const QString& attribute : attributes)
                    out->recordFeatureType()->addAttribute({attribute, typeOf(type, attribute), attribute, QString()});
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
    std::fprintf(stdout, "Generating workspace '%s'\n", qPrintable(generator.workspace));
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
