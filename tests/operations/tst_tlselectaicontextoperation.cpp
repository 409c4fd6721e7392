/*
 * Runs the editor once for the whole class and checks how sets of object ids are turned into the
 * assistant's context. The workspace is rebuilt before each test, and its objects are addressed by
 * short names that named() maps to ids. The tests cover three stages: reducing ids to valid ones,
 * building a step that holds just the difference to the current context, and widening a set of
 * objects with contents and links. The context itself lives in the view, so it outlasts a test
 * unless it is cleared.
 */
#include "zyvtest.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/aicontextutil.h"
#include "operations/tldeselectallaicontextoperation.h"
#include "operations/tlselectaicontextoperation.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlcommentnode.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QSignalSpy>

#include <memory>

// The assistant's context of a canvas in the started editor: which objects a step takes in or out,
// and that it leaves the context alone while the assistant is not available.
class TestTLSelectAIContextOperation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Destroys the application while the test object still exists, instead of leaving it to the
    // member's destructor.
    void cleanupTestCase() { app_.reset(); }
    void init();
    void validIds_data();
    void validIds();
    void stepHoldsOnlyWhatChanges_data();
    void stepHoldsOnlyWhatChanges();
    void unavailableContextChangesNothing();
    void widenedForTheAssistant_data();
    void widenedForTheAssistant();

private:
    // These three go through app_ at each call, so they work only between initTestCase() and
    // cleanupTestCase().
    TLMainDoc* main() const { return app_->coreDoc()->mainDocument(); }
    TLSuperDocView* view() const { return app_->mainWindow()->superView(); }
    TLCanvas* canvas() const { return view()->canvasForDocument(main()); }
    // Ids of the named objects of the workspace built by init().
    QSet<unsigned long long> named(const QStringList& names) const;

    std::unique_ptr<TLApp> app_;
    // Short name to object id. init() refills it, since the ids of an earlier test belong to
    // deleted objects.
    QHash<QString, unsigned long long> ids_;
};

// A failed check here makes Qt Test skip the test functions, so they can use app_, the main
// document and the view without testing for null.
void TestTLSelectAIContextOperation::initTestCase()
{
    app_ = std::make_unique<TLApp>();
    // The list holds the program name alone, so neither a workspace nor an option is passed.
    app_->commandLineInfo().parseCommandLine(QStringList{QStringLiteral("zyvtrellan")});
    QVERIFY(app_->initialize());
    QVERIFY(app_->isDocumentReady());
}

// A, B and C transformers; bookmark M holding A, B, an inner bookmark N and the annotation T; loop L
// holding C.
void TestTLSelectAIContextOperation::init()
{
    TLMainDoc* doc = main();
    // The ids are collected before anything is deleted, so the loop that deletes does not depend
    // on the document's changing list. The contains() check is needed because deleting one object
    // can take another one along, such as a link with its node.
    QList<unsigned long long> existing;
    for (const TLObject* object : doc->topLevelObjects())
        existing.append(object->id());
    for (unsigned long long id : std::as_const(existing))
        if (doc->contains(id))
            doc->deleteObject(id);
    ids_.clear();
    TLTransformerNode* a = doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(0, 0));
    TLTransformerNode* b = doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(200, 0));
    TLTransformerNode* c = doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("C"), QPointF(0, -600));
    TLCommentNode* t = doc->addComment(QStringLiteral("note"), QPointF(0, -100));
    TLBookmarkNode* n = doc->addBookmark(QStringLiteral("N"), QRectF(100, -150, 50, 50));
    TLBookmarkNode* m = doc->addBookmark(QStringLiteral("M"), QRectF(-50, 50, 400, 300));
    // Membership is set by id here. N is put inside M as a member but gets no contents of its own,
    // and C belongs to L alone, so M and L share nothing.
    m->addToContents({a->id(), b->id(), n->id(), t->id()});
    TLLoopNode* l = doc->addLoop(QStringLiteral("L"), QRectF(-50, -550, 300, 200));
    l->addToContents({c->id()});
    ids_ = {{"A", a->id()}, {"B", b->id()}, {"C", c->id()}, {"T", t->id()},
            {"N", n->id()}, {"M", m->id()}, {"L", l->id()}};
    // The view is shared by all tests, so the context of the previous one is cleared. Draining the
    // events then keeps work queued by this setup from running in the middle of the test.
    view()->setAIContextObjects(canvas(), {});
    zyvtest::drainEvents();
}

// The result is a set, so order and repeated names do not matter, and several unknown names become
// one id.
QSet<unsigned long long> TestTLSelectAIContextOperation::named(const QStringList& names) const
{
    QSet<unsigned long long> result;
    for (const QString& name : names)
        result.insert(ids_.value(name, 987654321)); // an unknown name stands for an id without object
    return result;
}

void TestTLSelectAIContextOperation::validIds_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("valid");
    // M itself is dropped, and so are its members N and T, which leaves A and B.
    QTest::newRow("a bookmark stands for its nodes, not bookmarks or annotations")
        << QStringList{"M"} << QStringList{"A", "B"};
    QTest::newRow("a loop joins with its contents") << QStringList{"L"} << QStringList{"L", "C"};
    // T is an annotation and still stays, because it is given directly; it is left out only when
    // it comes in through a bookmark. The "?" becomes an id without an object and is dropped.
    QTest::newRow("plain objects stay, unknown ids go") << QStringList{"A", "T", "?"} << QStringList{"A", "T"};
}

void TestTLSelectAIContextOperation::validIds()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, valid);
    QCOMPARE(ui::ai::util::getValidAIContextIds(canvas(), named(given)), named(valid));
    // Without a canvas there is nothing to check the ids against, and the result is empty even for
    // ids that exist.
    QVERIFY(ui::ai::util::getValidAIContextIds(nullptr, named(given)).isEmpty());
}

void TestTLSelectAIContextOperation::stepHoldsOnlyWhatChanges_data()
{
    QTest::addColumn<QStringList>("context");
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<bool>("select");
    QTest::addColumn<QStringList>("held");
    // M stands for A and B, and both are in the context, so nothing is left to add.
    QTest::newRow("adding what is there already: nothing")
        << QStringList{"A", "B"} << QStringList{"M"} << true << QStringList{};
    // M and C stand for A, B and C. Taking away A, which is in the context, leaves B and C.
    QTest::newRow("adding: only the new ones") << QStringList{"A"} << QStringList{"M", "C"} << true
                                               << QStringList{"B", "C"};
    // Removing keeps the overlap instead: of A, B and T, the context has A and T.
    QTest::newRow("removing: only those in the context")
        << QStringList{"A", "T"} << QStringList{"A", "B", "T"} << false << QStringList{"A", "T"};
}

void TestTLSelectAIContextOperation::stepHoldsOnlyWhatChanges()
{
    QFETCH(QStringList, context);
    QFETCH(QStringList, given);
    QFETCH(bool, select);
    QFETCH(QStringList, held);
    // The context must be set before the step is built, because the constructor compares the given
    // ids with it. The step is never executed here; ids() already shows the result.
    view()->setAIContextObjects(canvas(), named(context));
    TLSelectAIContextOperation op(main(), named(given), select);
    QCOMPARE(op.ids(), held.isEmpty() ? QSet<unsigned long long>() : named(held));
    QCOMPARE(op.select(), select);
}

// The account service that allows the assistant is not there: steps leave the context as it is and
// leave no undo entry.
void TestTLSelectAIContextOperation::unavailableContextChangesNothing()
{
    QVERIFY(!view()->isAIContextAvailable());
    view()->setAIContextObjects(canvas(), named({"A"}));
    // The spy is created after the context is set, so the signal count covers the steps alone and
    // not this preparation.
    QSignalSpy updated(view(), &TLSuperDocView::canvasAIContextObjectsUpdated);
    const int steps = app_->coreDoc()->operationStack().count();
    // With A in the context, the adding step holds B and the removing step holds A. Both have
    // something to do, so the unchanged context below comes from the missing availability and not
    // from an empty step.
    for (bool select : {true, false}) {
        auto* op = new TLSelectAIContextOperation(main(), named({"A", "B"}), select);
        QVERIFY(!op->ids().isEmpty());
        op->setDescription(QStringLiteral("Context"));
        op->execute(false);
    }
    auto* clear = new TLDeselectAllAIContextOperation(main(), named({"A"}));
    clear->setDescription(QStringLiteral("Clear Context"));
    clear->execute(false);
    QCOMPARE(app_->coreDoc()->operationStack().count(), steps);
    // The view returns an optional set, so the expected set is wrapped to give both sides the same
    // type. It also tells a context holding A from no value at all.
    QCOMPARE(view()->getAIContextObjects(canvas()), std::optional<QSet<unsigned long long>>(named({"A"})));
    QCOMPARE(updated.count(), 0);
}

void TestTLSelectAIContextOperation::widenedForTheAssistant_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("objects");
    QTest::addColumn<QStringList>("links"); // "from>to" of the links that join
    QTest::newRow("two transformers: the link between them joins, the one leaving them does not")
        << QStringList{"A", "B"} << QStringList{"A", "B"} << QStringList{"A>B"};
    // Unlike in validIds(), the bookmark itself remains in the set. Its members N and T still do
    // not join.
    QTest::newRow("a bookmark stays and brings its nodes and their link")
        << QStringList{"M"} << QStringList{"M", "A", "B"} << QStringList{"A>B"};
    // L brings C, but both links start at A, which is not in the set, so neither joins.
    QTest::newRow("a loop brings what it holds; the link to a node outside stays out")
        << QStringList{"L", "B"} << QStringList{"L", "C", "B"} << QStringList{};
    QTest::newRow("a lone transformer") << QStringList{"C"} << QStringList{"C"} << QStringList{};
}

// The objects handed to the assistant: bookmarks and loops bring what they hold, and links whose two
// ends are both among the objects join (links widen nothing further).
void TestTLSelectAIContextOperation::widenedForTheAssistant()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, objects);
    QFETCH(QStringList, links);
    TLMainDoc* doc = main();
    auto* a = dynamic_cast<TLTransformerNode*>(doc->objectWithID(ids_.value("A")));
    auto* b = dynamic_cast<TLTransformerNode*>(doc->objectWithID(ids_.value("B")));
    auto* c = dynamic_cast<TLTransformerNode*>(doc->objectWithID(ids_.value("C")));
    // Guards the casts and the first() calls below, which need ports to exist.
    QVERIFY(a && b && c && !a->outputs().isEmpty() && !b->inputs().isEmpty() && !c->inputs().isEmpty());
    // Both links leave the same output of A: one ends inside bookmark M, the other in loop L. Each
    // row picks a set that holds both ends of a link or just one.
    doc->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
    doc->addFeatureLink(a->outputs().first()->id(), c->inputs().first()->id());
    zyvtest::drainEvents();
    QSet<TLObject*> set;
    for (unsigned long long id : named(given))
        set.insert(doc->objectWithID(id));
    ui::ai::util::expandObjectSetForAIContext(canvas(), set);
    QSet<TLObject*> expected;
    for (unsigned long long id : named(objects))
        expected.insert(doc->objectWithID(id));
    QStringList joined;
    // The loop runs over a copy because it removes the links from set. What remains can then be
    // compared with the expected objects, and the links are compared by name. No row expects more
    // than one link, so the order of the set does not affect the list.
    const QSet<TLObject*> widened = set;
    for (TLObject* object : widened)
        if (auto* link = dynamic_cast<TLFeatLink*>(object)) {
            joined.append(link->fromPort()->parentNode()->name() + QLatin1Char('>') + link->toPort()->parentNode()->name());
            set.remove(object);
        }
    QCOMPARE(set, expected);
    QCOMPARE(joined, links);
    // A has two links, yet without a canvas the set comes back as it was.
    QSet<TLObject*> untouched{a};
    ui::ai::util::expandObjectSetForAIContext(nullptr, untouched);
    QCOMPARE(untouched, QSet<TLObject*>{a});
}

ZYV_TEST_MAIN(TestTLSelectAIContextOperation)
#include "tst_tlselectaicontextoperation.moc"
