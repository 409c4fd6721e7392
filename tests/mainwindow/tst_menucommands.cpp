/*
 * Drives the main window's menu commands in a test editor and checks what they change: the
 * document, its undo stack, the canvas selection and zoom, the parameters, and the commands' own
 * enabled, checked and shortcut state. An editor test builds its own EditorFixture, usually
 * activates the main document, adds objects and drains events, then finds a command by its object
 * name and triggers it. State is refreshed before it is read, because an action held from earlier
 * keeps its old state until then. Where a dialog is expected, its answer is queued in
 * QZYVInteraction before the trigger, and the record left behind is checked after it.
 */
#include "zyvtest.h"

#include "editorfixture.h"

#include "canvas/tlcanvas.h"
#include "commands/tlviewcycleconnectionstyleaction.h"
#include "commands/tlviewexpandcollapseallaction.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tlannotationnode.h"
#include "docking/cdockwidget.h"
#include "mainwindow/tllogview.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "widgets/qzyvinteraction.h"
#include "parameters/tldialogeditor.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

namespace {

// Drains events after the addition, so work it queued is done before a caller reads any command's
// state. Callers use the returned node without deleting it.
TLBookmarkNode* editMenuBookmark(EditorFixture& e)
{
    TLBookmarkNode* mark =
        e.doc().mainDocument()->addBookmark(QStringLiteral("Roads"), QRectF(0, 0, 400, 300));
    zyvtest::drainEvents();
    return mark;
}

// The items a recorded list dialog offered, in its record's order.
QStringList menucmdOffered(const QZYVInteractionRecord& record)
{
    // The keys are the entry labels, so they come out in key order and not in order of creation:
    // "Loose" added before "Alone" is reported as "Alone", "Loose". Expected lists have to be
    // written that way.
    return record.values.keys();
}

} // namespace

// Qt Test runs these private slots as tests, and a slot ending in _data supplies the rows for its
// namesake. The class has no fields and no init or cleanup slot, so what can carry over between
// tests is process-wide state: the QZYVInteraction queue, which its users clear first, and the
// environment.
class TestMenuCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void undoAndRedoFollowTheStack();
    void startPageAndReadOnlyCanvas();
    void selectAllSelectsTheCanvas();
    void historyEntryShowsAndHidesItsDock();
    void expandCollapseKinds_data();
    void expandCollapseKinds();
    void viewMenuZoomsToFullExtent();
    void annotationClassesShowAndHide_data();
    void annotationClassesShowAndHide();
    void connectionStyleCycles_data();
    void connectionStyleCycles();
    void inspectorsSwitchTogether();
    void removeUnattachedOffersOnlyLooseNodes();
    void removeInspectorsAndLoggers_data();
    void removeInspectorsAndLoggers();
    void removeTransformersNamesItsStep_data();
    void removeTransformersNamesItsStep();
    void sameLabelledEntriesRemoveTheirOwnObject_data();
    void sameLabelledEntriesRemoveTheirOwnObject();
    void nothingToRemoveSaysSo_data();
    void nothingToRemoveSaysSo();
    void zOrderMovesTheSelectionTogether_data();
    void zOrderMovesTheSelectionTogether();
    void runModesWriteTheirParameter_data();
    void runModesWriteTheirParameter();
    void incompleteCacheChoicesFollowCaching();
    void cachingOffDuringARunAsksFirst_data();
    void cachingOffDuringARunAsksFirst();
    void purgeTemporaryFilesSaysSo();
    void dataViewerStartsOnItsOwn();
};

// Takes one bookmark collapse through undo and redo, checking at each stop both the bookmark and
// which of the two commands is enabled.
void TestMenuCommands::undoAndRedoFollowTheStack()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLBookmarkNode* mark = editMenuBookmark(e);
    QVERIFY(!mark->isCollapsed());
    QAction* undo = refreshedCommand(e, QStringLiteral("EditUndo"));
    QAction* redo = refreshedCommand(e, QStringLiteral("EditRedo"));
    // Adding the bookmark directly on the document leaves nothing to undo, so the count of 1
    // further down belongs to the collapse alone.
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    // The expected text is built from the platform's standard undo key, so the test does not fix
    // the key itself. With Ctrl+Z it reads "Undo (Ctrl+Z)".
    QCOMPARE(undo->toolTip(), "Undo (" + QKeySequence(QKeySequence::Undo).toString(QKeySequence::PortableText) + ")");

    // One undoable step through Organize > Bookmarks > Collapse All.
    refreshedCommand(e, QStringLiteral("CollapseBookmark"))->trigger();
    QVERIFY(mark->isCollapsed());
    QCOMPARE(e.doc().operationStack().count(), 1);
    // More than a check: the action was disabled above, and QAction::trigger does nothing on a
    // disabled action. Without this refresh the undo below would have no effect.
    QVERIFY(refreshedCommand(e, QStringLiteral("EditUndo"))->isEnabled());

    undo->trigger();
    QVERIFY(!mark->isCollapsed());
    QVERIFY(!refreshedCommand(e, QStringLiteral("EditUndo"))->isEnabled());
    // Enables the redo action too, which the trigger on the next line depends on.
    QVERIFY(refreshedCommand(e, QStringLiteral("EditRedo"))->isEnabled());
    redo->trigger();
    QVERIFY(mark->isCollapsed());
    QVERIFY(!refreshedCommand(e, QStringLiteral("EditRedo"))->isEnabled());

    // A disabled undo reached by a stale key does nothing.
    undo->setEnabled(false);
    e.window()->superView()->showStartTab(true);
    // After the redo the stack still holds the collapse step, so a trigger that got through would
    // expand the bookmark again and fail the check below.
    undo->trigger();
    QVERIFY(mark->isCollapsed());
}

// Checks that the state of the view, and not just the history, decides which editing commands are
// available.
void TestMenuCommands::startPageAndReadOnlyCanvas()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    editMenuBookmark(e);
    refreshedCommand(e, QStringLiteral("CollapseBookmark"))->trigger();
    // Proves that there is a step to undo. Otherwise a disabled undo below could simply mean an
    // empty stack.
    QVERIFY(e.doc().operationStack().canUndo());

    // A read-only canvas (a comparison's copy): no undo or redo, but select all.
    TLCanvas* canvas = e.window()->superView()->currentCanvas();
    canvas->toggleReadOnly();
    QVERIFY(!refreshedCommand(e, QStringLiteral("EditUndo"))->isEnabled());
    QVERIFY(refreshedCommand(e, QStringLiteral("EditSelectAll"))->isEnabled());
    QVERIFY(!refreshedCommand(e, QStringLiteral("ExpandBookmark"))->isEnabled());
    // The call flips the flag, so a second one makes the canvas editable again. Undo coming back
    // shows that the read-only state was what held it off.
    canvas->toggleReadOnly();
    QVERIFY(refreshedCommand(e, QStringLiteral("EditUndo"))->isEnabled());

    // The start page: none of them, whatever the history.
    e.window()->superView()->showStartTab(true);
    // The id doubles as the failure message, so a failing pass of the loop names its command.
    for (const char* id : {"EditUndo", "EditRedo", "EditSelectAll", "ExpandNode", "CollapseBookmark",
                           "ViewZoomExtents"})
        QVERIFY2(!refreshedCommand(e, QString::fromLatin1(id))->isEnabled(), id);
}

// Selects three transformers through the Edit menu's own action and checks where that action's
// shortcut applies.
void TestMenuCommands::selectAllSelectsTheCanvas()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    for (int i = 0; i < 3; ++i)
        e.doc().mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("S%1").arg(i), QPointF(200 * i, 0));
    zyvtest::drainEvents();
    TLCanvas* canvas = e.window()->superView()->currentCanvas();
    // Adding objects must not select them, or the count of 3 at the end would prove nothing about
    // the command.
    QVERIFY(canvas->selectedObjects().isEmpty());
    // The Edit menu's own (each dock holds one more).
    auto* selectAll = qobject_cast<QZYVAction*>(e.window()->editMenu()->actions().last());
    QVERIFY(selectAll);
    QCOMPARE(selectAll->objectName(), QStringLiteral("EditSelectAll"));
    // This action did not come through refreshedCommand, so its state has to be updated by hand
    // before it is triggered.
    selectAll->updateState();
    // This context limits the key to the widgets that hold the action and their children, which is
    // why it matters that the tab view holds it as well.
    QCOMPARE(selectAll->shortcutContext(), Qt::WidgetWithChildrenShortcut);
    // The tab view holds it too, so its key works wherever the focus is in the view.
    QVERIFY(e.window()->superView()->actions().contains(selectAll));
    selectAll->trigger();
    QCOMPARE(canvas->selectedObjects().size(), 3);
}

// The entry toggles the dock through repeated triggers and carries no check mark, so the dock's
// closed state is the thing to look at.
void TestMenuCommands::historyEntryShowsAndHidesItsDock()
{
    EditorFixture e;
    QVERIFY(e.ok);
    QAction* show = nullptr;
    for (QAction* entry : e.window()->editMenu()->actions()) {
        // Matched by its full text, including the & that marks the mnemonic, so a changed label or
        // mnemonic makes the QVERIFY below fail.
        if (entry->text() == QLatin1String("Show Edit &History"))
            show = entry;
    }
    QVERIFY(show);
    QVERIFY(!show->isCheckable());
    // The index counts from zero and includes separators, which are actions too. The entry is
    // therefore the third item in the menu.
    QCOMPARE(e.window()->editMenu()->actions().indexOf(show), 2);
    ads::CDockWidget* history = e.window()->getDockWidget(QStringLiteral("undo view"));
    // The dock must start closed, or the first trigger would hide it and the two steps below would
    // be the wrong way round.
    QVERIFY(history->isClosed());
    show->trigger();
    QVERIFY(!history->isClosed());
    QVERIFY(!show->isChecked());
    show->trigger();
    QVERIFY(history->isClosed());
}

// The rows pair a type and a direction with the name, undo text and kinds mask the command must
// report. An empty undo text marks a type the command does not offer.
void TestMenuCommands::expandCollapseKinds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("expand");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("undoText");
    // The mask may be wider than the type passed in: 0x10 comes back as 0x70 (0x10 | 0x20 | 0x40),
    // while 1, 2 and 127 come back unchanged.
    QTest::addColumn<int>("kinds");

    QTest::newRow("expand bookmarks") << 1 << true << "ExpandBookmark" << "Expand All Bookmarks" << 1;
    QTest::newRow("collapse bookmarks") << 1 << false << "CollapseBookmark" << "Collapse All Bookmarks" << 1;
    QTest::newRow("expand loops") << 2 << true << "ExpandLoop" << "Expand All Loops" << 2;
    QTest::newRow("show attributes") << 127 << true << "ExpandNode" << "Show All Attributes" << 127;
    QTest::newRow("hide attributes") << 127 << false << "CollapseNode" << "Hide All Attributes" << 127;
    // A kind the command does not offer: hidden, no texts.
    QTest::newRow("transformers only") << 0x10 << true << "ViewExpandCollapseAll" << "" << 0x70;
}

// Builds the command on the stack without an editor, so the checks cover what its constructor sets
// up from the type and the direction.
void TestMenuCommands::expandCollapseKinds()
{
    QFETCH(int, type);
    QFETCH(bool, expand);
    QFETCH(QString, objectName);
    QFETCH(QString, undoText);
    QFETCH(int, kinds);
    TLViewExpandCollapseAllAction command(static_cast<TLObjProps::ObjectType>(type), expand, nullptr);
    QCOMPARE(command.objectName(), objectName);
    QCOMPARE(command.undoText(), undoText);
    QCOMPARE(int(command.operationKinds()), kinds);
    // The empty undo text drives this check and the next: such a command must be hidden and have
    // an empty label, and the others must be visible with a label.
    QCOMPARE(command.isVisible(), !undoText.isEmpty());
    QCOMPARE(command.text().isEmpty(), undoText.isEmpty());
}

void TestMenuCommands::viewMenuZoomsToFullExtent()
{
    EditorFixture e;
    QVERIFY(e.ok);
    // Fitting depends on the size of the view, so the window gets a definite size and is shown
    // before the zoom level is read.
    e.window()->resize(900, 600);
    e.window()->show();
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    // The two nodes lie 6000 by 4000 scene units apart against a 900 by 600 window, so fitting
    // both calls for a lower zoom level.
    e.doc().mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Far"), QPointF(6000, 4000));
    e.doc().mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Near"), QPointF(0, 0));
    zyvtest::drainEvents();
    TLCanvas* canvas = e.window()->superView()->currentCanvas();
    const int before = canvas->currentZoomLevel();
    QAction* extents = refreshedCommand(e, QStringLiteral("ViewZoomExtents"));
    QVERIFY(extents->isEnabled());
    QVERIFY(e.window()->viewMenu()->actions().contains(extents));
    extents->trigger();
    // Lets events raised by the zoom run before the new level is read.
    zyvtest::drainEvents();
    // Both far-apart transformers fit: the canvas had to zoom out.
    QVERIFY2(canvas->currentZoomLevel() < before, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(canvas->currentZoomLevel())));
}

// The two classes are separate commands with separate undo texts. The rows let one test check that
// each leaves the other class alone.
void TestMenuCommands::annotationClassesShowAndHide_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("summary");
    QTest::addColumn<QString>("hideText");

    QTest::newRow("attached") << "ViewAnnotations" << false << "Hide Attached Annotations";
    QTest::newRow("summary") << "ViewSummaryAnnotations" << true << "Hide Summary Annotations";
}

// Places one annotation of each class, hides the class under test, then undoes it, checking the
// other class, the check mark and the icon text on the way.
void TestMenuCommands::annotationClassesShowAndHide()
{
    QFETCH(QString, id);
    QFETCH(bool, summary);
    QFETCH(QString, hideText);
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLTransformerNode* node = e.doc().mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Sorted"));
    // A summary annotation gets INVALID_ID in place of a node. In the "attached" row this note is
    // tied to the node, and the other one below is the summary.
    TLAnnotationNode* note = e.doc().mainDocument()->addAnnotation(
        QStringLiteral("Sorted by road class"), summary ? TLObject::INVALID_ID : node->id(), summary);
    TLAnnotationNode* other = e.doc().mainDocument()->addAnnotation(
        QStringLiteral("The other kind"), summary ? node->id() : TLObject::INVALID_ID, !summary);
    zyvtest::drainEvents();

    auto* command = qobject_cast<QZYVAction*>(refreshedCommand(e, id));
    QVERIFY(command);
    QVERIFY(command->isEnabled());
    // Checked means that the class is shown, while the icon text names what a click would do next.
    // A shown class therefore reads "Hide".
    QVERIFY(command->isChecked());
    QCOMPARE(command->iconText(), QStringLiteral("Hide"));
    command->trigger();
    QVERIFY(!note->isVisible());
    QVERIFY(other->isVisible());
    // The node and the two notes were added without undo steps, so this one step is the hiding.
    QCOMPARE(e.doc().operationStack().count(), 1);
    // The check mark and icon text are read after an explicit update, here and after the undo,
    // because they are derived from the document.
    command->updateState();
    QVERIFY(!command->isChecked());
    QCOMPARE(command->iconText(), QStringLiteral("Show"));
    QCOMPARE(e.doc().operationStack().undoText(), hideText);

    refreshedCommand(e, QStringLiteral("EditUndo"))->trigger();
    QVERIFY(note->isVisible());
    command->updateState();
    QVERIFY(command->isChecked());

    // The start page: disabled and unchecked, without a step.
    e.window()->superView()->showStartTab(true);
    command->updateState();
    QVERIFY(!command->isEnabled());
    QVERIFY(!command->isChecked());
    // The undone hide step still counts while it waits for redo, so the stack stays at 1 and does
    // not drop to 0.
    QCOMPARE(e.doc().operationStack().count(), 1);
}

// Covers the whole cycle of 0, 1, 2 and back to 0, one step per row.
void TestMenuCommands::connectionStyleCycles_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    QTest::newRow("0 to 1") << 0 << 1;
    QTest::newRow("1 to 2") << 1 << 2;
    QTest::newRow("2 back to 0") << 2 << 0;
}

void TestMenuCommands::connectionStyleCycles()
{
    QFETCH(int, from);
    QFETCH(int, to);
    EditorFixture e;
    QVERIFY(e.ok);
    // Sets a known starting style, so the result does not depend on the stored setting or on the
    // row that ran before.
    e.app->setObjectConnectionStyle(from);
    QAction* cycle = e.command(QStringLiteral("cycle_connection_style"));
    QVERIFY(cycle);
    QCOMPARE(cycle->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    // The window itself must hold the action for its shortcut to work without going through a
    // menu.
    QVERIFY(e.window()->actions().contains(cycle));
    cycle->trigger();
    // The new style has to reach both the stored setting and the application object. Checking one
    // would miss the two drifting apart.
    QCOMPARE(TLSettingsMgr::getConnectionStyle(), to);
    QCOMPARE(e.app->objectConnectionStyle(), to);
    // Any style but 0 and 1 (the settings read an unknown one as their default) is followed by 0.
    for (int other : {2, 3, 7, -1})
        QCOMPARE(TLViewCycleConnectionStyleAction::nextStyle(other), 0);
}

// The command is checked as long as no Inspector is disabled, which also holds when there are
// none. The test goes through no Inspectors, two enabled, two disabled, and one of each.
void TestMenuCommands::inspectorsSwitchTogether()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLMainDoc* doc = e.doc().mainDocument();
    doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Sorted"));
    zyvtest::drainEvents();
    auto* command = qobject_cast<QZYVAction*>(refreshedCommand(e, QStringLiteral("TransformersEnableDisableInspectors")));
    QVERIFY(command);
    QVERIFY(e.window()->runMenu()->actions().contains(command));
    // No Inspector: checked and disabled.
    QVERIFY(command->isChecked());
    QVERIFY(!command->isEnabled());

    TLTransformerNode* first = doc->addTransformer(QStringLiteral("Inspector"), QStringLiteral("Look1"));
    TLTransformerNode* second = doc->addTransformer(QStringLiteral("Inspector"), QStringLiteral("Look2"));
    zyvtest::drainEvents();
    // The command was last refreshed when there was no Inspector, so it would still be disabled
    // here without this call.
    command->updateState();
    QVERIFY(command->isChecked());
    QVERIFY(command->isEnabled());

    // Unchecking switches all of them off in one step.
    command->setChecked(false);
    QVERIFY(!first->isEnabled());
    QVERIFY(!second->isEnabled());
    QCOMPARE(e.doc().operationStack().count(), 1);
    QCOMPARE(e.doc().operationStack().undoText(), QStringLiteral("Disable Inspectors"));

    // One back on: the command shows unchecked; checking it enables the other one only.
    refreshedCommand(e, QStringLiteral("EditUndo"))->trigger();
    // Switched off on the node itself, not through the command, to get one Inspector on and one
    // off.
    second->setEnabled(false);
    command->updateState();
    QVERIFY(!command->isChecked());
    QVERIFY(command->isEnabled());
    command->setChecked(true);
    QVERIFY(first->isEnabled());
    QVERIFY(second->isEnabled());
    QCOMPARE(e.doc().operationStack().undoText(), QStringLiteral("Enable Inspectors"));
    refreshedCommand(e, QStringLiteral("EditUndo"))->trigger();
    // The first Inspector was already on before the step, so undo must leave it on and switch off
    // just the second. Undoing by switching both off would fail here.
    QVERIFY(first->isEnabled());
    QVERIFY(!second->isEnabled());
}

// Builds one linked pair, two loose transformers and a bookmark, then keeps one loose node back
// through the dialog.
void TestMenuCommands::removeUnattachedOffersOnlyLooseNodes()
{
    EditorFixture e;
    QVERIFY(e.ok);
    QZYVInteraction::clear();
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLMainDoc* doc = e.doc().mainDocument();
    TLTransformerNode* from = doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("From"));
    TLTransformerNode* to = doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("To"), QPointF(300, 0));
    QVERIFY(doc->addFeatureLink(from->outputs().first()->id(), to->inputs().first()->id()));
    // Ids are kept in place of pointers, so that looking them up later tells whether the node is
    // still in the document.
    const TLObjectID earlier = doc->addTransformer(QStringLiteral("Tester"), QStringLiteral("Loose"))->id();
    const TLObjectID later = doc->addTransformer(QStringLiteral("Tester"), QStringLiteral("Alone"))->id();
    doc->addBookmark(QStringLiteral("Never"), QRectF(0, 400, 200, 100));
    zyvtest::drainEvents();

    QAction* command = refreshedCommand(e, QStringLiteral("ToolsRemoveUnattached"));
    QVERIFY(command && command->isEnabled());
    // Only "Alone" is given an answer. "Loose" keeps the dialog's own setting, and since it is
    // removed below, entries here start out ticked.
    answerListDialog(QStringLiteral("Remove Unattached Nodes"), {{QStringLiteral("Alone"), QStringLiteral("No")}});
    command->trigger();
    // An empty list means that no dialog turned up without a matching answer.
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    // Only the transformers without links were offered; the bookmark never is.
    QCOMPARE(menucmdOffered(QZYVInteraction::last()), (QStringList{QStringLiteral("Alone"), QStringLiteral("Loose")}));
    QVERIFY(!doc->objectWithID(earlier));
    QVERIFY(doc->objectWithID(later));
    // Four transformers less "Loose" leaves From, To and Alone.
    QCOMPARE(doc->transformerNodes().size(), 3);
    QCOMPARE(doc->bookmarkNodes().size(), 1);
    QCOMPARE(e.doc().operationStack().undoText(), QStringLiteral("Remove Unattached Nodes"));
    e.doc().operationStack().undo();
    // Undo must bring the node back under its old id, not as a new object.
    QVERIFY(doc->objectWithID(earlier));
}

void TestMenuCommands::removeInspectorsAndLoggers_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("linksAfter"); // links left between the two ends
    // Removed Loggers leave the chain joined up; removed Inspectors take their links with them.
    QTest::newRow("loggers") << "Logger" << "ToolsRemoveLoggers" << "Remove Logger Transformers" << 1;
    QTest::newRow("inspectors") << "Inspector" << "ToolsRemoveInspectors" << "Remove Inspector Transformers" << 0;
}

// Puts two transformers of the given type in the middle of a chain of four, removes both through
// the dialog and looks at what is left of the links.
void TestMenuCommands::removeInspectorsAndLoggers()
{
    QFETCH(QString, type);
    QFETCH(QString, id);
    QFETCH(QString, title);
    QFETCH(int, linksAfter);
    EditorFixture e;
    QVERIFY(e.ok);
    QZYVInteraction::clear();
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLMainDoc* doc = e.doc().mainDocument();
    // Start -> first -> second -> End, the two in the middle of the kind to remove.
    QList<TLTransformerNode*> chain;
    for (const QString& name : {QStringLiteral("Start"), QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("End")}) {
        const bool middle = name == QLatin1String("One") || name == QLatin1String("Two");
        // The size is read before the node is appended, so the x positions are 0, 300, 600 and
        // 900.
        chain.append(doc->addTransformer(middle ? type : QStringLiteral("Sorter"), name, QPointF(300 * chain.size(), 0)));
    }
    // Comparing i + 1 with the size stops at the last pair: four nodes give three links.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QVERIFY(!chain.at(i)->outputs().isEmpty() && !chain.at(i + 1)->inputs().isEmpty());
        QVERIFY(doc->addFeatureLink(chain.at(i)->outputs().first()->id(), chain.at(i + 1)->inputs().first()->id()));
    }
    zyvtest::drainEvents();

    QAction* command = refreshedCommand(e, id);
    QVERIFY(command && command->isEnabled());
    // With no answers of its own, the dialog goes ahead with its initial ticks, which cover both
    // entries.
    answerListDialog(title, {});
    command->trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    const QString version = QStringLiteral(" [Version %1]").arg(chain.at(1)->version());
    QCOMPARE(menucmdOffered(QZYVInteraction::last()),
             (QStringList{QStringLiteral("One") + version, QStringLiteral("Two") + version}));
    QCOMPARE(doc->transformerNodes().size(), 2);
    // There were three links. For Loggers they become a single one from Start to End; for
    // Inspectors the three are gone, since each touched a removed node.
    QCOMPARE(doc->featureLinks().size(), linksAfter);
    // One step for both.
    QCOMPARE(e.doc().operationStack().count(), 1);
    QCOMPARE(e.doc().operationStack().undoText(), title);
    e.doc().operationStack().undo();
    // One undo must bring back both nodes and the three links, including those replaced when the
    // chain was joined up.
    QCOMPARE(doc->transformerNodes().size(), 4);
    QCOMPARE(doc->featureLinks().size(), 3);
}

// A single removal is named after its entry's label, while two removals share the general title.
void TestMenuCommands::removeTransformersNamesItsStep_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("step");
    QTest::newRow("one") << QStringList{"Check [Tester]"} << "Remove 'Check [Tester]'";
    QTest::newRow("two") << QStringList{"Check [Tester]", "Order [Sorter]"} << "Remove Transformers";
}

void TestMenuCommands::removeTransformersNamesItsStep()
{
    QFETCH(QStringList, chosen);
    QFETCH(QString, step);
    EditorFixture e;
    QVERIFY(e.ok);
    QZYVInteraction::clear();
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLMainDoc* doc = e.doc().mainDocument();
    doc->addTransformer(QStringLiteral("Tester"), QStringLiteral("Check"));
    doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Order"));
    doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Stays"));
    zyvtest::drainEvents();
    // The labels not listed here, such as "Stays [Sorter]", are left as the dialog sets them. They
    // survive, so this dialog starts with its entries unticked, unlike the one for unattached
    // nodes.
    QVariantMap ticks;
    for (const QString& label : std::as_const(chosen))
        ticks.insert(label, QStringLiteral("Yes"));
    answerListDialog(QStringLiteral("Remove Transformers"), ticks);
    refreshedCommand(e, QStringLiteral("TransformersRemoveTransformers"))->trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    // Three nodes less the ticked ones: 2 remain in the first row and 1 in the second.
    QCOMPARE(int(doc->transformerNodes().size()), 3 - int(chosen.size()));
    QCOMPARE(e.doc().operationStack().undoText(), step);
}

void TestMenuCommands::sameLabelledEntriesRemoveTheirOwnObject_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("label"); // the first of the two entries; the second carries " (2)"
    QTest::addColumn<QString>("step");
    QTest::newRow("unattached") << "ToolsRemoveUnattached" << "Remove Unattached Nodes" << "Tester" << "Twin"
                                << "Remove Unattached Nodes";
    // The %1 is filled in by the test itself, because the version is known only once a transformer
    // exists.
    QTest::newRow("loggers") << "ToolsRemoveLoggers" << "Remove Logger Transformers" << "Logger"
                             << "Twin [Version %1]" << "Remove Logger Transformers";
    QTest::newRow("transformers") << "TransformersRemoveTransformers" << "Remove Transformers" << "Tester"
                                  << "Twin [Tester]" << "Remove 'Twin [Tester]'";
}

// Two nodes share a type and a name, so their entries differ only by a suffix. The test ticks one
// and checks by id that exactly that node goes.
void TestMenuCommands::sameLabelledEntriesRemoveTheirOwnObject()
{
    QFETCH(QString, id);
    QFETCH(QString, title);
    QFETCH(QString, type);
    QFETCH(QString, label);
    QFETCH(QString, step);
    // Ticks the first entry in one pass and the second in the other, each in a fresh editor. A
    // command that went by name and took the first match would pass one and fail the other.
    for (const bool tickFirst : {true, false}) {
        EditorFixture e;
        QVERIFY(e.ok);
        QZYVInteraction::clear();
        e.window()->superView()->setActiveDocument(e.doc().mainDocument());
        TLMainDoc* doc = e.doc().mainDocument();
        TLTransformerNode* first = doc->addTransformer(type, QStringLiteral("Twin"));
        TLTransformerNode* second = doc->addTransformer(type, QStringLiteral("Twin"), QPointF(300, 0));
        // Sets the name again after creation, so both nodes share it whatever name addTransformer
        // settled on.
        second->setName(QStringLiteral("Twin")); // as a workspace file may hold them
        const TLObjectID firstId = first->id();
        const TLObjectID secondId = second->id();
        zyvtest::drainEvents();
        // The label outlives the first pass of the loop. By the second pass its %1 has been
        // replaced, so the check keeps arg() from running on text without a placeholder.
        if (label.contains(QLatin1String("%1")))
            label = label.arg(first->version());
        const QString again = label + QStringLiteral(" (2)");
        const QString yes = QStringLiteral("Yes"), no = QStringLiteral("No");
        // Both entries are answered outright, since these dialogs do not start with the same
        // ticks.
        answerListDialog(title, {{label, tickFirst ? yes : no}, {again, tickFirst ? no : yes}});
        refreshedCommand(e, id)->trigger();
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QCOMPARE(menucmdOffered(QZYVInteraction::last()), (QStringList{label, again}));
        // The ticked entry's own object goes; its namesake stays.
        QCOMPARE(!doc->objectWithID(firstId), tickFirst);
        QCOMPARE(!doc->objectWithID(secondId), !tickFirst);
        QCOMPARE(e.doc().operationStack().count(), 1);
        QCOMPARE(e.doc().operationStack().undoText(), step);
        e.doc().operationStack().undo();
        QVERIFY(doc->objectWithID(firstId) && doc->objectWithID(secondId));
    }
}

// The rows give the message expected from each removal command when the document holds nothing for
// it to remove.
void TestMenuCommands::nothingToRemoveSaysSo_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("unattached") << "ToolsRemoveUnattached" << "No unattached nodes in document.";
    QTest::newRow("inspectors") << "ToolsRemoveInspectors" << "No Inspector transformers found.";
    QTest::newRow("loggers") << "ToolsRemoveLoggers" << "No Logger transformers found.";
}

void TestMenuCommands::nothingToRemoveSaysSo()
{
    QFETCH(QString, id);
    QFETCH(QString, text);
    EditorFixture e;
    QVERIFY(e.ok);
    QZYVInteraction::clear();
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    // Two linked transformers: nothing loose, no Inspector, no Logger.
    TLMainDoc* doc = e.doc().mainDocument();
    TLTransformerNode* from = doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("From"));
    TLTransformerNode* to = doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("To"), QPointF(300, 0));
    QVERIFY(doc->addFeatureLink(from->outputs().first()->id(), to->inputs().first()->id()));
    zyvtest::drainEvents();
    // Queued before the trigger because the message box opens while the command runs. The expected
    // text also serves to match the answer to the box.
    QZYVInteraction::pushAnswer(text, QStringLiteral("Ok"));
    refreshedCommand(e, id)->trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(QZYVInteraction::last().text, text);
    QCOMPARE(doc->transformerNodes().size(), 2);
    // A command that found nothing must not leave an empty step on the undo stack.
    QCOMPARE(e.doc().operationStack().count(), 0);
}

void TestMenuCommands::zOrderMovesTheSelectionTogether_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("front");
    QTest::newRow("bring to front") << "EditSendToFront" << true;
    QTest::newRow("send to back") << "EditSendToBack" << false;
}

// Selects three of four nodes and checks that they move together past the fourth, in one step that
// undo takes back.
void TestMenuCommands::zOrderMovesTheSelectionTogether()
{
    QFETCH(QString, id);
    QFETCH(bool, front);
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLMainDoc* doc = e.doc().mainDocument();
    QList<TLTransformerNode*> nodes;
    for (int i = 0; i < 4; ++i) {
        nodes.append(doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Z%1").arg(i), QPointF(250 * i, 0)));
        // Distinct depths of 10, 20, 30 and 40. The fourth node starts on top, so bringing the
        // others to the front has to lift them above 40.
        nodes.last()->setZValue(10.0 * (i + 1));
    }
    zyvtest::drainEvents();
    TLCanvas* canvas = e.window()->superView()->currentCanvas();
    QVERIFY(canvas);
    QAction* command = refreshedCommand(e, id);
    QVERIFY(command);
    QVERIFY(e.window()->organizeMenu()->actions().contains(command));
    // Nothing selected: nothing to move.
    QVERIFY(!command->isEnabled());

    canvas->selectObjects({nodes.at(0)->id(), nodes.at(1)->id(), nodes.at(2)->id()});
    // Called for its effect alone: it refreshes the same action that command already points to,
    // now that there is a selection.
    refreshedCommand(e, id);
    QVERIFY(command->isEnabled());
    command->trigger();
    // The three share one depth, in front of (or behind) the one left alone.
    const double moved = nodes.at(0)->zValue();
    QCOMPARE(nodes.at(1)->zValue(), moved);
    QCOMPARE(nodes.at(2)->zValue(), moved);
    QVERIFY(front ? moved > nodes.at(3)->zValue() : moved < nodes.at(3)->zValue());
    QCOMPARE(e.doc().operationStack().undoText(),
             front ? QStringLiteral("Bring Objects to Front") : QStringLiteral("Send Objects to Back"));
    // The move gave the three nodes one shared depth, so undo has to remember each old value to
    // restore 10, 20 and 30.
    e.doc().operationStack().undo();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(nodes.at(i)->zValue(), 10.0 * (i + 1));
}

// Pairs each run mode command with the document parameter that it switches between "Yes" and "No".
void TestMenuCommands::runModesWriteTheirParameter_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("parameter");
    QTest::newRow("data caching") << "InspectionRunWithFullInspection" << "ENABLE_DATA_CACHING";
    QTest::newRow("prompt") << "FilePromptAndRun" << "PROMPT_FOR_PARAMS";
    QTest::newRow("breakpoints") << "InspectionRunTranslationWithInspection" << "STOP_AT_BREAKPOINTS";
    QTest::newRow("profiling") << "FileRunPerformanceProfiling" << "ENABLE_PERFORMANCE_PROFILING";
    QTest::newRow("python scripts") << "FileRunPythonScriptsEnabled" << "PYTHON_SCRIPTS_ENABLED";
}

// Checks both directions: the command writes its parameter as an undoable step, and its check mark
// follows the parameter when that changes by other means.
void TestMenuCommands::runModesWriteTheirParameter()
{
    QFETCH(QString, id);
    QFETCH(QString, parameter);
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLMainDoc* doc = e.doc().mainDocument();
    doc->setParameterValue(parameter, QStringLiteral("No"));
    // Starts from an empty stack, so the count of 1 below is the command's own step.
    e.doc().operationStack().reset();
    auto* command = qobject_cast<QZYVAction*>(refreshedCommand(e, id));
    QVERIFY(command);
    QVERIFY(command->isCheckable());
    QVERIFY(command->isEnabled());
    QVERIFY(!command->isChecked());

    // Changing the check mark is what writes the parameter; no separate trigger is needed.
    command->setChecked(true);
    QCOMPARE(doc->getParameterValue(parameter), QStringLiteral("Yes"));
    QCOMPARE(e.doc().operationStack().count(), 1);
    QVERIFY(e.doc().operationStack().undoText().startsWith(QStringLiteral("Edit ")));
    e.doc().operationStack().undo();
    QCOMPARE(doc->getParameterValue(parameter), QStringLiteral("No"));
    // The check mark follows the workspace, whoever changed it.
    command->updateState();
    QVERIFY(!command->isChecked());
    // Written straight to the document, past the command, so the mark can turn on only by reading
    // the parameter.
    doc->setParameterValue(parameter, QStringLiteral("Yes"));
    command->updateState();
    QVERIFY(command->isChecked());
}

// The two choices share one parameter and behave as a pair: one is checked, and the other carries
// the shortcut.
void TestMenuCommands::incompleteCacheChoicesFollowCaching()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLMainDoc* doc = e.doc().mainDocument();
    doc->setParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("No"));
    doc->setParameterValue(QStringLiteral("INCOMPLETE_CACHE_HANDLING"), QStringLiteral("Stale"));
    QAction* stale = refreshedCommand(e, QStringLiteral("IncompleteCacheHandlingStale"));
    QAction* upToDate = refreshedCommand(e, QStringLiteral("IncompleteCacheHandlingUpToDate"));
    QVERIFY(stale && upToDate);
    // Without caching there are no incomplete caches to handle.
    QVERIFY(!stale->isEnabled());
    QVERIFY(!upToDate->isEnabled());
    // The parameter already says "Stale", yet the mark stays off, because neither choice applies
    // while caching is off.
    QVERIFY(!stale->isChecked());

    doc->setParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes"));
    // Both actions are refreshed, since each holds its own check mark and shortcut, and a change
    // to the parameter affects the pair.
    refreshedCommand(e, QStringLiteral("IncompleteCacheHandlingStale"));
    refreshedCommand(e, QStringLiteral("IncompleteCacheHandlingUpToDate"));
    QVERIFY(stale->isChecked());
    QVERIFY(!upToDate->isChecked());
    // F7 belongs to the choice not in force.
    QCOMPARE(stale->shortcut(), QKeySequence());
    QCOMPARE(upToDate->shortcut(), QKeySequence(Qt::Key_F7));

    // This is the choice that holds F7. Afterwards the key moves to the other one, so pressing it
    // repeatedly switches back and forth.
    upToDate->trigger();
    QCOMPARE(doc->getParameterValue(QStringLiteral("INCOMPLETE_CACHE_HANDLING")), QStringLiteral("UpToDate"));
    refreshedCommand(e, QStringLiteral("IncompleteCacheHandlingStale"));
    refreshedCommand(e, QStringLiteral("IncompleteCacheHandlingUpToDate"));
    QVERIFY(!stale->isChecked());
    QVERIFY(upToDate->isChecked());
    QCOMPARE(stale->shortcut(), QKeySequence(Qt::Key_F7));
    // The direct parameter writes above left no steps, so the one counted here is the triggered
    // choice.
    QCOMPARE(e.doc().operationStack().count(), 1);
}

void TestMenuCommands::cachingOffDuringARunAsksFirst_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("off");
    QTest::newRow("turn off") << "Turn off Data Caching" << true;
    QTest::newRow("keep on") << "Keep Data Caching On" << false;
}

// Unticks data caching while a translation is running and answers the question this raises, once
// each way.
void TestMenuCommands::cachingOffDuringARunAsksFirst()
{
    QFETCH(QString, answer);
    QFETCH(bool, off);
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLMainDoc* doc = e.doc().mainDocument();
    doc->setParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes"));
    // Set before the command is looked up, so the refresh already sees a running translation.
    // Caching can still be switched off at this point.
    e.window()->setTranslationState(TLMainWindow::Translating);
    auto* caching = qobject_cast<QZYVAction*>(refreshedCommand(e, QStringLiteral("InspectionRunWithFullInspection")));
    QVERIFY(caching && caching->isEnabled() && caching->isChecked());
    QZYVInteraction::clear();
    // The answer is matched by part of the message, not by the dialog's title, which is checked
    // separately below. It must be queued first, as the question opens inside setChecked.
    QZYVInteraction::pushAnswer(QStringLiteral("Can Not be Reversed"), answer);
    caching->setChecked(false);
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Data Caching"));
    QCOMPARE(doc->getParameterValue(QStringLiteral("ENABLE_DATA_CACHING")),
             off ? QStringLiteral("No") : QStringLiteral("Yes"));
    // The action was unticked before the question was answered, so keeping caching on means that
    // the mark has to be put back.
    QCOMPARE(caching->isChecked(), !off);
    // Off during the run, caching cannot be switched back on until it ends.
    caching->updateState();
    QCOMPARE(caching->isEnabled(), !off);
    // Returns the window to idle so that the fixture is not torn down in the middle of a supposed
    // run.
    e.window()->setTranslationState(TLMainWindow::Idle);
}

// Checks the outcome in both places where it is reported: the message box and the log view.
void TestMenuCommands::purgeTemporaryFilesSaysSo()
{
    EditorFixture e;
    QVERIFY(e.ok);
    QZYVInteraction::clear();
    QAction* command = e.command(QStringLiteral("ToolsPurgeTemporaryFiles"));
    QVERIFY(command);
    QVERIFY(e.window()->utilitiesMenu()->actions().contains(command));
    // The developer test setting (on under test mode) adds a box; the log line is always written.
    QZYVInteraction::pushAnswer(QStringLiteral("Purge temporary files success"), QStringLiteral("Ok"));
    command->trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Success"));
    QVERIFY(e.window()->getLogDialog()->findText(QStringLiteral("Purged temporary files.")));
}

// Starts an external program from the menu and checks, through a small shell script put in its
// place, that it is given no arguments.
void TestMenuCommands::dataViewerStartsOnItsOwn()
{
    EditorFixture e;
    QVERIFY(e.ok);
    // A stand-in data viewer that writes down what it was started with.
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString out = bin.filePath(QStringLiteral("started.out"));
    QFile script(bin.filePath(QStringLiteral("zyvlumsight")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Writes the argument count and then one argument per line: no arguments give "0", while two,
    // a and b, would give "2", "a", "b". The output goes to a .part file that is renamed at the
    // end, so started.out never appears half written.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.part\" && mv \"$0.part\" \"$(dirname \"$0\")/started.out\"\n");
    // Closed before it is run, so that the text is flushed to disk and the file is no longer open
    // for writing.
    script.close();
    // A newly written file is not executable, and without the owner's execute permission the
    // script could not be started.
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Kept so that the variable can be put back, since the environment is shared by the whole test
    // process. An unset variable and an empty one both read as empty, and both end up unset.
    const QByteArray savedBin = qgetenv("ZYV_BIN_DIR");
    qputenv("ZYV_BIN_DIR", bin.path().toUtf8());
    e.command(QStringLiteral("ToolsLaunchInspector"))->trigger();
    // The script runs as a separate process, so the test polls for its file for up to 10 seconds.
    // The variable is restored only after that, once the script has surely been found and started.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
    if (savedBin.isEmpty())
        qunsetenv("ZYV_BIN_DIR");
    else
        qputenv("ZYV_BIN_DIR", savedBin);
    QFile started(out);
    QVERIFY(started.open(QIODevice::ReadOnly));
    // No arguments.
    QCOMPARE(started.readAll().trimmed(), QByteArray("0"));
}

// The macro stands in for a main function. The .moc file has to be included below because the
// Q_OBJECT class is defined in a .cpp file, not in a header.
ZYV_TEST_MAIN(TestMenuCommands)
#include "tst_menucommands.moc"
