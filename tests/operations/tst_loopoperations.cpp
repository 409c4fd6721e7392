/*
 * Checks the steps that change a loop container: renaming it with new parameter values, putting a
 * node into it, cutting nodes out of its loop-back chain, and moving or resizing the loop or its
 * nodes. Apart from chainOfALoop, which checks the chain search alone, the tests build a fresh
 * TLSuperDoc, run one operation on its main document with execute(false), and compare names,
 * contents or links after the do and after an undo through the operation stack. The chain tests
 * share LoopChainFixture, and the link names in their rows refer to its graph.
 */
#include "zyvtest.h"

#include "opsfixture.h"

#include "operations/loopcontainerdisconnectoperation.h"
#include "operations/loopcontentsaddoperation.h"
#include "wsmodel/loopchainhelper.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "operations/loopsetpropertiesoperation.h"
#include "operations/objectboundingboxoperation.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

using namespace opsfixture;

// Qt Test runs a slot ending in _data first and then calls the slot of the same name once per row,
// so the two names have to stay in step.
class TestLoopOperations : public QObject
{
    Q_OBJECT

private slots:
    void renameIsUniqueAndUndoRestoresEveryValue();
    void contentsAdd_data();
    void contentsAdd();
    void chainOfALoop();
    void disconnectFromTheChain_data();
    void disconnectFromTheChain();
    void movesAndResizesLeaveTheChain_data();
    void movesAndResizesLeaveTheChain();
};

void TestLoopOperations::renameIsUniqueAndUndoRestoresEveryValue()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    // The bookmark holds the name the loop will ask for, which forces the step to find another
    // one.
    doc->addBookmark(QStringLiteral("Taken"), QRectF(0, 0, 100, 100));
    TLLoopNode* loop = doc->addLoop(QStringLiteral("Mine"), QRectF(500, 0, 100, 100));
    loop->setIterationLimit(QStringLiteral("$(LIMIT)"));
    QVERIFY(!loop->getParameters().isEmpty());
    // All parameters are recorded although the step sets one, so the check after undo also notices
    // a step that disturbs the others.
    QHash<QString, QString> before;
    for (const QString& name : loop->getParameters())
        before.insert(name, loop->getParameterValue(name, TLParameterOwner::kUnpackRaw));

    QHash<QString, QString> values;
    values.insert(loop->getParameters().first(), QStringLiteral("7"));
    auto* op = new LoopSetPropertiesOperation(doc, loop, QStringLiteral("Taken"), values);
    op->execute(false);
    // The name must differ from the one asked for yet start with it; what is appended is left
    // open.
    QVERIFY(loop->name() != QLatin1String("Taken"));
    QVERIFY(loop->name().startsWith(QLatin1String("Taken")));
    QCOMPARE(loop->getParameterValue(loop->getParameters().first(), TLParameterOwner::kUnpackRaw),
             QStringLiteral("7"));

    // One undo has to bring back both the name and the values, which proves that they belong to a
    // single step.
    sd.operationStack().undoLast();
    QCOMPARE(loop->name(), QStringLiteral("Mine"));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(loop->getParameterValue(it.key(), TLParameterOwner::kUnpackRaw), it.value());
}

void TestLoopOperations::contentsAdd_data()
{
    QTest::addColumn<QString>("container"); // "loop" or "bookmark"
    QTest::addColumn<bool>("alreadyIn");
    QTest::addColumn<bool>("added");
    QTest::newRow("into a loop") << "loop" << false << true;
    QTest::newRow("already in the loop: no-op") << "loop" << true << false;
    QTest::newRow("a bookmark is not a loop: no-op") << "bookmark" << false << false;
}

void TestLoopOperations::contentsAdd()
{
    QFETCH(QString, container);
    QFETCH(bool, alreadyIn);
    QFETCH(bool, added);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLContainerNode* target = container == QLatin1String("loop")
                                  ? static_cast<TLContainerNode*>(doc->addLoop("L", QRectF(0, 0, 10, 10)))
                                  : static_cast<TLContainerNode*>(doc->addBookmark("B", QRectF(0, 0, 10, 10)));
    // T stands at x 500, outside the 10 wide container, so its membership cannot come from its
    // position.
    TLTransformerNode* t = node(doc, "T", 500);
    if (alreadyIn)
        target->addToContents({t->id()});
    auto* op = new LoopContentsAddOperation(doc, target->id(), t->id());
    op->execute(false);
    QCOMPARE(sd.operationStack().count(), added ? 1 : 0);
    // In the row where T is already inside, the step adds nothing and T must still be there; in
    // the bookmark row both flags are false and T must stay out.
    QCOMPARE(target->contains(t->id()), added || alreadyIn);
    if (added) {
        sd.operationStack().undoLast();
        QVERIFY(!target->contains(t->id()));
    }
}

namespace {

// Loop L with a loop-back port: L → A → B → L, plus C fed by A that never returns to the loop.
struct LoopChainFixture
{
    explicit LoopChainFixture(TLDoc* doc)
    {
        // With y growing upwards the box covers x -100 to 900 and y 100 down to -300, so the three
        // nodes at y 0 start inside it.
        loop = doc->addLoop(QStringLiteral("L"), QRectF(-100, 100, 1000, 400));
        port = loop->addLoopbackPort(QStringLiteral("Again"));
        a = opsfixture::node(doc, "A", 0);
        b = opsfixture::node(doc, "B", 200);
        // One input and no output: nothing can lead from C back to the loop.
        c = opsfixture::node(doc, "C", 400, 1, 0);
        toA = doc->addFeatureLink(port->id(), opsfixture::in(a)->id())->id();
        aToB = opsfixture::link(doc, a, b)->id();
        back = doc->addFeatureLink(opsfixture::out(b)->id(), port->id())->id();
        aToC = opsfixture::link(doc, a, c)->id();
    }
    TLLoopNode* loop;
    TLFeatPort* port;
    TLTransformerNode* a;
    TLTransformerNode* b;
    TLTransformerNode* c;
    // Links are kept as ids because a step may delete them and undo recreates them under the same
    // id; a pointer taken here could dangle.
    unsigned long long toA, aToB, back, aToC;
};

} // namespace

void TestLoopOperations::chainOfALoop()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    LoopChainFixture f(doc);
    const LoopChainHelper::ChainInfo chain = LoopChainHelper::findLoopbackChain(f.loop);
    // C and the link from A to C must be missing, since that branch does not end at the loop-back
    // port.
    QCOMPARE(chain.objects, (QSet<TLObject*>{f.a, f.b}));
    QCOMPARE(chain.links, (QSet<TLObject*>{doc->linkWithID(f.toA), doc->linkWithID(f.aToB), doc->linkWithID(f.back)}));
    QCOMPARE(chain.ports, QSet<TLObject*>{f.port});
    // Of the three chain links, those that touch B are wanted, so the link from the loop to A
    // stays out. The result is a list, so its order is compared too.
    const QList<TLObject*> links = LoopChainHelper::collectLinksToDelete({f.b}, chain.links);
    QCOMPARE(links, (QList<TLObject*>{doc->linkWithID(f.aToB), doc->linkWithID(f.back)}));
}

void TestLoopOperations::disconnectFromTheChain_data()
{
    QTest::addColumn<QString>("form"); // "objects" or "area"
    QTest::addColumn<QString>("leaving"); // names; for the area form, those left outside the area
    QTest::addColumn<QStringList>("linksAfter");
    // A fed B and C: the loop now feeds both (C was never on the chain, but the reconnection fans out).
    QTest::newRow("A leaves: the loop feeds B") << "objects" << "A" << QStringList{"A>C", "B>L", "L>B", "L>C"};
    // A>B and B>L go, A>L joins the gap, and L>A and A>C are untouched. Names read source>target
    // and are listed alphabetically, because comparing two QStringLists depends on their order.
    QTest::newRow("B leaves: A returns to the loop") << "objects" << "B" << QStringList{"A>C", "A>L", "L>A"};
    QTest::newRow("C is not on the chain: empty step") << "objects" << "C" << QStringList{};
    // The area around A leaves out C as well, but C is not on the chain and so A>C survives.
    QTest::newRow("area without B") << "area" << "B" << QStringList{"A>C", "A>L", "L>A"};
    QTest::newRow("area holds everything: empty step") << "area" << "" << QStringList{};
}

// Whatever of the chain leaves is cut out of it and the chain is joined around it; undo puts the
// former links back under their ids and removes the joining link.
void TestLoopOperations::disconnectFromTheChain()
{
    QFETCH(QString, form);
    QFETCH(QString, leaving);
    QFETCH(QStringList, linksAfter);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    LoopChainFixture f(doc);
    const QStringList before = linkNames(doc);
    // An empty name also ends up as C, which does no harm because the area form does not use this
    // pointer.
    TLTransformerNode* named = leaving == QLatin1String("A") ? f.a : leaving == QLatin1String("B") ? f.b : f.c;

    LoopContainerDisconnectOperation* op = nullptr;
    if (form == QLatin1String("objects")) {
        op = new LoopContainerDisconnectOperation(doc, f.loop, QSet<TLObject*>{named});
    } else {
        // Around A alone when B leaves, else around all three.
        QRectF area = f.a->bounds().normalized();
        if (leaving.isEmpty())
            for (TLTransformerNode* n : {f.b, f.c})
                area |= n->bounds().normalized();
        // One unit of margin on each side keeps the nodes' edges off the border of the area.
        op = new LoopContainerDisconnectOperation(doc, f.loop, area.adjusted(-1, -1, 1, 1));
    }
    // Whether there is anything to cut is already known after construction, before execute. An
    // empty linksAfter marks the rows where there is not.
    QCOMPARE(op->isEmpty(), linksAfter.isEmpty());
    op->execute(false);
    QCOMPARE(linkNames(doc), linksAfter.isEmpty() ? before : linksAfter);
    if (linksAfter.isEmpty())
        return;
    sd.operationStack().undoLast();
    QCOMPARE(linkNames(doc), before);
    // Matching names would also be satisfied by new links between the same ends; looking up the
    // old ids shows that the former links are back.
    for (unsigned long long id : {f.toA, f.aToB, f.back, f.aToC})
        QVERIFY(doc->linkWithID(id));
    sd.operationStack().redoLast();
    QCOMPARE(linkNames(doc), linksAfter);
}

void TestLoopOperations::movesAndResizesLeaveTheChain_data()
{
    QTest::addColumn<QString>("what"); // the node moved ("A", "B", "L")
    QTest::addColumn<QVariant>("value"); // its new location or box
    QTest::addColumn<QString>("step"); // "exit", "resize" or "" for none
    QTest::addColumn<QStringList>("linksAfter"); // empty: unchanged

    QTest::newRow("B dragged out of the loop") << "B" << QVariant(QPointF(2000, 0)) << "exit"
                                               << QStringList{"A>C", "A>L", "L>A"};
    QTest::newRow("B dragged out as a box") << "B" << QVariant(QRectF(2000, 0, 100, 30)) << "exit"
                                            << QStringList{"A>C", "A>L", "L>A"};
    QTest::newRow("B moved inside the loop") << "B" << QVariant(QPointF(300, -50)) << "" << QStringList{};
    // A loop that keeps its size cuts nothing, even though the nodes' old places lie outside its
    // new box.
    QTest::newRow("the loop moved, same size") << "L" << QVariant(QPointF(500, 500)) << "" << QStringList{};
    // The right edge moves from 900 to 150, so B at x 200 is outside while A at x 0 stays. C at
    // 400 is outside too, but it has no place on the chain to lose.
    QTest::newRow("the loop shrunk so that B falls outside")
        << "L" << QVariant(QRectF(-100, 100, 250, 400)) << "resize" << QStringList{"A>C", "A>L", "L>A"};
    QTest::newRow("the loop grown") << "L" << QVariant(QRectF(-100, 100, 2000, 800)) << "" << QStringList{};
}

// A move or resize that leaves chain objects outside the loop cuts them out of the chain in the same
// step; undo gives back the geometry and the links.
void TestLoopOperations::movesAndResizesLeaveTheChain()
{
    QFETCH(QString, what);
    QFETCH(QVariant, value);
    QFETCH(QString, step);
    QFETCH(QStringList, linksAfter);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    LoopChainFixture f(doc);
    // The fixture just places the nodes near each other; being contents of the loop is a separate
    // state that has to be set here.
    f.loop->addToContents({f.a->id(), f.b->id(), f.c->id()});
    const QStringList before = linkNames(doc);
    TLObject* moved = what == QLatin1String("A") ? static_cast<TLObject*>(f.a)
                      : what == QLatin1String("B") ? static_cast<TLObject*>(f.b)
                                                   : static_cast<TLObject*>(f.loop);
    const QPointF oldLocation = moved->location();

    auto* op = new ObjectBoundingBoxOperation(doc, {{moved->id(), value}});
    // The constructor already works out which nodes leave, so these counts are read before
    // anything has changed.
    QCOMPARE(op->loopExitStepCount(), step == QLatin1String("exit") ? 1 : 0);
    QCOMPARE(op->loopResizeStepCount(), step == QLatin1String("resize") ? 1 : 0);
    QCOMPARE(op->affectsNetworkAttributes(), !step.isEmpty());
    op->execute(false);
    // The cut out of the chain is part of the move: the history shows one step, and one undo
    // reverts both.
    QCOMPARE(sd.operationStack().count(), 1);
    QCOMPARE(linkNames(doc), linksAfter.isEmpty() ? before : linksAfter);

    sd.operationStack().undoLast();
    QCOMPARE(moved->location(), oldLocation);
    QCOMPARE(linkNames(doc), before);
    for (unsigned long long id : {f.toA, f.aToB, f.back, f.aToC})
        QVERIFY(doc->linkWithID(id));
}

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included at the end,
// after the declaration it refers to.
ZYV_TEST_MAIN(TestLoopOperations)
#include "tst_loopoperations.moc"
