/*
 * Checks which canvas and document a TLDocTracker reports for the object it was built on, and how
 * ViewController behaves before, during and after the life of its main window. The tracker tests
 * change the watched canvas, tab view or window, then read the tracker and count its
 * currentCanvasChanged signals. Each spy is created after its tracker, so earlier changes are not
 * counted. Locals are declared in dependency order: the tracker comes last but for the spy, so it
 * is destroyed before the object it watches.
 */
#include "zyvtest.h"

#include "app/tlcanvastracker.h"
#include "app/tldoctracker.h"
#include "app/viewcontroller.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsview.h"
#include "engine/zyvsessionfactory.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QSignalSpy>
#include <QStatusBar>
#include <QWidget>

class TestTrackers : public QObject
{
    Q_OBJECT

private slots:
    void trackerOnCanvasStaysOnIt();
    void trackerFollowsDocumentTabView();
    void trackerFollowsMainWindow();
    void trackerOnOtherObjectsTracksNothing_data();
    void trackerOnOtherObjectsTracksNothing();
    void changeCurrentCanvasAlwaysEmits();
    void viewControllerNeedsALiveWindow();
};

void TestTrackers::trackerOnCanvasStaysOnIt()
{
    TLSuperDoc superDoc;
    TLCanvas canvas;
    canvas.attachDocument(superDoc.mainDocument());
    // Attaching a document also names the widgets: a title "X" gives a canvas named "X" and a view
    // named "GraphicsView_X".
    QCOMPARE(canvas.objectName(), superDoc.mainDocument()->title());
    QCOMPARE(canvas.view()->objectName(), QStringLiteral("GraphicsView_") + superDoc.mainDocument()->title());

    TLDocTracker tracker(&canvas);
    QCOMPARE(tracker.currentCanvas(), &canvas);
    // The upcast gives QCOMPARE the same pointer type on both sides, since the tracker reports a
    // TLDoc.
    QCOMPARE(tracker.currentDoc(), static_cast<TLDoc*>(superDoc.mainDocument()));
    QVERIFY(!tracker.superView());
}

void TestTrackers::trackerFollowsDocumentTabView()
{
    TLSuperDoc superDoc;
    TLSubDoc* sub = superDoc.createSubDocument(QStringLiteral("Custom"));
    TLSuperDocView view;
    QVERIFY(!view.currentCanvas()); // the start tab

    TLDocTracker tracker(&view);
    QCOMPARE(tracker.superView(), &view);
    // On the start tab the tracker knows its view, yet has neither canvas nor document.
    QVERIFY(!tracker.currentCanvas());
    QVERIFY(!tracker.currentDoc());
    QSignalSpy spy(&tracker, &TLCanvasTracker::currentCanvasChanged);

    view.setActiveDocument(superDoc.mainDocument());
    // One tab switch must report exactly one change.
    QCOMPARE(spy.count(), 1);
    QVERIFY(tracker.currentCanvas());
    QCOMPARE(tracker.currentCanvas(), view.currentCanvas());
    QCOMPARE(tracker.currentDoc(), static_cast<TLDoc*>(superDoc.mainDocument()));

    view.setActiveDocument(sub);
    QCOMPARE(tracker.currentDoc(), static_cast<TLDoc*>(sub));
    QCOMPARE(view.activeDocument(), static_cast<TLDoc*>(sub));

    // Back to the start tab: no canvas, no document, and the change is reported.
    const int before = spy.count();
    // Counted relative to the previous total, because the number of signals for the switch to the
    // sub-document is not pinned here.
    view.showStartTab(true);
    QCOMPARE(spy.count(), before + 1);
    QVERIFY(spy.last().at(0).value<TLCanvas*>() == nullptr);
    QVERIFY(!tracker.currentCanvas());
    QVERIFY(!tracker.currentDoc());

    // A null document is ignored by the view.
    view.setActiveDocument(nullptr);
    QCOMPARE(spy.count(), before + 1);
}

void TestTrackers::trackerFollowsMainWindow()
{
    // The session is declared before the window, which is built on it, so it is destroyed after
    // it.
    auto session = ui::core::createAndInitializeZYVSession(QStringLiteral("ZYV_TRELLAN"), false, false);
    QVERIFY(session.has_value());
    TLSuperDoc superDoc;
    TLMainWindow window(*session.value());
    QCOMPARE(window.objectName(), QStringLiteral("MainWindow"));
    window.superView()->setActiveDocument(superDoc.mainDocument());

    TLDocTracker tracker(&window);
    // superView() stays null although the window has a document view: it is set only when the
    // tracker is built on that view directly.
    QVERIFY(!tracker.superView());
    QCOMPARE(tracker.currentCanvas(), window.superView()->currentCanvas());
    QCOMPARE(tracker.currentDoc(), static_cast<TLDoc*>(superDoc.mainDocument()));

    QSignalSpy spy(&tracker, &TLCanvasTracker::currentCanvasChanged);
    window.superView()->showStartTab(true);
    QCOMPARE(spy.count(), 1);
    QVERIFY(!tracker.currentDoc());
}

void TestTrackers::trackerOnOtherObjectsTracksNothing_data()
{
    QTest::addColumn<bool>("useNull");
    QTest::newRow("plain object") << false;
    QTest::newRow("null") << true;
}

void TestTrackers::trackerOnOtherObjectsTracksNothing()
{
    QFETCH(bool, useNull);
    QWidget other;
    // A null object and an unrelated widget must both give an empty tracker.
    TLDocTracker tracker(useNull ? nullptr : &other);
    QSignalSpy spy(&tracker, &TLCanvasTracker::currentCanvasChanged);
    QVERIFY(!tracker.currentCanvas());
    QVERIFY(!tracker.currentDoc());
    QVERIFY(!tracker.superView());
    // Lets queued events run first, so a late signal would be counted too.
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 0);
}

void TestTrackers::changeCurrentCanvasAlwaysEmits()
{
    TLSuperDoc superDoc;
    TLCanvas canvas;
    canvas.attachDocument(superDoc.mainDocument());
    TLDocTracker tracker(&canvas);
    QSignalSpy spy(&tracker, &TLCanvasTracker::currentCanvasChanged);
    // Repeating the same canvas still emits: two equal calls and one null make three signals, so
    // receivers must tolerate repeats.
    tracker.changeCurrentCanvas(&canvas);
    tracker.changeCurrentCanvas(&canvas);
    tracker.changeCurrentCanvas(nullptr);
    QCOMPARE(spy.count(), 3);
    QVERIFY(!tracker.currentDoc());
}

void TestTrackers::viewControllerNeedsALiveWindow()
{
    ViewController controller;
    // Nothing attached: every request is ignored.
    controller.updateStatusBar(QStringLiteral("ignored"));
    controller.refreshDockWidgets();
    controller.updateFrameTitle();
    controller.endEdits();

    auto session = ui::core::createAndInitializeZYVSession(QStringLiteral("ZYV_TRELLAN"), false, false);
    // Allocated on the heap so that the test can destroy the window while the controller is still
    // alive.
    auto* window = new TLMainWindow(*session.value());
    controller.connect(window);
    QCOMPARE(controller.mainWindow(), window);
    controller.updateStatusBar(QStringLiteral("Reading workspace"));
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Reading workspace"));
    controller.updateStatusBar(QStringLiteral("Done"));
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Done"));

    delete window;
    // The controller must notice the deletion by itself; the calls below would otherwise reach a
    // destroyed window.
    QVERIFY(!controller.mainWindow());
    controller.updateStatusBar(QStringLiteral("after the window is gone"));
    controller.updateFrameTitle();
    controller.endEdits();
}

ZYV_TEST_MAIN(TestTrackers)
#include "tst_trackers.moc"
