/*
 * Triggers window commands and checks their effect through three observers: the dialog records of
 * QZYVInteraction, signal spies on shared instances, and the status bar text. Each test body
 * builds its own EditorFixture, but the interaction records, the notifier, the settings and the
 * cache are reached through static calls and outlive it. Tests that count dialogs therefore clear
 * the records first, and the one that changes the settings and the cache puts them back. Several
 * tests switch the window between Translating and Idle to show that a command follows the run
 * state.
 */
#include "zyvtest.h"

#include "editorfixture.h"

#include "compare/tldiffmanager.h"
#include "docking/cdockwidget.h"
#include "gallery/qzyvtgnotifier.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "server/cache.h"
#include "server/remotetransformermanager.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvaction.h"
#include "widgets/qzyvinteraction.h"

#include <QDir>
#include <QJsonArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolButton>

using zyv::pellox_rest_api::Cache;

// File > Compare Files, the window's Reload Transformers key and Build > Generate Workspace, in the
// editor of the test process.
class TestCompareAndReload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compareWaitsForTheRunToEnd();
    void reloadKeyWorksFromAFloatingDock();
    void galleryRefreshReloadsAsTheKeyDoes();
    void reloadLeavesPelloxAloneUnderTheDeveloperSetting_data();
    void reloadLeavesPelloxAloneUnderTheDeveloperSetting();
    void generateAsksForTheDatasets();
};

void TestCompareAndReload::compareWaitsForTheRunToEnd()
{
    EditorFixture e;
    QVERIFY(e.ok);
    QZYVInteraction::clear();
    QAction* compare = refreshedCommand(e, QStringLiteral("FileCompare"));
    QVERIFY(compare && compare->isVisible() && compare->isEnabled());
    QCOMPARE(compare->toolTip(), QStringLiteral("Select existing workspace or custom transformer files for comparison"));

    // While a translation runs the command is disabled and does nothing, also when triggered.
    e.window()->setTranslationState(TLMainWindow::Translating);
    QVERIFY(!refreshedCommand(e, QStringLiteral("FileCompare"))->isEnabled());
    compare->trigger();
    // The count can be compared with zero because the records were cleared at the start; a dialog
    // opened by the trigger would have left one.
    QCOMPARE(QZYVInteraction::records().size(), 0);

    // Idle again: the file-selection dialog of the comparison comes; cancelling it compares nothing.
    e.window()->setTranslationState(TLMainWindow::Idle);
    QVERIFY(refreshedCommand(e, QStringLiteral("FileCompare"))->isEnabled());
    // The answer has to be queued before the trigger, since the dialog is asked for and answered
    // inside that call and the checks follow directly.
    QZYVInteraction::pushAnswer(QStringLiteral("Compare"), QStringLiteral("Cancel"));
    compare->trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(QZYVInteraction::records().size(), 1);
    QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Compare"));
    QVERIFY(!e.window()->diffManager()->isActive());
}

void TestCompareAndReload::reloadKeyWorksFromAFloatingDock()
{
    EditorFixture e;
    QVERIFY(e.ok);
    ads::CDockWidget* dock = e.window()->getDockWidget(QStringLiteral("navigator"));
    QVERIFY(dock);
    e.window()->setDockWidgetVisible(dock, true, true);
    e.window()->show();
    dock->setFloating(true);
    QVERIFY(dock->isFloating());
    dock->show();
    dock->activateWindow();
    // Activation is asynchronous, and a window shortcut is matched against the active window, so a
    // key sent too early could miss the command.
    QVERIFY(QTest::qWaitForWindowActive(dock));
    // Shown without a timeout, this text stays until something replaces or clears it. Finding it
    // unchanged later proves that the reload wrote no message of its own.
    e.window()->statusBar()->showMessage(QStringLiteral("Before"));

    QSignalSpy reloaded(QZYVTgNotifier::instance(), &QZYVTgNotifier::transformersReloaded);
    // The command stands in no menu; the key reaches it in the dock's own window.
    QTest::keyClick(dock, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(reloaded.count(), 1);
    QCOMPARE(e.window()->statusBar()->currentMessage(), QStringLiteral("Before"));

    // Not while a translation runs.
    e.window()->setTranslationState(TLMainWindow::Translating);
    QTest::keyClick(dock, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    // The spy keeps adding up, so a total still at 1 means the second key press reloaded nothing.
    QCOMPARE(reloaded.count(), 1);
    e.window()->setTranslationState(TLMainWindow::Idle);
}

void TestCompareAndReload::galleryRefreshReloadsAsTheKeyDoes()
{
    EditorFixture e;
    QVERIFY(e.ok);
    auto* refresh = e.window()->findChild<QToolButton*>(QStringLiteral("TransformerGalleryRefresh"));
    QVERIFY(refresh);
    e.window()->statusBar()->showMessage(QStringLiteral("Kept"));
    // The notifier is a shared instance, so the spy is created just before the click and counts
    // only what comes after it.
    QSignalSpy reloaded(QZYVTgNotifier::instance(), &QZYVTgNotifier::transformersReloaded);
    refresh->click();
    QCOMPARE(reloaded.count(), 1);
    QCOMPARE(e.window()->statusBar()->currentMessage(), QStringLiteral("Kept"));
    // The passing command follows the window's run state too.
    e.window()->setTranslationState(TLMainWindow::Translating);
    refresh->click();
    QCOMPARE(reloaded.count(), 1);
    e.window()->setTranslationState(TLMainWindow::Idle);
}

void TestCompareAndReload::reloadLeavesPelloxAloneUnderTheDeveloperSetting_data()
{
    QTest::addColumn<bool>("developer");
    QTest::addColumn<int>("refreshes");
    // The second column is the expected number of documentsChanged signals: 0 with the setting on,
    // 1 with it off. The local transformersReloaded signal is expected once in both rows.
    QTest::newRow("developer setting") << true << 0;
    QTest::newRow("user") << false << 1;
}

void TestCompareAndReload::reloadLeavesPelloxAloneUnderTheDeveloperSetting()
{
    QFETCH(bool, developer);
    QFETCH(int, refreshes);
    EditorFixture e;
    QVERIFY(e.ok);
    QDir().mkpath(Cache::folder());
    QFile catalogue(Cache::folder() + QStringLiteral("/catalogue.json"));
    QVERIFY(catalogue.open(QIODevice::WriteOnly | QIODevice::Truncate));
    catalogue.write(QJsonDocument(QJsonObject{{"transformers", QJsonArray{}}}).toJson());
    // Closing flushes the empty catalogue to disk, so it is complete before the cache is enabled
    // and the reload can read it.
    catalogue.close();
    Cache::enable();
    auto* manager = zyv::pellox_rest_api::RemoteTransformerManager::instance();
    QVERIFY(manager);
    QSignalSpy remote(manager, &zyv::pellox_rest_api::DocumentManager::documentsChanged);
    QSignalSpy reloaded(QZYVTgNotifier::instance(), &QZYVTgNotifier::transformersReloaded);

    auto* settings = ui::core::SettingsManager::instance();
    const bool before = settings->testMode();
    settings->setTestMode(developer);
    e.command(QStringLiteral("ReloadTransformers"))->trigger();
    // Setting and cache are restored before the comparisons, because a failing QCOMPARE returns
    // from the function at once and would leave the changed state to the next row or test.
    settings->setTestMode(before);
    Cache::disable();
    QCOMPARE(remote.count(), refreshes);
    QCOMPARE(reloaded.count(), 1);
}

void TestCompareAndReload::generateAsksForTheDatasets()
{
    EditorFixture e;
    QVERIFY(e.ok);
    QZYVInteraction::clear();
    QAction* generate = refreshedCommand(e, QStringLiteral("FileGenerate"));
    QVERIFY(generate && generate->isVisible() && generate->isEnabled());
    QCOMPARE(generate->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+N")));
    QCOMPARE(generate->iconText(), QStringLiteral("Generate"));
    // Outside compare mode no question comes: the generation's own form asks for the formats and
    // datasets; a cancelled form generates nothing.
    QZYVInteraction::pushAnswer(QStringLiteral("Generate Workspace"), QStringLiteral("Cancel"));
    // With the cancel answer already queued, exactly one record titled "Generate Workspace" and no
    // unexpected dialog show that the form came first, with no question before it.
    generate->trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(QZYVInteraction::records().size(), 1);
    QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Generate Workspace"));
}

ZYV_TEST_MAIN(TestCompareAndReload)
#include "tst_compareandreload.moc"
