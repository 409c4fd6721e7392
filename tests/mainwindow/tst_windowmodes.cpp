/*
 * Drives a whole main window through its maximised, full screen, start page and comparison states,
 * and checks which docks are open, which commands are enabled, where keys and drops go and what
 * the title says. Most tests build their own ShownEditor, which records the open docks once its
 * window is arranged; playStep() then applies named steps and openDocks() gives a list to compare
 * with that record. Answers to dialogs have to be queued on QZYVInteraction before the action that
 * asks for them. That queue and the settings outlive a single test, so cleanup() resets them.
 */
#include "zyvtest.h"

#include "editorfixture.h"

#include "canvas/tlcanvas.h"
#include "catalogue/transformermgr.h"
#include "commands/tlviewbookmarknavigatoraction.h"
#include "docking/cdockwidget.h"
#include "mainwindow/tllogview.h"
#include "mainwindow/tlmainview.h"
#include "mainwindow/tlmainwindow.h"
#include "mainwindow/tltoolbarmanager.h"
#include "navigator/qzyvbookmarknavigator.h"
#include "navigator/tlnavigatorview.h"
#include "navigator/tlsuperdocview.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvaction.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvtoolbar.h"
#include "widgets/tlsettingsmgr.h"
#include "run/tlrunstopworkspaceaction.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolBar>
#include <QUrl>

namespace {

// The list is sorted, so two arrangements compare equal whatever order dockWidgets() gives them
// in.
QStringList openDocks(const TLMainWindow& window)
{
    QStringList names;
    for (ads::CDockWidget* dock : window.dockWidgets()) {
        // isClosed() and not isVisible(): a dock tabbed behind another one is out of sight but
        // still belongs to the open arrangement.
        if (!dock->isClosed())
            names.append(dock->objectName());
    }
    names.sort();
    return names;
}

// The editor shown on the main workspace's canvas, with the translation log open beside the navigator
// and the gallery: an arrangement that differs from every mode's.
struct ShownEditor
{
    // Success is left in ok, so a test has to check it before it uses the window. If the fixture
    // fails, the early return leaves ok false and normalDocks empty.
    ShownEditor()
    {
        if (!e.ok)
            return;
        window()->show();
        ok = QTest::qWaitForWindowExposed(window());
        // The main document is made current, and the events this queues are handled, before the
        // log is opened. The arrangement recorded below is then that of the canvas and not one
        // still in change.
        view()->setActiveDocument(e.doc().mainDocument());
        zyvtest::drainEvents();
        window()->bringDockWidgetToFront(QStringLiteral("translation log"));
        // An empty log is put away when the start page is left, as
        // modeActionsAreOffOnTheStartPage() shows. Without this line the rows that go to the start
        // page and back would end one dock short of normalDocks.
        window()->getLogDialog()->logMessage(QStringLiteral("a line, so that the log is worth its room"), 0);
        // Taken last, so that the baseline includes the log.
        normalDocks = openDocks(*window());
    }
    TLMainWindow* window() const { return e.window(); }
    TLSuperDocView* view() const { return e.window()->superView(); }
    // Finds the action by object name at any depth below the window. An unknown id gives null,
    // which the callers do not expect.
    QAction* action(const QString& id) const { return e.window()->findChild<QAction*>(id); }
    EditorFixture e;
    bool ok = false;
    QStringList normalDocks;
};

// Hands the press straight to the window, whichever widget has the focus, and returns once it is
// handled. No release follows, and the shortcut lookup of a real key press is passed by, so this
// exercises the window's own key handling.
void pressKey(TLMainWindow* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(window, &press);
}

// One step of a mode sequence, as a user (or the comparison manager) takes it.
void playStep(ShownEditor& s, const QString& step)
{
    TLMainWindow* w = s.window();
    // The commands are refreshed first, as their menu does when it opens.
    // A user cannot choose a disabled command: the step says so where it happens, with the state that
    // disabled it.
    const auto choose = [&s](const QString& id) {
        QAction* action = s.action(id);
        // Another kind of QAction makes the cast null, and its enabled state is then taken as it
        // stands.
        if (auto* command = qobject_cast<QZYVAction*>(action))
            command->updateState();
        // A failure returns from the lambda only: the action is not triggered, but playStep()
        // still runs to its end. The caller learns of it through QTest::currentTestFailed().
        QVERIFY2(action->isEnabled(),
                 qPrintable(QStringLiteral("%1 is disabled (start page %2, comparison shown %3, maximised %4)")
                                .arg(id)
                                .arg(s.view()->isStartPageActive())
                                .arg(s.window()->mainView()->stack()->currentWidget() != s.window()->mainView()->superDocView())
                                .arg(s.window()->isMaxCanvas())));
        // The commands are toggles, so the same step enters a mode and leaves it: "max" twice is
        // back at the normal window.
        action->trigger();
    };
    if (step == QLatin1String("max"))
        choose(QStringLiteral("ViewMaximizeCanvas"));
    else if (step == QLatin1String("full"))
        choose(QStringLiteral("ViewFullScreen"));
    else if (step == QLatin1String("escape"))
        pressKey(w, Qt::Key_Escape);
    else if (step == QLatin1String("start"))
        s.view()->showStartTab(true);
    else if (step == QLatin1String("leave"))
        s.view()->setActiveDocument(s.e.doc().mainDocument());
    else if (step == QLatin1String("clearlog"))
        w->getLogDialog()->clear();
    else if (step == QLatin1String("compare")) {
        // As the comparison manager opens one: it notes the start page, then leaves it for the comparison.
        w->trackRestoreToStartPage();
        // The note above has to come first, since after this switch there is no start page left to
        // note. For "start", "compare", "endcompare" it is taken with the start page active, and
        // the sequence is expected to end there again.
        if (s.view()->isStartPageActive())
            s.view()->setActiveDocument(s.e.doc().mainDocument());
        w->showComparisonView(new QLabel(QStringLiteral("comparison")));
    } else if (step == QLatin1String("endcompare"))
        w->leaveComparisonView();
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    // Work that the step queued is done before the next step or check looks at the window.
    zyvtest::drainEvents();
}

// The caller owns the returned data. The path becomes a local file URL; the file itself need not
// exist.
QMimeData* uriList(const QString& path)
{
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    return data;
}

bool dragEnterAccepted(TLMainWindow* window, QMimeData* data)
{
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so that an accepted event afterwards can only come from the handling and not
    // from the flag's initial value.
    enter.ignore();
    QCoreApplication::sendEvent(window, &enter);
    return enter.isAccepted();
}

} // namespace

class TestWindowModes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void modeSequences_data();
    void modeSequences();
    void modeActionsAreOffOnTheStartPage();
    void toolbarTextsComeBackAsTheUserLeftThem();
    void keys_data();
    void keys();
    void spaceStepsThroughTheBookmarks();
    void refusedCloseThenStartPageRoundTrip();
    void secondDropIsRefusedWhileTheFirstIsPending();
    void dockDoubleClickIsSwallowed();
    void floatingDialogsHaveASizeGrip();
    void deletedDockLeavesTheRegistry();
    void runSelectedFollowsIncompleteCaches();
    void titles_data();
    void titles();
};

// Runs after each test function and each data row, also after a failed one. Resetting at the end
// of a test body would not do, since a failed check returns before it gets there.
void TestWindowModes::cleanup()
{
    QZYVInteraction::clear();
    // Removed rather than set to a value, so that the next test starts from the default.
    ui::core::SettingsManager::instance()->remove(QStringLiteral("Show Tool Button Text"));
    ui::core::SettingsManager::instance()->remove(TLSettingsMgr::kEmbeddedWorkspaceSearchKey);
}

// Each row is a list of step names for playStep() and the state expected after the last one. The
// three flags are independent of the docks column, as the docks can be away for the start page as
// well as for a big canvas.
void TestWindowModes::modeSequences_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("startPage");
    // "normal": the arrangement the editor had; "none": every dock put away.
    QTest::addColumn<QString>("docks");

    QTest::newRow("escape from the maximised canvas") << QStringList{"max", "escape"} << false << false << false
                                                      << "normal";
    QTest::newRow("escape from full screen") << QStringList{"full", "escape"} << false << false << false << "normal";
    QTest::newRow("escape in the normal window") << QStringList{"escape"} << false << false << false << "normal";
    // The mode outlives the visit to the start page: the window is still maximised, so the docks
    // stay away although a document is current again.
    QTest::newRow("start page while maximised, and back")
        << QStringList{"max", "start", "leave"} << true << false << false << "none";
    // Both the maximised canvas and the start page put docks away here. The arrangement kept by
    // the first must not be replaced by the empty one the second finds, or the last "max" would
    // bring back nothing.
    QTest::newRow("start page while maximised, back, then normal")
        << QStringList{"max", "start", "leave", "max"} << false << false << false << "normal";
    QTest::newRow("start page from the normal window") << QStringList{"start"} << false << false << true << "none";
    QTest::newRow("start page and back") << QStringList{"start", "leave"} << false << false << false << "normal";
    QTest::newRow("start page while full screen, and back")
        << QStringList{"full", "start", "leave"} << false << true << false << "none";
    QTest::newRow("comparison from the maximised canvas returns to it")
        << QStringList{"max", "compare", "endcompare"} << true << false << false << "none";
    QTest::newRow("comparison from the maximised canvas, then normal")
        << QStringList{"max", "compare", "endcompare", "max"} << false << false << false << "normal";
    // The docks are away because the start page is current again, not because of the comparison.
    QTest::newRow("comparison from the start page returns to it")
        << QStringList{"start", "compare", "endcompare"} << false << false << true << "none";
    // The first "full" goes from the maximised canvas to full screen and the second leaves it. The
    // result is the normal window with the docks from before "max", not the maximised canvas in
    // between.
    QTest::newRow("full screen while maximised does not come back to it")
        << QStringList{"max", "full", "full"} << false << false << false << "normal";
}

void TestWindowModes::modeSequences()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, maximised);
    QFETCH(bool, fullScreen);
    QFETCH(bool, startPage);
    QFETCH(QString, docks);
    ShownEditor s;
    QVERIFY(s.ok);
    // Guards the baseline: without the log in it, the rows expecting "normal" could pass on a
    // default arrangement that was never restored.
    QVERIFY(s.normalDocks.contains(QStringLiteral("translation log")));
    for (const QString& step : std::as_const(steps)) {
        playStep(s, step);
        // A failed check in playStep() returns from that function only. Going on would play the
        // remaining steps from a wrong state and bury the first message.
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(s.window()->isMaxCanvas(), maximised);
    QCOMPARE(s.window()->isFullScreen(), fullScreen);
    QCOMPARE(s.view()->isStartPageActive(), startPage);
    // "normal" stands for the recorded arrangement; every other text in the column means that no
    // dock may be open.
    QCOMPARE(openDocks(*s.window()), docks == QLatin1String("normal") ? s.normalDocks : QStringList());
    // Both commands are off while the start page is current, so they are required to be enabled
    // only elsewhere.
    if (!startPage) {
        QVERIFY(s.action(QStringLiteral("ViewMaximizeCanvas"))->isEnabled());
        QVERIFY(s.action(QStringLiteral("ViewFullScreen"))->isEnabled());
    }
    // Also holds for rows that end on the start page: it puts the docks away but leaves the tool
    // bar and the status bar.
    if (!maximised && !fullScreen) {
        QVERIFY(s.window()->toolBarVisible());
        QVERIFY(s.window()->statusBar()->isVisible());
    }
}

// Reads isEnabled() right after "start" and "leave", steps that do not refresh the commands
// themselves, so the window has to have updated them on the change of tab.
void TestWindowModes::modeActionsAreOffOnTheStartPage()
{
    ShownEditor s;
    QVERIFY(s.ok);
    QAction* maximise = s.action(QStringLiteral("ViewMaximizeCanvas"));
    QAction* fullScreen = s.action(QStringLiteral("ViewFullScreen"));
    playStep(s, QStringLiteral("max"));
    playStep(s, QStringLiteral("start"));
    QVERIFY(!maximise->isEnabled());
    QVERIFY(!fullScreen->isEnabled());
    QVERIFY(openDocks(*s.window()).isEmpty());
    playStep(s, QStringLiteral("leave"));
    QVERIFY(maximise->isEnabled());
    QVERIFY(fullScreen->isEnabled());
    // The mode was only suspended by the start page, and the enabled command now serves to leave
    // it.
    QVERIFY(s.window()->isMaxCanvas());

    // Leaving the start page with an empty log puts the log away (it was open before).
    playStep(s, QStringLiteral("max"));
    // The "max" before this left the maximised canvas, so the start page is entered from the
    // normal arrangement with the log open.
    playStep(s, QStringLiteral("start"));
    playStep(s, QStringLiteral("clearlog"));
    playStep(s, QStringLiteral("leave"));
    // Every dock but the log has to come back.
    QStringList expected = s.normalDocks;
    expected.removeAll(QStringLiteral("translation log"));
    QCOMPARE(openDocks(*s.window()), expected);
}

// Calls setMaxCanvas() directly and handles no events in between, so the texts have to follow the
// mode and the setting at once.
void TestWindowModes::toolbarTextsComeBackAsTheUserLeftThem()
{
    ShownEditor s;
    QVERIFY(s.ok);
    auto* bar = qobject_cast<QZYVToolBar*>(s.window()->toolBar());
    QVERIFY(bar);
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    settings->setValue(QStringLiteral("Show Tool Button Text"), true);
    QVERIFY(bar->isTextVisible());

    s.window()->setMaxCanvas(true, false);
    QVERIFY(!bar->isTextVisible());
    s.window()->setMaxCanvas(false, false);
    QVERIFY(bar->isTextVisible());

    // Switched off by the user while the canvas is big: off it stays afterwards.
    s.window()->setMaxCanvas(true, false);
    settings->setValue(QStringLiteral("Show Tool Button Text"), false);
    // The texts are hidden while the canvas is big, whatever the setting says, so the bar itself
    // cannot show the change. wasToolBarTextVisible() tells what will be restored, and has to have
    // followed the setting from true to false.
    QVERIFY(!s.window()->wasToolBarTextVisible());
    s.window()->setMaxCanvas(false, false);
    QVERIFY(!bar->isTextVisible());
}

// Ctrl+F appears twice: the embedded search setting alone decides between the navigator's search
// box and the dialog.
void TestWindowModes::keys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("embeddedSearch");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Escape sets select mode") << "Escape" << true << "select mode";
    QTest::newRow("Ctrl+F reaches the navigator's search box") << "Ctrl+F" << true << "search box";
    QTest::newRow("F3 too") << "F3" << true << "search box";
    QTest::newRow("Ctrl+F opens the search dialog") << "Ctrl+F" << false << "search dialog";
    QTest::newRow("F1 shows the help index") << "F1" << true << "help";
}

void TestWindowModes::keys()
{
    QFETCH(QString, key);
    QFETCH(bool, embeddedSearch);
    QFETCH(QString, expected);
    // Set before the editor is built, so the window finds the value from its start.
    TLSettingsMgr::setEmbeddedWorkspaceSearch(embeddedSearch);
    ShownEditor s;
    QVERIFY(s.ok);
    TLCanvas* canvas = s.window()->currentCanvas();
    QVERIFY(canvas);
    // Pan is a mode no key here sets. Escape has to turn it into Select, and F1 has to leave it
    // alone.
    canvas->setDragMode(TLCanvas::Pan);
    ads::CDockWidget* navigator = s.window()->getDockWidget(QStringLiteral("navigator"));
    // Closed first, so that both ways of searching have to bring the navigator back.
    navigator->toggleView(false);
    // Forgets what was recorded while the editor started; the search box row requires that there
    // is no record at all.
    QZYVInteraction::clear();
    // Queued before the key is sent, since the dialog asks while the event is being handled. The
    // rows that open no dialog leave the answer unused, and cleanup() drops it.
    QZYVInteraction::pushAnswer(QStringLiteral("Workspace Search"), QStringLiteral("Cancel"));

    const QKeySequence sequence(key);
    // A key sequence can hold up to four combinations, but each name here is a single one, at
    // index 0. "Ctrl+F" gives Key_F with the control modifier.
    const QKeyCombination combination = sequence[0];
    QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    QCoreApplication::sendEvent(s.window(), &press);
    zyvtest::drainEvents();

    if (expected == QLatin1String("select mode")) {
        QVERIFY(press.isAccepted());
        QCOMPARE(canvas->dragMode(), TLCanvas::Select);
    } else if (expected == QLatin1String("search box")) {
        QVERIFY(!navigator->isClosed());
        auto* panel = s.window()->findChild<TLNavigatorView*>();
        QVERIFY(panel);
        // The focus may rest on the box or on a widget inside it, and may arrive only after
        // further events, hence the retry.
        QTRY_VERIFY(panel->searchBox()->hasFocus() || panel->searchBox()->isAncestorOf(QApplication::focusWidget()));
        // The embedded box replaces the dialog, so none may have been asked for.
        QVERIFY(QZYVInteraction::records().isEmpty());
    } else if (expected == QLatin1String("search dialog")) {
        QVERIFY(!navigator->isClosed());
        QVERIFY(!QZYVInteraction::records().isEmpty());
        QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Workspace Search"));
    } else {
        // The remaining case is the help key. The drag mode checked last shows that the key did
        // not also act as Escape does.
        QVERIFY(press.isAccepted());
        QCOMPARE(QZYVInteraction::last().kind, QStringLiteral("help"));
        QCOMPARE(QZYVInteraction::last().text, QStringLiteral("tl_index"));
        QCOMPARE(canvas->dragMode(), TLCanvas::Pan);
    }
}

void TestWindowModes::spaceStepsThroughTheBookmarks()
{
    ShownEditor s;
    QVERIFY(s.ok);
    TLMainDoc* main = s.e.doc().mainDocument();
    // First comes before Second in order of adding, in position and by name, so the test does not
    // settle which of these the bar goes by.
    TLBookmarkNode* first = main->addBookmark(QStringLiteral("First"), QRectF(0, 0, 300, 200));
    TLBookmarkNode* second = main->addBookmark(QStringLiteral("Second"), QRectF(1000, 0, 300, 200));
    QVERIFY(first && second);
    // Without the bar in sight Space does nothing to it.
    pressKey(s.window(), Qt::Key_Space);
    s.window()->toolBarManager()->setToolBarLayout({QStringLiteral("ViewBookmarks")});
    zyvtest::drainEvents();
    QVERIFY(s.window()->bookmarkNavigatorVisible());
    QZYVBookmarkNavigator* bar = s.window()->bookmarkNavigatorAction()->navigator();
    // The bar is brought up to date with the document before it is read. It starts with no current
    // bookmark, so the steps below run from none to First, to Second, and with Ctrl back to First.
    bar->refresh();
    QCOMPARE(bar->currentBookmark(), TLObject::INVALID_ID);

    pressKey(s.window(), Qt::Key_Space);
    QCOMPARE(bar->currentBookmark(), first->objectID());
    pressKey(s.window(), Qt::Key_Space);
    QCOMPARE(bar->currentBookmark(), second->objectID());
    pressKey(s.window(), Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(bar->currentBookmark(), first->objectID());
}

void TestWindowModes::refusedCloseThenStartPageRoundTrip()
{
    ShownEditor s;
    QVERIFY(s.ok);
    s.e.doc().mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Kept"), QPointF(0, 0));
    // Marks the workspace as unsaved, which makes closing the window ask the save question.
    s.e.doc().operationStack().setModified(true);
    playStep(s, QStringLiteral("start"));

    // The user cancels the save question: the window stays, its docks still put away for the start page.
    QZYVInteraction::pushAnswer(QString(), QStringLiteral("Cancel"));
    // QWidget::close() returns false when the close event was refused, which is what Cancel has to
    // lead to.
    QVERIFY(!s.window()->close());
    QVERIFY(s.window()->isVisible());
    QVERIFY(s.view()->isStartPageActive());
    QCOMPARE(openDocks(*s.window()), QStringList());

    // And the docks come back when a document tab is current again.
    playStep(s, QStringLiteral("leave"));
    QCOMPARE(openDocks(*s.window()), s.normalDocks);
    // Takes back the flag set above, so that the editor is torn down with nothing left to save.
    s.e.doc().operationStack().setModified(false);
}

void TestWindowModes::secondDropIsRefusedWhileTheFirstIsPending()
{
    ShownEditor s;
    QVERIFY(s.ok);
    QTemporaryDir dir;
    // No file is created at this path: the window has to accept the drag by its URL alone.
    const QString path = dir.filePath(QStringLiteral("dropped.zqw"));
    // Connected before the drop, so that a signal sent too early would be counted as well.
    QSignalSpy dropped(s.window(), &TLMainWindow::filesDropped);
    // Nothing the window can use: refused.
    QMimeData text;
    text.setText(QStringLiteral("just text"));
    QVERIFY(!dragEnterAccepted(s.window(), &text));

    std::unique_ptr<QMimeData> first(uriList(path));
    QVERIFY(dragEnterAccepted(s.window(), first.get()));
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, first.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s.window(), &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(dropped.count(), 0); // handed on a moment later

    std::unique_ptr<QMimeData> second(uriList(dir.filePath(QStringLiteral("other.zqw"))));
    // No events may be handled between the drop and this check. The first drop would otherwise be
    // handed on already, and the second drag would rightly be accepted.
    QVERIFY(!dragEnterAccepted(s.window(), second.get()));

    // The retry runs the event loop, which lets the pending drop be handed on.
    QTRY_COMPARE(dropped.count(), 1);
    QCOMPARE(dropped.first().first().value<QList<QString>>(), QList<QString>{path});
    // The same data that was refused above is accepted now, so the refusal came from the pending
    // drop and not from the content.
    QVERIFY(dragEnterAccepted(s.window(), second.get()));
    QZYVInteraction::clear();
}

void TestWindowModes::dockDoubleClickIsSwallowed()
{
    ShownEditor s;
    QVERIFY(s.ok);
    ads::CDockWidget* log = s.window()->getDockWidget(QStringLiteral("translation log"));
    // A log that floats already would make the last check meaningless.
    QVERIFY(log && !log->isFloating());
    // Qt passes a mouse event on to the parent widget when its receiver ignores it, so the dock
    // has to stay docked even if the double click gets further than the dock itself.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), log->mapToGlobal(QPointF(5, 5)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(log, &doubleClick);
    QVERIFY(!log->isFloating());
}

void TestWindowModes::floatingDialogsHaveASizeGrip()
{
    ShownEditor s;
    QVERIFY(s.ok);
    auto* dialog = new QDialog;
    dialog->setWindowTitle(QStringLiteral("A dialog in a dock"));
    ads::CDockWidget* dock =
        s.window()->addDockingWindow(dialog, QStringLiteral("dialog dock"), ads::RightDockWidgetArea, false,
                                     TLMainWindow::NoDockMenu);
    QVERIFY(dock);
    dock->setFloating(true);
    // Retried, as the grip may follow the change of state only after further events. Docking the
    // dialog again has to take the grip away, so both directions are checked.
    QTRY_VERIFY(dialog->isSizeGripEnabled());
    dock->setFloating(false);
    QTRY_VERIFY(!dialog->isSizeGripEnabled());
}

void TestWindowModes::deletedDockLeavesTheRegistry()
{
    ShownEditor s;
    QVERIFY(s.ok);
    ads::CDockWidget* dock = s.window()->addDockingWindow(new QLabel(QStringLiteral("short-lived")),
                                                          QStringLiteral("short-lived"), ads::RightDockWidgetArea,
                                                          false, TLMainWindow::NoDockMenu);
    // Turns null when the dock is destroyed. The plain pointer is used after the deletion only for
    // comparison and must not be dereferenced there.
    QPointer<ads::CDockWidget> guard(dock);
    QCOMPARE(s.window()->getDockWidget(QStringLiteral("short-lived")), dock);
    s.window()->deleteDockWidget(dock);
    // The name and the list entry are gone as soon as the call returns, while the object itself
    // may live on until events are handled; only its end is waited for.
    QCOMPARE(s.window()->getDockWidget(QStringLiteral("short-lived")), nullptr);
    QVERIFY(!s.window()->dockWidgets().contains(dock));
    QTRY_VERIFY(guard.isNull());
    // A name no dock has: nothing happens.
    s.window()->bringDockWidgetToFront(QStringLiteral("short-lived"));
    // Null is accepted and changes nothing, as the arrangement compared next confirms.
    s.window()->deleteDockWidget(nullptr);
    QCOMPARE(openDocks(*s.window()), s.normalDocks);
}

void TestWindowModes::runSelectedFollowsIncompleteCaches()
{
    ShownEditor s;
    QVERIFY(s.ok);
    QMenu* runSelected = s.window()->runMenu()->findChild<QMenu*>(QStringLiteral("Run Selected"));
    QVERIFY(runSelected);
    // Establishes the plain title first, so that the later one is known to come from the cache
    // state. The ampersand marks the mnemonic letter and is part of the text.
    s.window()->updateActionStates();
    QCOMPARE(runSelected->title(), QStringLiteral("Run S&elected"));
    QAction* run = s.window()->toolBarManager()->action(QStringLiteral("FileRun"));
    QVERIFY(run);
    auto* button = qobject_cast<QToolButton*>(s.window()->toolBar()->widgetForAction(run));
    QVERIFY(button && button->menu());

    // A transformer whose cache is incomplete: both submenus say so.
    TLTransformerNode* sorter =
        s.e.doc().mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Cached"), QPointF(0, 0));
    // The cache state is set on an output port, so a transformer without outputs could not be
    // used.
    QVERIFY(sorter && !sorter->outputs().isEmpty());
    sorter->outputs().first()->setCacheStates(TLObjProps::CacheIncomplete, TLObjProps::CacheIncomplete, 10);
    // Order matters: the remembered state is dropped first, so that updateActionStates() works
    // from the port just changed and not from an earlier answer.
    s.window()->runStopAction()->invalidateCachedState();
    s.window()->updateActionStates();
    const QString incomplete = QStringLiteral("Run S&elected With Incomplete Caches");
    QCOMPARE(runSelected->title(), incomplete);
    // Asked for again after the update and not kept from before, since the button may have been
    // given another menu.
    QMenu* popup = button->menu();
    QVERIFY(popup);
    QMenu* inPopup = nullptr;
    // Stops at the first entry that has a submenu. Each pass overwrites inPopup, so it is null at
    // the end if no entry has one.
    for (QAction* entry : popup->actions()) {
        if ((inPopup = entry->menu()))
            break;
    }
    QVERIFY(inPopup);
    QCOMPARE(inPopup->title(), incomplete);
    QCOMPARE(inPopup->objectName(), QStringLiteral("Run Selected With Incomplete Caches Menu"));
}

// The "[*]" is Qt's place for the modified mark. windowTitle() returns it unreplaced, so the
// expected texts hold it literally.
void TestWindowModes::titles_data()
{
    QTest::addColumn<QString>("override");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("version"); // empty: a workspace; else a definition of AttributeManager
    QTest::addColumn<QString>("expected"); // %1: the display name

    QTest::newRow("unsaved") << QString() << false << QString() << "Untitled[*] - Untitled - %1";
    QTest::newRow("unsaved, running") << QString() << true << QString() << "(Running) Untitled[*] - Untitled - %1";
    QTest::newRow("transformer, version 2 of 3")
        << QString() << false << "2" << "Untitled[*] - Untitled - Version 2 of 3 - %1";
    // An override replaces the whole title, the version part and the display name included; only
    // the "(Running) " prefix is still put before it.
    QTest::newRow("override") << "My own title" << false << QString() << "My own title";
    QTest::newRow("override, running") << "My own title" << true << QString() << "(Running) My own title";
    QTest::newRow("override of a transformer") << "My own title" << false << "2" << "My own title";
    const QString longOverride(10000, QLatin1Char('t'));
    QTest::newRow("a long override is kept whole") << longOverride << false << QString() << longOverride;
}

void TestWindowModes::titles()
{
    QFETCH(QString, override);
    QFETCH(bool, running);
    QFETCH(QString, version);
    QFETCH(QString, expected);
    // The override is a start argument, so each row needs an editor of its own. The window is
    // never shown, as its title does not depend on that.
    EditorFixture e(override.isEmpty() ? QStringList() : QStringList{QStringLiteral("-TITLE-OVERRIDE"), override});
    QVERIFY(e.ok);
    if (!version.isEmpty()) {
        // The bundled catalogue holds three versions of AttributeManager.
        TransformerMgr::instance().setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"), QString());
        // The folder has to be set before this call, which reads the catalogue from it. The count
        // checked next supplies the "of 3" in the expected title.
        TransformerMgr::instance().loadTransformers();
        QCOMPARE(TransformerMgr::instance().getTransformerVersions(QStringLiteral("AttributeManager")).size(), 3);
        // The version part needs all three: the document type, the name under which the catalogue
        // holds the versions, and the linked version. With "2" and three versions it reads
        // "Version 2 of 3".
        e.doc().setDocumentType(TLSuperDoc::TransformerDefinition);
        e.doc().primaryDocument()->setTitle(QStringLiteral("AttributeManager"));
        e.doc().primaryDocument()->setParameterValue(QStringLiteral("ZYV_LINKED_TRANSFORMER_VERSION"), version, true);
    }
    e.window()->setTranslationState(running ? TLMainWindow::Translating : TLMainWindow::Idle);
    e.window()->updateFrameTitle();
    const QString name = e.app->appDisplayName();
    // Only texts with a place marker go through arg(), which would otherwise warn that its
    // argument is missing. The plain override is compared as it is.
    const QString title = expected.contains(QLatin1String("%1")) ? expected.arg(name) : expected;
    QCOMPARE(e.window()->windowTitle(), title);
    QCOMPARE(e.window()->fileName(), QStringLiteral("Untitled"));
    // Put back, so that the fixture is torn down as an idle workspace and not as a running
    // definition.
    e.window()->setTranslationState(TLMainWindow::Idle);
    e.doc().setDocumentType(TLSuperDoc::Workspace);
}

// The class is declared in a source file, so the moc output has to be included here, after the
// declaration.
ZYV_TEST_MAIN(TestWindowModes)
#include "tst_windowmodes.moc"
