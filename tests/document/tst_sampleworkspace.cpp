/*
 * Builds the sample workspace in code and checks that the shipped .zqw file, the document model
 * and the editor program agree on it. buildSampleWorkspace() is the reference: it fills a
 * TLSuperDoc through the small sample helpers, and its saved text is compared with the file. Some
 * tests open workspaces in the test process through Controlled; others start zyvtrellan as a
 * separate process and read the records it leaves in a temporary folder. A change to the generator
 * therefore has to be followed by rewriting the sample, and new names, counts or ports also have
 * to be carried into the expected values of the tests.
 */
#include "zyvprogramenvironment.h"
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include "documentfixture.h"

#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacesaver.h"
#include "catalogue/transformercfg.h"
#include "toolkit/parsabletext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

using namespace docfixture;

namespace {

// This path lies in the source tree, and the tests share the one file. The tests that press keys
// or move nodes work on a copy in a temporary folder; the file itself is written just in the
// branch that ZYV_WRITE_SAMPLE turns on.
QString samplePath()
{
    return zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw");
}

// --- the sample as the model builds it -----------------------------------------------------------------

TLRecordNode* sampleFeatureType(TLMainDoc* main, const QString& keyword, const QString& name, const QPointF& at,
                                const QList<zqw::AttributeDef>& attributes, const QString& geometry = QString())
{
    // The keyword has to be one that addReader() or addWriter() returned for this document,
    // because it decides below which side of the node carries the schema.
    TLRecordNode* node = main->addFeatureType(keyword, name, at);
    // A reader's node hands features out and a writer's takes them in, so the attributes belong to
    // the output port of the first and the input port of the second. For "roads" they land on the
    // output port, for "major_roads" on the input port.
    TLFeatureType* type = node->featureTypes(main->isReader(keyword) ? TLObjProps::OutputPort : TLObjProps::InputPort)
                              .first();
    for (const zqw::AttributeDef& attribute : attributes)
        type->addAttribute(attribute);
    // With no geometry given, as for the two CSV tables, the node's geometries are left as
    // addFeatureType() made them. Otherwise the same string fills both members of the definition,
    // so "zyv_polygon" becomes the pair zyv_polygon, zyv_polygon.
    if (!geometry.isEmpty())
        node->setGeometries({zqw::GeometryDef{geometry, geometry}});
    return node;
}

TLTransformerNode* sampleTransformer(TLDoc* doc, const QString& type, const QString& name, const QPointF& at,
                                     const QList<QPair<QString, QString>>& parameters,
                                     const QStringList& outputs = {QStringLiteral("Output")})
{
    TLTransformerNode* node = doc->addTransformer(type, name, at, TLObject::INVALID_ID, 1, 0);
    // The ports are added in the order of the list, and sampleLink() uses the first when no output
    // is named, so the order matters. An empty list, as for MinorRoads and InspectParks, adds no
    // output port: those two end their branch and cannot be the source of a link.
    for (const QString& output : outputs)
        node->addFeatureType(output, TLObjProps::OutputPort);
    // Not every transformer has this parameter, hence the question first. The value is read back
    // from the node and not taken from the argument, so that the parameter and the node's own name
    // agree.
    if (node->hasParameter(QStringLiteral("XFORMER_NAME")))
        node->setParameterValue(QStringLiteral("XFORMER_NAME"), node->name());
    // Set after XFORMER_NAME, so a caller that lists the same parameter has the last word.
    for (const auto& [parameter, value] : parameters)
        node->setParameterValue(parameter, value);
    return node;
}

void sampleLink(TLDoc* doc, TLNetworkNode* from, TLNetworkNode* to, const QString& output = QString())
{
    // Without a name the link leaves by the first output port. A node with several outputs should
    // be given the name, spelled as in the list that sampleTransformer() received: MajorRoads has
    // Passed and Failed, and each goes to a different node. Both ends need at least one port on
    // the side used, since first() must not be called on an empty list.
    const TLFeatureType* out =
        output.isEmpty() ? from->featureTypes(TLObjProps::OutputPort).first() : from->featureType(output, TLObjProps::OutputPort);
    doc->addFeatureLink(out->port()->id(), to->featureTypes(TLObjProps::InputPort).first()->port()->id());
}

// Readers of a CSV table of roads and a GeoJSON file of parks, a dozen catalogue transformers, an
// embedded custom transformer, two writers, a bookmark and an annotation. Persistent ids are made
// from the objects' names, so that the same build gives the same file.
void buildSampleWorkspace(TLSuperDoc& superDoc)
{
    // The order in which objects are created below is part of the result: the persistent ids at
    // the end are counted from each object's place in its document. An object put in the middle
    // can shift the ids of those that follow, and the shipped file then has to be written again.
    TLMainDoc* main = superDoc.mainDocument();
    main->setParameterValue(QStringLiteral("TITLE"), QStringLiteral("Roads and parks"));
    main->setParameterValue(
        QStringLiteral("DESCRIPTION"),
        QStringLiteral("Ranks the major roads of data/roads.csv by lane kilometres and logs the minor ones; tidies the "
                       "names of the parks in data/parks.geojson, tags them and works out their areas."));

    // The readers and writers come first because their keywords are needed to place the feature
    // types. CSV is added before GEOJSON, which is also the order
    // sampleOpensAsReaderTransformersWriter() expects. The dataset paths are relative, so a copied
    // workspace finds its input when the data folder is copied beside it.
    const QString roadsReader = main->addReader(QStringLiteral("CSV"), QStringLiteral("data/roads.csv"))->keyword();
    const QString parksReader =
        main->addReader(QStringLiteral("GEOJSON"), QStringLiteral("data/parks.geojson"))->keyword();
    const QString roadsWriter =
        main->addWriter(QStringLiteral("CSV"), QStringLiteral("output/major_roads.csv"))->keyword();
    const QString parksWriter =
        main->addWriter(QStringLiteral("GEOJSON"), QStringLiteral("output/parks_tagged.geojson"))->keyword();

    using A = zqw::AttributeDef;
    // The roads: lane kilometres, the major ones ranked and written, the minor ones logged.
    TLRecordNode* roads = sampleFeatureType(main, roadsReader, QStringLiteral("roads"), QPointF(0, 0),
                                            {A{"id", "int32", "id", ""}, A{"name", "buffer", "name", ""},
                                             A{"lanes", "int16", "lanes", ""}, A{"length_km", "real64", "length_km", ""}});
    // Features with an id seen before leave by Duplicate, which is not linked in the sample;
    // uniqueRoadsSendsRepeatsToDuplicate() joins it to the Logger. Unique is listed first but
    // still named in the link below, so that the wiring does not depend on the order.
    TLTransformerNode* unique = sampleTransformer(main, QStringLiteral("DuplicateFilter"), QStringLiteral("UniqueRoads"),
                                                  QPointF(250, 0), {{"KEY_ATTRS", "id"}, {"INPUT_ORDERED", "No"}},
                                                  {QStringLiteral("Unique"), QStringLiteral("Duplicate")});
    // Lanes times length: a road of 6 lanes and 11.3 km gets a lane_km of 67.8. The sorter and the
    // report both use this attribute, so the name has to stay the same in all three places.
    TLTransformerNode* laneKm = sampleTransformer(
        main, QStringLiteral("AttributeManager"), QStringLiteral("LaneKilometres"), QPointF(500, 0),
        {{"ATTRIBUTE_ACTIONS", "lane_km,SET_TO,@Evaluate(@Value(lanes)*@Value(length_km))"},
         {"MISSING_INPUT_ATTR_HANDLING", "KEEP"}});
    // The limit is inclusive: a road with 3 lanes passes and one with 2 fails. The annotation
    // added further down states the same rule in words and has to follow a change here.
    TLTransformerNode* major = sampleTransformer(main, QStringLiteral("Tester"), QStringLiteral("MajorRoads"),
                                                 QPointF(750, 0), {{"TEST_CLAUSES", "@Value(lanes),>=,3"}, {"TEST_MODE", "AND"}},
                                                 {QStringLiteral("Passed"), QStringLiteral("Failed")});
    // Sorting comes before counting, because the Counter numbers the features in the order they
    // arrive. Rank 1 is thus the road with the most lane kilometres; with the two nodes exchanged
    // the ranks would follow the order of the input.
    TLTransformerNode* sorter = sampleTransformer(main, QStringLiteral("Sorter"), QStringLiteral("ByLaneKilometres"),
                                                  QPointF(1000, 0), {{"SORT_BY", "lane_km,numeric,descending"}});
    TLTransformerNode* rank = sampleTransformer(main, QStringLiteral("Counter"), QStringLiteral("Rank"),
                                                QPointF(1250, 0), {{"COUNT_ATTR", "rank"}, {"START_VALUE", "1"}});
    // Leaves just the four attributes that the major_roads feature type declares; lanes and
    // length_km were needed for the sum and the test and end here.
    TLTransformerNode* keep = sampleTransformer(main, QStringLiteral("AttributeKeeper"), QStringLiteral("ReportColumns"),
                                                QPointF(1500, 0), {{"KEEP_ATTRS", "rank,id,name,lane_km"}});
    TLRecordNode* majorRoads = sampleFeatureType(main, roadsWriter, QStringLiteral("major_roads"), QPointF(1750, 0),
                                                 {A{"rank", "int32", "rank", ""}, A{"id", "int32", "id", ""},
                                                  A{"name", "buffer", "name", ""}, A{"lane_km", "real64", "lane_km", ""}});
    TLTransformerNode* minor = sampleTransformer(
        main, QStringLiteral("Logger"), QStringLiteral("MinorRoads"), QPointF(1000, -150),
        {{"LOG_LEVEL", "INFORM"}, {"LOG_MESSAGE", "Minor road: @Value(name)"}, {"MAX_FEATURES_TO_LOG", "20"}},
        {});
    sampleLink(main, roads, unique);
    sampleLink(main, unique, laneKm, QStringLiteral("Unique"));
    sampleLink(main, laneKm, major);
    sampleLink(main, major, sorter, QStringLiteral("Passed"));
    // The branch for minor roads leaves before the sorter, so these roads have no rank and never
    // reach the writer.
    sampleLink(main, major, minor, QStringLiteral("Failed"));
    sampleLink(main, sorter, rank);
    sampleLink(main, rank, keep);
    sampleLink(main, keep, majorRoads);

    // The parks: names tidied by the embedded custom transformer, tagged, measured and written.
    TLSubDoc* tidier = superDoc.createSubDocument(QStringLiteral("NameTidier"));
    // The custom transformer is a document of its own inside the same TLSuperDoc. Its nodes are
    // made and linked with tidier as the document, and main sees it through the one node that
    // addSubDocTransformer() places.
    tidier->setParameterValue(QStringLiteral("DESCRIPTION"),
                              QStringLiteral("Gives every name attribute title case and no surrounding blanks."));
    TLSubDocIONode* in = tidier->addSubDocIONode(QStringLiteral("Input"), 0, QPointF(0, 0));
    TLTransformerNode* titleCase = sampleTransformer(tidier, QStringLiteral("CaseChanger"), QStringLiteral("TitleCase"),
                                                     QPointF(250, 0), {{"CASE_ATTRS", "name"}, {"CASE_CHANGE", "Title"}});
    // The pattern has two alternatives, a run of blanks at the start or one at the end, and either
    // is replaced by nothing. " city park " becomes " City Park " in TitleCase and "City Park"
    // here; the blank between the words stays, since neither alternative matches inside the text.
    TLTransformerNode* trim = sampleTransformer(tidier, QStringLiteral("StringReplacer"), QStringLiteral("TrimBlanks"),
                                                QPointF(500, 0), {{"REPLACE_ATTRS", "name"}, {"FIND_TEXT", "^ +| +$"}, {"REPLACEMENT", ""}, {"USE_REGEX", "Yes"}});
    TLSubDocIONode* out = tidier->addSubDocIONode(QStringLiteral("Output"), 1, QPointF(750, 0));
    sampleLink(tidier, in, titleCase);
    sampleLink(tidier, titleCase, trim);
    sampleLink(tidier, trim, out);

    TLRecordNode* parks = sampleFeatureType(main, parksReader, QStringLiteral("parks"), QPointF(0, -400),
                                            {A{"park_name", "buffer", "park_name", ""}, A{"area_ha", "real64", "area_ha", ""},
                                             A{"internal_code", "buffer", "internal_code", ""}},
                                            QStringLiteral("zyv_polygon"));
    // NameTidier works on an attribute called name, while the parks arrive with park_name. The
    // renaming therefore has to come before it, or the tidier would find nothing to change.
    TLTransformerNode* rename = sampleTransformer(main, QStringLiteral("AttributeRenamer"), QStringLiteral("ParkName"),
                                                  QPointF(250, -400), {{"RENAME_LIST", "park_name,name"}});
    TLTransformerNode* tidy = main->addSubDocTransformer(tidier, false, QPointF(500, -400));
    TLTransformerNode* tag = sampleTransformer(main, QStringLiteral("AttributeCreator"), QStringLiteral("TagSource"),
                                               QPointF(750, -400), {{"NEW_ATTRIBUTES", "source,parks"}});
    TLTransformerNode* area = sampleTransformer(main, QStringLiteral("AreaCalculator"), QStringLiteral("MeasureArea"),
                                                QPointF(1000, -400), {{"AREA_ATTR", "area_m2"}, {"MULTIPLIER", "1"}, {"AREA_TYPE", "Plane"}});
    // MeasureArea feeds both this node and InspectParks. The code is removed on the way to the
    // writer alone, so the inspected parks still carry internal_code.
    TLTransformerNode* drop = sampleTransformer(main, QStringLiteral("AttributeRemover"), QStringLiteral("DropCode"),
                                                QPointF(1250, -400), {{"REMOVE_ATTRS", "internal_code"}});
    TLTransformerNode* look = sampleTransformer(main, QStringLiteral("Inspector"), QStringLiteral("InspectParks"),
                                                QPointF(1250, -550), {{"INSPECTION_NAME", "Parks"}}, {});
    TLRecordNode* tagged = sampleFeatureType(main, parksWriter, QStringLiteral("parks_tagged"), QPointF(1750, -400),
                                             {A{"name", "buffer", "name", ""}, A{"area_ha", "real64", "area_ha", ""},
                                              A{"area_m2", "real64", "area_m2", ""}, A{"source", "buffer", "source", ""}},
                                             QStringLiteral("zyv_polygon"));
    sampleLink(main, parks, rename);
    sampleLink(main, rename, tidy);
    sampleLink(main, tidy, tag);
    sampleLink(main, tag, area);
    sampleLink(main, area, drop);
    sampleLink(main, area, look);
    sampleLink(main, drop, tagged);

    // Behind the nodes it holds, as the editor puts a new bookmark.
    main->addBookmark(QStringLiteral("Major roads report"), QRectF(-50, 120, 1950, 330))->setZValue(main->backZValue());
    main->addAnnotation(QStringLiteral("Roads with three lanes or more count as major; the others are only logged."),
                        major->id())
        ->setLocation(QPointF(430, -130));

    // Every node of the network as wide as its name needs on the canvas (with room to spare for another
    // font), as Organize > Size > Text Width leaves it: the names show whole.
    for (TLDoc* doc : superDoc.documents())
        for (TLObject* object : doc->topLevelObjects())
            if (auto* node = dynamic_cast<TLNetworkNode*>(object); node && node->sizePolicy() == TLObjProps::WidthResizable)
                node->setSize(QSizeF(std::max<qsizetype>(140, 90 + 9 * node->name().size()), 30));

    // The namespace is a constant and a version 5 UUID is a hash of namespace and key, so each
    // build gives the same ids. Changing this value changes every persistent id set below.
    const QUuid space = QUuid::fromString(QStringLiteral("{6f1c0a52-3d0e-4a57-9a1b-5e2f7c8d9e01}"));
    for (TLDoc* doc : superDoc.documents()) {
        int position = 0;
        // Runs last, when every object exists. The key is the document's title and the object's
        // place counted from 1, for example "NameTidier/1" for the first object of the custom
        // transformer. The title keeps equal places in two documents apart, so the documents need
        // different titles.
        for (TLObject* object : doc->topLevelObjects()) {
            const QString key = doc->title() + QLatin1Char('/') + QString::number(++position);
            object->setPersistentID({QUuid::createUuidV5(space, key).toString(QUuid::WithoutBraces), 0});
        }
    }
}

// The workspaces the suite ships: the sample, and the hub's in its depot.
QStringList bundledWorkspaces()
{
    // The sample is in the list whatever the depot holds: entryList() is empty for a folder that
    // is missing or has no match, and the loops over these files still have one to open.
    QStringList files{samplePath()};
    const QDir depot(zyvtest::sourceDir() + QStringLiteral("/data/pellox/depot"));
    for (const QString& name : depot.entryList({QStringLiteral("*.zqw")}, QDir::Files))
        files.append(depot.filePath(name));
    return files;
}

// The text without the line that records when it was saved.
QByteArray sampleWithoutSaveDate(const QByteArray& text)
{
    // Matches at the start of a line, so the same words inside a parameter value are kept.
    // Splitting and joining on the same character leaves the rest of the bytes as they were,
    // including a final newline. Both sides of a comparison have to go through this.
    QList<QByteArray> lines = text.split('\n');
    lines.removeIf([](const QByteArray& line) { return line.startsWith("#! LAST_SAVE_DATE"); });
    return lines.join('\n');
}

// The name of the node downstream of a node's first output, or empty.
QString nextNodeName(TLNetworkNode* node)
{
    // A name comes back just when there is exactly one neighbour downstream. A node that feeds two
    // others, as MajorRoads does, gives an empty string like one that feeds none.
    const QList<TLNetworkNode*> next = node->neighbours(TLNetworkNode::Downstream, TLNetworkNode::ConnectionFlags());
    return next.size() == 1 ? next.first()->name() : QString();
}

} // namespace

// Qt Test runs the private slots in the order declared here, not in the order of their definitions
// below. With ZYV_WRITE_SAMPLE set, the second slot rewrites the sample, so the first has still
// read the old file while the later ones read the new. Four slots start the zyvtrellan program:
// editorOpensTheSampleCleanly, f5RunsTheSampleWithoutAQuestion, uniqueRoadsSendsRepeatsToDuplicate
// and namesFitTheirNodes.
class TestSampleWorkspace : public QObject
{
    Q_OBJECT

private slots:
    void sampleOpensAsReaderTransformersWriter();
    void sampleIsWhatTheGeneratorBuilds();
    void sampleIsWhatTheSaverWrites();
    void editorOpensTheSampleCleanly();
    void f5RunsTheSampleWithoutAQuestion();
    void uniqueRoadsSendsRepeatsToDuplicate();
    void namesFitTheirNodes();
    void bundledWorkspacesEncodeOnlyEncodedTypes();
    void bundledWorkspacesHaveTheCataloguePorts();
};

void TestSampleWorkspace::sampleOpensAsReaderTransformersWriter()
{
    // The interaction records are read through the class and not through an object of this test,
    // so they are reset before the file is opened. The zero compared at the end then speaks for
    // this opening.
    resetInteractions();
    loadCatalogue();
    Controlled c;
    QVERIFY(c.controller->openFile(samplePath(), -1));
    TLMainDoc* main = c.doc->mainDocument();
    QCOMPARE(main->readers().size(), 2);
    QCOMPARE(main->writers().size(), 2);
    QStringList formats;
    for (const QString& keyword : main->readers()) {
        formats << main->keywordFormat(keyword);
        // The data files are beside the sample, in its data folder.
        QVERIFY(QFileInfo(zyvtest::sourceDir() + QStringLiteral("/examples/") + main->keywordDataset(keyword)).isFile());
    }
    QCOMPARE(formats, (QStringList{"CSV", "GEOJSON"}));

    // A dozen transformers of the catalogue, all known to it, and one embedded custom transformer.
    int catalogued = 0;
    TLTransformerNode* custom = nullptr;
    // The custom transformer is told apart by its sub-document and kept out of the count. The main
    // document has seven catalogue transformers on the roads and five on the parks, which makes
    // the 12 expected below; the two inside NameTidier are counted separately.
    for (TLTransformerNode* node : main->transformerNodes()) {
        if (node->subDocument()) {
            custom = node;
            continue;
        }
        QVERIFY2(node->isAvailable(), qPrintable(node->name()));
        ++catalogued;
    }
    QCOMPARE(catalogued, 12);
    QVERIFY(custom);
    QCOMPARE(custom->subDocument()->title(), QStringLiteral("NameTidier"));
    QCOMPARE(custom->subDocument()->subDocNodes().size(), 2);
    QCOMPARE(custom->subDocument()->transformerNodes().size(), 2);

    TLRecordNode* roads = nullptr;
    for (TLRecordNode* record : main->recordNodes()) {
        if (record->name() == QLatin1String("roads"))
            roads = record;
    }
    QVERIFY(roads);
    QCOMPARE(nextNodeName(roads), QStringLiteral("UniqueRoads"));
    QCOMPARE(main->bookmarkNodes().size(), 1);
    int annotations = 0;
    for (TLObject* object : main->topLevelObjects())
        annotations += dynamic_cast<TLAnnotationNode*>(object) != nullptr;
    QCOMPARE(annotations, 1);
    // Opening must not count as an edit: if loading changed something through the operation stack,
    // the document would be marked as modified before the user touched it.
    QVERIFY(!c.doc->operationStack().isModified());
    QCOMPARE(QZYVInteraction::records().size(), 0);
}

void TestSampleWorkspace::sampleIsWhatTheGeneratorBuilds()
{
    loadCatalogue();
    TLSuperDoc built;
    buildSampleWorkspace(built);
    // Taken before the optional save below, so the text compared at the end comes from the
    // document as the generator left it, without a path name.
    const QByteArray text = WorkspaceSaver::workspaceText(&built);
    QVERIFY(!text.isEmpty());
    // ZYV_WRITE_SAMPLE=1 writes the sample anew (after a change to the generator).
    if (qEnvironmentVariableIsSet("ZYV_WRITE_SAMPLE")) {
        // The question is whether the variable exists, not what it holds: ZYV_WRITE_SAMPLE=0 also
        // writes the file. This replaces the sample in the source tree.
        built.setPathName(samplePath(), false);
        WorkspaceSaver saver(&built, samplePath(), true);
        QVERIFY2(saver.save(), qPrintable(saver.errorString()));
    }
    // The file is read here, after a possible save, so a run that writes the sample also checks
    // what it wrote. The saving date differs from run to run and is taken out of both texts; any
    // other difference fails.
    QCOMPARE(sampleWithoutSaveDate(text), sampleWithoutSaveDate(readAll(samplePath())));
}

// A parameter's value is kept in parsable-text encoding only where its catalogue type says so (a type
// ending in _ENCODED): any other value is shown to the user as it is stored, so an escape in it
// ("<space>") would reach the parameter dialog and the comparison as it stands.
void TestSampleWorkspace::bundledWorkspacesEncodeOnlyEncodedTypes()
{
    loadCatalogue();
    const QStringList files = bundledWorkspaces();
    int values = 0;
    for (const QString& file : std::as_const(files)) {
        Controlled c;
        QVERIFY2(c.controller->openFile(file, -1), qPrintable(file));
        for (TLDoc* doc : c.doc->documents())
            for (TLTransformerNode* node : doc->transformerNodes()) {
                const TransformerCfg* cfg = node->transformerCfg();
                // Without a catalogue entry there is no parameter type to ask, so the node is
                // passed over.
                if (!cfg)
                    continue;
                for (const QString& name : node->parameterNames()) {
                    const QString value = node->getParameterValue(name, TLParameterOwner::kUnpackRaw);
                    ++values;
                    // A value that decoding leaves unchanged holds no escape and is fine under any
                    // type. "a<space>b" decodes to something else, so it goes on to the check of
                    // its type; a parameter for which the catalogue entry gives no type fails
                    // there too.
                    if (vxk::decodeParsableText(value) == value)
                        continue;
                    const auto type = cfg->parameterType(name);
                    QVERIFY2(type && type->valueIsEncoded(),
                             qPrintable(QStringLiteral("%1: %2.%3 = %4").arg(QFileInfo(file).fileName(), node->name(), name, value)));
                }
            }
    }
    // Guards against passing on nothing: if no node had an entry or parameters, the loops above
    // would run through without a single check.
    QVERIFY(values > 0);
}

// Every output port of a catalogue transformer in the bundled workspaces is one its catalogue version
// gives, so one the engine sends features to: a port of another name would stay empty while what the
// engine sends out of the real one goes nowhere.
void TestSampleWorkspace::bundledWorkspacesHaveTheCataloguePorts()
{
    loadCatalogue();
    const QStringList files = bundledWorkspaces();
    QStringList wrong;
    int ports = 0;
    for (const QString& file : std::as_const(files)) {
        Controlled c;
        QVERIFY2(c.controller->openFile(file, -1), qPrintable(file));
        for (TLDoc* doc : c.doc->documents())
            for (TLTransformerNode* node : doc->transformerNodes()) {
                const TransformerCfg* cfg = node->transformerCfg();
                // The comparison needs a list of tags from the catalogue. Nodes without an entry
                // or with no output tags have none, and a custom transformer is left out even if
                // it has an entry.
                if (!cfg || node->subDocument() || cfg->getOutputTags().isEmpty())
                    continue;
                for (const TLFeatureType* type : node->featureTypes(TLObjProps::OutputPort)) {
                    ++ports;
                    bool known = false;
                    // Case is ignored, so a port "Output" matches a tag "OUTPUT". Mismatches are
                    // collected instead of failing at once, so one run reports every wrong port
                    // with the names the catalogue gives.
                    for (const QString& tag : cfg->getOutputTags())
                        known = known || tag.compare(type->name(), Qt::CaseInsensitive) == 0;
                    if (!known)
                        wrong << QStringLiteral("%1: %2/%3 (%4 gives %5)")
                                     .arg(QFileInfo(file).fileName(), node->name(), type->name(), cfg->getName(),
                                          cfg->getOutputTags().join(QStringLiteral(", ")));
                }
            }
    }
    // Shows that the loops did find ports to compare. The generator adds fourteen outputs to
    // catalogue transformers, twelve in the main document and two in NameTidier, so the sample
    // alone can exceed the limit.
    QVERIFY(ports > 10);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

void TestSampleWorkspace::sampleIsWhatTheSaverWrites()
{
    // Opening and writing again has to give the file back byte for byte. Unlike the comparison
    // with the generator, this one keeps the LAST_SAVE_DATE line, so producing the text must not
    // put a new date in it.
    Controlled c;
    QVERIFY(c.controller->openFile(samplePath(), -1));
    QCOMPARE(WorkspaceSaver::workspaceText(c.doc.get()), readAll(samplePath()));
}

void TestSampleWorkspace::editorOpensTheSampleCleanly()
{
    const QString program = zyvtest::binDir() + QStringLiteral("/zyvtrellan");
    QVERIFY2(QFileInfo(program).isExecutable(), "build the zyvtrellan target before running this test");
    // One folder takes the exit code file and the other the program's records, so the files read
    // below come from this run alone.
    QTemporaryDir dir;
    QTemporaryDir records;
    const QString dump = dir.filePath(QStringLiteral("exit.txt"));
    QProcess editor;
    editor.setProcessEnvironment(zyvtest::programEnvironment(records.path(), dir.path()));
    editor.start(program,
                 {samplePath(), QStringLiteral("-IMMEDIATE-SHUTDOWN"), QStringLiteral("-EXITCODE-DUMPFILE"), dump});
    // Also false when the program could not be started, so a failed start ends the test here. The
    // exit status is checked before the code because the code means something just after a normal
    // exit.
    QVERIFY(editor.waitForFinished(60000));
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), 0);
    QCOMPARE(readAll(dump), QByteArray("0"));
    // A single recorded dialog would make this file non-empty, so opening and closing the sample
    // must bring up none.
    QCOMPARE(readAll(records.filePath(QStringLiteral("dialogs.jsonl"))), QByteArray());
    for (const QByteArray& line : readAll(records.filePath(QStringLiteral("log.jsonl"))).split('\n')) {
        // Splitting on the newline leaves an empty piece after the last entry, which is not JSON.
        if (line.trimmed().isEmpty())
            continue;
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        QVERIFY2(entry.value(QStringLiteral("level")).toInt() < 7, line.constData());
    }
    // A clean close leaves no recovery file beside the sample.
    QVERIFY(!QFileInfo::exists(zyvtest::sourceDir() + QStringLiteral("/examples/.sample.zqw.recover")));
}

// The sample is complete as shipped: F5 on its canvas starts the run at once, with nothing to answer.
void TestSampleWorkspace::f5RunsTheSampleWithoutAQuestion()
{
    // A copy with its data, so that the run writes its output beside the copy.
    QTemporaryDir dir;
    const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
    // The program gets the copy by its full path, and the data goes under the same relative names
    // as in the examples folder, since the readers refer to data/roads.csv and data/parks.geojson.
    QVERIFY(QFile::copy(samplePath(), workspace));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("data"))));
    for (const char* name : {"roads.csv", "parks.geojson"})
        QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/data/") + QLatin1String(name),
                            dir.filePath(QStringLiteral("data/") + QLatin1String(name))));

    zyvtest::ScriptedRun run;
    QVERIFY(run.run(QStringLiteral("zyvtrellan"), {workspace},
                    QJsonArray{QJsonObject{{"focus", "GraphicsView_Main"}}, QJsonObject{{"key", "F5"}},
                               QJsonObject{{"quit", 0}}}));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.stepErrors(), QStringList());
    // Titles and texts are collected and compared with an empty list, so a failure shows which
    // question was asked and not just that there was one.
    QStringList asked;
    for (const QJsonObject& dialog : run.lines(QStringLiteral("dialogs.jsonl")))
        asked.append(dialog.value("title").toString() + QStringLiteral(": ") + dialog.value("text").toString());
    QCOMPARE(asked, QStringList());
    // The script quits right after F5 with no await step, so the evidence is that a translation
    // started; its result is the subject of the next test.
    bool started = false;
    for (const QJsonObject& line : run.lines(QStringLiteral("telemetry.jsonl")))
        started = started || (line.value("span").toString() == QLatin1String("translation")
                              && line.value("event").toString() == QLatin1String("started"));
    QVERIFY(started);
}

// UniqueRoads has the ports of its catalogue version, which the engine sends to: the first road of each id
// leaves by Unique, a repeat by Duplicate. A road repeated in the data, and Duplicate joined to the Logger:
// the run counts 13 read, 12 unique and 1 duplicate, the Logger logs the repeat, and the report lists the
// major roads once each.
void TestSampleWorkspace::uniqueRoadsSendsRepeatsToDuplicate()
{
    QTemporaryDir dir;
    const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
    QVERIFY(QFile::copy(samplePath(), workspace));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("data"))));
    QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/data/parks.geojson"),
                        dir.filePath(QStringLiteral("data/parks.geojson"))));
    const QByteArray roads = readAll(zyvtest::sourceDir() + QStringLiteral("/examples/data/roads.csv"));
    // Makes sure the row to be repeated is in the data, with id 8 and six lanes. The expected
    // numbers below depend on it.
    QVERIFY(roads.contains("\n8,Bypass,6,11.3\n"));
    QFile repeated(dir.filePath(QStringLiteral("data/roads.csv")));
    QVERIFY(repeated.open(QIODevice::WriteOnly));
    // The copy is the original text plus the row once more, which gives 13 roads with 12 different
    // ids. The added row gets a line of its own as long as the original ends in a newline.
    repeated.write(roads + "8,Bypass,6,11.3\n");
    // Closed before the program starts, so that buffered bytes are on disk when the reader opens
    // the file.
    repeated.close();

    zyvtest::ScriptedRun run;
    // The order of the steps matters: the link has to be drawn before F5 to carry features, and
    // the canvas is recorded after waiting for the translation, when the counts on the links are
    // final.
    QVERIFY(run.run(QStringLiteral("zyvtrellan"), {workspace},
                    QJsonArray{QJsonObject{{"focus", "GraphicsView_Main"}},
                               QJsonObject{{"drag", QJsonObject{{"node", "UniqueRoads"}, {"output", "Duplicate"}}},
                                           {"to", QJsonObject{{"node", "MinorRoads"}, {"input", "Input"}}}},
                               QJsonObject{{"key", "F5"}}, QJsonObject{{"await", "translation"}},
                               QJsonObject{{"record", "canvas"}}, QJsonObject{{"quit", 0}}}));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.stepErrors(), QStringList());
    const QList<QJsonObject> canvases = run.recorded(QStringLiteral("canvas"));
    QCOMPARE(canvases.size(), 1);
    QHash<QString, QString> counts;
    // The key names both ends of a link with their ports, as in "UniqueRoads/Unique ->
    // LaneKilometres/Input". The counts stay text, and a link that is not on the canvas gives an
    // empty string, which fails the comparisons below.
    for (const QJsonValue& value : canvases.first().value(QStringLiteral("counts")).toArray())
        counts.insert(value.toObject().value("from").toString() + QStringLiteral(" -> ") + value.toObject().value("to").toString(),
                      value.toObject().value("count").toString());
    QCOMPARE(counts.value(QStringLiteral("roads/roads -> UniqueRoads/Input")), QStringLiteral("13"));
    QCOMPARE(counts.value(QStringLiteral("UniqueRoads/Unique -> LaneKilometres/Input")), QStringLiteral("12"));
    QCOMPARE(counts.value(QStringLiteral("UniqueRoads/Duplicate -> MinorRoads/Input")), QStringLiteral("1"));
    // Bypass has six lanes: it reaches the Logger only as the repeat.
    QStringList logged;
    for (const QJsonObject& line : run.lines(QStringLiteral("log.jsonl")))
        if (line.value("text").toString().startsWith(QLatin1String("Minor road: ")))
            logged.append(line.value("text").toString());
    // Of the 12 different roads five are major and seven minor; the seven and the repeated Bypass
    // make eight messages, well under the 20 set in MAX_FEATURES_TO_LOG.
    QCOMPARE(logged.size(), 8);
    QCOMPARE(logged.count(QStringLiteral("Minor road: Bypass")), 1);
    const QByteArray report = readAll(dir.filePath(QStringLiteral("output/major_roads.csv")));
    // The first Bypass passes the test for three lanes and is reported; the repeat left by
    // Duplicate, so a second entry would mean it had gone on to the report.
    QCOMPARE(report.count("Bypass"), 1);
    QCOMPARE(report.count('\n'), 6); // the header and the five major roads
}

namespace {

// The widths of the nodes a workspace record lists, by name.
QHash<QString, double> nodeWidths(const QJsonObject& workspace)
{
    QHash<QString, double> widths;
    // Entries with a "document" key are left out. The result is keyed by name and a later insert
    // replaces an earlier one, so the names among the remaining entries have to differ.
    for (const QJsonValue& node : workspace.value("nodes").toArray())
        if (!node.toObject().contains("document"))
            widths.insert(node.toObject().value("name").toString(), node.toObject().value("w").toDouble());
    return widths;
}

} // namespace

// The sample's nodes, and a node added to it, are as wide as their names need: fitting a node's width to
// its name (Organize > Size > Text Width) never has to widen it.
void TestSampleWorkspace::namesFitTheirNodes()
{
    QTemporaryDir dir;
    const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
    QVERIFY(QFile::copy(samplePath(), workspace));
    // The seventeen nodes of the main document and the Counter that the script adds. The sample's
    // own Counter is named Rank, so the name Counter belongs to the new node alone.
    const QStringList names{"roads", "UniqueRoads", "LaneKilometres", "MajorRoads", "ByLaneKilometres", "Rank",
                            "ReportColumns", "major_roads", "MinorRoads", "parks", "ParkName", "NameTidier",
                            "TagSource", "MeasureArea", "DropCode", "InspectParks", "parks_tagged", "Counter"};
    // Typing the name on the canvas and pressing Return adds the node. The first record is made
    // before any Text Width command and holds the widths as placed; the second, after the loop,
    // holds them as fitted.
    QJsonArray script{QJsonObject{{"focus", "GraphicsView_Main"}}, QJsonObject{{"type", "counter"}},
                      QJsonObject{{"key", "Return"}}, QJsonObject{{"press", QJsonObject{{"node", "Counter"}}}},
                      QJsonObject{{"record", "workspace"}}};
    for (const QString& name : names) {
        // The press selects the node that the menu command then acts on, so each name needs both
        // steps, in this order.
        script.append(QJsonObject{{"press", QJsonObject{{"node", name}}}});
        script.append(QJsonObject{{"menu", "Organize > Size > Text Width"}});
    }
    script.append(QJsonObject{{"record", "workspace"}});
    script.append(QJsonObject{{"quit", 0}});
    zyvtest::ScriptedRun run;
    // Adding and resizing nodes changes the document, so a question about saving is answered with
    // No, as often as it comes, and the script can reach its end.
    QVERIFY(run.run(QStringLiteral("zyvtrellan"), {workspace}, script,
                    QJsonArray{QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}}));
    QCOMPARE(run.stepErrors(), QStringList());
    const QList<QJsonObject> records = run.recorded(QStringLiteral("workspace"));
    QCOMPARE(records.size(), 2);
    const QHash<QString, double> placed = nodeWidths(records.first());
    const QHash<QString, double> fitted = nodeWidths(records.last());
    for (const QString& name : names) {
        QVERIFY2(placed.contains(name), qPrintable(name));
        // Fitting may narrow a node but not widen it. The generator makes nodes 90 plus 9 for each
        // character wide and at least 140: Rank gets 140, since 90 + 36 is less, and
        // ByLaneKilometres with 16 characters gets 234. If the editor's font or margins grow past
        // that, this check fails and the formula in buildSampleWorkspace() has to follow.
        QVERIFY2(fitted.value(name) <= placed.value(name),
                 qPrintable(QStringLiteral("%1: %2 wide, its name needs %3").arg(name).arg(placed.value(name)).arg(fitted.value(name))));
    }
}

// The class with Q_OBJECT is defined in a .cpp file, so the code that moc generates for it is
// included at the end, where the class is already complete.
ZYV_TEST_MAIN(TestSampleWorkspace)
#include "tst_sampleworkspace.moc"
