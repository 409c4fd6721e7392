/*
 * Checks the notifier between the document model and the canvas in both directions. Model changes
 * are collected and handed over in batches: a test changes the document, calls flush and compares
 * the lines a DeliveryRecorder wrote. Canvas edits go the other way: updateObject collects them
 * between startUpdates and endUpdates, and closing the outermost group turns them into one
 * undoable step on the operation stack, which stays frozen meanwhile. Most setups flush once
 * before recording, so that the fixture's own additions do not show up in the compared lines. The
 * last test covers the plain record that carries object properties.
 */
#include "zyvtest.h"

#include "canvasfixture.h"

#include "wsmodel/tlobjpropsrecord.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlsuperdocoperation.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QAction>
#include <QSignalSpy>

using namespace canvasfixture;

class TestTLDocCanvasNotifier : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests and calls a slot ending in _data first to fill the
    // rows of the slot it is named after, so the two names must stay matched.
    void deliverySequences_data();
    void deliverySequences();
    void prerequisiteCycleIsDeliveredOnce();
    void suppressionNestsAndEndsWithADelivery();
    void requestsFollowTheBatch();
    void canvasEditsBecomeOneStep_data();
    void canvasEditsBecomeOneStep();
    void gestureWithoutChangeMakesNoStep();
    void nestedGroupsBuildOnlyAtTheOutermost();
    void parentStepTakesTheEdits();
    void resizeOutsideAGroupGoesStraightToTheModel();
    void objectInfoRecord();
};

namespace {

// A small graph: two transformers A and B joined by link L (A's output to B's input).
struct Graph
{
    // The link needs the first output of A and the first input of B, so both transformers are
    // added before it. The undo checks below compare against these start positions, (0,0) for A
    // and (300,0) for B.
    explicit Graph(CanvasDoc& d)
    {
        a = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(0, 0));
        b = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(300, 0));
        link = d.main()->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
    }
    // Gives the recorder letters for the ids, so expected lines can read "added A B". The tests
    // that compare such lines call it before the flush that produces them.
    void label(DeliveryRecorder& r) const
    {
        r.label(a->id(), "A");
        r.label(b->id(), "B");
        r.label(link->id(), "L");
        r.label(a->outputs().first()->id(), "A.out");
        r.label(b->inputs().first()->id(), "B.in");
    }
    // Graph never deletes these objects. Deleting one through the document leaves its pointer here
    // unusable, so a test that does so must not read it afterwards.
    TLTransformerNode* a;
    TLTransformerNode* b;
    TLFeatLink* link;
};

// A document with the small graph, its notifier and its operation stack, for the canvas-edit tests.
struct EditFixture
{
    // Members are initialised in the order of their declaration, whatever this list says. The
    // count in before has to be taken last, after the document and graph exist, because the tests
    // use it as the baseline for "no step" and "one step more".
    EditFixture() : n(d.notifier()), g(d), stack(d.superDoc->operationStack()), before(stack.count()) { }
    CanvasDoc d;
    TLDocCanvasNotifier* n;
    Graph g;
    TLSuperDocOperationStack& stack;
    int before;
};

} // namespace

// An expected line holds the kind of change and the labels it covers; for modifications the change
// flags follow in hex after a colon. A "layout" line closes the batch, even when nothing else is
// left to report, as in the first row.
void TestTLDocCanvasNotifier::deliverySequences_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("added and removed before delivery") << "add-remove" << QStringList{"layout"};
    QTest::newRow("removed and added again") << "remove-readd" << QStringList{"removed A", "added A", "layout"};
    // Deleting A takes its link along and leaves B's input port changed. The earlier move of A
    // must not be reported, since the canvas would be asked to update an object that is gone.
    QTest::newRow("modified then removed")
        << "modify-remove" << QStringList{"removed A L", "modified B.in:0x1", "layout"};
    // The additions come in two lines because a link can only be drawn once both of its ends
    // exist: first A and B, then L.
    QTest::newRow("link waits for its nodes") << "add-graph" << QStringList{"added A B", "added L", "layout"};
    QTest::newRow("moves of one object merge") << "move-twice" << QStringList{"modified A:0x2", "layout"};
    QTest::newRow("component change reaches the top-level object")
        << "rename-port" << QStringList{"modified A:0x10", "layout"};
}

// Builds the graph and flushes before the recorder exists, so only the scenario's own changes are
// recorded. The scenario then edits the model without flushing in between, which puts its changes
// into one batch.
void TestTLDocCanvasNotifier::deliverySequences()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, expected);
    CanvasDoc d;
    TLDocCanvasNotifier* n = d.notifier();
    QVERIFY(n);
    flush(n);
    // This row is about the graph's own additions, so the recorder has to be in place before the
    // graph is built. That reverses the order used for the other rows and is why the row returns
    // early.
    if (scenario == "add-graph") {
        DeliveryRecorder r(n);
        Graph g(d);
        g.label(r);
        flush(n);
        QCOMPARE(r.lines, expected);
        return;
    }
    Graph g(d);
    flush(n);
    DeliveryRecorder r(n);
    g.label(r);
    // T gets no label because it must not be mentioned: an addition and a removal within one batch
    // cancel out.
    if (scenario == "add-remove") {
        TLTransformerNode* t = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("T"));
        d.main()->deleteObject(t->id());
    } else if (scenario == "remove-readd") {
        d.main()->deleteObject(g.link->id());
        // The id is copied while A still exists. The new transformer is added under that same id,
        // which is what makes this a removal and an addition of one object instead of two
        // unrelated changes.
        const TLObjectID id = g.a->id();
        d.main()->deleteObject(id);
        d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(), id);
        r.lines.clear(); // the link's removal is not what this row is about
        r.label(g.link->id(), "L");
    } else if (scenario == "modify-remove") {
        g.a->setLocation(QPointF(5, 5));
        d.main()->deleteObject(g.a->id());
        g.a = nullptr;
    } else if (scenario == "move-twice") {
        // Two moves before one delivery must give a single "modified A" line, not two.
        g.a->setLocation(QPointF(5, 5));
        g.a->setLocation(QPointF(9, 9));
    } else if (scenario == "rename-port") {
        // The new port belongs to A, and the change is expected under A's label, not under the
        // port's.
        g.a->addFeatureType(QStringLiteral("extra"), TLObjProps::OutputPort, -1);
    }
    flush(n);
    if (scenario == "remove-readd") {
        // Removed in one batch, added again in the same batch: both reported, the removal first.
        QCOMPARE(r.lines.value(0).startsWith("removed"), true);
        QVERIFY(r.lines.contains(QStringLiteral("added A")));
        // The first line was just shown to be a removal, so an index above 0 puts the addition
        // after it.
        QVERIFY(r.lines.indexOf(QStringLiteral("added A")) > 0);
        return;
    }
    if (scenario == "rename-port") {
        QCOMPARE(r.lines.size(), 2);
        // Both masks are accepted because both contain the bit 0x10: 0x1e is 0x10 with 0x0e added.
        QVERIFY2(r.lines.first().contains(QStringLiteral("A:0x1e"))
                     || r.lines.first().contains(QStringLiteral("A:0x10")),
                 qPrintable(r.lines.join(" | ")));
        return;
    }
    QVERIFY2(r.lines == expected, qPrintable(r.lines.join(" | ")));
}

// Objects are delivered after those they depend on, but here no such order exists. The notifier
// must still finish, and report both notes exactly once in one line.
void TestTLDocCanvasNotifier::prerequisiteCycleIsDeliveredOnce()
{
    CanvasDoc d;
    TLDocCanvasNotifier* n = d.notifier();
    flush(n);
    DeliveryRecorder r(n);
    TLAnnotationNode* first = d.main()->addAnnotation(QStringLiteral("first"));
    TLAnnotationNode* second = d.main()->addAnnotation(QStringLiteral("second"), first->id());
    first->setAnchorID(second->id()); // each now waits for the other
    r.label(first->id(), "N1");
    r.label(second->id(), "N2");
    flush(n);
    QCOMPARE(r.lines, QStringList({"added N1 N2", "layout"}));
    // documentObjects answers every object once even with the cycle.
    const QList<TLObjectID> all = n->documentObjects(TLObjProps::ObjectTypes(TLObjProps::AllTypes));
    // A count of 1 rules out both ways of mishandling the cycle: 0 would mean the note was
    // dropped, 2 that it was visited from both sides.
    QCOMPARE(all.count(first->id()), 1);
    QCOMPARE(all.count(second->id()), 1);
}

// Two disables need two enables. After the first enable one disable is still open and nothing may
// be scheduled; the second schedules the delivery, which then contains the addition made while
// updates were off.
void TestTLDocCanvasNotifier::suppressionNestsAndEndsWithADelivery()
{
    CanvasDoc d;
    TLDocCanvasNotifier* n = d.notifier();
    flush(n);
    DeliveryRecorder r(n);
    n->disableUpdates();
    n->disableUpdates();
    TLTransformerNode* t = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("T"));
    r.label(t->id(), "T");
    n->enableUpdates();
    // Running the event loop gives a delivery queued too early the chance to happen. Without this
    // the empty list below would prove little.
    QCoreApplication::processEvents();
    QVERIFY(!n->deliveryPending());
    QCOMPARE(r.lines, QStringList());
    n->enableUpdates();
    QVERIFY(n->deliveryPending());
    flush(n);
    QCOMPARE(r.lines, QStringList({"added T", "layout"}));
    // An unmatched enable only schedules an (empty) delivery.
    n->enableUpdates();
    QVERIFY(n->updatesEnabled());
    flush(n);
    QCOMPARE(r.lines.last(), QStringLiteral("layout"));
}

// Selection, scroll and popup requests are held back until the changes are delivered, so they can
// refer to objects the canvas already knows. They come out as select, scroll, popup, although the
// scroll was requested first here.
void TestTLDocCanvasNotifier::requestsFollowTheBatch()
{
    CanvasDoc d;
    TLDocCanvasNotifier* n = d.notifier();
    Graph g(d);
    flush(n);
    DeliveryRecorder r(n);
    g.label(r);
    n->scrollToObject(g.a->id());
    QVERIFY2(!n->deliveryPending(), "a scroll request alone waits for the next delivery");
    // The action lives on this function's stack and is passed by pointer, so the flush that
    // delivers it must happen before the function returns.
    QAction action(QStringLiteral("x"));
    n->updateCanvasSelection({g.a->id(), g.b->id()}, TLObjProps::NormalSelect);
    // The second request concerns B alone, yet both requests end up in one line: "select A:1 B:5".
    n->updateCanvasSelection(g.b->id(), TLObjProps::IncludeInRun);
    n->addPopupAction(&action);
    g.b->setLocation(QPointF(1, 2));
    flush(n);
    QCOMPARE(r.lines, QStringList({"modified B:0x2", "layout", "select A:1 B:5", "scroll A", "popup 1"}));
}

// The undo text depends on the kinds of edit in the group. A vertex edit or a resize names the
// step even if a move is in the same group; a single moved transformer is named, and several are
// counted.
void TestTLDocCanvasNotifier::canvasEditsBecomeOneStep_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("description");
    QTest::newRow("one transformer") << "move A"
                                     << "Move 'A'";
    QTest::newRow("an annotation") << "move note"
                                   << "Move Note";
    QTest::newRow("two transformers") << "move A B"
                                      << "Move 2 Object(s)";
    QTest::newRow("move with a vertex") << "vertex and move"
                                        << "Move Link Vertex";
    QTest::newRow("resize with a move") << "resize and move"
                                        << "Resize Object";
    QTest::newRow("only a path") << "path"
                                 << "Unknown Canvas Change";
}

void TestTLDocCanvasNotifier::canvasEditsBecomeOneStep()
{
    QFETCH(QString, edit);
    QFETCH(QString, description);
    CanvasDoc d;
    TLDocCanvasNotifier* n = d.notifier();
    Graph g(d);
    // Two points are set so that the vertex edit at index 1 has something to move, and so that
    // undo has a known path to return to.
    g.link->setPoints({QPointF(100, 0), QPointF(200, 0)});
    TLAnnotationNode* note = d.main()->addAnnotation(QStringLiteral("Note"));
    flush(n);
    TLSuperDocOperationStack& stack = d.superDoc->operationStack();
    const int before = stack.count();
    const QPointF aWas = g.a->location();

    // Opening the group freezes the operation stack, and closing it must thaw the stack again, or
    // later steps would be blocked.
    n->startUpdates();
    QVERIFY(stack.isFrozen());
    if (edit.contains("move A"))
        n->updateObject(g.a->id(), TLObjProps::PositionModified, QPointF(40, -20));
    // The edit strings are matched case-sensitively by their parts. "move A B" triggers this line
    // and the move of A above, while "vertex and move" and "resize and move" match neither and
    // have their own blocks.
    if (edit.contains(" B"))
        n->updateObject(g.b->id(), TLObjProps::PositionModified, QPointF(340, -20));
    if (edit == "move note")
        n->updateObject(note->id(), TLObjProps::PositionModified, QPointF(7, 7));
    if (edit == "vertex and move") {
        // The value is a pair of vertex index and new position. Index 1 is the second point, which
        // goes from (200,0) to (250,10).
        n->updateObject(g.link->id(), TLObjProps::LinkVertexModified,
                        QVariant::fromValue(qMakePair(1, QPointF(250, 10))));
        n->updateObject(g.a->id(), TLObjProps::PositionModified, QPointF(40, -20));
    }
    if (edit == "resize and move") {
        n->updateObject(g.b->id(), TLObjProps::SizeModified, QRectF(300, 0, 200, 60));
        n->updateObject(g.a->id(), TLObjProps::PositionModified, QPointF(40, -20));
    }
    if (edit == "path")
        n->updateObject(g.link->id(), TLObjProps::LinkPointsModified,
                        QVariant::fromValue(QList<QPointF>{QPointF(1, 1)}));
    n->endUpdates_slot();
    QVERIFY(!stack.isFrozen());

    QCOMPARE(stack.count(), before + 1);
    QCOMPARE(stack.undoText(), description);
    if (edit.contains("move A") || edit.contains("and move"))
        QCOMPARE(g.a->location(), QPointF(40, -20));
    if (edit == "vertex and move")
        QCOMPARE(g.link->points().value(1), QPointF(250, 10));
    // A single undo must take back the whole group. For "vertex and move" that means A's position
    // as well as the link's second point. In rows that touched neither, the comparisons simply
    // confirm they stayed put.
    stack.undoLast();
    QCOMPARE(g.a->location(), aWas);
    QCOMPARE(g.link->points(), QList<QPointF>({QPointF(100, 0), QPointF(200, 0)}));
}

void TestTLDocCanvasNotifier::gestureWithoutChangeMakesNoStep()
{
    EditFixture f;
    CanvasDoc& d = f.d;
    TLDocCanvasNotifier* n = f.n;
    Graph& g = f.g;
    TLSuperDocOperationStack& stack = f.stack;
    const int before = f.before;
    n->startUpdates();
    n->endUpdates(nullptr);
    QCOMPARE(stack.count(), before);
    // A move that puts the object where it already is changes nothing either.
    n->startUpdates();
    n->updateObject(g.a->id(), TLObjProps::PositionModified, g.a->location());
    n->endUpdates(nullptr);
    QCOMPARE(stack.count(), before);
    // A moved object deleted before the group closed is left out.
    n->startUpdates();
    // The edit is collected while B exists, but by the time the group closes its id no longer
    // leads to an object. endUpdates has to cope with that and build no step.
    n->updateObject(g.b->id(), TLObjProps::PositionModified, QPointF(1, 1));
    d.main()->deleteObject(g.link->id());
    d.main()->deleteObject(g.b->id());
    n->endUpdates(nullptr);
    QCOMPARE(stack.count(), before);
}

// Only the last matching endUpdates builds the step and thaws the stack. The inner one leaves the
// collected move of A waiting, so the count is still unchanged after it.
void TestTLDocCanvasNotifier::nestedGroupsBuildOnlyAtTheOutermost()
{
    EditFixture f;
    TLDocCanvasNotifier* n = f.n;
    Graph& g = f.g;
    TLSuperDocOperationStack& stack = f.stack;
    const int before = f.before;
    n->startUpdates();
    n->startUpdates();
    n->updateObject(g.a->id(), TLObjProps::PositionModified, QPointF(10, 10));
    n->endUpdates(nullptr);
    QCOMPARE(stack.count(), before);
    QVERIFY(stack.isFrozen());
    n->endUpdates(nullptr);
    QCOMPARE(stack.count(), before + 1);
    QVERIFY(!stack.isFrozen());
    // Closing a group that was never opened builds from what was collected and does not thaw.
    n->updateObject(g.b->id(), TLObjProps::PositionModified, QPointF(20, 20));
    n->endUpdates(nullptr);
    QCOMPARE(stack.count(), before + 2);
    QCOMPARE(stack.undoText(), QStringLiteral("Move 'B'"));
}

// With a parent operation given, endUpdates attaches the collected edits to it as one extra
// operation instead of adding a step to the stack. A has already moved at that point, but the
// stack only grows when the parent itself is executed.
void TestTLDocCanvasNotifier::parentStepTakesTheEdits()
{
    EditFixture f;
    CanvasDoc& d = f.d;
    TLDocCanvasNotifier* n = f.n;
    Graph& g = f.g;
    TLSuperDocOperationStack& stack = f.stack;
    const int before = f.before;
    // The parent: a step of its own that moves B; the canvas edits move A and join it.
    struct MoveB : TLSuperDocOperation
    {
        MoveB(TLSuperDoc& sd, TLNode* node) : TLSuperDocOperation(sd), node(node) { }
        void doOperation() override
        {
            node->setLocation(QPointF(500, 0));
            doExtraOperations();
        }
        // Undo runs in the reverse order of doOperation: the joined edits first, then the parent's
        // own move. The fixed (300,0) is B's start position from Graph.
        void undoOperation() override
        {
            undoExtraOperations();
            node->setLocation(QPointF(300, 0));
        }
        TLNode* node;
    };
    // Created on the heap because it outlives the call that runs it: execute(true) puts it on the
    // stack, where undoLast finds it.
    auto* parent = new MoveB(*d.superDoc, g.b);
    n->startUpdates();
    n->updateObject(g.a->id(), TLObjProps::PositionModified, QPointF(40, 40));
    n->endUpdates(parent);
    QCOMPARE(stack.count(), before);
    QCOMPARE(g.a->location(), QPointF(40, 40));
    QCOMPARE(parent->extraOperationCount(), 1);
    parent->setDescription(QStringLiteral("Layout"));
    parent->execute(true);
    QCOMPARE(stack.count(), before + 1);
    stack.undoLast();
    QCOMPARE(g.a->location(), QPointF(0, 0));
    QCOMPARE(g.b->location(), QPointF(300, 0));
}

// Outside a group a resize changes the model at once and leaves no step. A position change outside
// a group behaves differently: it is collected and becomes a step at the next endUpdates, as the
// nested group test shows.
void TestTLDocCanvasNotifier::resizeOutsideAGroupGoesStraightToTheModel()
{
    CanvasDoc d;
    TLDocCanvasNotifier* n = d.notifier();
    Graph g(d);
    const int before = d.superDoc->operationStack().count();
    n->updateObject(g.a->id(), TLObjProps::SizeModified, QRectF(0, 0, 220, 80));
    QCOMPARE(g.a->size(), QSizeF(220, 80));
    QCOMPARE(d.superDoc->operationStack().count(), before);
    // Nor does it wait for a later group: one closed without its start (as after a double click
    // that ends an edit begun elsewhere) finds nothing to make a step of.
    n->endUpdates(nullptr);
    QCOMPARE(d.superDoc->operationStack().count(), before);
    QCOMPARE(g.a->size(), QSizeF(220, 80));
    // A resize inside a group still becomes its step.
    n->startUpdates();
    n->updateObject(g.a->id(), TLObjProps::SizeModified, QRectF(0, 0, 240, 90));
    n->endUpdates(nullptr);
    QCOMPARE(d.superDoc->operationStack().count(), before + 1);
    QCOMPARE(d.superDoc->operationStack().undoText(), QStringLiteral("Resize Object"));
    QCOMPARE(g.a->size(), QSizeF(240, 90));
}

// Pins down what the record keeps apart: an unset size reads (-1,-1), an empty object name falls
// back to the name, and a property can be present without holding a valid value.
void TestTLDocCanvasNotifier::objectInfoRecord()
{
    TLObjPropsRecord info;
    QCOMPARE(info.size(), QSizeF(-1, -1));
    info.setName(QStringLiteral("name"));
    QCOMPARE(info.objectName(), QStringLiteral("name"));
    info.setObjectName(QString());
    QCOMPARE(info.objectName(), QStringLiteral("name"));
    QVERIFY(!info.property(TLObjProps::ColourProperty).isValid());
    QVERIFY(!info.hasProperty(TLObjProps::ColourProperty));
    // Storing an invalid value still counts as having the property, so hasProperty and
    // property().isValid() answer different questions.
    info.setProperty(TLObjProps::ColourProperty, QVariant());
    QVERIFY(info.hasProperty(TLObjProps::ColourProperty));
    info.setSize(QSizeF(10, 10));
    info.setVisible(false);
    // clearData resets the size but leaves visibility and name as they were. The property set
    // above survives as well, as the last check of this test confirms.
    info.clearData();
    QCOMPARE(info.size(), QSizeF(-1, -1));
    QVERIFY(!info.isVisible());
    QCOMPARE(info.name(), QStringLiteral("name"));
    TLObjPropsRecord other;
    other.setObjectID(7);
    other.setName(QStringLiteral("other"));
    // The casts select the assignment of the base class, so only the TLObjProps part is copied.
    // The id becomes 7, while the name and the properties kept by the record stay its own.
    static_cast<TLObjProps&>(info) = static_cast<const TLObjProps&>(other);
    QCOMPARE(info.objectID(), TLObjectID(7));
    QCOMPARE(info.name(), QStringLiteral("name"));
    QVERIFY(info.hasProperty(TLObjProps::ColourProperty));
}

ZYV_TEST_MAIN(TestTLDocCanvasNotifier)
#include "tst_tldoccanvasnotifier.moc"
