#include "zyvtest.h"

#include "clipfixture.h"
#include "opsfixture.h"

#include "operations/expandcollapsealloperation.h"
#include "operations/nodeexpandcollapseoperation.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlcommentnode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QHash>

using namespace opsfixture;

namespace {

// A collapsed bookmark "K" at (0, 0): a 200 x 60 box that opens to 300 x 400, so that it grows by
// (100, 340), with transformers of 100 x 30 placed around it. Collapsed, it is sticky (a collapse
// picks its contents up) and holds nothing unless a test gives it something.
struct ExpandScene
{
    TLSuperDoc sd;
    TLDoc* doc = nullptr;
    TLBookmarkNode* mark = nullptr;
    QHash<QString, TLTransformerNode*> nodes;

    ExpandScene()
    {
        doc = sd.mainDocument();
        mark = doc->addBookmark(QStringLiteral("K"), QRectF(0, 0, 300, 400));
        mark->setCollapsed(true);
        mark->setSize(QSizeF(200, 60));
        mark->setSticky(true);
    }
    TLTransformerNode* add(const QString& name, const QPointF& at)
    {
        TLTransformerNode* t = node(doc, name, 0);
        t->setLocation(at);
        t->setSize(QSizeF(100, 30));
        nodes.insert(name, t);
        return t;
    }
    // Every node's location and size (but the box's, on request), and every link's bend points.
    QList<QVariant> geometry(bool withBox = true) const
    {
        QList<QVariant> result;
        for (TLNode* n : doc->allNodes())
            if (withBox || n != mark)
                result << n->location() << n->size();
        for (TLFeatLink* l : doc->featureLinks())
            result << QVariant::fromValue(l->points());
        return result;
    }
    NodeExpandCollapseOperation* run(bool collapse, TLObjectID id = TLObject::INVALID_ID)
    {
        auto* op = new NodeExpandCollapseOperation(doc, id ? id : mark->id(), collapse, true);
        op->execute(false);
        return op;
    }
};

// The layout the pushes are checked on: a node right of the box inside the area, one below its
// top, one blocked both ways, one left of the box's right edge and above its top, one that a
// pushed node runs into, and one far away.
void ecAddPushNodes(ExpandScene& s)
{
    s.add(QStringLiteral("right"), QPointF(250, -10));
    s.add(QStringLiteral("below"), QPointF(0, -100));
    s.add(QStringLiteral("blocked"), QPointF(50, -50));
    s.add(QStringLiteral("aboveLeft"), QPointF(100, 10));
    s.add(QStringLiteral("cascade"), QPointF(0, -460));
    s.add(QStringLiteral("far"), QPointF(2000, -2000));
}

} // namespace

class TestNodeExpandCollapseOperation : public QObject
{
    Q_OBJECT

private slots:
    void switchesState_data();
    void switchesState();
    void bringToFrontIsUndone();
    void containerKeepsBothSizes();
    void expandPushes_data();
    void expandPushes();
    void expandGrowsHoldersAndShiftsBendPoints();
    void expandThenCollapseRestoresExactly();
    void expandThenUndoEqualsBefore();
    void collapseKeepsPushedLayout_data();
    void collapseKeepsPushedLayout();
    void overlapsBeforeExpansionDoNotConflict_data();
    void overlapsBeforeExpansionDoNotConflict();
    void noGrowthMovesNothing();
    void expandAllSwitchesOutermostOnly();
    void registryForgetsDestroyedSteps();
};

void TestNodeExpandCollapseOperation::switchesState_data()
{
    QTest::addColumn<QString>("object"); // "featureType", "bookmark", "transformer", "gone"
    QTest::addColumn<bool>("collapse");
    QTest::addColumn<bool>("kept");
    QTest::newRow("feature type expands") << "featureType" << false << true;
    QTest::newRow("feature type already collapsed: no-op") << "featureType" << true << false;
    QTest::newRow("bookmark collapses") << "bookmark" << true << true;
    QTest::newRow("bookmark already expanded: no-op") << "bookmark" << false << false;
    QTest::newRow("a transformer has no such state: no-op") << "transformer" << true << false;
    QTest::newRow("an object gone meanwhile: no-op") << "gone" << false << false;
}

void TestNodeExpandCollapseOperation::switchesState()
{
    QFETCH(QString, object);
    QFETCH(bool, collapse);
    QFETCH(bool, kept);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* t = node(doc, "T", 0);
    TLBookmarkNode* mark = doc->addBookmark(QStringLiteral("M"), QRectF(0, 0, 300, 200));
    unsigned long long id = 0;
    if (object == QLatin1String("featureType") || object == QLatin1String("gone"))
        id = out(t)->featureType()->id();
    else if (object == QLatin1String("bookmark"))
        id = mark->id();
    else
        id = t->id();
    auto* op = new NodeExpandCollapseOperation(doc, id, collapse, false);
    if (object == QLatin1String("gone"))
        doc->deleteObject(t->id());
    const bool before = NodeExpandCollapseOperation::isCollapsed(doc->objectWithID(id));
    op->execute(false);
    QCOMPARE(sd.operationStack().count(), kept ? 1 : 0);
    if (!kept)
        return;
    QCOMPARE(NodeExpandCollapseOperation::isCollapsed(doc->objectWithID(id)), collapse);
    sd.operationStack().undoLast();
    QCOMPARE(NodeExpandCollapseOperation::isCollapsed(doc->objectWithID(id)), before);
}

void TestNodeExpandCollapseOperation::bringToFrontIsUndone()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLBookmarkNode* mark = doc->addBookmark(QStringLiteral("M"), QRectF(0, 0, 300, 200));
    node(doc, "T", 0)->setZValue(50);
    const double z = mark->zValue();
    auto* op = new NodeExpandCollapseOperation(doc, mark->id(), true, true);
    op->execute(false);
    QVERIFY(mark->zValue() > 50);
    sd.operationStack().undoLast();
    QCOMPARE(mark->zValue(), z);
    QVERIFY(!mark->isCollapsed());
}

void TestNodeExpandCollapseOperation::containerKeepsBothSizes()
{
    ExpandScene s;
    QCOMPARE(s.mark->size(), QSizeF(200, 60));
    QCOMPARE(s.mark->expandedSize(), QSizeF(300, 400));
    s.run(false);
    QCOMPARE(s.mark->size(), QSizeF(300, 400));
    QCOMPARE(s.mark->collapsedSize(), QSizeF(200, 60));
    // Resizing the expanded box leaves the collapsed one alone, and the file keeps both.
    s.mark->setSize(QSizeF(320, 420));
    const QByteArray text = clipfixture::saved(s.sd);
    QVERIFY2(text.contains("ow=\"200\" oh=\"60\""), text.constData());
    s.run(true);
    QCOMPARE(s.mark->size(), QSizeF(200, 60));
    QCOMPARE(s.mark->expandedSize(), QSizeF(320, 420));
}

void TestNodeExpandCollapseOperation::expandPushes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPointF>("expected");
    QTest::newRow("right of the box, down blocked: pushed right") << "right" << QPointF(350, -10);
    QTest::newRow("below the top: pushed down") << "below" << QPointF(0, -440);
    QTest::newRow("blocked below and right: pushed diagonally") << "blocked" << QPointF(150, -390);
    QTest::newRow("left of the right edge, above the top: never pushed") << "aboveLeft" << QPointF(100, 10);
    QTest::newRow("run into by a pushed node: pushed in the next pass") << "cascade" << QPointF(0, -800);
    QTest::newRow("far away: stays") << "far" << QPointF(2000, -2000);
}

void TestNodeExpandCollapseOperation::expandPushes()
{
    QFETCH(QString, name);
    QFETCH(QPointF, expected);
    ExpandScene s;
    ecAddPushNodes(s);
    NodeExpandCollapseOperation* op = s.run(false);
    QCOMPARE(s.nodes.value(name)->location(), expected);
    QCOMPARE(op->pushedNodes(), 4);
    QVERIFY(op->pushPasses() >= 2);
    QCOMPARE(s.sd.operationStack().count(), 1);
}

void TestNodeExpandCollapseOperation::expandGrowsHoldersAndShiftsBendPoints()
{
    ExpandScene s;
    // An expanded bookmark around K and a node inside it that is pushed: it grows to keep both.
    TLBookmarkNode* outer = s.doc->addBookmark(QStringLiteral("Outer"), QRectF(-50, 50, 450, 200));
    TLTransformerNode* inner = s.add(QStringLiteral("inner"), QPointF(250, -10));
    TLTransformerNode* a = s.add(QStringLiteral("a"), QPointF(-400, -500));
    TLTransformerNode* b = s.add(QStringLiteral("b"), QPointF(1000, -500));
    TLFeatLink* l = link(s.doc, a, b);
    // One bend point in the band the growth adds below (shifted down, then kept within the pushed
    // layout), one untouched above.
    l->setPoints({QPointF(50, -300), QPointF(50, 100)});
    const QList<QVariant> before = s.geometry();
    s.run(false);
    QCOMPARE(inner->location(), QPointF(350, -10));
    const QRectF outerArea = outer->bounds().normalized();
    QVERIFY(outerArea.contains(s.mark->bounds().normalized()));
    QVERIFY(outerArea.contains(inner->bounds().normalized()));
    QCOMPARE(l->points().value(1), QPointF(50, 100));
    QCOMPARE(l->points().value(0), QPointF(50, -400));
    s.sd.operationStack().undoLast();
    QCOMPARE(s.geometry(), before);
}

void TestNodeExpandCollapseOperation::expandThenCollapseRestoresExactly()
{
    ExpandScene s;
    ecAddPushNodes(s);
    TLFeatLink* l = link(s.doc, s.nodes.value("below"), s.nodes.value("far"));
    l->setPoints({QPointF(150, -200), QPointF(900, -900)});
    const QList<QVariant> before = s.geometry();
    s.run(false);
    QVERIFY(s.geometry() != before);
    NodeExpandCollapseOperation* collapse = s.run(true);
    QVERIFY(collapse->restoredLayout());
    QCOMPARE(s.geometry(), before);
    QCOMPARE(s.sd.operationStack().count(), 2);
}

void TestNodeExpandCollapseOperation::expandThenUndoEqualsBefore()
{
    ExpandScene s;
    ecAddPushNodes(s);
    link(s.doc, s.nodes.value("right"), s.nodes.value("far"))->setPoints({QPointF(260, -200)});
    const QByteArray before = clipfixture::saved(s.sd);
    s.run(false);
    QVERIFY(clipfixture::saved(s.sd) != before);
    s.sd.operationStack().undoLast();
    QCOMPARE(clipfixture::saved(s.sd), before);
    s.sd.operationStack().redoLast();
    QCOMPARE(s.nodes.value("cascade")->location(), QPointF(0, -800));
}

void TestNodeExpandCollapseOperation::collapseKeepsPushedLayout_data()
{
    QTest::addColumn<QString>("how"); // "moved", "collapseAll", "conflict"
    QTest::newRow("the container was moved after expanding") << "moved";
    QTest::newRow("collapsed through Collapse All") << "collapseAll";
    QTest::newRow("a restore would land on a node that stayed") << "conflict";
}

void TestNodeExpandCollapseOperation::collapseKeepsPushedLayout()
{
    QFETCH(QString, how);
    ExpandScene s;
    ecAddPushNodes(s);
    // A link entering the box through a port of K, with a route while K is collapsed.
    TLFeatureType* port = s.mark->addFeatureType(QStringLiteral("In"), TLObjProps::InputPort);
    TLFeatLink* entering = s.doc->addFeatureLink(out(s.nodes.value("far"))->id(), port->port()->id());
    const QList<QPointF> route{QPointF(1000, -1000), QPointF(500, -500)};
    entering->setPoints(route);
    s.run(false);
    QVERIFY(entering->points().isEmpty());
    const QPointF pushed = s.nodes.value("below")->location();
    if (how == QLatin1String("moved")) {
        s.mark->setLocation(QPointF(10, 10));
        s.mark->setLocation(QPointF(0, 0.5));
    } else if (how == QLatin1String("conflict")) {
        // A new node, outside the box, where a pushed one came from.
        s.add(QStringLiteral("intruder"), QPointF(0, -470));
    }
    if (how == QLatin1String("collapseAll")) {
        auto* all = new ExpandCollapseAllOperation(s.doc, TLObjProps::Bookmark, false);
        all->execute(false);
        QCOMPARE(int(all->subSteps().size()), 1);
    } else {
        NodeExpandCollapseOperation* collapse = s.run(true);
        QVERIFY(!collapse->restoredLayout());
        QCOMPARE(collapse->hadConflict(), how == QLatin1String("conflict"));
    }
    QVERIFY(s.mark->isCollapsed());
    QCOMPARE(s.nodes.value("below")->location(), pushed);
    if (how == QLatin1String("conflict"))
        QCOMPARE(entering->points(), route);
}

void TestNodeExpandCollapseOperation::overlapsBeforeExpansionDoNotConflict_data()
{
    QTest::addColumn<QPointF>("noteMovedTo"); // where the note goes while the box is open; null: it stays
    QTest::addColumn<bool>("restores");
    QTest::newRow("a pushed node lay under a note before: restored") << QPointF() << true;
    QTest::newRow("the note moved meanwhile and still covers the spot: conflict") << QPointF(160, 20) << false;
    QTest::newRow("the note moved away meanwhile: restored") << QPointF(-900, 900) << true;
}

void TestNodeExpandCollapseOperation::overlapsBeforeExpansionDoNotConflict()
{
    QFETCH(QPointF, noteMovedTo);
    QFETCH(bool, restores);
    ExpandScene s;
    ecAddPushNodes(s);
    // A note left of the box's right edge and above its top (never pushed) that covers the top of
    // "right", which the expansion pushes.
    TLCommentNode* note = s.doc->addComment(QStringLiteral("stacked"), QPointF(150, 20));
    note->setSize(QSizeF(150, 40));
    const QPointF rightBefore = s.nodes.value("right")->location();
    s.run(false);
    QVERIFY(s.nodes.value("right")->location() != rightBefore);
    QCOMPARE(note->location(), QPointF(150, 20));
    if (!noteMovedTo.isNull())
        note->setLocation(noteMovedTo);
    const QList<QVariant> open = s.geometry(false);
    NodeExpandCollapseOperation* collapse = s.run(true);
    QCOMPARE(collapse->hadConflict(), !restores);
    QCOMPARE(collapse->restoredLayout(), restores);
    if (restores)
        QCOMPARE(s.nodes.value("right")->location(), rightBefore);
    else
        QCOMPARE(s.geometry(false), open);
}

void TestNodeExpandCollapseOperation::noGrowthMovesNothing()
{
    ExpandScene s;
    s.mark->setOtherStateSize(QSizeF(150, 50)); // smaller than the collapsed box
    ecAddPushNodes(s);
    TLTransformerNode* inside = s.add(QStringLiteral("inside"), QPointF(20, -15));
    TLFeatLink* entering = link(s.doc, s.nodes.value("far"), inside);
    // Expanded, collapsed (the link into the box loses its route), expanded again without room to make.
    s.run(false);
    entering->setPoints({QPointF(1000, -1000)});
    s.run(true);
    QVERIFY(entering->points().isEmpty());
    const QList<QVariant> before = s.geometry(false);
    NodeExpandCollapseOperation* op = s.run(false);
    QCOMPARE(op->pushedNodes(), 0);
    QVERIFY(entering->points().isEmpty());
    QCOMPARE(s.geometry(false), before);
    QCOMPARE(s.mark->size(), QSizeF(150, 50));
}

void TestNodeExpandCollapseOperation::expandAllSwitchesOutermostOnly()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLBookmarkNode* outer = doc->addBookmark(QStringLiteral("Outer"), QRectF(0, 0, 800, 800));
    TLBookmarkNode* inner = doc->addBookmark(QStringLiteral("Inner"), QRectF(100, -100, 200, 200));
    inner->setCollapsed(true);
    outer->setCollapsed(true);
    outer->setSticky(true);
    outer->addToContents({inner->id()});
    TLBookmarkNode* lone = doc->addBookmark(QStringLiteral("Lone"), QRectF(2000, 0, 200, 200));
    lone->setCollapsed(true);
    auto* all = new ExpandCollapseAllOperation(doc, TLObjProps::Bookmark | TLObjProps::Loop, true);
    all->execute(false);
    QVERIFY(!outer->isCollapsed());
    QVERIFY(!lone->isCollapsed());
    QVERIFY(inner->isCollapsed());
    QCOMPARE(int(all->subSteps().size()), 2);
    sd.operationStack().undoLast();
    QVERIFY(outer->isCollapsed());
    QVERIFY(lone->isCollapsed());
}

void TestNodeExpandCollapseOperation::registryForgetsDestroyedSteps()
{
    // The expansions Expand All makes are its own; when the history drops it, they are gone, and so
    // is their registration (a later collapse must not find a destroyed step).
    ExpandScene s;
    TLSuperDocOperationStack& stack = s.sd.operationStack();
    auto* all = new ExpandCollapseAllOperation(s.doc, TLObjProps::Bookmark, true);
    all->execute(false);
    QVERIFY(!s.mark->isCollapsed());
    stack.undoLast();
    s.add(QStringLiteral("x"), QPointF(5000, 0));
    auto* other = new NodeExpandCollapseOperation(s.doc, s.nodes.value("x")->outputs().first()->featureType()->id(),
                                                  false, false);
    out(s.nodes.value("x"))->featureType()->setCollapsed(true);
    other->execute(false);
    QCOMPARE(stack.count(), 1);
    QVERIFY(stack.takeContainerExpandOperation(s.doc, s.mark->id()) == nullptr);
    // A step that is still alive stays registered until the opposite transition takes it.
    NodeExpandCollapseOperation* expansion = s.run(false);
    QCOMPARE(stack.takeContainerExpandOperation(s.doc, s.mark->id()), expansion);
}

ZYV_TEST_MAIN(TestNodeExpandCollapseOperation)
#include "tst_nodeexpandcollapseoperation.moc"
