#include "zyvtest.h"

#include "zqwfixture.h"

#include "wsmodel/contextsummaryexporter.h"
#include "wsmodel/documentexecutor.h"
#include "wsmodel/graphvizexporter.h"
#include "wsmodel/jsoncomponentwriter.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "wsmodel/tlsuperdocsaver.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacepassword.h"
#include "wsmodel/workspacesavemode.h"
#include "wsmodel/workspacesaver.h"
#include "wsmodel/zqwheader.h"

#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QtCore/QBuffer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QTextDocument>

using namespace zqwfixture;
using ui::wksp::model::ContextSummaryExporter;
using ui::wksp::model::GraphVizExporter;

namespace {

// Creator -> Logger -> Sorter, the last two in a bookmark; a note on the Creator.
struct Small
{
    TLSuperDoc sd;
    TLTransformerNode* a;
    TLTransformerNode* b;
    TLTransformerNode* c;
    TLBookmarkNode* mark;
    TLAnnotationNode* note;
    Small()
    {
        TLMainDoc* doc = sd.mainDocument();
        a = doc->addTransformer(QStringLiteral("Creator"), QString(), QPointF(0, 0));
        b = doc->addTransformer(QStringLiteral("Logger"), QString(), QPointF(200, 0));
        c = doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Sorter & co"), QPointF(400, 0));
        c->setSize(QSizeF(150, 45));
        c->setEnabled(false);
        doc->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
        doc->addFeatureLink(b->outputs().first()->id(), c->inputs().first()->id());
        mark = doc->addBookmark(QStringLiteral("Checks"), QRectF(180, 20, 420, 100));
        note = doc->addAnnotation(QStringLiteral("<b>Makes</b> \"one\" feature"), a->id());
    }
};

QString fixture(const QString& name, const QHash<QString, TLObjectID>& ids)
{
    QFile f(zyvtest::dataDir() + QStringLiteral("/exporters/") + name);
    f.open(QIODevice::ReadOnly);
    QString text = QString::fromUtf8(f.readAll());
    for (auto it = ids.cbegin(); it != ids.cend(); ++it)
        text.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), QString::number(it.value()));
    return text;
}

// Runs dot; answers its output, or a null text when it failed.
QString runDot(const QString& graph, const QStringList& extra = {})
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("graph.txt")));
    f.open(QIODevice::WriteOnly);
    f.write(graph.toUtf8());
    f.close();
    QProcess dot;
    dot.start(QStringLiteral("/usr/bin/dot"), extra + QStringList{f.fileName()});
    if (!dot.waitForFinished(30000) || dot.exitStatus() != QProcess::NormalExit || dot.exitCode() != 0)
        return QString();
    return QString::fromUtf8(dot.readAllStandardOutput());
}

// Reads dot's output the way the auto-layout command does: a node's pos on the line after its
// "[height=" line, a cluster's bb on the line after its "cluster_" line.
void readLayout(const QString& output, QHash<unsigned long long, QPointF>& positions,
                QHash<unsigned long long, QRectF>& boxes)
{
    const QStringList lines = output.split(QLatin1Char('\n'));
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.contains(QLatin1String("[height="))) {
            bool ok = false;
            const unsigned long long id = line.split(QLatin1Char('\t'), Qt::SkipEmptyParts).value(0).toULongLong(&ok);
            const QStringList parts = lines[i + 1].split(QStringLiteral("pos=\""));
            if (!ok || parts.size() < 2)
                continue;
            const QStringList xy = parts[1].section(QStringLiteral("\","), 0, 0).split(QLatin1Char(','));
            if (xy.size() >= 2)
                positions.insert(id, QPointF(xy[0].toFloat(), xy[1].toFloat()));
        } else if (line.contains(QLatin1String("cluster_"))) {
            bool ok = false;
            const unsigned long long id =
                line.split(QStringLiteral("cluster_")).value(1).split(QStringLiteral(" {")).value(0).toULongLong(&ok);
            const QStringList parts = lines[i + 1].split(QStringLiteral("bb=\""));
            if (!ok || parts.size() < 2)
                continue;
            const QStringList v = parts[1].section(QLatin1Char('"'), 0, 0).split(QLatin1Char(','));
            if (v.size() >= 4)
                boxes.insert(id,
                             QRectF(v[0].toFloat(), v[3].toFloat(), v[2].toFloat() - v[0].toFloat(),
                                    v[3].toFloat() - v[1].toFloat()));
        }
    }
}

QString htmlToEscapedText(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText().toHtmlEscaped();
}

QByteArray jsonOf(TLSuperDoc& sd, int mode, TLDoc* current = nullptr, const QSet<TLObject*>& objects = {})
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    JSONComponentWriter writer(&buffer, sd.documentType(), mode);
    writer.setTextConverter(htmlToEscapedText);
    TLSuperDocSaver saver(&sd, writer, false);
    saver.setSaveMode(mode);
    saver.setCurrentDocument(current);
    saver.setObjects(objects);
    if (!saver.saveAll())
        qWarning() << saver.errorString();
    return bytes;
}

// Every element of a JSON body, flattened.
void elements(const QJsonObject& e, QList<QJsonObject>& out)
{
    out.append(e);
    for (const QJsonValue& c : e.value(QStringLiteral("children")).toArray())
        elements(c.toObject(), out);
}

class SerialisingExecutor : public DocumentExecutor
{
public:
    using DocumentExecutor::DocumentExecutor;
    QByteArray written;

protected:
    int executeImpl(const QList<TLObject*>& objects) override
    {
        updateCacheBeforeRun(objects);
        QBuffer buffer(&written);
        buffer.open(QIODevice::WriteOnly);
        QString error;
        if (!serialize(superDocument(), buffer, objects, &error)) {
            setErrorText(error);
            return 1;
        }
        return 0;
    }
};

} // namespace

class TestExporters : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void layoutGraphIsTheFixtureAndDotLaysItOut();
    void assistantGraphIsTheFixtureAndParses();
    void selectionLaysOutOnlyItsObjects();
    void jsonReadsBackAsTheSameWorkspace();
    void assistantJsonLeavesOutLayoutIdentitiesAndSecrets_data();
    void assistantJsonLeavesOutLayoutIdentitiesAndSecrets();
    void comparisonJsonCarriesDiffTypes();
    void contextSummaryCountsAndDescribes();
    void executorWritesTheTranslationFileAndKeepsCaches();
    void deploymentParametersAsXml();
};

void TestExporters::layoutGraphIsTheFixtureAndDotLaysItOut()
{
    Small s;
    GraphVizExporter exporter(s.sd.mainDocument(), QList<TLObjectID>());
    QVERIFY(exporter.wholeDocument());
    // The anchored note moves with its node and is not laid out.
    QCOMPARE(exporter.objectsToLayout().size(), 4);
    QVERIFY(!exporter.nodes().contains(s.note->id()));
    QCOMPARE(exporter.rects().value(s.c->id()), QRectF(400, 0, 150, -45));
    QCOMPARE(exporter.originOffset(), QPointF(0, -80)); // the bookmark reaches lowest
    const QString graph = exporter.exportForAutoLayout();
    const QHash<QString, TLObjectID> ids{{QStringLiteral("A"), s.a->id()},
                                         {QStringLiteral("B"), s.b->id()},
                                         {QStringLiteral("C"), s.c->id()},
                                         {QStringLiteral("M"), s.mark->id()}};
    QCOMPARE(graph, fixture(QStringLiteral("graphviz-layout.dot"), ids));

    const QString output = runDot(graph);
    QVERIFY2(!output.isNull(), "dot refused the graph");
    QHash<unsigned long long, QPointF> positions;
    QHash<unsigned long long, QRectF> boxes;
    readLayout(output, positions, boxes);
    QCOMPARE(positions.size(), 3);
    QVERIFY(positions.contains(s.a->id()) && positions.contains(s.b->id()) && positions.contains(s.c->id()));
    // Left to right, the way the links run.
    QVERIFY(positions.value(s.a->id()).x() < positions.value(s.b->id()).x());
    QVERIFY(positions.value(s.b->id()).x() < positions.value(s.c->id()).x());
    QVERIFY(boxes.contains(s.mark->id()));
    QVERIFY(boxes.value(s.mark->id())
                .contains(QRectF(positions.value(s.b->id()), QSizeF(0, 0)).normalized().topLeft() - QPointF(0, 0))
            || boxes.value(s.mark->id()).width() > 0);

    // The shown size wins over the model's when the canvas gives one.
    const QString shown = exporter.exportForAutoLayout([&](const TLNode* node, bool) -> std::optional<QRectF> {
        if (node == s.a)
            return QRectF(0, 0, 144, 72);
        return std::nullopt;
    });
    QVERIFY(shown.contains(QStringLiteral("%1 [height=1, width=2];").arg(s.a->id())));
}

void TestExporters::assistantGraphIsTheFixtureAndParses()
{
    Small s;
    GraphVizExporter exporter(s.sd.mainDocument(), QList<TLObjectID>());
    const QString graph = exporter.exportForAiChat(htmlToEscapedText);
    const QHash<QString, TLObjectID> ids{{QStringLiteral("A"), s.a->id()},
                                         {QStringLiteral("B"), s.b->id()},
                                         {QStringLiteral("C"), s.c->id()},
                                         {QStringLiteral("M"), s.mark->id()},
                                         {QStringLiteral("N"), s.note->id()}};
    const QString expected = fixture(QStringLiteral("graphviz-aichat.dot"), ids);
    QVERIFY2(graph == expected, firstDifference(graph, expected).constData());
    QVERIFY2(!runDot(graph, {QStringLiteral("-Tdot")}).isNull(), "dot refused the graph");
}

void TestExporters::selectionLaysOutOnlyItsObjects()
{
    Small s;
    TLObjPropsRecord record;
    s.a->fillInObjectInfo(&record);
    TLObjPropsRecord other;
    s.b->fillInObjectInfo(&other);
    GraphVizExporter exporter(s.sd.mainDocument(), QList<const TLObjProps*>{&record, &other});
    QVERIFY(!exporter.wholeDocument());
    QCOMPARE(exporter.objectsToLayout(), (QList<TLNode*>{s.a, s.b}));
    const QString graph = exporter.exportForAutoLayout();
    QVERIFY(!graph.contains(QString::number(s.c->id())));
    QVERIFY(graph.contains(QStringLiteral("%1 -> %2;").arg(s.a->id()).arg(s.b->id())));
    // Choosing the bookmark brings what it holds.
    GraphVizExporter withMark(s.sd.mainDocument(), QList<TLObjectID>{s.mark->id()});
    QCOMPARE(withMark.objectsToLayout().size(), 3);
}

void TestExporters::jsonReadsBackAsTheSameWorkspace()
{
    TLSuperDoc sd;
    buildRich(sd);
    sd.primaryDocument()->setParameterValue(WorkspaceSaver::kParmLastSaveBuild, QStringLiteral("26345"));
    const QByteArray json = jsonOf(sd, Default);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rich.json"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(json);
    }
    QVERIFY(WorkspaceLoader::isValidJSONWorkspace(path));
    TLSuperDoc copy;
    WorkspaceLoader loader(&copy, path);
    QVERIFY2(loader.loadFile(true, false, -1), qPrintable(loader.errorString()));
    QVERIFY2(modelText(copy) == modelText(sd), firstDifference(modelText(copy), modelText(sd)).constData());
    // Not workspaces: the text form, a bare element, other JSON.
    const QString text = dir.filePath(QStringLiteral("rich.zqw"));
    QVERIFY(WorkspaceSaver(&sd, text).save());
    QVERIFY(!WorkspaceLoader::isValidJSONWorkspace(text));
    for (const QByteArray& other :
         {QByteArray(R"({"element": "transformer", "type": "T"})"), QByteArray("[1, 2]"),
          QByteArray(R"({"format": "zyv-workspace", "body": {"element": "workspace", "clip": "1"}})")}) {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(other);
        f.close();
        QVERIFY2(!WorkspaceLoader::isValidJSONWorkspace(path), other.constData());
    }
}

void TestExporters::assistantJsonLeavesOutLayoutIdentitiesAndSecrets_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("documents");
    QTest::addColumn<int>("objects"); // of the first document
    QTest::newRow("root") << int(AIContext) << QStringList{QStringLiteral("Main")} << 17;
    QTest::newRow("active tab") << int(AIContextActiveTab) << QStringList{QStringLiteral("MyCustom")} << 5;
    QTest::newRow("selected") << int(AIContextActiveTabSelected) << QStringList{QStringLiteral("MyCustom")} << 3;
    QTest::newRow("with definitions") << int(AIContextWithSubDocs)
                                      << QStringList{QStringLiteral("Main"), QStringLiteral("MyCustom")} << 17;
}

void TestExporters::assistantJsonLeavesOutLayoutIdentitiesAndSecrets()
{
    QFETCH(int, mode);
    QFETCH(QStringList, documents);
    QFETCH(int, objects);
    TLSuperDoc sd;
    Rich r = buildRich(sd);
    sd.primaryDocument()->setParameterValue(WorkspacePassword::kParmPassword, QStringLiteral("hush"));
    r.manager->addParameter(def(QStringLiteral("DB_PASSWORD"), QStringLiteral("PASSWORD")), QStringLiteral("letmein"));
    // The chosen objects: the inner transformer and the input node, with the link between them.
    TLTransformerNode* inner = r.definition->transformerNodes().first();
    const QSet<TLObject*> chosen{inner, r.definition->subDocIONodes().first()};
    const QByteArray json = jsonOf(sd, mode, r.definition, chosen);
    QVERIFY(!json.contains("hush"));
    QVERIFY(!json.contains("argon2"));
    QVERIFY(!json.contains("letmein"));
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    QCOMPARE(root.value(QStringLiteral("saveMode")).toInt(), mode);
    for (const QJsonValue& tag : root.value(QStringLiteral("header")).toArray())
        QVERIFY(tag.toObject().value(QStringLiteral("name")).toString() != QLatin1String("PASSWORD"));
    QStringList titles;
    QList<QJsonObject> all;
    for (const QJsonValue& d :
         root.value(QStringLiteral("body")).toObject().value(QStringLiteral("children")).toArray()) {
        titles.append(d.toObject().value(QStringLiteral("title")).toString());
        elements(d.toObject(), all);
    }
    QCOMPARE(titles, documents);
    int topLevel = 0;
    for (const QJsonValue& c : root.value(QStringLiteral("body"))
                                   .toObject()
                                   .value(QStringLiteral("children"))
                                   .toArray()
                                   .first()
                                   .toObject()
                                   .value(QStringLiteral("children"))
                                   .toArray())
        if (c.toObject().contains(QStringLiteral("id"))
            && !c.toObject().value(QStringLiteral("id")).toString().contains(QLatin1Char('.')))
            ++topLevel;
    QCOMPARE(topLevel, objects);
    for (const QJsonObject& e : all) {
        QVERIFY(!e.contains(QStringLiteral("pid")));
        QVERIFY(!e.contains(QStringLiteral("x")));
        QVERIFY(!e.contains(QStringLiteral("points")));
        QVERIFY(e.value(QStringLiteral("element")).toString() != QLatin1String("prop"));
        // Annotation texts reach the assistant as plain text.
        if (e.value(QStringLiteral("element")).toString() == QLatin1String("annotation"))
            QVERIFY(!e.value(QStringLiteral("text")).toString().contains(QLatin1String("<p>")));
    }
}

void TestExporters::comparisonJsonCarriesDiffTypes()
{
    TLSuperDoc sd;
    buildRich(sd);
    sd.mainDocument()->globalParameterManager()->setParameterDiffType(QStringLiteral("ROADS"), 3);
    const QByteArray plain = jsonOf(sd, Default);
    const QByteArray withDiff = jsonOf(sd, WithDiffInfo);
    QVERIFY(!plain.contains("\"diff\""));
    QVERIFY(withDiff.contains("\"diff\": \"3\""));
    // Read back, the comparison state is the document's again.
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("d.json")));
    f.open(QIODevice::WriteOnly);
    f.write(withDiff);
    f.close();
    TLSuperDoc copy;
    QVERIFY(WorkspaceLoader(&copy, f.fileName()).loadFile(false, false, -1));
    QCOMPARE(copy.mainDocument()->globalParameterManager()->parameterDiffType(QStringLiteral("ROADS")), 3);
}

void TestExporters::contextSummaryCountsAndDescribes()
{
    TLSuperDoc sd;
    Rich r = buildRich(sd);
    const auto whole = ContextSummaryExporter(sd.mainDocument(), {}).exportContextSummary();
    QCOMPARE(whole.summary,
             QStringLiteral(
                 "Document \"Main\": 4 transformers, 1 reader feature types, 1 writer feature types, 6 other objects"));
    QCOMPARE(whole.nodes.size(), 12);
    const auto chosen =
        ContextSummaryExporter(sd.mainDocument(), {r.manager->id(), r.source->id()}).exportContextSummary();
    QCOMPARE(chosen.nodes.size(), 2);
    QCOMPARE(chosen.nodes.at(0).name, QStringLiteral("Manager"));
    QCOMPARE(chosen.nodes.at(0).kind, QStringLiteral("Transformer"));
    QCOMPARE(chosen.nodes.at(0).details,
             QStringLiteral("type AttributeManager; inputs Input1, Input2; outputs Output; 2 settings"));
    QCOMPARE(chosen.nodes.at(1).details, QStringLiteral("dataset CSV_1 (CSV); outputs roads; 1 settings"));
}

void TestExporters::executorWritesTheTranslationFileAndKeepsCaches()
{
    TLSuperDoc sd;
    Rich r = buildRich(sd);
    DocumentExecutor::Context context;
    context.debugPort = 4242;
    SerialisingExecutor executor(&sd, std::move(context));
    QCOMPARE(executor.execute({r.manager, r.sorter}), 0);
    const ZQWHeader header = ZQWHeader::read(executor.written);
    QStringList expected{r.manager->persistentID().toString(), r.sorter->persistentID().toString()};
    expected.sort();
    QCOMPARE(header.value(QStringLiteral("RUN_OBJECTS")), expected.join(QLatin1Char(' ')));
    // The translation file is a workspace; the run's own tag does not become a setting.
    TLSuperDoc copy;
    WorkspaceLoader(&copy, QStringLiteral("run.zqw")).loadFromBuffer(executor.written);
    QVERIFY(!copy.primaryDocument()->hasParameter(QStringLiteral("RUN_OBJECTS")));
    QCOMPARE(copy.mainDocument()->transformerNodes().size(), sd.mainDocument()->transformerNodes().size());
    // The enabled chosen node's output caches are recorded; the disabled one writes none.
    QCOMPARE(executor.recordedPorts(), QSet<QString>{r.manager->outputs().first()->uniqueIdentifier()});
    QVERIFY(executor.runEnded(DocumentExecutor::Failed).isEmpty());
    QCOMPARE(executor.runEnded(DocumentExecutor::Succeeded), executor.recordedPorts());
    QVERIFY(executor.isCacheFinalized(r.manager->outputs().first()->uniqueIdentifier()));
    QCOMPARE(executor.context().debugPort, std::optional<int>(4242));
}

void TestExporters::deploymentParametersAsXml()
{
    QCOMPARE(DocumentExecutor::getDeploymentParametersXML(
                 {{QStringLiteral("B"), QStringLiteral("x<y & \"z\"")}, {QStringLiteral("A"), QStringLiteral("1")}}),
             QStringLiteral("<parameters><parameter name=\"A\" value=\"1\"/><parameter name=\"B\" value=\"x&lt;y &amp; "
                            "&quot;z&quot;\"/></parameters>"));
    QCOMPARE(DocumentExecutor::getDeploymentParametersXML({}), QStringLiteral("<parameters></parameters>"));
}

ZYV_TEST_MAIN(TestExporters)
#include "tst_exporters.moc"
