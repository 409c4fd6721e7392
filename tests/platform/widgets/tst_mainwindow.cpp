/*
 * Checks that a main window's size, dock areas and hidden docks survive a save and restore,
 * through the settings or through a byte array, and that unusable data is refused without changing
 * the window. The tests build a Window, alter it, and then look at the same or a second Window
 * after the restore. Saved states and recorded telemetry events live in program-wide objects, so
 * cleanup() empties both after a slot. Tests that expect nothing saved, or exactly one event,
 * depend on that.
 */
#include "zyvtest.h"

#include "telemetry/qzyvtelemetrysession.h"
#include "telemetry/telemetrysink.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvapplication.h"
#include "widgets/qzyvmainwindow.h"

#include <QDateTime>
#include <QDockWidget>
#include <QSize>
#include <QTextEdit>
#include <QToolBar>

using zyv::internal::_v0::telemetry::TelemetryRecord;
using zyv::internal::_v0::telemetry::TelemetrySink;

namespace {

// A window built the way the programs build theirs: named docks and a main toolbar.
struct Window
{
    // Owns the docks and the toolbar through Qt's parent links; the pointers below are valid only
    // while this member lives.
    QZYVMainWindow window;
    QDockWidget* navigator;
    QDockWidget* log;
    QToolBar* toolBar;

    Window()
    {
        // The object name is part of the settings path, here "Window States/MainWindow", so two
        // Windows made by this constructor read and write the same saved state.
        window.setObjectName(QStringLiteral("MainWindow"));
        window.setCentralWidget(new QTextEdit);
        toolBar = window.addToolBar(QStringLiteral("Main"));
        // QMainWindow identifies toolbars and docks in a saved layout by object name. Without the
        // same names in a second Window, its restored layout could not be matched to its docks.
        toolBar->setObjectName(QStringLiteral("MainToolBar"));
        navigator = new QDockWidget(QStringLiteral("Navigator"), &window);
        navigator->setObjectName(QStringLiteral("navigator"));
        log = new QDockWidget(QStringLiteral("Log"), &window);
        log->setObjectName(QStringLiteral("log"));
        window.addDockWidget(Qt::LeftDockWidgetArea, navigator);
        window.addDockWidget(Qt::BottomDockWidgetArea, log);
        window.resize(900, 600);
    }
};

// Picks the records with one event name, in recorded order, so a test can count its own event
// whatever else was recorded. The result holds copies and outlives a clearing of the sink.
QList<TelemetryRecord> eventsNamed(const QString& event)
{
    QList<TelemetryRecord> found;
    for (const TelemetryRecord& record : TelemetrySink::instance().recordedEvents()) {
        if (record.event == event)
            found.append(record);
    }
    return found;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QZYVStartTelemetrySession(); }

    void cleanup()
    {
        ui::core::SettingsManager::instance()->remove(QStringLiteral("Window States"));
        TelemetrySink::instance().clearRecordedEvents();
    }

    void windowStateRoundTrip()
    {
        {
            // The inner scope destroys this window before the second one is built, so the settings
            // are the only way the state can reach it.
            Window first;
            first.window.show();
            // Dock area, log visibility and size are all moved away from what the constructor sets
            // (left, shown, 900 by 600), so a restore that did nothing would fail the checks
            // below.
            first.window.addDockWidget(Qt::RightDockWidgetArea, first.navigator);
            first.log->hide();
            first.window.resize(1000, 700);
            QVERIFY(QTest::qWaitForWindowExposed(&first.window));
            first.window.saveWindowState();
        }
        QVERIFY(ui::core::SettingsManager::instance()->contains(
            QStringLiteral("Window States/MainWindow/Main Window Layout")));

        Window second;
        // Building a window does not restore anything: the navigator is still on the left until
        // restoreWindowState() is called.
        QCOMPARE(second.window.dockWidgetArea(second.navigator), Qt::LeftDockWidgetArea);
        QVERIFY(second.window.restoreWindowState());
        QCOMPARE(second.window.dockWidgetArea(second.navigator), Qt::RightDockWidgetArea);
        // The test never calls show() on this window, and children of an unshown window are not
        // visible whatever their own state. isHidden() still tells the log, hidden by the restore,
        // from the navigator.
        QVERIFY(second.log->isHidden());
        QVERIFY(!second.navigator->isHidden());
        QCOMPARE(second.window.size(), QSize(1000, 700));
    }

    void nothingOrGarbageSavedKeepsTheWindowAsItIs()
    {
        Window window;
        QVERIFY(!window.window.restoreWindowState());

        ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
        // Both stored values are unusable, one as raw bytes and one as a plain string. The call
        // must return false and leave the constructor's left dock and 900 by 600 size.
        settings->setValue(QStringLiteral("Window States/MainWindow/Main Window Position"), QByteArray("garbage"));
        settings->setValue(QStringLiteral("Window States/MainWindow/Main Window Layout"), QStringLiteral("banana"));
        QVERIFY(!window.window.restoreWindowState());
        QCOMPARE(window.window.dockWidgetArea(window.navigator), Qt::LeftDockWidgetArea);
        QCOMPARE(window.window.size(), QSize(900, 600));
    }

    void windowsAreKeptApartByObjectName()
    {
        Window editor;
        editor.window.addDockWidget(Qt::RightDockWidgetArea, editor.navigator);
        editor.window.saveWindowState();

        Window other;
        // Renamed after construction and still effective: the group follows the current object
        // name, so the state saved under "MainWindow" is not found for this window.
        other.window.setObjectName(QStringLiteral("ZqxEditorWindow"));
        QCOMPARE(other.window.windowStateGroup(), QStringLiteral("Window States/ZqxEditorWindow"));
        QVERIFY(!other.window.restoreWindowState());
    }

    void fullStateRoundTripAndRefusal()
    {
        Window window;
        window.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.window));
        // The full state is kept in a byte array by the caller, so this round trip needs no
        // settings entry.
        const QByteArray normal = window.window.saveFullState();

        window.log->hide();
        window.window.addDockWidget(Qt::TopDockWidgetArea, window.navigator);
        window.toolBar->hide();
        QVERIFY(window.window.restoreFullState(normal));
        QVERIFY(!window.log->isHidden());
        QVERIFY(!window.toolBar->isHidden());
        QCOMPARE(window.window.dockWidgetArea(window.navigator), Qt::LeftDockWidgetArea);

        // Hidden again, so that the last check can tell a refused state from one that was reported
        // as refused but had already shown the docks.
        window.log->hide();
        QVERIFY(!window.window.restoreFullState(QByteArray()));
        QVERIFY(!window.window.restoreFullState(QByteArray("not a window state at all")));
        QVERIFY(!window.window.restoreFullState(window.window.saveState())); // a bare layout is not a full state
        QVERIFY(window.log->isHidden());
    }

    void toolBarAndLayoutStatistics()
    {
        Window window;
        window.window.show();
        QVERIFY(window.window.toolBarVisible());
        window.window.showToolBar(false);
        QVERIFY(!window.window.toolBarVisible());
        QVERIFY(window.toolBar->isHidden());
        // Leaves one of two docks and, after showToolBar(false), none of one toolbar. The event
        // counts what is not hidden: "navigator" alone, dock_count 1, toolbar_count 0.
        window.log->hide();

        window.window.sendLayoutStats();
        const QList<TelemetryRecord> events = eventsNamed(QStringLiteral("layout"));
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().span, QStringLiteral("application"));
        QCOMPARE(events.first().attributes.value("docks").toString(), QStringLiteral("navigator"));
        QCOMPARE(events.first().attributes.value("dock_count").toInteger(), 1);
        QCOMPARE(events.first().attributes.value("toolbar_count").toInteger(), 0);
    }

    void showMainWindowRestoresAndReports()
    {
        {
            Window first;
            first.window.addDockWidget(Qt::RightDockWidgetArea, first.navigator);
            first.window.saveWindowState();
        }
        Window window;
        // A start time 250 ms in the past gives startup_ms a firm lower bound however fast the
        // window appears; no upper bound is checked, since that would depend on the machine.
        const qint64 start = QDateTime::currentMSecsSinceEpoch() - 250;
        // One call restores the saved layout, shows the window and records the event, so the test
        // itself calls neither show() nor restoreWindowState().
        QZYVShowMainWindow(start, false, &window.window);
        QVERIFY(window.window.isVisible());
        QCOMPARE(window.window.dockWidgetArea(window.navigator), Qt::RightDockWidgetArea);
        const QList<TelemetryRecord> events = eventsNamed(QStringLiteral("window_shown"));
        QCOMPARE(events.size(), 1);
        QVERIFY(events.first().attributes.value("startup_ms").toInteger() >= 250);
        QCOMPARE(events.first().attributes.value("recovery_pending").toBool(), false);
    }
};

ZYV_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
