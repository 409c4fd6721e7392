/*
 * Checks the size and layout commands on a shown canvas over a document, comparing what the canvas
 * item shows with what the document's node holds. The tests that resize build an ArrangeCanvas,
 * add nodes, run the command and settle before they read a result, because changes travel through
 * the notifier and the event loop. Expected fitted widths are asked from the item beforehand
 * rather than written as numbers, so the font in use does not matter. The table for
 * isAutoResizable() needs no canvas and works on a bare properties record. The two layout tests
 * look at different stages: one at the rules while they are queued, the other at the positions
 * after they ran.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvaslayout.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlnodecomponentgraphicsitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

using namespace canvasfixture;

// Arranging without dragging: fitting nodes to their contents (one at a time, or matched), which
// objects take part, the links around a node, and the layout of a document without positions.
class TestArrangeNodes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the tests through these private slots and runs them in this order. A slot
    // ending in _data is not a test: it fills the table for the slot of the same name, which then
    // runs once for each row.
    void initTestCase();
    void autoResizableObjects_data();
    void autoResizableObjects();
    void automaticResizeToggles();
    void resizeMatches_data();
    void resizeMatches();
    void containersFollowTheirContents();
    void keepFarEdgeKeepsTheRightEdge();
    void sizeIsOneUndoStep();
    void connectedLinksOfNetworkNodesOnly();
    void layoutWalkQueuesTheRules();
    void layoutRunPlacesTheFlowLeftToRight();
};

namespace {

// A document with a visible canvas on it, made anew by each test that needs one, so sizes and undo
// steps never carry over from one test to the next.
struct ArrangeCanvas
{
    ArrangeCanvas() : canvas(d.main())
    {
        canvas.resize(1000, 700);
        canvas.show();
        flush(d.notifier());
    }
    TLTransformerNode* add(const QString& name, QPointF at)
    {
        // The transformer type is the same for every node, so preferred widths differ between
        // nodes through their names.
        TLTransformerNode* node = d.main()->addTransformer(QStringLiteral("Sorter"), name, at);
        settle();
        return node;
    }
    // The notifier is flushed first and the event loop drained second, so events posted by the
    // delivery are handled too. Reading an item's size without this can give the state before the
    // change.
    void settle() const
    {
        flush(d.notifier());
        zyvtest::drainEvents();
    }
    // Goes from the object's ID to its graphics item, then to the top-level item and its
    // container, which carries the visible size. Gives null if a link of that chain is absent;
    // width() and preferred() use the result unchecked, so pass them only objects that are on the
    // canvas and settled.
    TLComponentContainerItem* container(const TLObject* object) const
    {
        TLGraphicsItem* item = canvas.sceneController()->graphicsItemForID(object->id());
        return item && item->topLevelCanvasItem() ? item->topLevelCanvasItem()->container() : nullptr;
    }
    double width(const TLObject* object) const { return container(object)->size().width(); }
    // The size the item would like, not the one it has: with minimum false the width for its full
    // text, with true the smallest one. Asking does not resize anything, so tests call it before
    // the command to get the expected value.
    QRectF preferred(const TLObject* object, bool minimum) const
    {
        return container(object)->preferredPrimaryBannerRect(minimum, false);
    }
    // Inside an edit group, as the size commands do, so that the change becomes a step.
    void resize(const QList<const TLObject*>& objects, TLResizeType type, bool keepFarEdge = false)
    {
        QList<unsigned long long> ids;
        for (const TLObject* object : objects)
            ids << object->id();
        // One group surrounds the single resizeNodes() call, so any number of IDs ends up as one
        // undo step; sizeIsOneUndoStep() relies on this.
        d.notifier()->startUpdates();
        canvas.resizeNodes(ids, keepFarEdge, type);
        d.notifier()->endUpdates(nullptr);
        settle();
    }

    // Declared before the canvas because members are built in this order: the canvas constructor
    // takes d.main(). On destruction the canvas goes first, while its document still exists.
    CanvasDoc d;
    // Mutable so that the const helpers can still use it as a non-const canvas.
    mutable TLCanvas canvas;
};

// Turns a queued rule into short text, so a whole queue can be compared as a list of strings and a
// failure is readable. A placement Below an anchor called First gives "below First"; any other
// placement reads "right of". An anchor that is not in names leaves the name blank, and a rule of
// another type gives "?", so both show up as a mismatch.
QString ruleText(const TLLayout::Rule* rule, const QHash<unsigned long long, QString>& names)
{
    if (const auto* place = dynamic_cast<const TLCanvasLayout::PlacementRule*>(rule))
        return (place->placement == TLLayout::Below ? QStringLiteral("below ") : QStringLiteral("right of "))
            + names.value(place->anchorId);
    if (const auto* align = dynamic_cast<const TLCanvasLayout::AlignmentRule*>(rule))
        return QStringLiteral("align %1,%2").arg(int(align->alignment)).arg(int(align->margin));
    return QStringLiteral("?");
}

} // namespace

// Runs once before the first test, so all of them share one loaded catalogue.
void TestArrangeNodes::initTestCase()
{
    zyvtest::loadCatalogue();
}

void TestArrangeNodes::autoResizableObjects_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("policy");
    QTest::addColumn<bool>("collapsed");
    QTest::addColumn<int>("bookmarkContents");
    QTest::addColumn<int>("loopContents");
    QTest::addColumn<bool>("resizable");
    // The policy is a set of bits: 2 stands for the width and 4 for the height, so 6 is both.
    // Either bit is enough to make an object resizable, while 0, 1 and 8 contain neither.
    QTest::newRow("transformer, width") << int(TLObjProps::Transformer) << 2 << false << 0 << 0 << true;
    QTest::newRow("annotation, width and height") << int(TLObjProps::Annotation) << 6 << false << 0 << 0 << true;
    QTest::newRow("height only") << int(TLObjProps::Transformer) << 4 << false << 0 << 0 << true;
    QTest::newRow("keeps its size (policy 1)") << int(TLObjProps::Transformer) << 1 << false << 0 << 0 << false;
    QTest::newRow("fixed") << int(TLObjProps::Transformer) << 0 << false << 0 << 0 << false;
    QTest::newRow("sized to its text (8)") << int(TLObjProps::Annotation) << 8 << false << 0 << 0 << false;
    // The three bookmark rows belong together. An open container is sized by its contents, so
    // policy 6 is not enough when it has none; collapsed, it counts like a plain node and the
    // missing contents no longer matter.
    QTest::newRow("open bookmark, empty") << int(TLObjProps::Bookmark) << 6 << false << 0 << 0 << false;
    QTest::newRow("open bookmark with contents") << int(TLObjProps::Bookmark) << 6 << false << 2 << 0 << true;
    QTest::newRow("open loop with contents") << int(TLObjProps::Loop) << 6 << false << 0 << 1 << true;
    QTest::newRow("collapsed bookmark, empty") << int(TLObjProps::Bookmark) << 6 << true << 0 << 0 << true;
}

void TestArrangeNodes::autoResizableObjects()
{
    QFETCH(int, type);
    QFETCH(int, policy);
    QFETCH(bool, collapsed);
    QFETCH(int, bookmarkContents);
    QFETCH(int, loopContents);
    QFETCH(bool, resizable);
    TLObjPropsRecord info;
    info.setObjectID(1);
    info.setObjectType(TLObjProps::ObjectType(type));
    info.setProperty(TLObjProps::SizePolicyProperty, policy);
    info.setProperty(TLObjProps::CollapsedProperty, collapsed);
    // Makes n distinct IDs, for example 100 and 101 for n = 2, and an empty list for 0. No objects
    // with these IDs exist; the record only needs to see whether there are contents. The variant
    // must hold exactly this list type for the property to be read back.
    const auto ids = [](int n) {
        QList<unsigned long long> list;
        for (int i = 0; i < n; ++i)
            list << 100 + i;
        return QVariant::fromValue(list);
    };
    info.setProperty(TLObjProps::BookmarkContentsProperty, ids(bookmarkContents));
    info.setProperty(TLObjProps::LoopContentsProperty, ids(loopContents));
    QCOMPARE(info.isAutoResizable(), resizable);
}

void TestArrangeNodes::automaticResizeToggles()
{
    ArrangeCanvas c;
    TLTransformerNode* node = c.add(QStringLiteral("A transformer with a long name to fit"), QPointF(0, 0));
    const double text = c.preferred(node, false).width();
    const double minimum = c.preferred(node, true).width();
    // Without a real difference between the two widths, the three steps below would pass even if
    // nothing toggled.
    QVERIFY(text > minimum);
    // Fits the text, then the minimum, then the text again.
    c.resize({node}, TLResizeAuto);
    QCOMPARE(c.width(node), text);
    c.resize({node}, TLResizeAuto);
    QCOMPARE(c.width(node), minimum);
    c.resize({node}, TLResizeAuto);
    QCOMPARE(c.width(node), text);
    // The model follows.
    QCOMPARE(node->size().width(), text);
}

void TestArrangeNodes::resizeMatches_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("lastKeepsItsSize");
    QTest::newRow("text width, matched") << int(TLResizeToText) << false;
    QTest::newRow("minimum width, matched") << int(TLResizeMinimum) << false;
    QTest::newRow("one keeps its size (policy 1)") << int(TLResizeToText) << true;
}

void TestArrangeNodes::resizeMatches()
{
    QFETCH(int, type);
    QFETCH(bool, lastKeepsItsSize);
    ArrangeCanvas c;
    TLTransformerNode* a = c.add(QStringLiteral("Short"), QPointF(0, 0));
    TLTransformerNode* b = c.add(QStringLiteral("The longest name of the three"), QPointF(0, -200));
    TLTransformerNode* d = c.add(QStringLiteral("Middling name"), QPointF(0, -400));
    // Starts far from its preferred width, so that a match based on current widths instead of
    // preferred ones would give 700 and fail.
    a->setSize(QSizeF(700, a->size().height()));
    // This is policy 1 from the row's name: the node is part of the selection but takes no part in
    // the matching.
    if (lastKeepsItsSize)
        d->setSizePolicy(TLObjProps::PreferredSize);
    c.settle();
    const double kept = c.width(d);
    const bool minimum = type == TLResizeMinimum;
    double widest = 0;
    // The expected common width is the largest preferred width among the nodes that take part.
    // With preferred widths of 80, 240 and 130 all three nodes end at 240; if the last keeps its
    // size, it is left out of the maximum and stays at its own width, however wide that is.
    for (const TLObject* node : {static_cast<const TLObject*>(a), static_cast<const TLObject*>(b)})
        widest = std::max(widest, c.preferred(node, minimum).width());
    if (!lastKeepsItsSize)
        widest = std::max(widest, c.preferred(d, minimum).width());

    c.resize({a, b, d}, TLResizeType(type));
    QCOMPARE(c.width(a), widest);
    QCOMPARE(c.width(b), widest);
    QCOMPARE(c.width(d), lastKeepsItsSize ? kept : widest);
    QCOMPARE(a->size().width(), widest);
}

void TestArrangeNodes::containersFollowTheirContents()
{
    ArrangeCanvas c;
    TLTransformerNode* inside = c.add(QStringLiteral("Inside"), QPointF(50, -50));
    TLBookmarkNode* empty = c.d.main()->addBookmark(QStringLiteral("Empty"), QRectF(600, 0, 500, 300));
    TLBookmarkNode* full = c.d.main()->addBookmark(QStringLiteral("Full"), QRectF(0, 0, 500, 300));
    full->addToContents({inside->id()});
    // The long name makes the fitted width differ from the 500 given here, which the check further
    // down confirms before the resize.
    TLBookmarkNode* shut = c.d.main()->addBookmark(QStringLiteral("A shut bookmark with a name longer than its box"),
                                                   QRectF(0, -600, 500, 300));
    shut->setCollapsed(true);
    c.settle();
    // Both starting widths are read after the collapse has settled, so they are the ones the
    // resize really begins with.
    const double emptyWidth = c.width(empty);
    const double shutWidth = c.width(shut);
    const double shutText = c.preferred(shut, false).width();
    QVERIFY(shutText != shutWidth);

    c.resize({empty, shut}, TLResizeToText);
    // The open one without contents keeps its size; the collapsed one is fitted like a node.
    QCOMPARE(c.width(empty), emptyWidth);
    QCOMPARE(c.width(shut), shutText);
    Q_UNUSED(full);
}

void TestArrangeNodes::keepFarEdgeKeepsTheRightEdge()
{
    ArrangeCanvas c;
    TLTransformerNode* node = c.add(QStringLiteral("Wide"), QPointF(100, 0));
    node->setSize(QSizeF(600, node->size().height()));
    c.settle();
    const TLComponentContainerItem* container = c.container(node);
    // The node starts at x 100 with width 600, so its right edge is at 700. If the minimum width
    // were 200, keeping that edge means moving the left one to 500: position and size must change
    // together.
    const double right = container->scenePos().x() + container->size().width();
    c.resize({node}, TLResizeMinimum, true);
    QVERIFY(c.width(node) < 600);
    QCOMPARE(container->scenePos().x() + container->size().width(), right);
    // The model has the new place and size.
    QCOMPARE(node->location().x() + node->size().width(), right);

    // Without it the left edge stays.
    TLTransformerNode* other = c.add(QStringLiteral("Other"), QPointF(100, -300));
    other->setSize(QSizeF(600, other->size().height()));
    c.settle();
    c.resize({other}, TLResizeMinimum, false);
    QCOMPARE(c.container(other)->scenePos().x(), 100.0);
}

void TestArrangeNodes::sizeIsOneUndoStep()
{
    ArrangeCanvas c;
    TLTransformerNode* a = c.add(QStringLiteral("A rather long first name"), QPointF(0, 0));
    TLTransformerNode* b = c.add(QStringLiteral("B"), QPointF(0, -200));
    // A reference to the document's own stack, so later counts are live. The count is taken after
    // both nodes were added, since adding may leave steps of its own.
    TLSuperDocOperationStack& stack = c.d.superDoc->operationStack();
    const int steps = stack.count();
    const double before = c.width(b);
    c.resize({a, b}, TLResizeToText);
    QCOMPARE(stack.count(), steps + 1);
    QCOMPARE(stack.undoText(), QStringLiteral("Resize Object"));
    // Makes sure the node really changed; otherwise the undo check below would hold without
    // undoing anything.
    QVERIFY(c.width(b) != before);
    stack.undoLast();
    c.settle();
    QCOMPARE(b->size().width(), before);
    QCOMPARE(c.width(b), before);

    // Nothing to change: no step.
    c.resize({a, b}, TLResizeToText);
    // Counted only now, because the resize above fits the nodes again after the undo. The next
    // call is the one that finds both at their text width already.
    const int after = stack.count();
    c.resize({a, b}, TLResizeToText);
    QCOMPARE(stack.count(), after);
}

void TestArrangeNodes::connectedLinksOfNetworkNodesOnly()
{
    LinkCanvas c;
    const QSet<unsigned long long> link{c.link->id()};
    QCOMPARE(c.canvas.getConnectedLinks(c.a->id()), link);
    QCOMPARE(c.canvas.getConnectedLinks(c.b->id()), link);
    // An ID that is not a network node gives an empty set rather than an error: here the link
    // itself, an output port, and a number that belongs to no object.
    QVERIFY(c.canvas.getConnectedLinks(c.link->id()).isEmpty());
    QVERIFY(c.canvas.getConnectedLinks(c.a->outputs().first()->id()).isEmpty());
    QVERIFY(c.canvas.getConnectedLinks(987654321).isEmpty());
}

void TestArrangeNodes::layoutWalkQueuesTheRules()
{
    ArrangeCanvas c;
    TLMainDoc* doc = c.d.main();
    DatasetMgr* reader = doc->addReader(QStringLiteral("CSV"), QStringLiteral("/data/in.csv"));
    DatasetMgr* writer = doc->addWriter(QStringLiteral("CSV"), QStringLiteral("/data/out.csv"));
    TLRecordNode* source = doc->addFeatureType(reader->keyword(), QStringLiteral("roads"));
    TLTransformerNode* first = doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("First"), QPointF());
    TLTransformerNode* second = doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Second"), QPointF());
    TLTransformerNode* loose = doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Loose"), QPointF());
    TLRecordNode* unreached = doc->addFeatureType(writer->keyword(), QStringLiteral("out"));
    // One output feeds both transformers, so the walk has to branch here. Loose and the writer's
    // feature type stay unlinked.
    doc->addFeatureLink(source->outputs().first()->id(), first->inputs().first()->id());
    doc->addFeatureLink(source->outputs().first()->id(), second->inputs().first()->id());
    c.settle();
    const QHash<unsigned long long, QString> names{{source->id(), "roads"},      {first->id(), "First"},
                                                   {second->id(), "Second"},     {loose->id(), "Loose"},
                                                   {unreached->id(), "out"}};

    c.canvas.layoutNodes();
    // Read without settling in between: the rules wait for the next delivery, and the test wants
    // them while they are still queued. The order counts, since a placement refers to an anchor
    // handled before it.
    QStringList queued;
    for (const auto& [id, rule] : TLCanvasLayout::forCanvas(&c.canvas)->queuedRules())
        queued << names.value(id) + QStringLiteral(": ") + ruleText(rule, names);
    // The walk: the reader's feature type and the unconnected transformer start it; the first is
    // aligned, the next start node goes below it, the transformers reached go right of the feature
    // type and below each other. Then the start nodes' column and the others' on the right.
    QCOMPARE(queued, (QStringList{"roads: align 3,1", "roads: align 1,2", "Loose: below roads",
                                  "First: right of roads", "Second: below First", "roads: align 2,2",
                                  "Loose: align 2,2", "out: align 1,3"}));
}

void TestArrangeNodes::layoutRunPlacesTheFlowLeftToRight()
{
    ArrangeCanvas c;
    TLMainDoc* doc = c.d.main();
    DatasetMgr* reader = doc->addReader(QStringLiteral("CSV"), QStringLiteral("/data/in.csv"));
    TLRecordNode* source = doc->addFeatureType(reader->keyword(), QStringLiteral("roads"));
    TLTransformerNode* first = doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("First"), QPointF());
    TLTransformerNode* second = doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Second"), QPointF());
    doc->addFeatureLink(source->outputs().first()->id(), first->inputs().first()->id());
    doc->addFeatureLink(first->outputs().first()->id(), second->inputs().first()->id());
    c.settle();
    // Taken after the links are in and settled, so any further step could only come from the
    // layout.
    const int steps = c.d.superDoc->operationStack().count();
    c.canvas.layoutNodes();
    // The rules run after the next delivery.
    c.d.notifier()->disableUpdates();
    // Switching updates off and on brings about that delivery without editing an object, so the
    // step count stays meaningful.
    c.d.notifier()->enableUpdates();
    c.settle();
    QVERIFY(source->location().x() < first->location().x());
    QVERIFY(first->location().x() < second->location().x());
    // A layout of its own is no step.
    QCOMPARE(c.d.superDoc->operationStack().count(), steps);
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included here,
// after the definition.
ZYV_TEST_MAIN(TestArrangeNodes)
#include "tst_arrangenodes.moc"
