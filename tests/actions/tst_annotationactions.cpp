/*
 * Checks how annotations are inserted, attached, converted, shown and hidden on a canvas, and what
 * undo brings back. Each test builds a fresh AnnotationCanvas, runs an action or canvas call, and
 * reads the result from the document, the undo stack or the scene. Events are drained before the
 * scene is looked at, so that queued canvas work is done by then. The step count and undo text
 * show that one user action makes one step.
 */
#include "actioncanvasfixture.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "actions/addannotationnodeaction.h"
#include "actions/convertinfonodesaction.h"
#include "actions/showhideinfonodesaction.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicstextitem.h"
#include "canvas/tlgraphicstoolbarproxy.h"
#include "canvas/tlgraphicsscene.h"
#include "telemetry/telemetrysink.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QToolBar>

namespace {

using zyv::internal::_v0::telemetry::TelemetrySink;

// Adds to the linked pair what the tests keep asking for. The operation stack belongs to the
// fixture's own document, so step counts start afresh in each test and each data row.
struct AnnotationCanvas : LinkedActionCanvas
{
    TLSuperDocOperationStack& stack() { return doc.operationStack(); }
    TLMainDoc* main() { return doc.mainDocument(); }
    // Returns either the plain annotations or the summaries, not both: the type test is compared
    // with the flag, so false keeps those that are not summaries. Comments of other classes fail
    // the cast and are skipped.
    QList<TLAnnotationNode*> annotations(bool summary = false)
    {
        QList<TLAnnotationNode*> result;
        for (TLCommentNode* c : main()->getComments())
            if (auto* a = dynamic_cast<TLAnnotationNode*>(c);
                a && (a->objectType() == TLObjProps::SummaryAnnotation) == summary)
                result.append(a);
        return result;
    }
    QList<TLObjProps*> records(const QList<TLObject*>& objects)
    {
        QList<TLObjProps*> result;
        for (TLObject* o : objects)
            result.append(canvas->objectInfo(o->id()));
        return result;
    }
};

} // namespace

// Qt Test calls initTestCase() once before the tests, and a slot ending in _data supplies the rows
// for the slot it is named after. A Q_OBJECT class defined in a .cpp file needs the .moc include
// at the end to build.
class TestAnnotationActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { zyvtest::loadCatalogue(); }
    void insertOrAttach_data();
    void insertOrAttach();
    void hiddenConnections();
    void insertShowsHiddenAnnotations();
    void convertSummaryAnnotation();
    void summaryAnnotationsShortcut();
    void summaryAnnotationsMenu_data();
    void summaryAnnotationsMenu();
    void workspaceSummaryAtTopRight();
    void undoInTheMiddleOfAnEditTakesTheToolbar();
};

void TestAnnotationActions::insertOrAttach_data()
{
    QTest::addColumn<QString>("selection"); // a, b: transformers; n1, n2: free annotations
    QTest::addColumn<QString>("undoText");
    QTest::addColumn<int>("newAnnotations");
    QTest::addColumn<QString>("anchorsAfter"); // anchor of each of n1, n2 afterwards ("-": none)
    QTest::newRow("nothing selected: a free annotation") << "" << "Insert Annotation" << 1 << "-,-";
    QTest::newRow("one transformer") << "a" << "Attach Annotation to 'A'" << 1 << "-,-";
    QTest::newRow("two annotations and a transformer: both attach, none made")
        << "n1,n2,a" << "Attach Annotation to 'A'" << 0 << "A,A";
    // With two transformers there is no single target, so n1 stays free and each transformer gets
    // an annotation of its own. In the row above, the one transformer takes both selected
    // annotations and nothing new is made.
    QTest::newRow("two transformers and an annotation: one new each")
        << "a,b,n1" << "Attach Annotation(s)" << 2 << "-,-";
}

// Ctrl+K's canvas form on the selection.
void TestAnnotationActions::insertOrAttach()
{
    QFETCH(QString, selection);
    QFETCH(QString, undoText);
    QFETCH(int, newAnnotations);
    QFETCH(QString, anchorsAfter);
    AnnotationCanvas f;
    TLAnnotationNode* n1 = f.main()->addAnnotation(QStringLiteral("first"));
    n1->setLocation(QPointF(0, 200));
    TLAnnotationNode* n2 = f.main()->addAnnotation(QStringLiteral("second"));
    n2->setLocation(QPointF(300, 200));
    zyvtest::drainEvents();
    const QHash<QString, TLObject*> byName{{"a", f.a}, {"b", f.b}, {"n1", n1}, {"n2", n2}};
    QList<unsigned long long> ids;
    for (const QString& name : selection.split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.append(byName.value(name)->id());
    f.canvas->selectObjects(ids);
    TelemetrySink& sink = TelemetrySink::instance();
    sink.startTelemetrySession();
    // The sink is shared by the whole process, so an event left by an earlier row could otherwise
    // satisfy the check for annotation_added.
    sink.clearRecordedEvents();
    AddAnnotationNodeAction action(f.canvas.get(), false, QPointF(), nullptr);
    QCOMPARE(action.text(), QStringLiteral("Insert &Annotation"));
    QCOMPARE(action.shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
    QVERIFY(action.isEnabled());
    action.trigger();
    // One step is expected even where two annotations are attached or two are made. Those added
    // above went straight to the document and must not show up on the stack.
    QCOMPARE(f.stack().count(), 1);
    QCOMPARE(f.stack().undoText(), undoText);
    QCOMPARE(int(f.annotations().size()), 2 + newAnnotations);
    const QStringList anchors = anchorsAfter.split(QLatin1Char(','));
    for (int i = 0; i < 2; ++i) {
        const TLAnnotationNode* n = i == 0 ? n1 : n2;
        // A free annotation has INVALID_ID as its anchor; no object is found for it, which the
        // rows write as "-".
        const TLObject* anchor = f.main()->objectWithID(n->anchorID());
        QCOMPARE(anchor ? anchor->name() : QStringLiteral("-"), anchors.at(i));
    }
    // anchorsAfter speaks only of n1 and n2, so the anchor of a new annotation is checked here,
    // taking the last in the list as the new one.
    if (selection == QLatin1String("a"))
        QCOMPARE(f.annotations().last()->anchorID(), f.a->id());
    bool sent = false;
    for (const auto& record : sink.recordedEvents())
        sent = sent || record.event == QLatin1String("annotation_added");
    // Stopped before the check: a failing QVERIFY returns from the test at once and would leave
    // the session running.
    sink.stopTelemetrySession();
    QVERIFY(sent);
    // One undo has to take back everything: new annotations go, and in the row where n1 was
    // attached to A it becomes free again.
    f.stack().undoLast();
    QCOMPARE(int(f.annotations().size()), 2);
    QCOMPARE(n1->anchorID(), TLObject::INVALID_ID);
}

// An entry built for hidden connections only is disabled; a hidden connection in a mixed choice is left out.
void TestAnnotationActions::hiddenConnections()
{
    AnnotationCanvas f;
    f.link->setHidden(true);
    zyvtest::drainEvents();
    AddAnnotationNodeAction onlyHidden(f.canvas.get(), f.records({f.link}), -1, nullptr);
    QCOMPARE(onlyHidden.text(), QStringLiteral("&Attach Annotation"));
    QVERIFY(!onlyHidden.isEnabled());
    // Dropping the hidden link leaves A as the only target, hence the undo text for a single
    // transformer and just one new annotation. The action above had nothing left to attach to.
    AddAnnotationNodeAction mixed(f.canvas.get(), f.records({f.link, f.a}), -1, nullptr);
    QVERIFY(mixed.isEnabled());
    mixed.trigger();
    QCOMPARE(f.stack().undoText(), QStringLiteral("Attach Annotation to 'A'"));
    QCOMPARE(int(f.annotations().size()), 1);
    QCOMPARE(f.annotations().first()->anchorID(), f.a->id());
}

// With annotations switched off, the insertion switches them on in the same step; one undo takes both back.
void TestAnnotationActions::insertShowsHiddenAnnotations()
{
    AnnotationCanvas f;
    TLAnnotationNode* old = f.main()->addAnnotation(QStringLiteral("old"), f.b->id());
    old->setVisible(false);
    QVERIFY(!f.doc.showHideNodeState(TLObjProps::Annotation));
    AddAnnotationNodeAction::addAnnotation({}, QString(), f.canvas.get(), QPointF(), -1);
    // A single step covers both the new annotation and the switch; with two, the one undo below
    // would bring back only part of the old state.
    QCOMPARE(f.stack().count(), 1);
    QVERIFY(old->isVisible());
    QVERIFY(f.doc.showHideNodeState(TLObjProps::Annotation));
    f.stack().undoLast();
    QCOMPARE(int(f.annotations().size()), 1);
    QVERIFY(!old->isVisible());
    QVERIFY(!f.doc.showHideNodeState(TLObjProps::Annotation));
}

// The converted annotation keeps text, place, size and anchor; one undo brings the summary back.
void TestAnnotationActions::convertSummaryAnnotation()
{
    AnnotationCanvas f;
    TLAnnotationNode* summary = f.main()->addAnnotation(QStringLiteral("Counts"), f.a->id(), true);
    summary->setLocation(QPointF(10, 120));
    zyvtest::drainEvents();
    TLGraphicsItem* item = f.canvas->sceneController()->graphicsItemForID(summary->id());
    QVERIFY(item);
    // Size and id are read now, because the conversion removes the summary: afterwards its item
    // and node pointers must not be used.
    const QSizeF shown = item->boundingRect().size();
    const unsigned long long summaryId = summary->id();
    ConvertInfoNodesAction convert(f.canvas.get(), f.canvas->objectInfo(summaryId), nullptr);
    QCOMPARE(convert.objectName(), QStringLiteral("EditSummaryAnnotationAction"));
    convert.trigger();
    zyvtest::drainEvents(); // the canvas's layout places the new annotation
    QCOMPARE(f.stack().undoText(), QStringLiteral("Convert Summary Annotation to Attached Annotation"));
    QVERIFY(!f.main()->objectWithID(summaryId));
    const QList<TLAnnotationNode*> plain = f.annotations();
    QCOMPARE(int(plain.size()), 1);
    QCOMPARE(plain.first()->text(), QStringLiteral("Counts"));
    QCOMPARE(plain.first()->anchorID(), f.a->id());
    // (the canvas's layout keeps it on its grid)
    QVERIFY(QLineF(plain.first()->location(), QPointF(10, 120)).length() < 2);
    QCOMPARE(plain.first()->size(), shown);
    f.stack().undoLast();
    // The summary is looked for under its old id, so undo has to restore the id as well as the
    // node.
    QVERIFY(f.main()->objectWithID(summaryId));
    QVERIFY(f.annotations().isEmpty());
}

// Ctrl+Shift+K on two transformers, one with a summary: adds the missing one; again: hides both. With a
// transformer that has one and a plain annotation selected, it decides to show and adds nothing.
void TestAnnotationActions::summaryAnnotationsShortcut()
{
    AnnotationCanvas f;
    f.main()->addAnnotation(QStringLiteral("Counts"), f.a->id(), true);
    zyvtest::drainEvents();
    // Built once, before anything is selected, and triggered three times: it has to read the
    // canvas's selection at each trigger.
    ShowHideInfoNodesAction toggle(f.canvas.get());
    QCOMPARE(toggle.shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+K")));
    f.canvas->selectObjects({f.a->id(), f.b->id()});
    toggle.trigger();
    QCOMPARE(f.stack().undoText(), QStringLiteral("Show Summary Annotations"));
    QCOMPARE(int(f.annotations(true).size()), 2);
    zyvtest::drainEvents();
    f.canvas->selectObjects({f.a->id(), f.b->id()});
    toggle.trigger();
    QCOMPARE(f.stack().undoText(), QStringLiteral("Hide Summary Annotations"));
    // Hiding takes the summaries out of the document's comments instead of making them invisible,
    // so the undo has to bring both back.
    QVERIFY(f.annotations(true).isEmpty());
    f.stack().undoLast();
    QCOMPARE(int(f.annotations(true).size()), 2);

    TLAnnotationNode* note = f.main()->addAnnotation(QStringLiteral("note"));
    note->setLocation(QPointF(0, 300));
    zyvtest::drainEvents();
    // The undo gave A its summary back and a plain annotation gets none, so nothing is missing and
    // the trigger must not add a step.
    const int steps = f.stack().count();
    f.canvas->selectObjects({f.a->id(), note->id()});
    toggle.trigger();
    QCOMPARE(f.stack().count(), steps);
}

void TestAnnotationActions::summaryAnnotationsMenu_data()
{
    QTest::addColumn<QString>("objects");
    QTest::addColumn<bool>("withSummaryOnA");
    QTest::addColumn<QString>("text"); // empty: hidden
    QTest::newRow("one transformer without") << "a" << false << "Show S&ummary Annotation";
    QTest::newRow("one transformer with") << "a" << true << "Hide S&ummary Annotation";
    // One missing summary is enough to offer "Show"; "Hide" needs all the chosen transformers to
    // have one.
    QTest::newRow("two, one without") << "a,b" << true << "Show S&ummary Annotations";
    QTest::newRow("a connection only") << "link" << false << "";
}

void TestAnnotationActions::summaryAnnotationsMenu()
{
    QFETCH(QString, objects);
    QFETCH(bool, withSummaryOnA);
    QFETCH(QString, text);
    AnnotationCanvas f;
    if (withSummaryOnA)
        f.main()->addAnnotation(QStringLiteral("Counts"), f.a->id(), true);
    zyvtest::drainEvents();
    const QHash<QString, TLObject*> byName{{"a", f.a}, {"b", f.b}, {"link", f.link}};
    QList<TLObject*> chosen;
    for (const QString& name : objects.split(QLatin1Char(',')))
        chosen.append(byName.value(name));
    ShowHideInfoNodesAction entry(f.canvas.get(), f.records(chosen), nullptr);
    QCOMPARE(entry.isVisible(), !text.isEmpty());
    if (text.isEmpty())
        return;
    QCOMPARE(entry.text(), text);
    entry.trigger();
    QCOMPARE(f.stack().count(), 1);
    const bool shown = entry.showFlag();
    // For "a,b" with a summary on A the entry shows and the count is 2, so A's is not doubled. For
    // "a" with one it hides and the count is 0.
    QCOMPARE(int(f.annotations(true).size()), shown ? int(chosen.size()) : 0);
}

namespace {

QList<TLGraphicsTextItem*> textItemsOf(TLCanvas* canvas)
{
    QList<TLGraphicsTextItem*> found;
    for (QGraphicsItem* item : canvas->scene()->items())
        if (auto* text = dynamic_cast<TLGraphicsTextItem*>(item))
            found.append(text);
    return found;
}

// The text formatting toolbars on the canvas.
int toolbarsIn(TLCanvas* canvas)
{
    int count = 0;
    // A proxy for some other toolbar adds 0, since the bool of the comparison is added to the
    // count.
    for (QGraphicsItem* item : canvas->scene()->items())
        if (auto* proxy = dynamic_cast<TLGraphicsToolbarProxy*>(item))
            count += proxy->toolBar()->objectName() == QLatin1String("TextFormattingToolbar");
    return count;
}

} // namespace

// The canvas's workspace summary: a free annotation at the visible top-right corner, one step, which also
// shows hidden annotations. Its text arrives written: the annotation takes the width of its lines, up to a
// reading width, and does not open for editing.
void TestAnnotationActions::workspaceSummaryAtTopRight()
{
    AnnotationCanvas f;
    // Taken before the insertion, so that a view change caused by the new item can't shift the
    // corner it is measured against.
    const QRectF visible = f.canvas->visibleScene();
    const QString paragraph = QStringLiteral("<p>The workspace reads the roads, keeps the major ones, ranks them by "
                                             "length and writes the ranking to a file for the map.</p>");
    f.canvas->addWorkspaceSummaryAnnotation(QStringLiteral("<b>Summary</b>") + paragraph);
    zyvtest::drainEvents();
    TLGraphicsItem* item = f.canvas->sceneController()->graphicsItemForID(f.annotations().value(0)->id());
    QVERIFY(item);
    const QRectF drawn = item->sceneBoundingRect();
    // The bounds are loose because text metrics depend on the fonts at hand. They still rule out
    // one long unwrapped line as well as a narrow, tall column.
    QVERIFY2(drawn.width() > 300 && drawn.width() < 600 && drawn.height() < drawn.width(),
             qPrintable(QStringLiteral("%1 x %2").arg(drawn.width()).arg(drawn.height())));
    for (TLGraphicsTextItem* text : textItemsOf(f.canvas.get()))
        QVERIFY(!text->isEditing());
    QCOMPARE(toolbarsIn(f.canvas.get()), 0);
    QCOMPARE(f.stack().count(), 1);
    QCOMPARE(f.stack().undoText(), QStringLiteral("Insert Annotation"));
    const QList<TLAnnotationNode*> made = f.annotations();
    QCOMPARE(int(made.size()), 1);
    QCOMPARE(made.first()->text(), QStringLiteral("<b>Summary</b>") + paragraph);
    QCOMPARE(made.first()->anchorID(), TLObject::INVALID_ID);
    // Scene positions are mapped to document ones before the comparison; a difference below 2 on
    // each axis passes.
    const QPointF corner = f.canvas->graphicsDelegate()->mapToDoc(visible.topRight());
    QVERIFY2(qAbs(made.first()->location().x() - corner.x()) < 2 && qAbs(made.first()->location().y() - corner.y()) < 2,
             qPrintable(QStringLiteral("at (%1, %2), corner (%3, %4)")
                            .arg(made.first()->location().x())
                            .arg(made.first()->location().y())
                            .arg(corner.x())
                            .arg(corner.y())));
}

// An annotation the user adds opens for editing with its formatting toolbar; undone in the middle of the
// edit, it takes the toolbar with it.
void TestAnnotationActions::undoInTheMiddleOfAnEditTakesTheToolbar()
{
    AnnotationCanvas f;
    AddAnnotationNodeAction::addAnnotation({}, QString(), f.canvas.get(), QPointF(300, -300), -1);
    zyvtest::drainEvents();
    bool editing = false;
    for (TLGraphicsTextItem* text : textItemsOf(f.canvas.get()))
        editing = editing || text->isEditing();
    QVERIFY(editing);
    QCOMPARE(toolbarsIn(f.canvas.get()), 1);
    f.stack().undoLast();
    // Drained before counting, so that any removal still queued after the undo has been carried
    // out.
    zyvtest::drainEvents();
    QVERIFY(f.annotations().isEmpty());
    QCOMPARE(toolbarsIn(f.canvas.get()), 0);
}

ZYV_TEST_MAIN(TestAnnotationActions)
#include "tst_annotationactions.moc"
