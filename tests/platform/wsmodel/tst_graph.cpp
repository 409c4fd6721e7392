#include "zyvtest.h"

#include "wsmodelfixture.h"

#include "wsmodel/networkqueries.h"
#include "wsmodel/simplenetworkvisitor.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmodelerror.h"
#include "wsmodel/topologicalsorter.h"

using namespace wsfixture;

namespace {
// A -> B -> D, A -> C -> D; D has one more input for the cycle cases.
struct Diamond : Workspace
{
    TLTransformerNode *a, *b, *c, *d;
    TLFeatLink *ab, *ac, *bd, *cd;
    Diamond()
    {
        a = transformer(QStringLiteral("A"), 1, 2);
        b = transformer(QStringLiteral("B"));
        c = transformer(QStringLiteral("C"));
        d = transformer(QStringLiteral("D"), 3, 1);
        ab = link(a, b, 0);
        ac = link(a, c, 1);
        bd = link(b, d, 0, 0);
        cd = link(c, d, 0, 1);
    }
    TLTransformerNode* byName(const QString& n) const
    {
        for (TLTransformerNode* t : doc()->transformerNodes())
            if (t->name() == n)
                return t;
        return nullptr;
    }
    static QString names(const QList<TLNetworkNode*>& nodes)
    {
        QStringList out;
        for (TLNetworkNode* n : nodes)
            out.append(n->name());
        return out.join(QLatin1Char(' '));
    }
};
} // namespace

class TestGraph : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void downstreamOnADiamond_data();
    void downstreamOnADiamond();
    void topologicalOrder();
    void topologicalOrderByNameTies();
    void connectedObjects();
    void visitorsWalkInTheirOrder();
    void disabledLinksAreNotFollowed();
    void loopBackIsNotACycle();
    void aRealCycleIsRefused();
    void containersAndTheirLinks();
    void nodeListFollowsAddsAndDeletes();
    void bookmarkContentsFollowMovesSizesAndUndo();
    void runTimeOrderCache();
};

void TestGraph::downstreamOnADiamond_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("of");
    QTest::addColumn<bool>("downstream");
    QTest::newRow("D of A") << "D"
                            << "A" << true;
    QTest::newRow("D of B") << "D"
                            << "B" << true;
    QTest::newRow("A of D") << "A"
                            << "D" << false;
    QTest::newRow("B of C (siblings)") << "B"
                                       << "C" << false;
    QTest::newRow("A of A (no cycle)") << "A"
                                       << "A" << false;
}

void TestGraph::downstreamOnADiamond()
{
    QFETCH(QString, node);
    QFETCH(QString, of);
    QFETCH(bool, downstream);
    Diamond g;
    QCOMPARE(g.byName(node)->isDownstream(g.byName(of)), downstream);
    QCOMPARE(g.byName(of)->isUpstream(g.byName(node)), downstream);
}

void TestGraph::topologicalOrder()
{
    Diamond g;
    TopologicalSorter sorter(0, TLNetworkNode::Downstream, TLNetworkNode::NoConnectionFlags, nullptr, {g.a});
    QVERIFY(!sorter.hasCycle());
    const QList<TLNetworkNode*> order = sorter.sortedList();
    QCOMPARE(order.size(), 4);
    QCOMPARE(order.first(), g.a);
    QCOMPARE(order.last(), g.d);
    // Upstream from D: D's closure in dependency order, D first.
    TopologicalSorter up(0, TLNetworkNode::Upstream, {}, nullptr, {g.d});
    QCOMPARE(up.sortedList().first(), g.d);
    QCOMPARE(up.sortedList().last(), g.a);
    TopologicalSorterByName byName(2, {}, {g.a});
    QCOMPARE(Diamond::names(byName.sortedList()), QStringLiteral("A B C D"));
    QCOMPARE(Diamond::names(g.doc()->rootNetworkNodes()), QStringLiteral("A"));
}

// Ordering by name picks the least ready node at each step, also when it became ready after
// nodes with greater names, whatever order the start nodes come in.
void TestGraph::topologicalOrderByNameTies()
{
    Workspace w;
    TLTransformerNode* c = w.transformer(QStringLiteral("C"));
    TLTransformerNode* a = w.transformer(QStringLiteral("A"));
    w.link(c, w.transformer(QStringLiteral("B")));
    w.link(a, w.transformer(QStringLiteral("D")));
    TopologicalSorterByName later(2, {}, {c, a});
    QCOMPARE(Diamond::names(later.sortedList()), QStringLiteral("A C B D"));

    // X -> Y1 and X_2 -> Y0: Y1 is ready before Y0 but goes after it.
    Workspace crossed;
    TLTransformerNode* x1 = crossed.transformer(QStringLiteral("X"));
    TLTransformerNode* x2 = crossed.transformer(QStringLiteral("X_2"));
    crossed.link(x1, crossed.transformer(QStringLiteral("Y1")));
    crossed.link(x2, crossed.transformer(QStringLiteral("Y0")));
    for (const QList<TLNetworkNode*>& start : {QList<TLNetworkNode*>{x1, x2}, QList<TLNetworkNode*>{x2, x1}}) {
        TopologicalSorterByName sorter(2, {}, start);
        QCOMPARE(Diamond::names(sorter.sortedList()), QStringLiteral("X X_2 Y0 Y1"));
    }
}

void TestGraph::connectedObjects()
{
    Diamond g;
    const QSet<TLObject*> up = getConnectedObjects({g.c}, TLNetworkNode::Upstream);
    QCOMPARE(up, QSet<TLObject*>({g.c, g.a, g.ac}));
    const QSet<TLObject*> down = getConnectedObjects({g.b}, TLNetworkNode::Downstream);
    QCOMPARE(down, QSet<TLObject*>({g.b, g.bd, g.d}));
    QCOMPARE(getConnectedLinks(g.d, TLNetworkNode::Upstream), QSet<TLObjectID>({g.bd->id(), g.cd->id()}));
    QCOMPARE(g.d->neighbours(TLNetworkNode::Upstream).size(), 2);
    QCOMPARE(g.a->outputs().first()->connectedPorts().first(), g.b->inputs().first());
}

void TestGraph::visitorsWalkInTheirOrder()
{
    Diamond g;
    QStringList seen;
    SimpleNetworkVisitor::traverse({g.a}, [&](TLNetworkNode* n) {
        seen.append(n->name());
        return n->name() != QLatin1String("B"); // stop past B: D is still reached through C
    });
    QCOMPARE(seen.join(QLatin1Char(' ')), QStringLiteral("A B C D"));

    // Anchors: the predecessor, and the sibling placed before from the same predecessor.
    struct Anchors : TLNetworkVisitor
    {
        QStringList log;
        Anchors() : TLNetworkVisitor(BreadthFirst) { }
        bool visit(TLNetworkNode* n) override
        {
            log.append(QStringLiteral("%1<%2,%3>")
                           .arg(n->name(), firstAnchor() ? firstAnchor()->name() : QStringLiteral("-"),
                                secondAnchor() ? secondAnchor()->name() : QStringLiteral("-")));
            return true;
        }
    } anchors;
    anchors.traverseNetwork({g.a});
    QCOMPARE(anchors.log.join(QLatin1Char(' ')), QStringLiteral("A<-,-> B<-,A> C<B,A> D<-,B>"));
}

void TestGraph::disabledLinksAreNotFollowed()
{
    Diamond g;
    g.ab->setEnabled(false);
    g.ac->setEnabled(false);
    QVERIFY(!g.d->isDownstream(g.a));
    QVERIFY(g.d->isDownstream(g.a, TLNetworkNode::IncludeDisabled));
    g.ab->setEnabled(true);
    g.b->setEnabled(false); // a disabled node stops the walk too
    QVERIFY(!g.d->isDownstream(g.a));
}

void TestGraph::loopBackIsNotACycle()
{
    Diamond g;
    TLLoopNode* loop = g.doc()->addLoop(QStringLiteral("Loop"), QRectF(0, 0, 500, 200));
    loop->addToContents({g.b->id(), g.d->id()});
    TLFeatPort* back = loop->addLoopbackPort(QStringLiteral("Again"));
    g.doc()->addFeatureLink(g.d->outputs().first()->id(), back->id());
    QVERIFY(!loop->hasLoopbackConnectionError());
    QVERIFY(g.b->isInsideLoop());
    QVERIFY(!g.a->isInsideLoop());
    QCOMPARE(Diamond::names(g.doc()->networkNodesInsideLoops()), QStringLiteral("B D"));
    TopologicalSorter sorter(0, TLNetworkNode::Downstream, {}, nullptr, {g.a});
    QVERIFY(!sorter.hasCycle());
    QCOMPARE(sorter.sortedList().size(), 4);
    QVERIFY(!g.a->isDownstream(g.d));
}

void TestGraph::aRealCycleIsRefused()
{
    Diamond g;
    auto* e = g.transformer(QStringLiteral("E"));
    g.link(g.d, e);
    g.link(e, g.d, 0, 2); // D -> E -> D
    QVERIFY(g.d->isDownstream(g.d));
    QVERIFY(e->isDownstream(e));
    TopologicalSorter sorter(0, TLNetworkNode::Downstream, {}, nullptr, {g.a});
    QVERIFY(sorter.hasCycle());
    QVERIFY_THROWS_EXCEPTION(TLModelError, sorter.sortedList());
    // Walks that do not need order still end.
    int visits = 0;
    SimpleNetworkVisitor::traverse(
        {g.a}, [&](TLNetworkNode*) { return ++visits < 100; }, 0);
    QCOMPARE(visits, 5);
    QCOMPARE(getConnectedObjects({g.d}, TLNetworkNode::Downstream).size(), 4); // D, E and two links
}

// The document keeps its list of all nodes between asks: every add and delete shows in it, and
// in what a bookmark finds in its area.
void TestGraph::nodeListFollowsAddsAndDeletes()
{
    Diamond g;
    g.a->setLocation(QPointF(1000, 1000));
    g.d->setLocation(QPointF(1000, 1000));
    g.b->setLocation(QPointF(10, -10));
    g.c->setLocation(QPointF(400, -10));
    TLBookmarkNode* mark = g.doc()->addBookmark(QStringLiteral("Mark"), QRectF(0, 0, 200, 100));
    const QList<TLNode*> before = g.doc()->getNodes();
    QCOMPARE(before.size(), 5);
    QVERIFY(before.contains(g.b) && before.contains(mark));
    QCOMPARE(mark->containedObjects(), QList<TLObject*>({g.b}));

    TLTransformerNode* e = g.transformer(QStringLiteral("E"));
    e->setLocation(QPointF(10, -10));
    QCOMPARE(g.doc()->getNodes().size(), 6);
    QVERIFY(g.doc()->getNodes().contains(e));
    QCOMPARE(mark->containedObjects(), QList<TLObject*>({g.b, e}));

    g.doc()->deleteObject(g.b->id());
    const QList<TLNode*> after = g.doc()->getNodes();
    QCOMPARE(after.size(), 5);
    QCOMPARE(mark->containedObjects(), QList<TLObject*>({e}));
    // Asking for one kind is answered afresh.
    QCOMPARE(g.doc()->getNodes(TLObjProps::Bookmark), QList<TLNode*>({mark}));
}

// A bookmark that is not sticky finds its nodes among those near its area: what it holds follows
// moves far and near, size changes, undo, deletion and a node put back by undo, and always equals
// what a walk over every node finds.
void TestGraph::bookmarkContentsFollowMovesSizesAndUndo()
{
    Diamond g;
    g.a->setLocation(QPointF(-5000, 3000));
    g.b->setLocation(QPointF(10, -10));
    g.c->setLocation(QPointF(400, -10));
    g.d->setLocation(QPointF(90000, 0));
    TLBookmarkNode* mark = g.doc()->addBookmark(QStringLiteral("Mark"), QRectF(0, 0, 2000, 1000));
    TLBookmarkNode* wide = g.doc()->addBookmark(QStringLiteral("Wide"), QRectF(-1e12, 1e12, 2e12, 2e12));
    auto walked = [&](TLBookmarkNode* m) { return m->objectsInArea(g.doc()->getNodes()); };
    auto same = [&] { return mark->containedObjects() == walked(mark) && wide->containedObjects() == walked(wide); };
    QCOMPARE(mark->containedObjects(), QList<TLObject*>({g.b, g.c}));
    QCOMPARE(wide->containedObjects(), QList<TLObject*>({g.a, g.b, g.c, g.d, mark}));

    // In from far away, out to far away, in again past its edge cell.
    g.d->setLocation(QPointF(1500, -500));
    QCOMPARE(mark->containedObjects(), QList<TLObject*>({g.b, g.c, g.d}));
    g.b->setLocation(QPointF(-1e9, 1e9));
    QCOMPARE(mark->containedObjects(), QList<TLObject*>({g.c, g.d}));
    QVERIFY(same());
    // Grown past the area's edge, then shrunk back into it.
    g.d->setSize(QSizeF(1000, 30));
    QCOMPARE(mark->containedObjects(), QList<TLObject*>({g.c}));
    g.d->setSize(QSizeF(100, 30));
    QCOMPARE(mark->containedObjects(), QList<TLObject*>({g.c, g.d}));

    // A move undone puts the node back where the bookmark sees it.
    g.stack().onBeginSuperDocScopedOperation();
    g.c->setLocation(QPointF(5000, 5000));
    g.stack().onEndSuperDocScopedOperation(QStringLiteral("Move"));
    QCOMPARE(mark->containedObjects(), QList<TLObject*>({g.d}));
    g.stack().undoLast();
    QCOMPARE(mark->containedObjects(), QList<TLObject*>({g.c, g.d}));

    // Deleted, then put back by undo; a new node placed inside.
    g.stack().onBeginSuperDocScopedOperation();
    g.doc()->deleteObject(g.c->id());
    g.stack().onEndSuperDocScopedOperation(QStringLiteral("Delete"));
    QCOMPARE(mark->containedObjects(), QList<TLObject*>({g.d}));
    g.stack().undoLast();
    QCOMPARE(mark->containedObjects(), QList<TLObject*>({g.c, g.d}));
    TLTransformerNode* e = g.transformer(QStringLiteral("E"));
    e->setLocation(QPointF(600, -600));
    QCOMPARE(mark->containedObjects(), QList<TLObject*>({g.c, g.d, e}));

    // The bookmark itself moves over other nodes; its own bounds never count.
    mark->setLocation(QPointF(-6000, 3500));
    QCOMPARE(mark->containedObjects(), QList<TLObject*>({g.a}));
    QVERIFY(same());
    // A node whose position is not a number is found exactly as a walk finds it.
    e->setLocation(QPointF(qQNaN(), 0));
    QVERIFY(same());

    // After the document is emptied it starts afresh.
    g.doc()->clear();
    TLBookmarkNode* again = g.doc()->addBookmark(QStringLiteral("Again"), QRectF(0, 0, 200, 100));
    TLTransformerNode* f = g.transformer(QStringLiteral("F"));
    f->setLocation(QPointF(10, -10));
    QCOMPARE(again->containedObjects(), QList<TLObject*>({f}));
}

void TestGraph::containersAndTheirLinks()
{
    Diamond g;
    g.a->setLocation(QPointF(-500, 0));
    g.b->setLocation(QPointF(10, -10));
    g.c->setLocation(QPointF(400, -10));
    g.d->setLocation(QPointF(900, 0));
    TLBookmarkNode* mark = g.doc()->addBookmark(QStringLiteral("Mark"), QRectF(0, 0, 200, 100));
    QCOMPARE(mark->containedObjects(), QList<TLObject*>({g.b})); // by area
    mark->setSticky(true);
    mark->addToContents({g.c->id()});
    QCOMPARE(mark->containedObjects(), QList<TLObject*>({g.c})); // kept contents
    const TLContainerNode::ExternalLinks ext = mark->incomingOutgoingLinks();
    QCOMPARE(ext.entering, QList<TLFeatLink*>({g.ac}));
    QCOMPARE(ext.leaving, QList<TLFeatLink*>({g.cd}));
    QCOMPARE(Diamond::names(g.doc()->getNetworkNodesFromContainers({mark->id(), g.a->id()}, true)),
             QStringLiteral("C A"));
    // Deleting a member takes it out of the container.
    g.doc()->deleteObject(g.c->id());
    QVERIFY(mark->storedContents().isEmpty());
}

void TestGraph::runTimeOrderCache()
{
    Diamond g;
    const QString pa = g.a->persistentID().toString();
    const QString pd = g.d->persistentID().toString();
    QCOMPARE(g.doc()->transformerRunTimeOrder(pa), -1); // no cache yet
    g.doc()->createRunTimeOrderCache();
    QCOMPARE(g.doc()->transformerRunTimeOrder(pa), 0);
    QCOMPARE(g.doc()->transformerRunTimeOrder(pd), 3);
    QVERIFY(g.doc()->featureLinkRunTimeOrder(g.ab->persistentID().toString())
            < g.doc()->featureLinkRunTimeOrder(g.bd->persistentID().toString()));
    QCOMPARE(g.doc()->transformerRunTimeOrder(QStringLiteral("unknown")), -1);
    g.doc()->discardRunTimeOrderCache();
    QCOMPARE(g.doc()->transformerRunTimeOrder(pa), -1);
}

ZYV_TEST_MAIN(TestGraph)
#include "tst_graph.moc"
#include <QPointF>
#include <QRectF>
#include <QSet>
