#include "actioncanvasfixture.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "actions/connectobjectsaction.h"
#include "actions/connectsingletransformeraction.h"
#include "actions/connecttransformersaction.h"
#include "actions/insertjunctionaction.h"
#include "canvas/tlcanvas.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/tlbookmarknode.h"

#include <QAction>

namespace {

// A Tester "T" (two outputs: PASSED, FAILED) below LinkedActionCanvas's A -> B.
struct ConnectCanvas : LinkedActionCanvas
{
    ConnectCanvas()
    {
        t = doc.mainDocument()->addTransformer(QStringLiteral("Tester"), QStringLiteral("T"), QPointF(0, -300), 0, 1, 2);
        zyvtest::drainEvents();
    }
    TLSuperDocOperationStack& stack() { return doc.operationStack(); }
    TLMainDoc* main() { return doc.mainDocument(); }
    QList<TLTransformerNode*> ofType(const QString& type)
    {
        QList<TLTransformerNode*> result;
        for (TLTransformerNode* n : main()->transformerNodes())
            if (n->transformerTypeName() == type)
                result.append(n);
        return result;
    }
    // An Inspector fed by `port`.
    TLTransformerNode* attachInspector(TLFeatPort* port, double y)
    {
        TLTransformerNode* i = main()->addTransformer(QStringLiteral("Inspector"), QString(), QPointF(600, y), 0, 1, 0);
        main()->addFeatureLink(port->id(), i->inputs().first()->id());
        return i;
    }
    TLTransformerNode* t = nullptr;
};


// A canvas built by one of the layouts below, for watching where Ctrl+Shift+I puts its inspectors.
struct LandingCanvas
{
    explicit LandingCanvas(const QString& layout)
    {
        TLMainDoc* main = doc.mainDocument();
        const auto node = [main](double x, double y) {
            return main->addTransformer(QStringLiteral("AttributeManager"), QString(), QPointF(x, y));
        };
        if (layout == QLatin1String("rows of a chain")) {
            // The benchmark's shape, a chain four to a row, each a little lower than the one before it
            // (nodes of one height are taken in no particular order).
            TLTransformerNode* previous = nullptr;
            for (int i = 0; i < 12; ++i) {
                TLTransformerNode* n = node((i % 4) * 200.0, (i / 4) * -150.0 - (i % 4) * 5.0);
                if (previous)
                    main->addFeatureLink(previous->outputs().first()->id(), n->inputs().first()->id());
                previous = n;
                selected.append(n->id());
            }
        } else if (layout == QLatin1String("a column in the way")) {
            // Unselected nodes stacked where the inspector goes: more of them than the walk takes (the
            // theme's ten tries).
            selected.append(node(0, 0)->id());
            for (int i = 0; i < 30; ++i)
                node(120, -i * 60.0);
        } else if (layout == QLatin1String("nodes on one corner")) {
            // A column as long as the walk, its first node exactly where the inspector goes, and another
            // on the corner one step across from there.
            selected.append(node(0, 0)->id());
            for (int i = 0; i < 11; ++i)
                node(218, -i * 132.0);
            node(298, -40);
        } else if (layout == QLatin1String("a long column")) {
            // Seventy selected nodes beside a column of 65 without room between them: the first inspector
            // goes down all of it, further than the pass gathers at once.
            for (int i = 0; i < 70; ++i)
                selected.append(node(0, -i * 140.0)->id());
            for (int i = 0; i < 65; ++i)
                node(200, -i * 132.0);
        } else if (layout == QLatin1String("what does not block")) {
            // An expanded bookmark and an annotation leave the place free; a collapsed bookmark and a
            // hidden-free node below do not (within the height of an inspector, one port high).
            selected.append(node(0, 0)->id());
            main->addBookmark(QStringLiteral("Open"), QRectF(100, 50, 400, 300));
            main->addAnnotation(QStringLiteral("note"), selected.first());
            TLBookmarkNode* shut = main->addBookmark(QStringLiteral("Shut"), QRectF(150, -100, 300, 200));
            shut->setCollapsed(true);
            node(150, -30);
        } else if (layout == QLatin1String("overlapping obstacles")) {
            // Two obstacles over one another at the place: the topmost decides how far down it goes.
            selected.append(node(0, 0)->id());
            node(150, 20);
            node(140, -30);
            node(0, -200);
            selected.append(node(-10, -190)->id());
        }
        canvas = std::make_unique<TLCanvas>(main);
        canvas->resize(1000, 700);
        canvas->show();
        zyvtest::drainEvents();
    }
    ~LandingCanvas() { canvas.reset(); }
    QAction* shortcut(const QKeySequence& keys) const
    {
        for (QAction* action : canvas->actions())
            if (action->shortcuts().contains(keys))
                return action;
        return nullptr;
    }
    ActionCanvasNotifierDelegate delegate;
    TLSuperDoc doc{&delegate};
    QList<unsigned long long> selected;
    std::unique_ptr<TLCanvas> canvas;
};

} // namespace

class TestConnectActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { zyvtest::loadCatalogue(); }
    void inspectorsOnPorts_data();
    void inspectorsOnPorts();
    void inspectorsTopDown();
    void loggersOnConnections();
    void singleTransformerForms_data();
    void singleTransformerForms();
    void junctionOnTwoPorts();
    void insertJunction_data();
    void insertJunction();
    void dragConnects();
    void inspectorsLandWhereTheyDid_data();
    void inspectorsLandWhereTheyDid();
};

void TestConnectActions::inspectorsOnPorts_data()
{
    QTest::addColumn<QString>("attached"); // the ports of T already feeding an inspector
    QTest::addColumn<bool>("inspectorFeedsOn"); // that inspector feeds another transformer
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("inspectorsAfter");
    QTest::newRow("none attached") << "" << false << "Connect &Inspectors" << 2;
    QTest::newRow("one of two attached: only the free one") << "PASSED" << false << "Connect &Inspectors" << 2;
    QTest::newRow("both attached: remove both") << "PASSED,FAILED" << false << "Remove &Inspectors" << 0;
    QTest::newRow("an inspector feeding a transformer does not count")
        << "PASSED,FAILED" << true << "Connect &Inspectors" << 4;
}

// The context entry on T's two output ports.
void TestConnectActions::inspectorsOnPorts()
{
    QFETCH(QString, attached);
    QFETCH(bool, inspectorFeedsOn);
    QFETCH(QString, text);
    QFETCH(int, inspectorsAfter);
    ConnectCanvas f;
    const QList<TLFeatPort*> outs = f.t->outputs();
    QCOMPARE(int(outs.size()), 2);
    const QStringList names{QStringLiteral("PASSED"), QStringLiteral("FAILED")};
    double y = -300;
    for (int i = 0; i < 2; ++i) {
        if (!attached.contains(names.at(i)))
            continue;
        TLTransformerNode* inspector = f.attachInspector(outs.at(i), y -= 100);
        if (inspectorFeedsOn) {
            // An inspector with an output, into B.
            TLTransformerNode* tap = f.main()->addTransformer(QStringLiteral("Inspector"), QString(), QPointF(900, y), 0, 1, 1);
            f.main()->deleteObjects({inspector->id()});
            f.main()->addFeatureLink(outs.at(i)->id(), tap->inputs().first()->id());
            f.main()->addFeatureLink(tap->outputs().first()->id(), f.b->inputs().first()->id());
        }
    }
    zyvtest::drainEvents();
    ConnectTransformersAction entry(QStringLiteral("Inspector"), f.canvas.get(), {outs.at(0)->id(), outs.at(1)->id()},
                                    QPointF(), nullptr);
    QVERIFY(entry.isVisible());
    QCOMPARE(entry.text(), text);
    entry.trigger();
    QCOMPARE(f.stack().count(), 1);
    QCOMPARE(f.stack().undoText(), QString(text).remove(QLatin1Char('&')));
    QCOMPARE(int(f.ofType(QStringLiteral("Inspector")).size()), inspectorsAfter);
    for (TLFeatPort* port : f.t->outputs()) {
        const bool fed = !port->connectedPorts().isEmpty();
        QCOMPARE(fed, inspectorsAfter > 0);
    }
    f.stack().undoLast();
    QVERIFY(!f.stack().canUndo());
    QCOMPARE(int(f.ofType(QStringLiteral("Inspector")).size()), attached.isEmpty() ? 0 : inspectorFeedsOn ? 2 : int(attached.count(QLatin1Char(',')) + 1));
}

// Ctrl+Shift+I's canvas form on three transformers attaches to every free output, from the top down.
void TestConnectActions::inspectorsTopDown()
{
    ConnectCanvas f;
    ConnectTransformersAction inspectors(QStringLiteral("Inspector"), f.canvas.get(), {}, QPointF(), nullptr);
    QCOMPARE(inspectors.objectName(), QStringLiteral("ConnectTransformerAction"));
    QCOMPARE(inspectors.shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+I")));
    f.canvas->selectObjects({f.t->id(), f.b->id(), f.a->id()});
    inspectors.trigger();
    QCOMPARE(f.stack().count(), 1);
    const QList<TLTransformerNode*> made = f.ofType(QStringLiteral("Inspector"));
    QCOMPARE(int(made.size()), 4); // A, B and the two of T
    // Made in the order of their ports from the top: A's and B's (y 0), then T's (y -300).
    QList<unsigned long long> ids;
    for (TLTransformerNode* n : made)
        ids.append(n->id());
    std::sort(ids.begin(), ids.end());
    const auto sourceOf = [&f](unsigned long long id) {
        const TLTransformerNode* n = f.main()->objectsWithIDs<TLTransformerNode>({id}).first();
        return n->inputs().first()->connectedPorts().first()->parentNode();
    };
    QVERIFY(sourceOf(ids.at(0)) != f.t && sourceOf(ids.at(1)) != f.t);
    QVERIFY(sourceOf(ids.at(2)) == f.t && sourceOf(ids.at(3)) == f.t);
    QCOMPARE(made.first()->name().endsWith(QStringLiteral("_Inspector")), true);
}

// A connection menu offers to insert one logger; the canvas form on two selected connections inserts two.
void TestConnectActions::loggersOnConnections()
{
    ConnectCanvas f;
    ConnectTransformersAction one(QStringLiteral("Logger"), f.canvas.get(), {f.link->id()}, QPointF(150, 80), nullptr);
    QCOMPARE(one.text(), QStringLiteral("Insert &Logger"));
    ConnectTransformersAction inspector(QStringLiteral("Inspector"), f.canvas.get(), {f.link->id()}, QPointF(), nullptr);
    QVERIFY(!inspector.isVisible());
    one.trigger();
    QCOMPARE(f.stack().undoText(), QStringLiteral("Insert Logger on Connection"));
    const QList<TLTransformerNode*> loggers = f.ofType(QStringLiteral("Logger"));
    QCOMPARE(int(loggers.size()), 1);
    QVERIFY(f.a->isDownstream(f.a) == false && loggers.first()->isDownstream(f.a));
    QVERIFY(f.b->isDownstream(loggers.first()));
    f.stack().undoLast();
    zyvtest::drainEvents();

    TLFeatLink* second = f.main()->addFeatureLink(f.t->outputs().first()->id(), f.b->inputs().first()->id());
    zyvtest::drainEvents();
    ConnectTransformersAction loggersKey(QStringLiteral("Logger"), f.canvas.get(), {}, QPointF(), nullptr);
    f.canvas->selectObjects({f.link->id(), second->id()});
    loggersKey.trigger();
    QCOMPARE(f.stack().undoText(), QStringLiteral("Insert Loggers on Connection"));
    QCOMPARE(int(f.ofType(QStringLiteral("Logger")).size()), 2);
}

void TestConnectActions::singleTransformerForms_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("ports");
    QTest::addColumn<bool>("visible");
    QTest::newRow("junction on one port") << "Junction" << 1 << true;
    QTest::newRow("inspector on one port") << "Inspector" << 1 << false;
    QTest::newRow("logger on one port") << "Logger" << 1 << false;
    QTest::newRow("inspector on two ports") << "Inspector" << 2 << true;
    QTest::newRow("junction on no port (a connection)") << "Junction" << 0 << false;
}

void TestConnectActions::singleTransformerForms()
{
    QFETCH(QString, name);
    QFETCH(int, ports);
    QFETCH(bool, visible);
    ConnectCanvas f;
    QList<unsigned long long> ids;
    if (ports == 0)
        ids = {f.link->id()};
    else if (ports == 1)
        ids = {f.a->id()};
    else
        ids = {f.t->id()};
    ConnectSingleTransformerAction entry(name, f.canvas.get(), ids, nullptr);
    QCOMPARE(entry.isVisible(), visible);
    QCOMPARE(int(entry.portIds().size()), ports);
}

// Ctrl+Alt+J with a two-output transformer selected (its two ports): one junction fed by both. Built for
// the two ports (as the node menu does), the same.
void TestConnectActions::junctionOnTwoPorts()
{
    ConnectCanvas f;
    ConnectSingleTransformerAction junction(QStringLiteral("Junction"), f.canvas.get(), {}, nullptr);
    QCOMPARE(junction.shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+J")));
    QCOMPARE(junction.shortcutContext(), Qt::WidgetWithChildrenShortcut);
    f.canvas->selectObject(f.t->id());
    junction.trigger();
    QCOMPARE(f.stack().undoText(), QStringLiteral("Connect Junction"));
    const QList<TLTransformerNode*> junctions = f.ofType(QStringLiteral("Junction"));
    QCOMPARE(int(junctions.size()), 1);
    QCOMPARE(int(junctions.first()->neighbours(TLNetworkNode::Upstream).size()), 1);
    QCOMPARE(int(junctions.first()->connectedLinks(TLNetworkNode::Upstream).size()), 2);
    f.stack().undoLast();
    ConnectSingleTransformerAction onPorts(QStringLiteral("Junction"), f.canvas.get(),
                                           {f.t->outputs().at(0)->id(), f.t->outputs().at(1)->id()}, nullptr);
    QVERIFY(onPorts.isVisible());
    onPorts.trigger();
    QCOMPARE(int(f.ofType(QStringLiteral("Junction")).size()), 1);
    QCOMPARE(int(f.ofType(QStringLiteral("Junction")).first()->connectedLinks(TLNetworkNode::Upstream).size()), 2);
}

void TestConnectActions::insertJunction_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("inserted");
    QTest::newRow("a connection") << "link" << true;
    QTest::newRow("a transformer") << "t" << true;
    QTest::newRow("a port, given (the port menu)") << "port" << true;
    QTest::newRow("two objects") << "a,b" << false;
    QTest::newRow("an annotation") << "note" << false;
}

// Ctrl+Shift+J on the selection: one object with ports, a connection or a port, else nothing.
void TestConnectActions::insertJunction()
{
    QFETCH(QString, selection);
    QFETCH(bool, inserted);
    ConnectCanvas f;
    TLObject* note = f.main()->addAnnotation(QStringLiteral("note"));
    note->setLocation(QPointF(0, 300));
    zyvtest::drainEvents();
    const QHash<QString, TLObject*> byName{
        {"link", f.link}, {"t", f.a}, {"port", f.t->outputs().first()}, {"a", f.a}, {"b", f.b}, {"note", note}};
    QList<unsigned long long> ids;
    for (const QString& name : selection.split(QLatin1Char(',')))
        ids.append(byName.value(name)->id());
    // Ports are only selected by a quick-connect click; the port menu names its port.
    const bool given = selection == QLatin1String("port");
    if (!given)
        f.canvas->selectObjects(ids);
    InsertJunctionAction junction(f.canvas.get(), QPointF(), given ? ids.first() : TLObject::INVALID_ID, nullptr);
    QCOMPARE(junction.shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+J")));
    junction.trigger();
    QCOMPARE(f.ofType(QStringLiteral("Junction")).size() == 1, inserted);
    // The target is forgotten: a second trigger works on the selection (none here).
    f.canvas->scene()->clearSelection();
    junction.trigger();
    QCOMPARE(f.ofType(QStringLiteral("Junction")).size() == 1, inserted);
    if (inserted) {
        QCOMPARE(f.stack().undoText(), QStringLiteral("Insert Junction on port"));
        QCOMPARE(f.ofType(QStringLiteral("Junction")).first()->name(), QStringLiteral("Junction"));
    } else {
        QVERIFY(!f.stack().canUndo());
    }
}

// The scene controller's drag ends: a port onto a port links them, a transformer onto a connection goes
// into it; the undo text names what was dragged.
void TestConnectActions::dragConnects()
{
    ConnectCanvas f;
    TLTransformerNode* mid = f.main()->addTransformer(QStringLiteral("Counter"), QStringLiteral("Mid"), QPointF(150, -150));
    zyvtest::drainEvents();
    {
        ConnectObjectsAction drag(f.canvas.get(), f.canvas->objectInfo(mid->id()), f.canvas->objectInfo(f.link->id()),
                                  nullptr);
        drag.onTriggered();
    }
    QCOMPARE(f.stack().undoText(), QStringLiteral("Connect Transformer"));
    QVERIFY(mid->isDownstream(f.a) && f.b->isDownstream(mid));
    zyvtest::drainEvents();
    {
        TLFeatPort* from = f.t->outputs().first();
        TLFeatPort* to = f.b->inputs().first();
        ConnectObjectsAction drag(f.canvas.get(), f.canvas->objectInfo(from->id()), f.canvas->objectInfo(to->id()),
                                  nullptr);
        drag.onTriggered();
    }
    QCOMPARE(f.stack().undoText(), QStringLiteral("Connect Port"));
    QVERIFY(f.b->isDownstream(f.t));
    QCOMPARE(f.stack().count(), 2);
}

// Where Ctrl+Shift+I puts the inspectors of a selection, for layouts that make the collision pass
// walk: past a row of the chain, down a column longer than the walk may go, off nodes standing on one
// corner, down a column longer than what is gathered at once, past what blocks and what does not, and
// past the topmost of two overlapping obstacles. Locations in creation order, as the editor placed
// them before the pass gathered its obstacles once for all the nodes it places.
void TestConnectActions::inspectorsLandWhereTheyDid_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("landed");
    // An inspector has its version's one input port and no output.
    QTest::newRow("rows of a chain") << "rows of a chain"
                                     << "224,-442 424,-542 624,-447 824,-15 224,-642 424,-742 624,-642 824,-165 "
                                        "224,-842 424,-942 624,-842 824,-315";
    // The walk gives up: the inspector stays where its rule put it.
    QTest::newRow("a column in the way") << "a column in the way" << "224,0";
    QTest::newRow("nodes on one corner") << "nodes on one corner" << "384,-80";
    // Below the column, each under the one before.
    QStringList below;
    for (int i = 0; i < 70; ++i)
        below.append(QStringLiteral("224,%1").arg(-(8580 + 100 * i)));
    QTest::newRow("a long column") << "a long column" << below.join(QLatin1Char(' '));
    QTest::newRow("what does not block") << "what does not block" << "224,-162";
    // The second inspector, not placed yet, stands where it was made, over both obstacles: the topmost
    // of the three, so the first inspector goes below it.
    QTest::newRow("overlapping obstacles") << "overlapping obstacles" << "224,-162 214,-262";
}

void TestConnectActions::inspectorsLandWhereTheyDid()
{
    QFETCH(QString, layout);
    QFETCH(QString, landed);
    LandingCanvas f(layout);
    QAction* inspectors = f.shortcut(QKeySequence(QStringLiteral("Ctrl+Shift+I")));
    QVERIFY(inspectors);
    f.canvas->selectObjects(f.selected);
    zyvtest::drainEvents();
    inspectors->trigger();
    zyvtest::drainEvents();
    QList<TLTransformerNode*> made;
    for (TLTransformerNode* n : f.doc.mainDocument()->transformerNodes())
        if (n->transformerTypeName() == QLatin1String("Inspector"))
            made.append(n);
    std::sort(made.begin(), made.end(), [](const TLNode* a, const TLNode* b) { return a->id() < b->id(); });
    QStringList places;
    for (const TLTransformerNode* n : std::as_const(made))
        places.append(QStringLiteral("%1,%2").arg(n->location().x()).arg(n->location().y()));
    QCOMPARE(int(made.size()), int(f.selected.size()));
    QCOMPARE(places.join(QLatin1Char(' ')), landed);
}

ZYV_TEST_MAIN(TestConnectActions)
#include "tst_connectactions.moc"
