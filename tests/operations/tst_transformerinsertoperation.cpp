/*
 * Checks the insertion of a transformer into a document: where the new node lands, which links it
 * gets, and what undo and redo bring back. init() gives two settings in the shared SettingsManager
 * a known value before each test row, and a test that needs another value sets it itself. The
 * tests build a workspace in a TLSuperDoc of their own with the fixture's helpers, run the
 * operation with execute(false) and find the new node through getAddedNode() or addedNodeId().
 * Results are read from the document and from the operation stack, whose count shows that one
 * insertion is one undo step, or none if nothing was inserted.
 */
#include "zyvtest.h"

#include "opsfixture.h"

#include "operations/transformerinsertoperation.h"
#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "catalogue/transformermgr.h"
#include "wsmodel/globalparametermgr.h"

#include <QFile>
#include <QTemporaryDir>

using namespace opsfixture;

// Qt Test runs the private slots in the order they are declared, except that init() runs before
// each row and placementByTargets_data() only feeds placementByTargets(). The class uses Q_OBJECT
// inside a .cpp file, so its moc output has to be included after it.
class TestTransformerInsertOperation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void placementByTargets_data();
    void placementByTargets();
    void placedNodeMovesOutOfTheWay();
    void droppedOnALinkIsOneStep();
    void undoRedoKeepsTheId();
    void givenLocationAndContainers();
    void missingEmbeddedDefinitionIsANoOp();
    void connectToListedPorts();
    void publishedParametersBecomeUserParameters();
};

// SettingsManager is a singleton, so a value set by one test would still hold in the next. Setting
// both here lets a test override one of them without having to restore it.
void TestTransformerInsertOperation::init()
{
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kConnectAfterQuickAddKey, true);
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kCreateSummaryAnnotationsKey, false);
}

// Nodes U1 (x 0) and U2 (x 300) have outputs only, D1 (x 1000) and D2 (x 1400) inputs only; the new
// node has one input and one output.
void TestTransformerInsertOperation::placementByTargets_data()
{
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<int>("placement");
    QTest::addColumn<QString>("where"); // right-of:<name>, left-of:<name>, between:<a>:<b>

    // The expected anchor follows from the position of the targets, not from their order in the
    // list: D2 is listed before D1, yet D1 at x 1000 is the leftmost. With placement 0 the ports
    // decide the side. The last row passes another placement, and the node goes right of D1
    // although D1 has inputs only.
    QTest::newRow("only upstream: right of the rightmost") << QStringList{"U1", "U2"} << 0 << "right-of:U2";
    QTest::newRow("only downstream: left of the leftmost") << QStringList{"D2", "D1"} << 0 << "left-of:D1";
    QTest::newRow("both: midway") << QStringList{"U1", "D2"} << 0 << "between:U1:D2";
    QTest::newRow("a placement: right of the rightmost, whatever it is")
        << QStringList{"D1", "U1"} << 2 << "right-of:D1";
}

void TestTransformerInsertOperation::placementByTargets()
{
    QFETCH(QStringList, targets);
    QFETCH(int, placement);
    QFETCH(QString, where);
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kConnectAfterQuickAddKey, false);

    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    QHash<QString, TLTransformerNode*> nodes;
    nodes.insert("U1", node(doc, "U1", 0, 0, 1));
    nodes.insert("U2", node(doc, "U2", 300, 0, 1));
    nodes.insert("D1", node(doc, "D1", 1000, 1, 0));
    nodes.insert("D2", node(doc, "D2", 1400, 1, 0));
    QList<unsigned long long> ids;
    for (const QString& t : targets)
        ids.append(nodes.value(t)->id());

    // The test doesn't delete the operation, and it asks it for the added node after execute(), so
    // the object has to outlive that call.
    auto* op = new TransformerInsertOperation(doc, "Tester", false, TransformerInsertOperation::kNewestVersion, ids,
                                              TLLayout::Placement(placement), false, false, {});
    op->execute(false);
    TLNode* added = op->getAddedNode(doc);
    QVERIFY(added);
    // The expected text uses the name the node really got, so the test holds however the document
    // names or numbers new nodes.
    QCOMPARE(op->description(), QStringLiteral("Insert '%1'").arg(added->name()));

    // "right-of:U2" splits into two parts and "between:U1:D2" into three. A word other than
    // right-of or left-of ends in the last branch, which reads parts[2], so a new row of another
    // form needs a branch of its own.
    const QStringList parts = where.split(':');
    const QPointF at = added->location();
    if (parts[0] == "right-of") {
        TLNode* anchor = nodes.value(parts[1]);
        QCOMPARE(at, QPointF(anchor->location().x() + anchor->size().width() + TransformerInsertOperation::kSpacer,
                             anchor->location().y()));
    } else if (parts[0] == "left-of") {
        TLNode* anchor = nodes.value(parts[1]);
        // The new node's own width is subtracted as well, so that its right edge, not its left,
        // ends kSpacer short of the anchor. The width is known only once the node exists, hence
        // the look at added->size().
        QCOMPARE(at, QPointF(anchor->location().x() - TransformerInsertOperation::kSpacer - added->size().width(),
                             anchor->location().y()));
    } else {
        // The midpoint is taken between the two locations, not between the facing edges, so widths
        // play no part: U1 at 0 and D2 at 1400 give x 700.
        QCOMPARE(at, (nodes.value(parts[1])->location() + nodes.value(parts[2])->location()) / 2);
    }
}

// Placed right of A where B already stands: the new node ends up clear of every node.
void TestTransformerInsertOperation::placedNodeMovesOutOfTheWay()
{
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kConnectAfterQuickAddKey, false);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    // B stands exactly where the right-of rule would put the new node: A is at x 0, so the place
    // is A's width plus kSpacer. Without that match the node might find free space at once and the
    // test would prove nothing.
    TLTransformerNode* b = node(doc, "B", a->size().width() + TransformerInsertOperation::kSpacer);
    auto* op = new TransformerInsertOperation(doc, "Tester", false, -1, {a->id()},
                                              TLLayout::NoPlacement, false, false, {});
    op->execute(false);
    TLNode* added = op->getAddedNode(doc);
    // QRectF::intersects() is false for rectangles that merely share an edge, so a node moved
    // flush against A or B passes too.
    for (TLNode* other : {static_cast<TLNode*>(a), static_cast<TLNode*>(b)})
        QVERIFY(!added->bounds().normalized().intersects(other->bounds().normalized()));
}

void TestTransformerInsertOperation::droppedOnALinkIsOneStep()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 800);
    TLFeatLink* old = link(doc, a, b);
    // The link gets a style of its own because two new links with the default style would compare
    // equal even if nothing had been copied from the old one.
    old->setLinkStyle(ui::core::LinkStyle(QStringLiteral("Green"), ui::core::Colour<int>(0, 200, 0), 8, 3));
    const ui::core::LinkStyle style = old->linkStyle();

    // The one target id is that of a link, not of a node. The operation replaces A>B by two links
    // that run through the new node.
    auto* op = new TransformerInsertOperation(doc, "Tester", false, -1, {old->id()},
                                              TLLayout::NoPlacement, true, false, {});
    op->execute(false);
    // Removing the old link, adding the node and making both new links count as one step. The
    // single undoLast() further down relies on this to bring back A>B and leave two nodes.
    QCOMPARE(sd.operationStack().count(), 1);
    TLNode* added = op->getAddedNode(doc);
    QCOMPARE(doc->featureLinks().size(), 2);
    for (TLFeatLink* l : doc->featureLinks())
        QCOMPARE(l->linkStyle(), style);
    QCOMPARE(linkNames(doc), (QStringList{"A>" + added->name(), added->name() + ">B"}));
    // Centred on the link, between its two nodes.
    QVERIFY(added->location().x() > a->location().x() && added->location().x() < b->location().x());

    sd.operationStack().undoLast();
    QCOMPARE(linkNames(doc), QStringList{"A>B"});
    QCOMPARE(doc->transformerNodes().size(), 2);
}

void TestTransformerInsertOperation::undoRedoKeepsTheId()
{
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kCreateSummaryAnnotationsKey, true);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    auto* op = new TransformerInsertOperation(doc, "Tester", false, -1, {a->id()},
                                              TLLayout::NoPlacement, true, false, {});
    op->execute(false);
    const unsigned long long id = op->addedNodeId();
    QVERIFY(id);
    QCOMPARE(linkNames(doc), QStringList{"A>" + doc->nodeWithID(id)->name()});
    // Counted while the node and its summary annotation are both present, so a redo that loses the
    // annotation or adds another gives a different number.
    const int objects = doc->objectCount();
    // The second round undoes a redo instead of the first execution. The node is looked up by id
    // each time because undo removes it, and a pointer taken before the undo must not be used
    // after it.
    for (int round = 0; round < 2; ++round) {
        sd.operationStack().undoLast();
        QVERIFY(!doc->nodeWithID(id));
        QVERIFY(linkNames(doc).isEmpty());
        sd.operationStack().redoLast();
        QVERIFY(doc->nodeWithID(id));
        // The summary annotation comes back with it, never a second one.
        QCOMPARE(doc->objectCount(), objects);
        QCOMPARE(linkNames(doc), QStringList{"A>" + doc->nodeWithID(id)->name()});
    }
}

void TestTransformerInsertOperation::givenLocationAndContainers()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLBookmarkNode* mark = doc->addBookmark(QStringLiteral("Mark"), QRectF(0, 1000, 800, 800));
    auto* op = new TransformerInsertOperation(doc, "Tester", false, -1, {}, TLLayout::NoPlacement,
                                              false, false, {});
    // The location has to be set before execute(). There is no target to place the node by, and
    // the point must come out unchanged; it lies in the bookmark, which then has to contain the
    // node without further help from the test.
    op->setLocation(QPointF(100, 900));
    op->execute(false);
    QCOMPARE(op->getAddedNode(doc)->location(), QPointF(100, 900));
    QVERIFY(mark->contains(op->addedNodeId()));
}

void TestTransformerInsertOperation::missingEmbeddedDefinitionIsANoOp()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    auto* op = new TransformerInsertOperation(doc, "NoSuchCustom", true, -1, {}, TLLayout::NoPlacement,
                                              false, false, {});
    // The name matches no definition in this document, so neither a node nor a step results. The
    // test leaves op alone from here on, since the stack doesn't hold it.
    op->execute(false);
    QCOMPARE(sd.operationStack().count(), 0);
    QVERIFY(doc->transformerNodes().isEmpty());
}

void TestTransformerInsertOperation::connectToListedPorts()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 800);
    // The ids are those of ports: A's output feeds the new node, and the new node feeds B's input.
    // setConnectType() has to come before execute(), which makes both links.
    auto* op = new TransformerInsertOperation(doc, "Tester", false, -1, {out(a)->id(), in(b)->id()},
                                              TLLayout::NoPlacement, true, false, {});
    op->setConnectType(TransformerInsertOperation::ConnectPorts);
    op->execute(false);
    const QString name = op->getAddedNode(doc)->name();
    QCOMPARE(linkNames(doc), (QStringList{"A>" + name, name + ">B"}));
}

// A transformer whose catalogue entry publishes two of its three parameters; the workspace already
// has a user parameter of the name the first would get.
void TestTransformerInsertOperation::publishedParametersBecomeUserParameters()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("PublishingProbe.json"));
    // In this function the local names out and node hide the helper functions that other tests
    // call as out() and node().
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(R"({
  "info": {"name": "PublishingProbe", "categories": ["Integrations/Databases"], "description": ["Probe."]},
  "versions": [{
    "version": 1, "changeLog": ["First version."], "inputPorts": ["INPUT"], "outputPorts": ["OUTPUT"],
    "parameters": ["GUI TEXT CONNECTION Connection:", "DEFAULT_VALUE CONNECTION main",
                   "GUI TEXT TABLE Table:", "DEFAULT_VALUE TABLE roads",
                   "GUI TEXT QUERY Query:"],
    "publishOnInsert": ["CONNECTION", "TABLE"]
  }]
})");
    // Closing writes out what QFile still buffers; without it the loader could read an incomplete
    // file.
    out.close();
    QVERIFY(TransformerMgr::instance().loadRemoteTransformer(file, 1));

    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    GlobalParameterMgr* users = doc->globalParameterManager();
    TLParameterDef taken;
    taken.name = QStringLiteral("CONNECTION");
    users->addParameterToDefaultLocation(nullptr, QString(), taken, 0, nullptr, QStringLiteral("mine"));

    auto* op = new TransformerInsertOperation(doc, QStringLiteral("PublishingProbe"), false,
                                              TransformerInsertOperation::kNewestVersion, {}, TLLayout::NoPlacement,
                                              false, false, QPointF());
    op->execute(false);
    auto* node = dynamic_cast<TLTransformerNode*>(op->getAddedNode(doc));
    QVERIFY(node);
    QCOMPARE(sd.operationStack().count(), 1);
    const QString connection = node->getParameterValue(QStringLiteral("CONNECTION"));
    QVERIFY2(connection.startsWith(QLatin1String("$(CONNECTION_")), qPrintable(connection));
    // Strips the leading "$(" and the closing ")": "$(CONNECTION_1)" has 15 characters, and mid(2,
    // 12) leaves "CONNECTION_1". The test fixes only the prefix and takes the suffix as it comes.
    const QString userName = connection.mid(2, connection.size() - 3);
    QCOMPARE(users->getParameterValue(userName), QStringLiteral("main")); // the value the transformer had
    // No user parameter was called TABLE, so here the name is used without a suffix.
    QCOMPARE(node->getParameterValue(QStringLiteral("TABLE")), QStringLiteral("$(TABLE)"));
    QCOMPARE(users->getParameterValue(QStringLiteral("TABLE")), QStringLiteral("roads"));
    QCOMPARE(node->getParameterValue(QStringLiteral("QUERY")), QString()); // not published
    QCOMPARE(users->getParameterValue(QStringLiteral("CONNECTION")), QStringLiteral("mine"));

    // One step: undo takes the node and both user parameters away, the user's own stays.
    sd.operationStack().undoLast();
    QVERIFY(!op->getAddedNode(doc));
    QCOMPARE(users->parameterNames(), QStringList{"CONNECTION"});
    sd.operationStack().redoLast();
    // Fetched again, because undo took the earlier node out of the document. The user parameter
    // must also return under the same name, or the node's reference to it would lead nowhere.
    node = dynamic_cast<TLTransformerNode*>(op->getAddedNode(doc));
    QVERIFY(node);
    QCOMPARE(node->getParameterValue(QStringLiteral("TABLE")), QStringLiteral("$(TABLE)"));
    QVERIFY(users->hasParameter(QStringLiteral("TABLE")) && users->hasParameter(userName));
}

ZYV_TEST_MAIN(TestTransformerInsertOperation)
#include "tst_transformerinsertoperation.moc"
