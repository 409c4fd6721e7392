/*
 * Checks how changes to a workspace document are gathered into batches and delivered, and what the
 * notifier answers when asked about objects directly. A test builds a Workspace, makes its changes
 * inside an outermost operation or through an operation's execute, and compares what the
 * RecordingNotifier wrote down. Recorded lines hold a kind, a colon and ids joined by commas; a
 * modified id also carries a hexadecimal mask of what changed. Setup changes are recorded too, so
 * the batches are cleared before the change under test, and a clear in the wrong place makes the
 * counts wrong.
 */
#include "zyvtest.h"

#include "wsmodelfixture.h"

#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlobjpropsrecord.h"

using namespace wsfixture;

// QTest runs each private slot as a separate test. The class holds no members, so no test can rely
// on what another one left behind.
class TestNotifier : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void oneBatchPerOutermostOperation();
    void prerequisitesComeFirst();
    void undoAndRedoAreOneBatchEach();
    void addedAndRemovedInOneBatchIsSilent();
    void componentChangesReachTheTopLevelObject();
    void prerequisiteCycleDoesNotHang();
    void documentObjectsListsPrerequisitesFirst();
    void documentObjectsGoPassByPassInIdOrder();
    void queriesAnswerFromTheDocument();
    void postRenameUpdateReportsTheNode();
    void batchWithoutListenersIsDroppedButRegistered();
};

// A document nobody listens to (loaded for a comparison, or before its canvas exists) drops its batches
// without ordering them; its objects are registered all the same, and a listener connected later hears
// only what changes from then on.
void TestNotifier::batchWithoutListenersIsDroppedButRegistered()
{
    Workspace ws;
    // This replaces the notifier the document had, and nothing is connected to the new one, so the
    // Build batch below ends without a listener. The document takes ownership; n is a borrowed
    // pointer.
    ws.doc()->setAppNotifier(std::make_unique<TLDocAppNotifier>(ws.doc()));
    TLDocAppNotifier* n = ws.doc()->appNotifier();
    ws.stack().onBeginSuperDocScopedOperation();
    auto* a = ws.transformer(QStringLiteral("A"));
    auto* b = ws.transformer(QStringLiteral("B"));
    TLFeatLink* link = ws.link(a, b);
    ws.stack().onEndSuperDocScopedOperation(QStringLiteral("Build"));
    QCOMPARE(n->documentObjects(TLObjProps::AllTypes), (QList<TLObjectID>{a->id(), b->id(), link->id()}));

    // The spies are themselves listeners, which is why they are made after the Build step: made
    // earlier, they would turn it into a batch that has to be delivered.
    QSignalSpy added(n, &TLDocAppNotifier::objectsAdded);
    QSignalSpy modified(n, &TLDocAppNotifier::objectsModified);
    ws.stack().onBeginSuperDocScopedOperation();
    auto* c = ws.transformer(QStringLiteral("C"));
    ws.stack().onEndSuperDocScopedOperation(QStringLiteral("Add"));
    QCOMPARE(added.count(), 1);
    // The first emission's first argument is the id list. It holds C alone, so A, B and the link
    // are not reported late to a listener that missed them.
    QCOMPARE(added.first().first().value<QList<TLObjectID>>(), QList<TLObjectID>{c->id()});
    QCOMPARE(modified.count(), 0);
}

// After a rename the node's views are told its properties changed, once, and nothing else is.
void TestNotifier::postRenameUpdateReportsTheNode()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    // B is there so that an update reaching more than the renamed node would show in the
    // comparison.
    ws.transformer(QStringLiteral("B"));
    RecordingNotifier* n = ws.delegate->notifier(ws.doc());
    n->batches.clear();
    a->postRenameUpdate();
    QCOMPARE(n->batches.size(), 1);
    QCOMPARE(n->batches[0].emitted, QStringList{QStringLiteral("modified:%1=0x1").arg(a->id())});
}

void TestNotifier::oneBatchPerOutermostOperation()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    RecordingNotifier* n = ws.delegate->notifier(ws.doc());
    n->batches.clear();
    auto* group = new GroupOperation(*ws.superDoc);
    for (int i = 0; i < 20; ++i)
        group->add(new MoveNodeOperation(ws.doc(), a->id(), QPointF(i + 1, 0)));
    // Adding B puts an extra entry into the same batch, which is why the check on A's entry below
    // uses contains and not equality.
    group->add(new AddTransformerOperation(ws.doc(), QStringLiteral("B"), QPointF()));
    group->execute(false);
    QCOMPARE(n->batches.size(), 1);
    // The node was modified many times: one entry with the position bit.
    QVERIFY(n->batches[0].emitted.contains(QStringLiteral("modified:%1=0x2").arg(a->id())));
    // Outside operations (as while loading) each change is its own delivery.
    n->batches.clear();
    a->setName(QStringLiteral("A2"));
    a->setLocation(QPointF(-5, -5));
    QCOMPARE(n->batches.size(), 2);
}

void TestNotifier::prerequisitesComeFirst()
{
    Workspace ws;
    RecordingNotifier* n = ws.delegate->notifier(ws.doc());
    ws.stack().onBeginSuperDocScopedOperation();
    auto* a = ws.transformer(QStringLiteral("A"));
    auto* b = ws.transformer(QStringLiteral("B"));
    TLFeatLink* link = ws.link(a, b);
    // The note is anchored to the link and the link needs both transformers, so this makes a chain
    // three levels deep.
    TLAnnotationNode* note = ws.doc()->addAnnotation(QStringLiteral("about the link"), link->id());
    // The operation is still open and its batch not yet delivered, so this clears earlier records
    // without losing the additions above.
    n->batches.clear();
    ws.stack().onEndSuperDocScopedOperation(QStringLiteral("Build"));
    QCOMPARE(n->batches.size(), 1);
    // The entries follow the levels: A and B need nothing and share the first one, the link comes
    // second, and the note, which rests on the link, comes last. A view can thus look up the ends
    // of a link when it hears of it.
    QCOMPARE(n->batches[0].emitted,
             QStringList({QStringLiteral("added:%1,%2").arg(a->id()).arg(b->id()),
                          QStringLiteral("added:%1").arg(link->id()), QStringLiteral("added:%1").arg(note->id())}));
}

void TestNotifier::undoAndRedoAreOneBatchEach()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    auto* b = ws.transformer(QStringLiteral("B"));
    TLFeatLink* link = ws.link(a, b);
    RecordingNotifier* n = ws.delegate->notifier(ws.doc());
    auto* del = new DeleteObjectsOperation(ws.doc(), {a->id()});
    n->batches.clear();
    // Executing also records the operation on the stack, so undoLast and redoLast below act on
    // this deletion.
    del->execute(false);
    QCOMPARE(n->batches.size(), 1);
    // The link is removed with the node it starts from, in the same entry. Only the first entry is
    // compared, which leaves room for changes reported on what remains.
    QCOMPARE(n->batches[0].emitted.first(), QStringLiteral("removed:%1,%2").arg(a->id()).arg(link->id()));
    n->batches.clear();
    ws.stack().undoLast();
    QCOMPARE(n->batches.size(), 1);
    // The node comes back before the link that rests on it; between them the first pass's
    // modifications (the port of B that the link joins again).
    const QStringList& got = n->batches[0].emitted;
    QCOMPARE(got.first(), QStringLiteral("added:%1").arg(a->id()));
    QCOMPARE(got.last(), QStringLiteral("added:%1").arg(link->id()));
    QCOMPARE(got.size(), 3);
    QVERIFY(got.at(1).startsWith(QLatin1String("modified:")));
    n->batches.clear();
    ws.stack().redoLast();
    QCOMPARE(n->batches.size(), 1);
}

void TestNotifier::addedAndRemovedInOneBatchIsSilent()
{
    Workspace ws;
    auto* keep = ws.transformer(QStringLiteral("Keep"));
    RecordingNotifier* n = ws.delegate->notifier(ws.doc());
    n->batches.clear();
    ws.stack().onBeginSuperDocScopedOperation();
    auto* temp = ws.transformer(QStringLiteral("Temp"));
    // The move gives Temp a modification as well, so that its added, modified and removed records
    // must all cancel out.
    temp->setLocation(QPointF(4, 4));
    ws.doc()->deleteObject(temp->id());
    // A change to a lasting object makes the batch worth delivering; the comparison then shows
    // that Temp left no trace in it.
    keep->setName(QStringLiteral("Kept"));
    ws.stack().onEndSuperDocScopedOperation(QStringLiteral("x"));
    QCOMPARE(n->allSignals(), QStringList({QStringLiteral("modified:%1=0x1").arg(keep->id())}));
}

void TestNotifier::componentChangesReachTheTopLevelObject()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    TLFeatureType* ft = a->featureTypes(TLObjProps::InputPort).first();
    RecordingNotifier* n = ws.delegate->notifier(ws.doc());
    n->batches.clear();
    ws.stack().onBeginSuperDocScopedOperation();
    // The attribute is a component of a feature type, which is itself a component of A: the change
    // has to climb two levels to reach the top-level object.
    TLAttribute* attr = ft->addAttribute({QStringLiteral("name"), QStringLiteral("char(20)"), {}, {}});
    ws.stack().onEndSuperDocScopedOperation(QStringLiteral("attr"));
    // The top-level object hears of a new component (0x1e), the component gets its own bits.
    QCOMPARE(n->allSignals(), QStringList({QStringLiteral("modified:%1=0x1e,%2=0x421").arg(a->id()).arg(attr->id())}));
    n->batches.clear();
    ws.stack().onBeginSuperDocScopedOperation();
    attr->setLocation(QPointF(1, 1)); // an object-level bit of a component goes to its node
    ws.stack().onEndSuperDocScopedOperation(QStringLiteral("attr"));
    // The mask is the same 0x2 that moving a node gives in oneBatchPerOutermostOperation. Equality
    // also shows that the attribute gets no entry of its own this time.
    QCOMPARE(n->allSignals(), QStringList({QStringLiteral("modified:%1=0x2").arg(a->id())}));
}

void TestNotifier::prerequisiteCycleDoesNotHang()
{
    Workspace ws;
    RecordingNotifier* n = ws.delegate->notifier(ws.doc());
    auto* x = ws.doc()->addAnnotation(QStringLiteral("x"));
    // An anchor needs the id of an existing object, so y can point to x at once, while x can be
    // pointed back to y only afterwards.
    auto* y = ws.doc()->addAnnotation(QStringLiteral("y"), x->id());
    n->batches.clear();
    ws.stack().onBeginSuperDocScopedOperation();
    x->setAnchorID(y->id()); // x rests on y and y on x
    x->setName(QStringLiteral("x2"));
    y->setName(QStringLiteral("y2"));
    ws.stack().onEndSuperDocScopedOperation(QStringLiteral("cycle"));
    QCOMPARE(n->batches.size(), 1);
    QStringList ids;
    // For example, "modified:5=0x1,6=0x1" becomes "5=0x1,6=0x1" and then two items. Counting items
    // and not signals lets the test pass whether the two objects arrive together or apart.
    for (const QString& s : n->allSignals())
        ids += s.section(QLatin1Char(':'), 1).split(QLatin1Char(','));
    QCOMPARE(ids.size(), 2); // both delivered, once each
    const QList<TLObjectID> order = n->documentObjects(TLObjProps::AllTypes);
    QCOMPARE(order.size(), 2);
}

// Each pass lists, in id order, the objects whose prerequisites earlier passes listed; a pass that
// could list nothing (a cycle) lists everything left, in id order.
void TestNotifier::documentObjectsGoPassByPassInIdOrder()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    auto* b = ws.transformer(QStringLiteral("B"));
    auto* x = ws.doc()->addAnnotation(QStringLiteral("x"));
    auto* y = ws.doc()->addAnnotation(QStringLiteral("y"), x->id());
    x->setAnchorID(y->id());
    auto* z = ws.doc()->addAnnotation(QStringLiteral("z"), x->id());
    TLFeatLink* link = ws.link(b, a);
    auto* onLink = ws.doc()->addAnnotation(QStringLiteral("on link"), link->id());
    auto* free = ws.doc()->addAnnotation(QStringLiteral("free"));
    // Worked through: the first pass lists A, B and free, the second the link, the third the note
    // on the link. Then x and y wait for each other and z waits for x, so nothing is ready and the
    // three are listed together. z is not in the cycle but is stuck behind it.
    QCOMPARE(ws.doc()->appNotifier()->documentObjects(TLObjProps::AllTypes),
             QList<TLObjectID>({a->id(), b->id(), free->id(), link->id(), onLink->id(), x->id(), y->id(), z->id()}));
}

void TestNotifier::documentObjectsListsPrerequisitesFirst()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    auto* b = ws.transformer(QStringLiteral("B"));
    auto* note = ws.doc()->addAnnotation(QStringLiteral("n"), a->id());
    TLFeatLink* link = ws.link(b, a);
    const QList<TLObjectID> order = ws.doc()->appNotifier()->documentObjects(TLObjProps::AllTypes);
    // The count is checked first because indexOf gives -1 for a missing id, which would pass the
    // "less than" checks below.
    QCOMPARE(order.size(), 4);
    QVERIFY(order.indexOf(a->id()) < order.indexOf(note->id()));
    QVERIFY(order.indexOf(a->id()) < order.indexOf(link->id()));
    QVERIFY(order.indexOf(b->id()) < order.indexOf(link->id()));
    QCOMPARE(ws.doc()->appNotifier()->documentObjects(TLObjProps::Transformer), QList<TLObjectID>({a->id(), b->id()}));
}

void TestNotifier::queriesAnswerFromTheDocument()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    TLDocAppNotifier* n = ws.doc()->appNotifier();
    QCOMPARE(n->objectType(a->id()), TLObjProps::Transformer);
    // An id the document does not hold gives NoType, and below it counts as not visible; neither
    // call throws.
    QCOMPARE(n->objectType(12345), TLObjProps::NoType);
    QVERIFY(!n->objectVisible(12345));
    const QList<TLObjectID> parts = n->objectComponents(a->id());
    QCOMPARE(parts.first(), a->id());
    QCOMPARE(parts.size(), 5); // the node, two feature types, their two ports
    QVERIFY(n->objectComponents(parts.at(1)).isEmpty()); // only top-level objects answer
    TLObjPropsRecord r;
    QVERIFY(n->fillInObjectInfo(a->id(), &r));
    QCOMPARE(r.name(), QStringLiteral("A"));
    // A null record is refused with false, even though the id is valid.
    QVERIFY(!n->fillInObjectInfo(a->id(), nullptr));
}

ZYV_TEST_MAIN(TestNotifier)
#include "tst_notifier.moc"
#include <QPointF>
