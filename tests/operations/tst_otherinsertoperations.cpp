/*
 * Runs insert operations on a TLSuperDoc built afresh in each test and checks the result through
 * the document and its operation stack. A test lays out nodes with the fixture helpers, creates
 * one operation, calls execute(false), finds the new node by addedNodeId() and then undoes the
 * step, in some tests redoing it too. Ids link the phases: a node pointer is looked up again after
 * an undo or redo, never carried across. Where nothing can be inserted, the proof is an operation
 * stack that stays empty.
 */
#include "zyvtest.h"

#include "opsfixture.h"

#include "operations/bookmarkinsertoperation.h"
#include "operations/connectsingletransformeroperation.h"
#include "operations/connecttransformeroperation.h"
#include "operations/loopinsertoperation.h"
#include "operations/subdocioinsertoperation.h"
#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

using namespace opsfixture;

// Containers inserted around nodes, and transformers inserted connected to ports or links.
class TestOtherInsertOperations : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function, and before each row of the ones with data.
    void init();
    void containerAroundNodes_data();
    void containerAroundNodes();
    void bookmarkColour_data();
    void bookmarkColour();
    void connectedToALink();
    void connectedToFivePorts();
    void connectedObjectGoneIsANoOp();
    void customTransformerIONodes_data();
    void customTransformerIONodes();
};

void TestOtherInsertOperations::init()
{
    // The settings sit behind a shared instance rather than in the document, so a fresh TLSuperDoc
    // does not reset them. Writing all three each time makes a result independent of the test that
    // ran before.
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kCreateSummaryAnnotationsKey, false);
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kInputPortSelectionKey, 0);
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kOutputPortSelectionKey, 0);
}

void TestOtherInsertOperations::containerAroundNodes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("withContents");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QSizeF>("expectedSize");
    QTest::addColumn<bool>("sticky");
    // Read from the operation class, so the two fallback rows keep following the default if it
    // changes.
    const QSizeF fallback = ContainerInsertOperation::defaultSize();
    QTest::newRow("bookmark around nodes is sticky") << "bookmark" << true << QSizeF(500, 200) << QSizeF(500, 200) << true;
    QTest::newRow("bookmark on its own is not") << "bookmark" << false << QSizeF(500, 200) << QSizeF(500, 200) << false;
    // One bad dimension discards the whole size: 0 x 200 is expected to give the complete default,
    // not the default width beside the given height of 200.
    QTest::newRow("zero width keeps the default size") << "bookmark" << false << QSizeF(0, 200) << fallback << false;
    QTest::newRow("negative height keeps the default size") << "loop" << false << QSizeF(300, -5) << fallback << false;
    // The sticky value of a loop row is never compared, as only bookmarks are asked for it.
    QTest::newRow("loop around nodes") << "loop" << true << QSizeF(600, 300) << QSizeF(600, 300) << false;
}

// The container takes the listed nodes in (the id that names nothing is passed over), is described
// as the Part of the menu names it, and undo takes it away; redo brings it back under its id with
// its contents.
void TestOtherInsertOperations::containerAroundNodes()
{
    QFETCH(QString, kind);
    QFETCH(bool, withContents);
    QFETCH(QSizeF, size);
    QFETCH(QSizeF, expectedSize);
    QFETCH(bool, sticky);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 200);
    // The id without an object stands between the two real ones. An insert that stopped at it
    // would still take in A but miss B, and the check on B would fail.
    const QList<unsigned long long> contents =
        withContents ? QList<unsigned long long>{a->id(), 987654321, b->id()} : QList<unsigned long long>{};
    // The cast gives the conditional expression a common type; the two operation classes are
    // different pointer types, and the loop one then converts to the base by itself.
    NodeInsertOperation* op = kind == QLatin1String("bookmark")
                                  ? static_cast<NodeInsertOperation*>(new BookmarkInsertOperation(doc, contents, size))
                                  : new LoopInsertOperation(doc, contents, size);
    op->execute(false);
    QCOMPARE(sd.operationStack().undoText(),
             kind == QLatin1String("bookmark") ? QStringLiteral("Insert Bookmark") : QStringLiteral("Insert Loop"));
    // The id is kept because it is the only handle that stays good over the undo and redo below.
    const unsigned long long id = op->addedNodeId();
    auto* container = dynamic_cast<TLContainerNode*>(doc->nodeWithID(id));
    QVERIFY(container);
    QCOMPARE(container->objectType(), kind == QLatin1String("bookmark") ? TLObjProps::Bookmark : TLObjProps::Loop);
    QCOMPARE(container->size(), expectedSize);
    // Compared with withContents rather than with true, so the rows with an empty list also check
    // that nodes present in the document but not listed stay outside.
    QCOMPARE(container->contains(a->id()), withContents);
    QCOMPARE(container->contains(b->id()), withContents);
    if (auto* bookmark = dynamic_cast<TLBookmarkNode*>(container))
        QCOMPARE(bookmark->sticky(), sticky);

    sd.operationStack().undoLast();
    QVERIFY(!doc->nodeWithID(id));
    sd.operationStack().redoLast();
    // Looked up again, since the undo took away the node that the earlier pointer referred to.
    container = dynamic_cast<TLContainerNode*>(doc->nodeWithID(id));
    QVERIFY(container);
    QCOMPARE(container->contains(a->id()), withContents);
}

void TestOtherInsertOperations::bookmarkColour_data()
{
    QTest::addColumn<QStringList>("framed");
    QTest::addColumn<bool>("earlierBookmark");
    QTest::addColumn<bool>("dataColour");
    // The note does not count against the data colour, whereas in the next row a single
    // transformer beside a feature type is enough to lose it.
    QTest::newRow("feature types and an annotation") << QStringList{"ft", "ft2", "note"} << false << true;
    QTest::newRow("a feature type and a transformer") << QStringList{"ft", "transformer"} << false << false;
    // An empty bookmark does not pass as data-only, although it holds nothing that speaks against
    // it; it takes a palette colour.
    QTest::newRow("empty, first bookmark") << QStringList{} << false << false;
    QTest::newRow("empty, after another bookmark") << QStringList{} << true << false;
    // The gone id is ignored when the contents are judged, so the feature type alone decides and
    // the data colour is expected.
    QTest::newRow("a gone id beside a feature type") << QStringList{"gone", "ft"} << false << true;
}

// Data-only bookmarks take the data colour; others the palette colour after the newest bookmark's.
void TestOtherInsertOperations::bookmarkColour()
{
    QFETCH(QStringList, framed);
    QFETCH(bool, earlierBookmark);
    QFETCH(bool, dataColour);
    TLSuperDoc sd;
    TLMainDoc* doc = sd.mainDocument();
    TLTransformerNode* t = node(doc, "T", 0);
    DatasetMgr* reader = doc->addReader(QStringLiteral("CSV"), QStringLiteral("/data/in.csv"));
    TLRecordNode* ft = doc->addFeatureType(reader->keyword(), QStringLiteral("roads"));
    TLRecordNode* ft2 = doc->addFeatureType(reader->keyword(), QStringLiteral("rivers"));
    // The note is created with the id of T, yet T itself is not framed in the first row, and only
    // what is framed decides the colour.
    TLNode* note = doc->addAnnotation(QStringLiteral("why"), t->id());
    // The rows are built before any document exists, so they carry names, which are turned into
    // ids here. A name missing from this table would yield id 0.
    const QHash<QString, unsigned long long> ids{{"ft", ft->id()}, {"ft2", ft2->id()}, {"note", note->id()},
                                                 {"transformer", t->id()}, {"gone", 987654321}};
    // Stays an invalid colour when there is no earlier bookmark, and the expected palette colour
    // is then the one that follows an invalid colour, the same start the earlier bookmark uses
    // below.
    QColor previous;
    if (earlierBookmark) {
        TLBookmarkNode* first = doc->addBookmark(QStringLiteral("First"), QRectF(0, 0, 100, 100));
        previous = TLBookmarkNode::getNextPaletteColour(QColor());
        // Set explicitly so that the starting point is known: First gets the colour after an
        // invalid one, and the new bookmark must get the one after that.
        first->setColour(previous);
    }
    QList<unsigned long long> contents;
    for (const QString& name : framed)
        contents.append(ids.value(name));
    auto* op = new BookmarkInsertOperation(doc, contents, QSizeF(300, 200));
    op->execute(false);
    auto* bookmark = dynamic_cast<TLBookmarkNode*>(doc->nodeWithID(op->addedNodeId()));
    QVERIFY(bookmark);
    const QColor expected = dataColour ? TLBookmarkNode::dataColour() : TLBookmarkNode::getNextPaletteColour(previous);
    QCOMPARE(bookmark->colour(), expected);
    // The expected palette colour comes from the same function the bookmark may use, so this
    // separate check catches a palette that hands back the colour it was given.
    QVERIFY(bookmark->colour() != previous);
}

// A junction dropped on A → B by its link: spliced in, named by the text given, one step.
void TestOtherInsertOperations::connectedToALink()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 400);
    TLFeatLink* l = link(doc, a, b);
    // The id passed is that of the link, not of a port; this is what makes the operation splice
    // the node in between A and B.
    auto* op = new ConnectTransformerOperation(doc, QStringLiteral("AttributeManager"), false, l->id(),
                                               TransformerInsertOperation::AutoInsert, QStringLiteral("Tap"), QPointF());
    op->execute(false);
    // The splice replaces one link by two and adds a node, yet it has to be a single entry, so
    // that the one undo below restores A>B.
    QCOMPARE(sd.operationStack().count(), 1);
    QCOMPARE(linkNames(doc), (QStringList{"A>Tap", "Tap>B"}));
    QCOMPARE(sd.operationStack().undoText(), QStringLiteral("Insert 'Tap'"));
    sd.operationStack().undoLast();
    QCOMPARE(linkNames(doc), QStringList{"A>B"});
}

// Five output ports: the transformer is placed by and linked to the third, then the other four are
// linked to its first input; one undo takes all of it away.
void TestOtherInsertOperations::connectedToFivePorts()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    QList<unsigned long long> ports;
    QList<TLTransformerNode*> sources;
    for (int i = 0; i < 5; ++i) {
        sources.append(node(doc, QStringLiteral("S%1").arg(i), 0, 1, 1));
        // The sources stand at y 0, -100, -200, -300 and -400, so the third port in the list is
        // also the middle one in height.
        sources.last()->setLocation(QPointF(0, -100.0 * i));
        ports.append(out(sources.last())->id());
    }
    // With five ports the middle one is index 2, which has two ports on either side.
    QCOMPARE(ConnectSingleTransformerOperation::middleTarget(ports), ports.at(2));
    auto* op = new ConnectSingleTransformerOperation(doc, QStringLiteral("AttributeManager"), false, ports,
                                                     TransformerInsertOperation::ConnectPorts);
    op->execute(false);
    auto* inserted = dynamic_cast<TLTransformerNode*>(doc->nodeWithID(op->addedNodeId()));
    QVERIFY(inserted);
    // The count of 5 together with the membership check for each port proves that the connections
    // are exactly these five, with none missing, doubled or foreign.
    QCOMPARE(in(inserted)->connectedPorts().size(), 5);
    for (unsigned long long id : ports)
        QVERIFY(in(inserted)->connectedPorts().contains(static_cast<TLFeatPort*>(doc->objectWithID(id))));
    // The operation is still read after this undo, so the test relies on an undone operation being
    // kept alive, as a redo would need too.
    sd.operationStack().undoLast();
    QVERIFY(doc->featureLinks().isEmpty());
    QVERIFY(!doc->nodeWithID(op->addedNodeId()));
}

void TestOtherInsertOperations::connectedObjectGoneIsANoOp()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    const unsigned long long id = out(a)->id();
    // Created while the port still exists, so that the loss happens between construction and
    // execution. The operation must therefore look at the document again when it executes.
    auto* op = new ConnectTransformerOperation(doc, QStringLiteral("AttributeManager"), false, id,
                                               TransformerInsertOperation::ConnectPorts, QString(), QPointF());
    // Deleted directly on the document, without an operation, which is why the stack can be
    // expected to be empty at the end.
    doc->deleteObject(a->id());
    // Counted after the deletion, so a difference could come only from the operation. Nothing is
    // read from the operation once it has executed.
    const int nodes = int(doc->allNodes().size());
    op->execute(false);
    QCOMPARE(sd.operationStack().count(), 0);
    QCOMPARE(int(doc->allNodes().size()), nodes);
}

void TestOtherInsertOperations::customTransformerIONodes_data()
{
    // Passed to the operation as a plain number and compared with int(ioType()) afterwards, so 0,
    // 1 and 2 must stay in step with the node's enum.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("inDefinition");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("attributes"); // those the new node exposes
    // The test has already added a node called Input, hence the suffix; the two attributes are
    // width and colour from that published node.
    QTest::newRow("input: named uniquely, exposes the published input's attributes") << 0 << true << "Input_1" << 2;
    QTest::newRow("output: named uniquely") << 1 << true << "Output_1" << 0;
    QTest::newRow("loop node keeps its name") << 2 << true << "Loop" << 0;
    // The name is left empty because the test returns before it would be compared.
    QTest::newRow("outside a definition: nothing") << 0 << false << QString() << 0;
}

void TestOtherInsertOperations::customTransformerIONodes()
{
    QFETCH(int, type);
    QFETCH(bool, inDefinition);
    QFETCH(QString, name);
    QFETCH(int, attributes);
    TLSuperDoc sd;
    TLSubDoc* sub = sd.createSubDocument(QStringLiteral("Def"));
    TLSubDocIONode* published = sub->addSubDocIONode(QStringLiteral("Input"), TLSubDocIONode::Input);
    published->setPublished(true);
    // The values become v-width and v-colour. Each differs, so the later look at index 1 shows
    // that both the order and the values were carried over.
    for (const char* a : {"width", "colour"})
        published->featureTypes().value(0)->addAttribute({QString::fromLatin1(a), QStringLiteral("varchar(20)"), {}, {}})
            ->setValue(QStringLiteral("v-") + QLatin1String(a));
    sub->addSubDocIONode(QStringLiteral("Output"), TLSubDocIONode::Output);
    TLDoc* doc = inDefinition ? static_cast<TLDoc*>(sub) : sd.mainDocument();
    auto* op = new SubDocIOInsertOperation(doc, type);
    op->execute(false);
    // Creating the definition and its nodes directly leaves no entries on the stack, so a count of
    // 0 means the operation added none either.
    if (!inDefinition) {
        QCOMPARE(sd.operationStack().count(), 0);
        return;
    }
    auto* node = dynamic_cast<TLSubDocIONode*>(sub->objectWithID(op->addedNodeId()));
    QVERIFY(node);
    QCOMPARE(node->name(), name);
    QCOMPARE(int(node->ioType()), type);
    QCOMPARE(op->description(), QStringLiteral("Insert '%1'").arg(name));
    const QList<TLAttribute*> exposed = node->featureTypes().value(0)->attributes();
    QCOMPARE(int(exposed.size()), attributes);
    if (attributes)
        QCOMPARE(exposed.value(1)->value(), QStringLiteral("v-colour"));
    const unsigned long long id = node->id();
    sd.operationStack().undoLast();
    QVERIFY(!sub->objectWithID(id));
    sd.operationStack().redoLast();
    // A node that did not come back gives an empty name and a failed comparison instead of a null
    // access.
    QCOMPARE(sub->objectWithID(id) ? sub->objectWithID(id)->name() : QString(), name);
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file
// rather than in a header.
ZYV_TEST_MAIN(TestOtherInsertOperations)
#include "tst_otherinsertoperations.moc"
