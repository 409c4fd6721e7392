/*
 * Drives the canvas actions that attach an annotation to another object, make it follow its anchor
 * and detach it, then checks the anchor, the undo text and whether each action is offered. Tests
 * build an AttachCanvas of their own, so the document, canvas and undo stack start afresh.
 * Scripted dialog answers and dialog records are reached through static QZYVInteraction calls
 * instead, so they are shared and have to be cleared between tests. An answer must be pushed
 * before the action is triggered, because the dialog takes it while it runs.
 */
#include "actioncanvasfixture.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "actions/attachtobookmarknodeaction.h"
#include "actions/attachtofeaturelinkaction.h"
#include "actions/attachtorecordnodeaction.h"
#include "actions/attachtotransformeraction.h"
#include "actions/detachcommentnodeaction.h"
#include "actions/followattachednodenodeaction.h"
#include "actions/runnodeselectdlg.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatlink.h"
#include "uicore/parsabletext.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"


namespace {

// Adds a free annotation to the linked canvas; the nodes a and b and the connection link used as
// anchors come from the base.
struct AttachCanvas : LinkedActionCanvas
{
    AttachCanvas()
    {
        note = doc.mainDocument()->addAnnotation(QStringLiteral("note"));
        note->setLocation(QPointF(0, 300));
        // Lets pending events run, so that the canvas has dealt with the new note before a test
        // builds actions on it.
        zyvtest::drainEvents();
    }
    TLSuperDocOperationStack& stack() { return doc.operationStack(); }
    // Borrowed from the document that created it; never deleted here.
    TLAnnotationNode* note = nullptr;
};

// Answers the next selection dialog with the entry `choice` (and the form values).
void answerSelection(const QString& choice, const QVariantMap& values = {})
{
    QZYVScriptedAnswer answer;
    // Has to equal the title of the selection dialog, which the direct RunNodeSelectDlg calls
    // below pass themselves.
    answer.match = QStringLiteral("Attach Annotation");
    answer.answer = QStringLiteral("Ok");
    answer.values = values;
    // The choice goes in encoded, and last, so it replaces any CHOICEMAC the caller put in values.
    answer.values.insert(QStringLiteral("CHOICEMAC"), ui::core::zyvParsableTextEncode(choice));
    QZYVInteraction::pushAnswer(answer);
}

} // namespace

class TestAttachActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { zyvtest::loadCatalogue(); }
    // Qt Test calls this before every test function, so an answer left over from a failed test
    // cannot reach the next one.
    void init() { QZYVInteraction::clear(); }
    void labelsAreDistinct();
    void attachEntries();
    void attachToConnectionHalfWay();
    void attachToTransformerUndo();
    void followAndDetach();
    void goneAnchorDoesNothing();
};

// Equal labels become one entry each, the later ones numbered in list order; the dialog lists them in
// plain string order; choosing a numbered entry gives that object. Nothing to offer shows no dialog.
void TestAttachActions::labelsAreDistinct()
{
    QCOMPARE(tlnodeselect::distinctLabels({"Roads", "Parks", "Roads", "Roads"}),
             (QList<QString>{"Roads", "Parks", "Roads (2)", "Roads (3)"}));
    // Plain order compares character codes: capitals come before "a", and "T10" precedes "T2"
    // because '1' sorts below '2'.
    QCOMPARE(tlnodeselect::dialogEntries({"T2", "a", "T10", "B"}), (QList<QString>{"B", "T10", "T2", "a"}));
    AttachCanvas f;
    // Two transformers under one name (as a file may hold them).
    TLTransformerNode* first = f.a;
    TLTransformerNode* second = f.b;
    second->setName(first->name());
    QCOMPARE(tlnodeselect::label(first), tlnodeselect::label(second));
    // The number follows the order of the list passed in, {first, second}, so " (2)" means second.
    answerSelection(tlnodeselect::label(first) + QStringLiteral(" (2)"));
    QCOMPARE(RunNodeSelectDlg<TLTransformerNode>(QStringLiteral("Attach Annotation"), QStringLiteral("Attach to:"),
                                                 {first, second}, {}, {}, nullptr),
             second);
    answerSelection(tlnodeselect::label(first));
    QCOMPARE(RunNodeSelectDlg<TLTransformerNode>(QStringLiteral("Attach Annotation"), QStringLiteral("Attach to:"),
                                                 {first, second}, {}, {}, nullptr),
             first);
    // The two dialogs above left records, which would make the isEmpty() check below fail.
    QZYVInteraction::clearRecords();
    QCOMPARE(RunNodeSelectDlg<TLTransformerNode>(QStringLiteral("Attach Annotation"), QStringLiteral("Attach to:"), {},
                                                 {}, {}, nullptr),
             nullptr);
    QVERIFY(QZYVInteraction::records().isEmpty());
}

// A workspace without bookmarks offers the bookmark entry disabled; the other entries are enabled.
void TestAttachActions::attachEntries()
{
    AttachCanvas f;
    AttachToBookmarkNodeAction bookmark(f.canvas.get(), f.note->id(), nullptr);
    QCOMPARE(bookmark.text(), QStringLiteral("Attach to &Bookmark..."));
    QVERIFY(!bookmark.isEnabled());
    QCOMPARE(bookmark.toolTip(), QStringLiteral("Attach the Annotation to a Bookmark..."));
    AttachToFeatureLinkAction link(f.canvas.get(), f.note->id(), nullptr);
    // Object names do not follow the class names: the connection action is "AttachToFeatureType"
    // and the record node action "AttachToTransformer". Code that looks actions up by name depends
    // on these strings.
    QCOMPARE(link.objectName(), QStringLiteral("AttachToFeatureType"));
    QVERIFY(link.isEnabled());
    AttachToTransformerAction transformer(f.canvas.get(), f.note->id(), nullptr);
    AttachToRecordNodeAction featureType(f.canvas.get(), f.note->id(), nullptr);
    QCOMPARE(featureType.objectName(), QStringLiteral("AttachToTransformer"));
    QVERIFY(transformer.isEnabled());
    // On this canvas the record node entry is disabled as well, not just the bookmark one.
    QVERIFY(!featureType.isEnabled());
    f.doc.mainDocument()->addBookmark(QStringLiteral("Box"), QRectF(0, 0, 10, 10));
    // A new action is built once the bookmark exists; the test does not claim that the earlier one
    // updates itself.
    AttachToBookmarkNodeAction later(f.canvas.get(), f.note->id(), nullptr);
    QVERIFY(later.isEnabled());
}

// The slider left at its start value anchors the annotation half way along the connection.
void TestAttachActions::attachToConnectionHalfWay()
{
    AttachCanvas f;
    AttachToFeatureLinkAction link(f.canvas.get(), f.note->id(), nullptr);
    // No form values are passed, so the slider keeps its start value, which the last check reads
    // back as 0.5.
    answerSelection(f.link->label());
    link.trigger();
    QCOMPARE(f.note->anchorID(), f.link->id());
    QCOMPARE(f.stack().undoText(), QStringLiteral("Attach Annotation to '%0'").arg(f.link->name()));
    TLGraphicsItem* item = f.canvas->sceneController()->graphicsItemForID(f.link->id());
    QVERIFY(item);
    // The item gives its anchor point in canvas coordinates; it is mapped to document coordinates
    // to be comparable with the note's location.
    const QPointF half = f.canvas->graphicsDelegate()->mapToDoc(item->anchorPoint(0.5));
    // Document y grows upwards and the location is the top left corner, so half the height is
    // subtracted. A 100 by 40 note at (0, 300) has its middle at (50, 280).
    const QPointF middle(f.note->location().x() + 0.5 * f.note->size().width(),
                         f.note->location().y() - 0.5 * std::abs(f.note->size().height()));
    QVERIFY2(QLineF(middle, half).length() < 1, qPrintable(QStringLiteral("%1,%2 vs %3,%4")
                                                               .arg(middle.x())
                                                               .arg(middle.y())
                                                               .arg(half.x())
                                                               .arg(half.y())));
    const QVariantMap values = QZYVInteraction::records().last().values;
    QCOMPARE(values.value(QStringLiteral("ANCHOR_POSITION")).toString(), QStringLiteral("0.5"));
}

// Attaching to a transformer, and its undo, which gives the previous anchor back.
void TestAttachActions::attachToTransformerUndo()
{
    AttachCanvas f;
    // Set on the model directly, so that undo has an anchor other than "none" to restore.
    f.note->setAnchorID(f.a->id());
    AttachToTransformerAction transformer(f.canvas.get(), f.note->id(), nullptr);
    answerSelection(QStringLiteral("B"));
    transformer.trigger();
    QCOMPARE(f.note->anchorID(), f.b->id());
    QCOMPARE(f.stack().undoText(), QStringLiteral("Attach Annotation to 'B'"));
    f.stack().undoLast();
    QCOMPARE(f.note->anchorID(), f.a->id());
    // Cancelled: nothing changes.
    QZYVInteraction::pushAnswer(QStringLiteral("Attach Annotation"), QStringLiteral("Cancel"));
    // The same action opens the dialog again on each trigger.
    transformer.trigger();
    QCOMPARE(f.note->anchorID(), f.a->id());
}

// Follow and detach are offered for an attached annotation only; each is one step that undoes.
void TestAttachActions::followAndDetach()
{
    AttachCanvas f;
    FollowAttachedNodeNodeAction freeFollow(f.canvas.get(), f.canvas->objectInfo(f.note->id()), nullptr);
    DetachCommentNodeAction freeDetach(f.canvas.get(), f.canvas->objectInfo(f.note->id()), nullptr);
    QVERIFY(!freeFollow.isVisible());
    QVERIFY(!freeDetach.isVisible());
    f.note->setAnchorID(f.a->id());
    zyvtest::drainEvents();
    // Built from object info fetched after anchoring; the two actions above were made for the
    // unattached note.
    FollowAttachedNodeNodeAction follow(f.canvas.get(), f.canvas->objectInfo(f.note->id()), nullptr);
    QVERIFY(follow.isVisible());
    QCOMPARE(follow.text(), QStringLiteral("Follo&w Attached Object"));
    // Read rather than assumed, so the test holds for either default.
    const bool before = f.note->followAnchor();
    QCOMPARE(follow.isChecked(), before);
    follow.toggle();
    QCOMPARE(f.note->followAnchor(), !before);
    QCOMPARE(f.stack().undoText(), QStringLiteral("Follow Attached Object 'A'"));
    f.stack().undoLast();
    QCOMPARE(f.note->followAnchor(), before);

    // The cast picks the constructor that takes the node itself instead of its object info.
    DetachCommentNodeAction detach(f.canvas.get(), static_cast<TLCommentNode*>(f.note), nullptr);
    QVERIFY(detach.isVisible());
    QCOMPARE(detach.toolTip(), QStringLiteral("Detach the Annotation"));
    detach.trigger();
    QCOMPARE(f.note->anchorID(), TLObject::INVALID_ID);
    QCOMPARE(f.stack().undoText(), QStringLiteral("Detach Annotation From 'A'"));
    f.stack().undoLast();
    QCOMPARE(f.note->anchorID(), f.a->id());
}

// An anchor deleted after the menu was built makes follow and detach do nothing.
void TestAttachActions::goneAnchorDoesNothing()
{
    AttachCanvas f;
    f.note->setAnchorID(f.b->id());
    zyvtest::drainEvents();
    // Both actions must exist before the anchor is deleted, since the case tested is an action
    // that outlives its anchor.
    FollowAttachedNodeNodeAction follow(f.canvas.get(), f.canvas->objectInfo(f.note->id()), nullptr);
    DetachCommentNodeAction detach(f.canvas.get(), f.canvas->objectInfo(f.note->id()), nullptr);
    f.doc.mainDocument()->deleteObjects({f.b->id()});
    follow.toggle();
    detach.trigger();
    // Holds only if the direct model calls above leave no undo step either, so an undo step here
    // would come from an action.
    QVERIFY(!f.stack().canUndo());
}

ZYV_TEST_MAIN(TestAttachActions)
#include "tst_attachactions.moc"
