/*
 * Drives the actions that collapse, expand and make sticky the bookmarks on a live canvas, then
 * checks the bookmarks, the undo stack and the recorded message boxes. The test functions build
 * their own ContainerCanvas, so document and undo stack start fresh, while the interaction log is
 * static state that init() clears between them. An answer has to be queued before the action that
 * opens its dialog runs, because the log is read straight after that call. Pending events are
 * drained after changes to the document so that the canvas can catch up.
 */
#include "actioncanvasfixture.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "actions/bookmarkstickyaction.h"
#include "actions/nodeexpandcollapseaction.h"
#include "actions/nodetogglecollapseaction.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

namespace {

// Two bookmarks sharing transformer B: "Left" holds A and B, "Right" holds B and C; "Inner" lies wholly
// inside Left around A.
struct ContainerCanvas : LinkedActionCanvas
{
    ContainerCanvas()
    {
        TLMainDoc* main = doc.mainDocument();
        c = main->addTransformer(QStringLiteral("Counter"), QStringLiteral("C"), QPointF(600, 0));
        // C at x 600 is past Left's right edge (-50 + 550 = 500) but within Right's 250 to 850.
        // The y given is the upper edge and the height runs downwards: Left spans 100 to -150 and
        // Inner 60 to -60, which is how Inner fits into Left.
        left = main->addBookmark(QStringLiteral("Left"), QRectF(-50, 100, 550, 250));
        right = main->addBookmark(QStringLiteral("Right"), QRectF(250, 80, 600, 230));
        inner = main->addBookmark(QStringLiteral("Inner"), QRectF(-30, 60, 250, 120));
        for (TLBookmarkNode* b : {left, right, inner})
            b->updateContents();
        zyvtest::drainEvents();
    }
    TLSuperDocOperationStack& stack() { return doc.operationStack(); }
    TLTransformerNode* c = nullptr;
    TLBookmarkNode* left = nullptr;
    TLBookmarkNode* right = nullptr;
    TLBookmarkNode* inner = nullptr;
};

} // namespace

class TestContainerActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { zyvtest::loadCatalogue(); }
    // Qt Test calls this before every test function and data row, so last() cannot return a box
    // left by an earlier one.
    void init() { QZYVInteraction::clear(); }
    void sharedObjectsBlockTheCollapse_data();
    void sharedObjectsBlockTheCollapse();
    void longNamesAreCut();
    void collapseExpandEntries();
    void stickyBookmark();
};

void TestContainerActions::sharedObjectsBlockTheCollapse_data()
{
    QTest::addColumn<bool>("loops");
    QTest::addColumn<QString>("word");
    // The setting changes only the noun in the main text; the details expected below say
    // "containers" in both rows.
    QTest::newRow("loops enabled: containers") << true << "containers";
    QTest::newRow("loops disabled: bookmarks") << false << "bookmarks";
}

// Collapsing Left through its button is refused: Right shares B. Inner, wholly inside Left, is no
// conflict; collapsing Inner (which nothing else shares) goes ahead.
void TestContainerActions::sharedObjectsBlockTheCollapse()
{
    QFETCH(bool, loops);
    QFETCH(QString, word);
    ui::core::SettingsManager::instance()->setValue(ui::core::SettingsManager::kDataProcessingLoopsKey, loops);
    ContainerCanvas f;
    QVERIFY(f.left->contains(f.b->id()) && f.right->contains(f.b->id()));
    NodeToggleCollapseAction button(f.canvas.get(), f.left->id(), nullptr);
    QZYVInteraction::pushAnswer(QStringLiteral("Multiple Container Containment"), QStringLiteral("Ok"));
    button.onToggled(true);
    QVERIFY(!f.left->isCollapsed());
    // A refusal must leave no step behind, and building the fixture must not have pushed one
    // either.
    QVERIFY(!f.stack().canUndo());
    const QZYVInteractionRecord shown = QZYVInteraction::last();
    QCOMPARE(shown.kind, QStringLiteral("error"));
    QCOMPARE(shown.title, QStringLiteral("Multiple Container Containment"));
    QVERIFY2(shown.text.startsWith(QStringLiteral("Unable to collapse 'Left' because some objects are also contained in other ")
                                   + word + QStringLiteral(".  Please")),
             qPrintable(shown.text));
    // Inner also overlaps Left, yet only Right is listed, since Inner is nested in Left rather
    // than straddling its edge.
    QCOMPARE(shown.informative,
             QStringLiteral("The following containers contain objects that are also within this container.<br><br>"
                            "<b>Right</b> contains: B<br>"));

    // No answer is queued here because no box is expected.
    NodeToggleCollapseAction innerButton(f.canvas.get(), f.inner->id(), nullptr);
    innerButton.onToggled(true);
    QVERIFY(f.inner->isCollapsed());
    QCOMPARE(f.stack().undoText(), QStringLiteral("Collapse Node"));
    innerButton.onToggled(false);
    QCOMPARE(f.stack().undoText(), QStringLiteral("Expand Node"));
}

// A name over 50 characters is cut in the text, a list of shared objects over 200 in the details.
void TestContainerActions::longNamesAreCut()
{
    ContainerCanvas f;
    f.left->setName(QString(60, QLatin1Char('L')));
    // The nodes run from (300, 10) to (329, -77), inside both Left and Right. Shared_0 to
    // Shared_29 come to 10 * 8 + 20 * 9 = 260 characters even without separators, enough to pass
    // the limit of 200.
    for (int i = 0; i < 30; ++i)
        f.doc.mainDocument()->addTransformer(QStringLiteral("Counter"), QStringLiteral("Shared_%1").arg(i),
                                             QPointF(300 + i, 10 - 3 * i));
    // The contents were last worked out in the fixture's constructor, before these nodes existed.
    f.left->updateContents();
    f.right->updateContents();
    zyvtest::drainEvents();
    NodeToggleCollapseAction button(f.canvas.get(), f.left->id(), nullptr);
    QZYVInteraction::pushAnswer(QStringLiteral("Multiple Container Containment"), QStringLiteral("Ok"));
    button.onToggled(true);
    const QZYVInteractionRecord shown = QZYVInteraction::last();
    // 49 letters and the ellipsis make 50 characters; the next check rules out the full 60-letter
    // name.
    QVERIFY(shown.text.contains(QString(49, QLatin1Char('L')) + QChar(0x2026) + QLatin1Char('\'')));
    QVERIFY(!shown.text.contains(QString(51, QLatin1Char('L'))));
    // Keeps what follows "contains: " up to the next line break, which is Right's list alone. The
    // 200 characters include the ellipsis.
    const QString list = shown.informative.section(QStringLiteral("contains: "), 1).section(QStringLiteral("<br>"), 0, 0);
    QCOMPARE(list.size(), 200);
    QVERIFY(list.endsWith(QChar(0x2026)));
}

// "&Collapse Bookmark" on three bookmarks, one already collapsed, collapses the other two in one step;
// for collapsed ones only the expanding entry is offered.
void TestContainerActions::collapseExpandEntries()
{
    ContainerCanvas f;
    TLBookmarkNode* far = f.doc.mainDocument()->addBookmark(QStringLiteral("Far"), QRectF(2000, 0, 100, 100));
    zyvtest::drainEvents();
    // Collapsing Far here gives it an undo step of its own, separate from the joint one below.
    NodeToggleCollapseAction(f.canvas.get(), far->id(), nullptr).onToggled(true);
    zyvtest::drainEvents();
    QVERIFY(far->isCollapsed());
    const auto records = [&f](const QList<TLObject*>& objects) {
        QList<TLObjProps*> result;
        for (TLObject* o : objects)
            result.append(f.canvas->objectInfo(o->id()));
        return result;
    };
    // One expanded bookmark is enough for the collapsing entry. Right goes along although it
    // shares B with Left, an overlap that makes NodeToggleCollapseAction refuse Left.
    NodeExpandCollapseAction collapse(f.canvas.get(), records({f.inner, far, f.right}), nullptr);
    QCOMPARE(collapse.text(), QStringLiteral("&Collapse Bookmark"));
    collapse.trigger();
    QCOMPARE(f.stack().undoText(), QStringLiteral("Collapse Node(s)"));
    QVERIFY(f.inner->isCollapsed() && far->isCollapsed() && f.right->isCollapsed());
    zyvtest::drainEvents();
    NodeExpandCollapseAction expand(f.canvas.get(), records({f.inner, far}), nullptr);
    QCOMPARE(expand.text(), QStringLiteral("&Expand Bookmark"));
    // Without a bookmark among the records the text carries no noun.
    NodeExpandCollapseAction transformers(f.canvas.get(), records({f.a, f.c}), nullptr);
    QCOMPARE(transformers.text(), QStringLiteral("&Collapse"));
    NodeExpandCollapseAction annotationOnly(f.canvas.get(), {}, nullptr);
    QVERIFY(!annotationOnly.isVisible());
    // Takes back the joint step only, so Far stays collapsed from its earlier one.
    f.stack().undoLast();
    QVERIFY(!f.inner->isCollapsed() && !f.right->isCollapsed() && far->isCollapsed());
}

// "Move Contents With Bookmark" shows the sticky state and is hidden while collapsed; undoing a pick-up
// leaves the bookmark loose and empty, undoing a drop gives back what it held minus what was deleted.
void TestContainerActions::stickyBookmark()
{
    ContainerCanvas f;
    TLGraphicsItem* item = f.canvas->sceneController()->graphicsItemForID(f.right->id());
    QVERIFY(item);
    BookmarkStickyAction sticky(f.canvas.get(), item, nullptr);
    QCOMPARE(sticky.text(), QStringLiteral("Move Contents With Bookmark"));
    QVERIFY(!sticky.isChecked());
    sticky.toggle();
    QVERIFY(f.right->sticky());
    QVERIFY(sticky.isChecked());
    QCOMPARE(f.stack().undoText(), QStringLiteral("Pick Up All Objects in Bookmark"));
    f.stack().undoLast();
    QVERIFY(!f.right->sticky());
    f.stack().redoLast();
    QVERIFY(f.right->sticky());
    // toggle() flips the action's own check mark, so after the undo and redo the mark must agree
    // with the bookmark again; if it were unchecked, the toggle would pick up instead of drop.
    sticky.updateState();
    sticky.toggle();
    QVERIFY(!f.right->sticky());
    QCOMPARE(f.stack().undoText(), QStringLiteral("Drop All Objects in Bookmark"));
    // Deleting directly on the document adds no undo step, so the undoLast() that follows reverts
    // the drop. Right held B and C; with C gone, only B comes back.
    f.doc.mainDocument()->deleteObjects({f.c->id()});
    f.stack().undoLast();
    QVERIFY(f.right->sticky());
    QVERIFY(f.right->contains(f.b->id()));
    QCOMPARE(int(f.right->containedObjects().size()), 1);

    NodeToggleCollapseAction(f.canvas.get(), f.inner->id(), nullptr).onToggled(true);
    zyvtest::drainEvents();
    // Built after the collapse and without a call to updateState(), so the constructor itself has
    // to hide the action.
    BookmarkStickyAction collapsed(f.canvas.get(), f.canvas->sceneController()->graphicsItemForID(f.inner->id()), nullptr);
    QVERIFY(!collapsed.isVisible());
}

ZYV_TEST_MAIN(TestContainerActions)
#include "tst_containeractions.moc"
