/*
 * Drives tab switching and closing through command objects and checks what follows in the tab
 * view, the docks, the undo stack, the telemetry and the status bar. Each test starts from the
 * same shown window with the start page at index 0 and the main workspace's canvas at index 1. The
 * numbered, next, previous and close commands are found among the window's children and triggered,
 * so the path from action to tab view is the window's own. Tests that read telemetry start it
 * after choosing their first tab and stop it at the end.
 */
#include "zyvtest.h"

#include "editorfixture.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "commands/tlcloseallbutthistabaction.h"
#include "commands/tlclosetabaction.h"
#include "commands/tlswitchtonexttabaction.h"
#include "commands/tlswitchtoprevioustabaction.h"
#include "commands/tlswitchtotabaction.h"
#include "docking/cdockwidget.h"
#include "mainwindow/tllogview.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "prompter/qzyvstartpage.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QLabel>
#include <QStatusBar>

namespace {

// The editor with its window shown, the start page first and the main workspace's canvas second.
struct TwoTabs
{
    TwoTabs()
    {
        // Leaves the tabs unmade when the editor did not start, so a test has to check e.ok before
        // it uses view() or switchTo().
        if (!e.ok)
            return;
        e.window()->show();
        view()->setActiveDocument(e.doc().mainDocument());
        // The start page is added after the canvas but still takes index 0, which the indexes used
        // in the tests rely on.
        view()->showStartTab(false);
        // Lets pending events run, so that late work from showing the window does not fall into a
        // test's own steps.
        zyvtest::drainEvents();
    }
    TLSuperDocView* view() const { return e.window()->superView(); }
    TLSwitchToTabAction* switchTo(int number) const
    {
        for (auto* action : e.window()->findChildren<TLSwitchToTabAction*>()) {
            // Numbers count from 1 as on the keyboard and tab indexes from 0: number 2 finds the
            // action with index 1. A number without an action gives nullptr.
            if (action->tabIndex() == number - 1)
                return action;
        }
        return nullptr;
    }
    EditorFixture e;
};

} // namespace

class TestTabSwitching : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowCarriesTheTabCommands();
    void numberedTabsAndTheStartPage();
    void nextAndPreviousWrapAround();
    void closeCurrentTabRemovesTheStartPage();
    void closeOtherTabsIsOneStep();
    void startPageTakesTheDocksAwayAndGivesThemBack();
    void canvasStatusTextsReachTheStatusBar();
};

void TestTabSwitching::windowCarriesTheTabCommands()
{
    TwoTabs t;
    QVERIFY(t.e.ok);
    for (int number = 1; number <= 9; ++number) {
        TLSwitchToTabAction* action = t.switchTo(number);
        QVERIFY(action);
        QCOMPARE(action->objectName(), QStringLiteral("SwitchToTab"));
        QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+%1").arg(number)));
        // Being a child of the window is not enough for a key to work: Qt listens for an action's
        // shortcut only once the action is added to a widget.
        QVERIFY(t.e.window()->actions().contains(action));
    }
    auto* previous = t.e.window()->findChild<TLSwitchToPreviousTabAction*>();
    QVERIFY(previous);
    QVERIFY(previous->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Shift+Tab"))));
    // The key has to come last, because QAction::shortcut() returns the first entry of the list,
    // and any other key of this command should keep that place.
    QCOMPARE(previous->shortcuts().last(), QKeySequence(QStringLiteral("Ctrl+Shift+Tab")));
    QVERIFY(t.e.window()->findChild<TLSwitchToNextTabAction*>());
    auto* close = t.e.window()->findChild<TLCloseTabAction*>();
    QVERIFY(close);
    // An index of -1 ties the command to no fixed tab; it then closes whichever tab is current
    // when triggered.
    QCOMPARE(close->tabIndex(), -1);
    QCOMPARE(close->shortcuts(), QKeySequence::keyBindings(QKeySequence::Close));
    QVERIFY(t.e.command(QStringLiteral("F10")));
    QCOMPARE(t.e.command(QStringLiteral("F10"))->shortcut(), QKeySequence(Qt::Key_F10));
}

void TestTabSwitching::numberedTabsAndTheStartPage()
{
    TwoTabs t;
    QVERIFY(t.e.ok);
    QCOMPARE(t.view()->count(), 2);
    QCOMPARE(t.view()->indexOf(t.view()->startPage()), 0);
    // Done before telemetry starts, so this switch leaves no event in the list compared below.
    t.view()->changeToTab(0);
    startTelemetry();

    // Past the last tab: nothing happens, nothing is recorded.
    t.switchTo(9)->trigger();
    QCOMPARE(t.view()->currentIndex(), 0);
    QCOMPARE(recordedStartPageEvents(), QStringList());

    t.switchTo(2)->trigger();
    QCOMPARE(t.view()->currentIndex(), 1);
    QVERIFY(!t.view()->isStartPageActive());
    t.switchTo(1)->trigger();
    QCOMPARE(t.view()->currentIndex(), 0);
    QVERIFY(t.view()->isStartPageActive());
    // Leaving the start page gives the hidden event and coming back the shown one, in that order.
    // The attempt at tab 9 added neither.
    QCOMPARE(recordedStartPageEvents(), (QStringList{"hidden 5 2", "shown 5 2"}));
    stopTelemetry();
}

void TestTabSwitching::nextAndPreviousWrapAround()
{
    TwoTabs t;
    QVERIFY(t.e.ok);
    auto* next = t.e.window()->findChild<TLSwitchToNextTabAction*>();
    auto* previous = t.e.window()->findChild<TLSwitchToPreviousTabAction*>();
    t.view()->changeToTab(1);
    // With two tabs, next from index 1 wraps to 0 and previous from 0 wraps to 1. The last
    // previous is a plain step back to 0.
    next->trigger();
    QCOMPARE(t.view()->currentIndex(), 0);
    previous->trigger();
    QCOMPARE(t.view()->currentIndex(), 1);
    previous->trigger();
    QCOMPARE(t.view()->currentIndex(), 0);
}

void TestTabSwitching::closeCurrentTabRemovesTheStartPage()
{
    TwoTabs t;
    QVERIFY(t.e.ok);
    t.view()->changeToTab(0);
    startTelemetry();
    t.e.window()->findChild<TLCloseTabAction*>()->trigger();
    QVERIFY(!t.view()->hasTab(t.view()->startPage()));
    QCOMPARE(t.view()->count(), 1);
    // The first number differs from the 5 recorded for a numbered switch, so closing the page and
    // switching away from it stay distinct in telemetry.
    QCOMPARE(recordedStartPageEvents(), QStringList{"hidden 13 2"});
    stopTelemetry();
}

void TestTabSwitching::closeOtherTabsIsOneStep()
{
    TwoTabs t;
    QVERIFY(t.e.ok);
    TLSubDoc* a = t.e.doc().createSubDocument(QStringLiteral("A"));
    TLSubDoc* b = t.e.doc().createSubDocument(QStringLiteral("B"));
    TLSubDoc* c = t.e.doc().createSubDocument(QStringLiteral("C"));
    for (TLSubDoc* sub : {a, b, c})
        t.view()->setActiveDocument(sub);
    // The start page, the main workspace, A, B and C.
    QCOMPARE(t.view()->count(), 5);
    // Read after the three documents are made, so steps added by their creation stay out of the
    // difference.
    const int before = t.e.doc().operationStack().count();

    // The tab to keep is given by index when the action is made. C was activated last, so keeping
    // A shows that the command goes by this index and not by the current tab.
    TLCloseAllButThisTabAction action(t.view()->indexOf(t.view()->canvasForDocument(a)), t.e.window());
    QCOMPARE(action.text(), QStringLiteral("Close Other Tabs"));
    action.trigger();
    // The start page went at once; B and C were hidden in one step; the main workspace stays.
    QVERIFY(!t.view()->hasTab(t.view()->startPage()));
    QCOMPARE(t.view()->count(), 2);
    QVERIFY(t.view()->hasTab(t.view()->canvasForDocument(t.e.doc().mainDocument())));
    QVERIFY(t.view()->hasTab(t.view()->canvasForDocument(a)));
    QCOMPARE(t.e.doc().operationStack().count(), before + 1);
    QCOMPARE(t.e.doc().operationStack().undoText(), QStringLiteral("Close All But Current Tab"));
    t.e.doc().operationStack().undoLast();
    // Undo brings back B and C, 2 + 2 = 4. The start page stays away because its closing is not
    // part of the step.
    QCOMPARE(t.view()->count(), 4);
}

void TestTabSwitching::startPageTakesTheDocksAwayAndGivesThemBack()
{
    TwoTabs t;
    QVERIFY(t.e.ok);
    t.view()->changeToTab(1);
    t.e.window()->showLogWindow(true);
    ads::CDockWidget* log = t.e.window()->getDockWidget(QStringLiteral("translation log"));
    QVERIFY(!log->isClosed());

    // An empty log stays away when the document tab comes back.
    t.e.window()->getLogDialog()->clear();
    t.switchTo(1)->trigger();
    QVERIFY(log->isClosed());
    t.switchTo(2)->trigger();
    QVERIFY(log->isClosed());

    t.e.window()->showLogWindow(true);
    // With a line in the log, the dock counts as worth restoring; the earlier round, with the log
    // emptied, left it closed.
    t.e.window()->logViewMessage(QStringLiteral("Reading roads.csv"), 0);
    t.switchTo(1)->trigger();
    QVERIFY(log->isClosed());
    // Staying on the start page (another report of the same mode) does not forget the docks.
    t.view()->changeToTab(0);
    t.switchTo(2)->trigger();
    QVERIFY(!log->isClosed());
}

void TestTabSwitching::canvasStatusTextsReachTheStatusBar()
{
    TwoTabs t;
    QVERIFY(t.e.ok);
    t.view()->changeToTab(1);
    TLCanvas* canvas = t.view()->currentCanvas();
    QVERIFY(canvas);
    // The flag picks the place: false sets the status bar's temporary message, which
    // currentMessage() returns, and true sets the text of the right label.
    canvas->sceneController()->setStatusText(QStringLiteral("Drag to connect"), false);
    QCOMPARE(t.e.window()->statusBar()->currentMessage(), QStringLiteral("Drag to connect"));
    canvas->sceneController()->setStatusText(QStringLiteral("3 selected"), true);
    auto* right = t.e.window()->statusBar()->findChild<QLabel*>(QStringLiteral("rightMessageLabel"));
    QVERIFY(right);
    QCOMPARE(right->text(), QStringLiteral("3 selected"));
    // An empty text with the flag false clears the temporary message, so a canvas needs no
    // separate call to take its hint away.
    canvas->sceneController()->setStatusText(QString(), false);
    QCOMPARE(t.e.window()->statusBar()->currentMessage(), QString());
}

ZYV_TEST_MAIN(TestTabSwitching)
#include "tst_tabswitching.moc"
