/*
 * Drives the annotation editor in a live dock, from the form fields and the text edit through
 * Apply to the annotation and the operation stack. Each test builds a CommentDock, and selecting
 * one of its annotations makes the dock show the editor that view() returns. Edits stay pending in
 * the view until Apply turns them into one compound step, which the tests open to see the
 * operations in it. Refreshing, read-only use and deletion are tested by calling the item
 * directly.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"
#include "zyvtesttransformer.h"

#include "dockfixture.h"

#include "editors/qzyvcommenteditorview.h"
#include "editors/tlcommentdetailsitem.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/annotationfollowanchoroperation.h"
#include "operations/commentsetpropertiesoperation.h"
#include "operations/commentsetwordwrapoperation.h"
#include "operations/tlobjectrenameoperation.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "params/validator.h"
#include "prompter/qzyvparameter.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvrichedit.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>

using dockfixture::DockWorkspace;

namespace {

// One transformer and an annotation attached to it, in the dock's workspace.
struct CommentDock
{
    CommentDock()
    {
        anchor = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("A"));
        // The text has markup that the editor may write out in its own way;
        // onlyRealChangesAreSteps() checks that this alone does not count as an edit.
        note = ws.main()->addAnnotation(QStringLiteral("<b>first</b> note"), anchor->id());
        // This one has no anchor, so it shows what the view hides for an unattached annotation.
        loose = ws.main()->addAnnotation(QStringLiteral("loose"));
        ws.settle();
    }
    TLCommentDetailsItem* item() const { return qobject_cast<TLCommentDetailsItem*>(ws.dock->currentItem()); }
    // Null until an annotation is selected in the dock; set() uses the result unchecked.
    QZYVCommentEditorView* view() const { return item() ? item()->commentView() : nullptr; }
    void set(const QString& name, const QString& value) { ws.setField(view(), name, value); }
    void apply() { ws.apply(); }
    DockWorkspace ws;
    TLTransformerNode* anchor = nullptr;
    TLAnnotationNode* note = nullptr;
    TLAnnotationNode* loose = nullptr;
};

// The step last applied sits just below the stack's index: with an index of 1 it is operation(0).
// The result is null when that step is not a compound one. Call this only after a step was made,
// as an index of 0 would ask for operation(-1).
const TLSuperDocCompoundOperation* topCompound(DockWorkspace& ws)
{
    return dynamic_cast<const TLSuperDocCompoundOperation*>(ws.stack().operation(ws.stack().index() - 1));
}

} // namespace

class TestCommentDetailsItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zyvtest::loadCatalogue(); }
    void init() { QZYVInteraction::clear(); }

    // A selected annotation shows its editor; Apply of colour, word wrap, text and placement together is
    // one step holding the four changes in that order, and undo gives every one back.
    void fourChangesAsOneStep()
    {
        CommentDock f;
        f.ws.select({f.note->id()});
        QVERIFY(f.view());
        QCOMPARE(f.ws.dock->applyButton()->isVisible(), true);
        const ui::core::Colour<int> colourBefore = f.note->colourValue();
        const QString textBefore = f.note->text();
        // The annotation starts out following its anchor and not wrapping, so the NO and YES set
        // below are real changes and each must yield an operation.
        QVERIFY(f.note->followAnchor());
        QVERIFY(!f.note->isWordWrap());

        f.set(QZYVCommentEditorView::kColourMacro, QStringLiteral("10,20,30,40"));
        f.set(QZYVCommentEditorView::kWordWrapMacro, QStringLiteral("YES"));
        f.set(QZYVCommentEditorView::kFollowMacro, QStringLiteral("NO"));
        // The text goes in through the rich text editor and not through a form field, so the
        // settle() that set() would have done is called separately.
        f.view()->textEditor()->setHtml(QStringLiteral("second note"));
        f.ws.settle();
        QVERIFY(f.ws.dock->isEditing());
        QVERIFY2(f.ws.dock->applyButton()->isEnabled(), qPrintable(f.item()->validator()->message()));

        const int steps = f.ws.stack().count();
        f.apply();
        QCOMPARE(f.ws.stack().count(), steps + 1);
        QCOMPARE(f.ws.stack().undoText(), QStringLiteral("Edit Annotation Parameters"));
        const TLSuperDocCompoundOperation* step = topCompound(f.ws);
        QVERIFY(step);
        QCOMPARE(step->operationCount(), 4);
        QVERIFY(dynamic_cast<const CommentSetPropertiesOperation*>(step->operationAt(0)));
        QVERIFY(dynamic_cast<const CommentSetWordWrapOperation*>(step->operationAt(1)));
        // New text is recorded as a rename, which is why the text change appears here under that
        // type.
        QVERIFY(dynamic_cast<const TLObjectRenameOperation*>(step->operationAt(2)));
        QVERIFY(dynamic_cast<const AnnotationFollowAnchorOperation*>(step->operationAt(3)));
        QCOMPARE(f.note->colourValue(), ui::core::Colour<int>(10, 20, 30, 40));
        QVERIFY(f.note->isWordWrap());
        QVERIFY(!f.note->followAnchor());
        // Only the words are looked for, since the editor may store them with markup of its own
        // around them.
        QCOMPARE(f.note->text().contains(QStringLiteral("second note")), true);

        f.ws.stack().undoLast();
        f.ws.settle();
        QCOMPARE(f.note->colourValue(), colourBefore);
        // Undo must bring back the stored text exactly, not the editor's rewriting of it.
        QCOMPARE(f.note->text(), textBefore);
        QVERIFY(f.note->followAnchor());
        QVERIFY(!f.note->isWordWrap());
        // The view follows the undo: no edits were pending.
        QCOMPARE(f.view()->form()->parameterByName(QZYVCommentEditorView::kFollowMacro)->value(), QStringLiteral("YES"));
    }

    // Apply with nothing changed makes no step: the editor's own rewriting of the text is no rename.
    // Changing only the text gives one step of one rename.
    void onlyRealChangesAreSteps()
    {
        CommentDock f;
        f.ws.select({f.note->id()});
        QVERIFY(f.view());
        QVERIFY(!f.ws.dock->isEditing());
        const int steps = f.ws.stack().count();
        // Called on the item directly, so it runs although nothing is being edited and the
        // comparison of old and new values is what prevents a step.
        f.item()->applyChanges();
        f.ws.settle();
        QCOMPARE(f.ws.stack().count(), steps);

        // append() adds a paragraph to the text already shown and touches no form field, so the
        // text is the only change.
        f.view()->textEditor()->editor()->append(QStringLiteral("more"));
        f.ws.settle();
        QVERIFY(f.ws.dock->isEditing());
        f.apply();
        QCOMPARE(f.ws.stack().count(), steps + 1);
        // A single change is still wrapped in a compound step.
        QCOMPARE(topCompound(f.ws)->operationCount(), 1);
        QVERIFY(dynamic_cast<const TLObjectRenameOperation*>(topCompound(f.ws)->operationAt(0)));
    }

    // An expected list of just -1 stands for the annotation's own colour, which the test reads
    // while it runs. The number of parts decides first: 10.9,20,30,40 has four and reads
    // 10,20,30,40, while 1,2,3 has three and is dropped as a whole.
    void colourReadBack_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<int>>("expected"); // components and alpha
        QTest::newRow("fractions truncated") << QStringLiteral("10.9,20,30,40") << QList<int>{10, 20, 30, 40};
        QTest::newRow("three parts keep the colour") << QStringLiteral("1,2,3") << QList<int>{-1};
        QTest::newRow("empty keeps the colour") << QString() << QList<int>{-1};
        // With four parts present each one is read by itself, so a and b become 0 while 7 and 255
        // stand.
        QTest::newRow("unreadable parts read 0") << QStringLiteral("a,b,7,255") << QList<int>{0, 0, 7, 255};
    }
    void colourReadBack()
    {
        QFETCH(QString, value);
        QFETCH(QList<int>, expected);
        CommentDock f;
        f.ws.select({f.note->id()});
        QVERIFY(f.view());
        const ui::core::Colour<int> before = f.note->colourValue();
        f.set(QZYVCommentEditorView::kColourMacro, value);
        // Asked of the view without Apply, so the annotation itself still has the colour it had
        // before.
        const ui::core::Colour<int> colour = f.view()->getColour();
        if (expected == QList<int>{-1}) {
            QCOMPARE(colour, before);
            return;
        }
        QCOMPARE((QList<int>{colour.first(), colour.second(), colour.third(), colour.alpha()}), expected);
    }

    // An annotation attached to nothing shows no Placement row and no Detach entry; attaching it
    // elsewhere shows both after the refresh. Word wrap shows ticked for a wrapping annotation.
    void attachmentAndWrapShown()
    {
        CommentDock f;
        // Set before the selection, so the view finds the flag when it first loads the annotation.
        f.loose->setWordWrap(true);
        f.ws.settle();
        f.ws.select({f.loose->id()});
        QVERIFY(f.view());
        QZYVParameter* follow = f.view()->parameterNamed(QZYVCommentEditorView::kFollowMacro);
        QVERIFY(follow);
        QVERIFY(follow->isHidden());
        QVERIFY(f.view()->detachAction()->isVisible() == false);
        // An edit refreshes the form; the Placement row stays hidden.
        f.set(QZYVCommentEditorView::kColourMacro, QStringLiteral("1,2,3,4"));
        QVERIFY(follow->isHidden());
        // Reset drops the pending colour edit. While an edit is pending the view is not refreshed,
        // so the attachment made below would not show.
        QTest::mouseClick(f.ws.dock->resetButton(), Qt::LeftButton);
        f.ws.settle();
        QVERIFY(!f.ws.dock->isEditing());
        // Looked up again after the reset, so the last checks do not rest on a pointer taken
        // before it.
        follow = f.view()->parameterNamed(QZYVCommentEditorView::kFollowMacro);
        QCOMPARE(f.view()->form()->parameterByName(QZYVCommentEditorView::kWordWrapMacro)->value(),
                 QStringLiteral("YES"));
        const QList<QAction*> actions = f.item()->actions(false);
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions.first()->text(), QStringLiteral("Attach/Detach"));
        QCOMPARE(f.view()->attachMenu()->objectName(), QStringLiteral("AttachDetachMenu"));
        // actions() lists invisible entries too, so hiding one does not lower this count.
        QCOMPARE(f.view()->attachMenu()->actions().size(), 5);

        // The anchor is set on the model and not through the menu; the view learns of it from the
        // notices that settle() delivers.
        f.loose->setAnchorID(f.anchor->id());
        f.ws.settle();
        QVERIFY(!follow->isHidden());
        QVERIFY(f.view()->detachAction()->isVisible());
    }

    // A change made elsewhere refreshes the view only while the user holds no unapplied edits.
    void refreshKeepsUnappliedEdits()
    {
        CommentDock f;
        f.ws.select({f.note->id()});
        QVERIFY(f.view());
        f.set(QZYVCommentEditorView::kWordWrapMacro, QStringLiteral("YES"));
        QVERIFY(f.ws.dock->isEditing());
        TLNodeDetailsItem::Modifications changed;
        // The modification is put together by hand, so the same change can be offered twice, first
        // with edits pending and then without.
        changed.insert(f.note->id(), TLObjProps::PropertiesModified);
        bool reset = false;
        f.note->setFollowAnchor(false);
        // The first argument tells whether edits are pending. With true the form keeps the typed
        // YES for word wrap and also the old YES for placement, though the annotation has already
        // stopped following its anchor.
        f.item()->processModifications(true, changed, reset);
        QCOMPARE(f.view()->form()->parameterByName(QZYVCommentEditorView::kWordWrapMacro)->value(), QStringLiteral("YES"));
        QCOMPARE(f.view()->form()->parameterByName(QZYVCommentEditorView::kFollowMacro)->value(), QStringLiteral("YES"));
        // With false the view loads the annotation again, and placement turns to NO.
        f.item()->processModifications(false, changed, reset);
        QCOMPARE(f.view()->form()->parameterByName(QZYVCommentEditorView::kFollowMacro)->value(), QStringLiteral("NO"));
        QVERIFY(!reset);
    }

    // Read-only: the text cannot be edited and the menu is disabled, while its toolbar action stays.
    // An annotation deleted while it is edited applies nothing.
    void readOnlyAndDeleted()
    {
        CommentDock f;
        auto item = std::make_unique<TLCommentDetailsItem>(f.note, f.ws.canvas, nullptr);
        // Passing true asks for the view in its read-only form.
        auto* view = qobject_cast<QZYVCommentEditorView*>(item->getViewWidget(true));
        QVERIFY(view);
        QVERIFY(view->textEditor()->isReadOnly());
        QVERIFY(!view->attachMenu()->isEnabled());
        QCOMPARE(item->actions(true).size(), 1);

        // Made editable again so that the word wrap change is a real pending edit; otherwise
        // read-only use could explain the missing step as well as the deletion does.
        view->setReadOnly(false);
        view->form()->parameterByName(QZYVCommentEditorView::kWordWrapMacro)->setValue(QStringLiteral("YES"));
        f.ws.main()->deleteObject(f.note->id());
        // The count is taken after the deletion, so only what applyChanges() adds would show.
        const int steps = f.ws.stack().count();
        item->applyChanges();
        f.ws.settle();
        QCOMPARE(f.ws.stack().count(), steps);
    }
};

ZYV_TEST_MAIN(TestCommentDetailsItem)
#include "tst_commentdetailsitem.moc"
