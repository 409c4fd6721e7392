/*
 * Checks that moving and resizing objects, and hiding links, changes exactly what it should and
 * can be taken back through the operation stack. The tests follow one path: build a TLSuperDoc
 * with the opsfixture helpers, construct an operation from object ids, call execute(false),
 * compare the document and, where undo matters, call undoLast() and compare again. Edits made
 * directly on the document during set-up put no step on the stack, so its count tells whether the
 * operation itself was kept. Every test creates its own document, so none depends on another
 * having run.
 */
#include "zyvtest.h"

#include "opsfixture.h"

#include "operations/objectboundingboxoperation.h"
#include "operations/tlshowhideconnectionoperation.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QHash>

using namespace opsfixture;

// Qt Test runs the private slots as tests and takes a slot ending in _data as the table of the
// slot named before that suffix, whose body then runs once per row. QFETCH needs the same column
// name and type as addColumn.
class TestObjectBoundingBoxOperation : public QObject
{
    Q_OBJECT

private slots:
    void carriesWhatBelongsToTheObject_data();
    void carriesWhatBelongsToTheObject();
    void moveAndResizeKinds_data();
    void moveAndResizeKinds();
    void unchangedTableIsANoOp();
    void membershipFollowsTheGeometry_data();
    void membershipFollowsTheGeometry();
    void hidingTouchesOnlyLinks();
};

void TestObjectBoundingBoxOperation::carriesWhatBelongsToTheObject_data()
{
    QTest::addColumn<QString>("moved"); // "collapsed", "expanded", "transformer"
    QTest::addColumn<bool>("carryAll");
    QTest::addColumn<bool>("carried");
    QTest::newRow("collapsed bookmark carries its contents") << "collapsed" << false << true;
    QTest::newRow("expanded bookmark carries nothing") << "expanded" << false << false;
    // carryAll alone is enough: the bookmark is open here, yet its contents have to follow.
    QTest::newRow("expanded bookmark, carry all: carries") << "expanded" << true << true;
    QTest::newRow("plain transformer carries nothing") << "transformer" << false << false;
}

// Moves one target by (10, 5) and watches node B, a bend of the link from A to B, and a note. When
// carried, B goes from (300, -50) to (310, -45), the bend from (200, -100) to (210, -95) and the
// note from (0, 40) to (10, 45); otherwise all three stay where they were.
void TestObjectBoundingBoxOperation::carriesWhatBelongsToTheObject()
{
    QFETCH(QString, moved);
    QFETCH(bool, carryAll);
    QFETCH(bool, carried);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLBookmarkNode* mark = doc->addBookmark(QStringLiteral("M"), QRectF(0, 0, 600, 300));
    TLTransformerNode* a = node(doc, QStringLiteral("A"), 50);
    TLTransformerNode* b = node(doc, QStringLiteral("B"), 300);
    // y falls going down the canvas: the bookmark's box reaches from y 0 to y -300, so nodes at y
    // -50 lie inside it.
    a->setLocation(QPointF(50, -50));
    b->setLocation(QPointF(300, -50));
    TLFeatLink* inner = link(doc, a, b);
    inner->setPoints({QPointF(200, -100)});
    mark->setSticky(true);
    mark->addToContents({a->id(), b->id(), inner->id()});
    // The note is attached to whichever object the row moves, so it shows whether the target's own
    // annotation follows.
    TLAnnotationNode* note = doc->addAnnotation(QStringLiteral("note"), moved == QLatin1String("transformer") ? a->id()
                                                                                                             : mark->id());
    note->setLocation(QPointF(0, 40));
    if (moved == QLatin1String("collapsed"))
        mark->setCollapsed(true);
    TLNode* target = moved == QLatin1String("transformer") ? static_cast<TLNode*>(a) : mark;
    const QPointF from = target->location();
    // The table maps an id to the new absolute location, not to an offset; the operation has to
    // work out the offset for carried objects from the old location.
    QHash<unsigned long long, QVariant> table{{target->id(), from + QPointF(10, 5)}};
    auto* op = new ObjectBoundingBoxOperation(doc, table, carryAll);
    op->execute(false);
    QCOMPARE(target->location(), from + QPointF(10, 5));
    const QPointF delta = carried ? QPointF(10, 5) : QPointF();
    // With A as the target, B and the bend are not compared after the move; the comparisons after
    // undo hold for every row.
    if (moved != QLatin1String("transformer")) {
        QCOMPARE(b->location(), QPointF(300, -50) + delta);
        // value(0) gives a null point if the bend was lost, so the comparison fails instead of
        // reading past the end of the list.
        QCOMPARE(inner->points().value(0), QPointF(200, -100) + delta);
    }
    QCOMPARE(note->location(), QPointF(0, 40) + delta);
    sd.operationStack().undoLast();
    QCOMPARE(target->location(), from);
    QCOMPARE(b->location(), QPointF(300, -50));
    QCOMPARE(inner->points().value(0), QPointF(200, -100));
    QCOMPARE(note->location(), QPointF(0, 40));
}

void TestObjectBoundingBoxOperation::moveAndResizeKinds_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("move");
    QTest::addColumn<bool>("resize");
    QTest::addColumn<QRectF>("after"); // location and size of the node afterwards
    QTest::newRow("a point moves") << QVariant(QPointF(5, 6)) << true << false << QRectF(5, 6, 100, 30);
    QTest::newRow("a size resizes") << QVariant(QSizeF(70, 20)) << false << true << QRectF(0, 0, 70, 20);
    // The rectangle (1, 2, 50, -40) puts the node at (1, 2) with size 50 x 40: the sign of the
    // height is dropped and the location is not shifted to make up for it.
    QTest::newRow("a rectangle does both, a negative height by its length")
        << QVariant(QRectF(1, 2, 50, -40)) << true << true << QRectF(1, 2, 50, 40);
    QTest::newRow("anything else is ignored") << QVariant(QStringLiteral("x")) << false << false << QRectF(0, 0, 100, 30);
}

// The type held by the QVariant decides what happens: a point sets the location, a size the size,
// a rectangle both. A string sets neither, so the step is not kept.
void TestObjectBoundingBoxOperation::moveAndResizeKinds()
{
    QFETCH(QVariant, value);
    QFETCH(bool, move);
    QFETCH(bool, resize);
    QFETCH(QRectF, after);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* t = node(doc, QStringLiteral("T"), 0);
    t->setSize(QSizeF(100, 30));
    auto* op = new ObjectBoundingBoxOperation(doc, {{t->id(), value}});
    // Both flags are known from the table alone, before anything has been executed.
    QCOMPARE(op->isMove(), move);
    QCOMPARE(op->isResize(), resize);
    op->execute(false);
    QCOMPARE(QRectF(t->location(), t->size()), after);
    QCOMPARE(sd.operationStack().count(), move || resize ? 1 : 0);
}

// Three entries that must add up to no step: T at its present location, an object that no longer
// exists, and U with its present location and size.
void TestObjectBoundingBoxOperation::unchangedTableIsANoOp()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* t = node(doc, QStringLiteral("T"), 0);
    TLTransformerNode* u = node(doc, QStringLiteral("U"), 200);
    // Only the id is kept, because the node is deleted on the next line. Its entry below asks for
    // a real move to (1, 1), so the id has to be skipped rather than compared.
    const unsigned long long gone = node(doc, QStringLiteral("G"), 400)->id();
    doc->deleteObject(gone);
    auto* op = new ObjectBoundingBoxOperation(
        doc, {{t->id(), t->location()}, {gone, QPointF(1, 1)}, {u->id(), QRectF(u->location(), u->size())}});
    op->execute(false);
    QCOMPARE(sd.operationStack().count(), 0);
}

// Hiding a list that holds a transformer and two links hides only the links; hiding what is hidden
// already is no step.
void TestObjectBoundingBoxOperation::membershipFollowsTheGeometry_data()
{
    // Two sticky bookmarks: "left" over (0, 0)-(400, -300) holding T, "right" over (1000, 0)-(1400,
    // -300) holding nothing; a collapsed one far off holds H.
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("inLeft");
    QTest::addColumn<bool>("inRight");
    // T measures 100 x 30. At (200, -100) it spans x 200 to 300, inside left; at (1100, -100) it
    // spans 1100 to 1200, inside right; at (600, -100) it lies in the gap between them.
    QTest::newRow("moved within its bookmark") << "T" << QVariant(QPointF(200, -100)) << true << false;
    QTest::newRow("moved into the other bookmark") << "T" << QVariant(QPointF(1100, -100)) << false << true;
    QTest::newRow("moved out of every bookmark") << "T" << QVariant(QPointF(600, -100)) << false << false;
    // T stays at x 50 and now ends at x 550, past left's edge at 400. Overlapping is not enough:
    // the whole node has to fit.
    QTest::newRow("grown across the edge") << "T" << QVariant(QSizeF(500, 30)) << false << false;
    QTest::newRow("left bookmark grown over the other's node")
        << "left" << QVariant(QSizeF(1500, 300)) << true << false;
    // The new place lies inside right's box, but H belongs to a collapsed bookmark, so it neither
    // leaves that one nor joins the other.
    QTest::newRow("hidden in a collapsed bookmark: kept") << "H" << QVariant(QPointF(1100, -100)) << false << false;
}

// A moved or resized node belongs to the open containers whose boxes hold it; undo gives every
// container exactly the contents it had, also one that held a node outside its box.
void TestObjectBoundingBoxOperation::membershipFollowsTheGeometry()
{
    QFETCH(QString, moved);
    QFETCH(QVariant, value);
    QFETCH(bool, inLeft);
    QFETCH(bool, inRight);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLBookmarkNode* left = doc->addBookmark(QStringLiteral("left"), QRectF(0, 0, 400, 300));
    TLBookmarkNode* right = doc->addBookmark(QStringLiteral("right"), QRectF(1000, 0, 400, 300));
    TLBookmarkNode* shut = doc->addBookmark(QStringLiteral("shut"), QRectF(5000, 0, 400, 300));
    TLTransformerNode* t = node(doc, "T", 0);
    t->setLocation(QPointF(50, -50));
    t->setSize(QSizeF(100, 30));
    TLTransformerNode* h = node(doc, "H", 0);
    h->setLocation(QPointF(5050, -50));
    h->setSize(QSizeF(100, 30));
    TLTransformerNode* far = node(doc, "Far", 0);
    far->setLocation(QPointF(1200, -100));
    far->setSize(QSizeF(100, 30));
    for (TLBookmarkNode* b : {left, right, shut})
        b->setSticky(true);
    left->addToContents({t->id(), far->id()}); // Far lies outside: only undo must give it back
    shut->addToContents({h->id()});
    shut->setCollapsed(true);
    // A name used in the "moved" column needs an entry here: value() returns null for an unknown
    // name, and the target is dereferenced below.
    const QHash<QString, TLNode*> byName{{"T", t}, {"H", h}, {"left", left}};
    TLNode* target = byName.value(moved);
    // Both open bookmarks are recorded, since moving T from left to right changes the contents of
    // two containers in one step.
    const QSet<TLObjectID> leftBefore = left->storedContents();
    const QSet<TLObjectID> rightBefore = right->storedContents();

    auto* op = new ObjectBoundingBoxOperation(doc, {{target->id(), value}});
    op->execute(false);
    // left now reaches x 1500 and so covers Far, which spans 1200 to 1300, as well as T. This
    // branch checks both nodes directly and does not use inLeft and inRight.
    if (moved == QLatin1String("left")) {
        QVERIFY(left->contains(far->id()));
        QVERIFY(left->contains(t->id()));
    } else {
        QCOMPARE(left->contains(target->id()), inLeft);
        QCOMPARE(right->contains(target->id()), inRight);
    }
    QVERIFY(shut->contains(h->id()));
    sd.operationStack().undoLast();
    QCOMPARE(left->storedContents(), leftBefore);
    QCOMPARE(right->storedContents(), rightBefore);
    QVERIFY(shut->contains(h->id()));
}

// Gives the operation a transformer together with two links, then hides one of the links a second
// time. The second call adds no step, so the single undo at the end takes back the first one and
// shows both links again.
void TestObjectBoundingBoxOperation::hidingTouchesOnlyLinks()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, QStringLiteral("A"), 0);
    TLTransformerNode* b = node(doc, QStringLiteral("B"), 200);
    TLTransformerNode* c = node(doc, QStringLiteral("C"), 400);
    TLFeatLink* ab = link(doc, a, b);
    TLFeatLink* bc = link(doc, b, c);
    (new TLShowHideConnectionOperation(doc, {a->id(), ab->id(), bc->id()}, true))->execute(false);
    QVERIFY(ab->isHidden() && bc->isHidden());
    QVERIFY(a->isVisible());
    QCOMPARE(sd.operationStack().count(), 1);
    (new TLShowHideConnectionOperation(doc, ab->id(), true))->execute(false);
    QCOMPARE(sd.operationStack().count(), 1);
    sd.operationStack().undoLast();
    QVERIFY(!ab->isHidden() && !bc->isHidden());
}

// The moc output has to be included below because the Q_OBJECT class is defined in this source
// file and not in a header.
ZYV_TEST_MAIN(TestObjectBoundingBoxOperation)
#include "tst_objectboundingboxoperation.moc"
