#include "zyvtest.h"

#include "mainwindowfixture.h"

#include "commands/tlviewtoolbaraction.h"
#include "commands/tlviewwindowsstatusbaraction.h"
#include "docking/cdockmanager.h"
#include "docking/cdockwidget.h"
#include "mainwindow/tllogview.h"
#include "mainwindow/tltoolbarmanager.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvaction.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvlayoutactionholder.h"

#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

namespace {

const QString kWindowGroup = QStringLiteral("Window States/MainWindow/");

// The open docks of the window, by name.
QStringList openDockNames(const TLMainWindow& window)
{
    QStringList names;
    for (ads::CDockWidget* dock : window.dockWidgets()) {
        if (!dock->isClosed())
            names.append(dock->objectName());
    }
    names.sort();
    return names;
}

void forgetSavedWindowState()
{
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    settings->remove(QStringLiteral("Window States"));
    settings->remove(QZYVMainWindow::kPrivateLayouts);
    settings->remove(ui::core::SettingsManager::kWindowLayoutNameKey);
}

QAction* layoutEntry(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The texts of the saved-layout entries at the end of the Window Layout menu (before its submenus).
QStringList layoutEntries(const TLMainWindow& window)
{
    QStringList names;
    for (QAction* action : window.windowLayoutMenu()->actions()) {
        if (action->objectName() == QLatin1String("OpenLayout"))
            names.append(action->text());
    }
    return names;
}

} // namespace

class TestWindowLayouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { forgetSavedWindowState(); }
    void cleanup() { forgetSavedWindowState(); }
    void savedStateComesBackInANewWindow();
    void unusableSavedStateFallsBackToDefault_data();
    void unusableSavedStateFallsBackToDefault();
    void namedLayoutsSaveOpenAndDelete();
    void layoutTogglesFollowTheirTargets();
    void currentLayoutsBarsComeBackWhenShown();
    void resetWindowsPutsTheDefaultBack();
    void maximizedCanvasPutsTheDocksAway();
    void fullScreenPutsBarsAndDocksAway();
};

void TestWindowLayouts::savedStateComesBackInANewWindow()
{
    QStringList arranged;
    {
        MainWindowFixture f;
        QVERIFY(f.ok());
        QCOMPARE(openDockNames(*f.window), (QStringList{"navigator", "transformer gallery"}));
        f.window->bringDockWidgetToFront(QStringLiteral("translation log"));
        f.window->setDockWidgetVisible(f.window->getDockWidget(QStringLiteral("transformer gallery")), false, false);
        f.window->showToolBar(false);
        arranged = openDockNames(*f.window);
        QCOMPARE(arranged, (QStringList{"navigator", "translation log"}));
        f.window->saveWindowState();
    }
    const ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    QVERIFY(settings->value(kWindowGroup + QStringLiteral("Main Window Full Layout")).toByteArray().size() > 0);
    QVERIFY(!settings->value(kWindowGroup + QStringLiteral("_RestoringWindowState_")).isValid());

    MainWindowFixture again;
    QVERIFY(again.ok());
    QCOMPARE(openDockNames(*again.window), arranged);
    QVERIFY(!again.window->toolBar()->isVisibleTo(again.window.get()));
    // The toggles of the docks follow the restored arrangement.
    QVERIFY(again.window->findChild<QAction*>(QStringLiteral("menu_translation log"))->isChecked());
    QVERIFY(!again.window->findChild<QAction*>(QStringLiteral("menu_transformer gallery"))->isChecked());
}

void TestWindowLayouts::unusableSavedStateFallsBackToDefault_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("dropped");

    QTest::newRow("dock arrangement of garbage") << QStringLiteral("Main Window Full Layout")
                                                 << QVariant(QByteArray("not a dock arrangement")) << false;
    QTest::newRow("dock arrangement that is text") << QStringLiteral("Main Window Full Layout")
                                                   << QVariant(QStringLiteral("navigator=closed")) << false;
    QTest::newRow("toolbar layout of garbage") << QStringLiteral("Main Window Layout")
                                               << QVariant(QByteArray("\x00\x01garbage", 9)) << false;
    QTest::newRow("truncated dock arrangement") << QStringLiteral("Main Window Full Layout") << QVariant() << false;
    // The last restore never finished: the saved state is not tried again, and is dropped.
    QTest::newRow("restore left unfinished") << QStringLiteral("_RestoringWindowState_") << QVariant(true) << true;
}

void TestWindowLayouts::unusableSavedStateFallsBackToDefault()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(bool, dropped);
    {
        MainWindowFixture f;
        QVERIFY(f.ok());
        f.window->bringDockWidgetToFront(QStringLiteral("translation log"));
        f.window->setDockWidgetVisible(f.window->getDockWidget(QStringLiteral("navigator")), false, false);
        f.window->saveWindowState();
    }
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    if (!value.isValid()) {
        // Cut short in the middle, as a disk full at the wrong moment leaves it.
        const QByteArray whole = settings->value(kWindowGroup + key).toByteArray();
        QVERIFY(whole.size() > 8);
        value = whole.left(whole.size() / 2);
    }
    settings->setValue(kWindowGroup + key, value);

    MainWindowFixture again;
    QVERIFY(again.ok());
    if (key == QLatin1String("Main Window Layout")) {
        // Only the toolbars' part is refused; the docks' own arrangement is kept.
        QCOMPARE(openDockNames(*again.window), (QStringList{"transformer gallery", "translation log"}));
    } else {
        QCOMPARE(openDockNames(*again.window), (QStringList{"navigator", "transformer gallery"}));
    }
    QVERIFY(again.window->toolBar()->isVisibleTo(again.window.get()));
    QCOMPARE(!settings->value(kWindowGroup + QStringLiteral("Main Window Full Layout")).isValid(), dropped);
    QVERIFY(!settings->value(kWindowGroup + QStringLiteral("_RestoringWindowState_")).toBool());
}

void TestWindowLayouts::namedLayoutsSaveOpenAndDelete()
{
    MainWindowFixture f;
    QVERIFY(f.ok());
    TLMainWindow& window = *f.window;
    QZYVLayoutActionHolder* holder = window.layoutHolder();
    QVERIFY(holder);
    QVERIFY(layoutEntries(window).isEmpty());
    QVERIFY(!holder->deleteMenu()->isEnabled());

    // "Review": the log open, the status bar hidden; saved through the menu's prompt.
    window.bringDockWidgetToFront(QStringLiteral("translation log"));
    window.statusBarToggle()->setChecked(false);
    QZYVInteraction::clear();
    QZYVInteraction::pushAnswer(QStringLiteral("Layout name"), QStringLiteral("Review & Fix"));
    holder->saveMenu()->findChild<QAction*>(QStringLiteral("SaveNewLayout"))->trigger();
    QCOMPARE(holder->layoutNames(), QStringList{"Review & Fix"});
    QCOMPARE(layoutEntries(window), QStringList{"Review && Fix"});
    QVERIFY(!ui::core::SettingsManager::getShowStatusBarForLayout(QStringLiteral("Review & Fix")));
    QVERIFY(ui::core::SettingsManager::getShowToolBarForLayout(QStringLiteral("Review & Fix")));

    // A name with a slash is one layout, not a settings group; a cancelled (empty) prompt saves nothing.
    window.statusBarToggle()->setChecked(true);
    window.setDockWidgetVisible(window.getDockWidget(QStringLiteral("translation log")), false, false);
    QVERIFY(holder->saveLayout(QStringLiteral("Plain/Simple")));
    QZYVInteraction::pushAnswer(QStringLiteral("Layout name"), QString());
    holder->saveNewLayout();
    QCOMPARE(holder->layoutNames(), (QStringList{"Plain/Simple", "Review & Fix"}));
    // The entries sit before the save and delete submenus.
    const QList<QAction*> entries = window.windowLayoutMenu()->actions();
    QCOMPARE(entries.at(entries.size() - 2), holder->saveMenu()->menuAction());
    QCOMPARE(entries.last(), holder->deleteMenu()->menuAction());

    // Opening "Review & Fix" from its entry brings back its docks and hides the status bar again.
    for (QAction* entry : window.windowLayoutMenu()->actions()) {
        if (entry->text() == QLatin1String("Review && Fix"))
            entry->trigger();
    }
    QVERIFY(!window.getDockWidget(QStringLiteral("translation log"))->isClosed());
    QVERIFY(!window.statusBarToggle()->isChecked());
    QVERIFY(!window.statusBar()->isVisibleTo(&window));

    // Deleting forgets the layout and its toggle values; an unknown name opens nothing.
    QAction* remove = nullptr;
    for (QAction* entry : holder->deleteMenu()->actions()) {
        if (entry->text() == QLatin1String("Review && Fix"))
            remove = entry;
    }
    QVERIFY(remove);
    remove->trigger();
    QCOMPARE(holder->layoutNames(), QStringList{"Plain/Simple"});
    QCOMPARE(layoutEntries(window), QStringList{"Plain/Simple"});
    QVERIFY(ui::core::SettingsManager::getShowStatusBarForLayout(QStringLiteral("Review & Fix")));
    QVERIFY(!holder->openLayout(QStringLiteral("Review & Fix")));

    // A new window offers the layouts saved before.
    f.window.reset();
    MainWindowFixture again;
    QVERIFY(again.ok());
    QCOMPARE(again.window->layoutHolder()->layoutNames(), QStringList{"Plain/Simple"});
    QVERIFY(again.window->layoutHolder()->openLayout(QStringLiteral("Plain/Simple")));
    QVERIFY(again.window->getDockWidget(QStringLiteral("translation log"))->isClosed());

    // A stored layout that is no window state is refused and changes nothing.
    ui::core::SettingsManager::instance()->setValue(QZYVMainWindow::kPrivateLayouts + QStringLiteral("/MainWindow"),
                                                   QVariantMap{{QStringLiteral("Broken"), QByteArray("xx")}});
    again.window->layoutHolder()->loadLayoutsFromSettings();
    const QStringList before = openDockNames(*again.window);
    QVERIFY(!again.window->layoutHolder()->openLayout(QStringLiteral("Broken")));
    QCOMPARE(openDockNames(*again.window), before);
}

void TestWindowLayouts::layoutTogglesFollowTheirTargets()
{
    MainWindowFixture f;
    QVERIFY(f.ok());
    TLMainWindow& window = *f.window;
    TLViewWindowsStatusBarAction* statusBar = window.statusBarToggle();
    QCOMPARE(statusBar->objectName(), QStringLiteral("ViewWindowsStatusBar"));
    QCOMPARE(statusBar->text(), QStringLiteral("Status &Bar"));
    QVERIFY(statusBar->isChecked());
    // Whoever hides the bar, the mark follows.
    window.statusBar()->hide();
    QVERIFY(!statusBar->isChecked());
    window.statusBar()->show();
    QVERIFY(statusBar->isChecked());
    statusBar->setChecked(false);
    QVERIFY(!window.statusBar()->isVisibleTo(&window));

    TLViewToolBarAction* toolBar = window.toolBarToggle();
    QCOMPARE(toolBar->objectName(), QStringLiteral("ViewToolbar"));
    QVERIFY(toolBar->isChecked());
    toolBar->setChecked(false);
    QVERIFY(!window.toolBarVisible());
    window.showToolBar(true);
    Q_EMIT window.windowLayoutMenu()->aboutToShow();
    QVERIFY(toolBar->isChecked());

    // A layout's stored values reach both toggles.
    ui::core::SettingsManager::setActionsForLayout(QStringLiteral("Bare"), QZYVMainWindow::kPerspectiveDefault, false,
                                                   false);
    Q_EMIT window.restoreLayoutActions(QStringLiteral("Bare"));
    QVERIFY(!statusBar->isChecked());
    QVERIFY(!window.toolBarVisible());
    ui::core::SettingsManager::removeActionsForLayout(QStringLiteral("Bare"));
}

void TestWindowLayouts::currentLayoutsBarsComeBackWhenShown()
{
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    const QString& key = ui::core::SettingsManager::kWindowLayoutNameKey;
    {
        MainWindowFixture f;
        QVERIFY(f.ok());
        TLMainWindow& window = *f.window;
        QZYVLayoutActionHolder* holder = window.layoutHolder();
        QVERIFY(!settings->contains(key));

        // "Bare" without bars, then "Full" with both: the layout saved last is the current one.
        window.statusBarToggle()->setChecked(false);
        window.toolBarToggle()->setChecked(false);
        QVERIFY(holder->saveLayout(QStringLiteral("Bare")));
        QCOMPARE(settings->value(key).toString(), QStringLiteral("Bare"));
        window.statusBarToggle()->setChecked(true);
        window.toolBarToggle()->setChecked(true);
        QVERIFY(holder->saveLayout(QStringLiteral("Full")));
        QCOMPARE(TLMainWindow::windowLayoutName(), QStringLiteral("Full"));

        // Opened from its entry in View > Window Layout, "Bare" becomes current.
        QAction* bare = layoutEntry(window.windowLayoutMenu(), QStringLiteral("Bare"));
        QVERIFY(bare);
        bare->trigger();
        QCOMPARE(TLMainWindow::windowLayoutName(), QStringLiteral("Bare"));

        // The bars shown again by hand: the layout's own choice is back once the window shows.
        window.statusBarToggle()->setChecked(true);
        window.toolBarToggle()->setChecked(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.statusBar()->isVisibleTo(&window));
        QVERIFY(!window.toolBarVisible());
    }

    // The next window (a new session) starts with the bars of the current layout.
    {
        MainWindowFixture f;
        QVERIFY(f.ok());
        TLMainWindow& window = *f.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.statusBarToggle()->isChecked());
        QVERIFY(!window.toolBarToggle()->isChecked());
        // The state of the last session, restored once the window shows (as start-up does after opening
        // the file it was given), does not bring the toolbar back over the layout's choice.
        window.showToolBar(true);
        window.saveWindowState();
        window.restoreWindowState();
        QVERIFY(!window.toolBarVisible());

        // Shown again while full screen: full screen keeps the bars away, and gives back the layout's.
        window.setFullScreen(true);
        window.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.statusBar()->isVisible());
        window.setFullScreen(false);
        QVERIFY(!window.statusBar()->isVisibleTo(&window));

        // Deleting the current layout leaves the default arrangement current; deleting another keeps it.
        QVERIFY(window.layoutHolder()->openLayout(QStringLiteral("Full")));
        QVERIFY(window.statusBar()->isVisibleTo(&window));
        QVERIFY(window.layoutHolder()->removeLayout(QStringLiteral("Bare")));
        QCOMPARE(TLMainWindow::windowLayoutName(), QStringLiteral("Full"));
        QAction* remove = layoutEntry(window.layoutHolder()->deleteMenu(), QStringLiteral("Full"));
        QVERIFY(remove);
        remove->trigger();
        QVERIFY(!settings->contains(key));

        // Reset Windows puts the default arrangement back, which is no saved layout.
        QVERIFY(window.layoutHolder()->saveLayout(QStringLiteral("Again")));
        QCOMPARE(TLMainWindow::windowLayoutName(), QStringLiteral("Again"));
        settings->setTestMode(false);
        window.resetWindowState();
        settings->setTestMode(true);
        QVERIFY(!settings->contains(key));
    }
}

void TestWindowLayouts::resetWindowsPutsTheDefaultBack()
{
    MainWindowFixture f;
    QVERIFY(f.ok());
    TLMainWindow& window = *f.window;
    auto* reset = qobject_cast<QZYVAction*>(window.windowLayoutMenu()->actions().first());
    QVERIFY(reset);
    QCOMPARE(reset->objectName(), QStringLiteral("ResetWindows"));
    QCOMPARE(window.windowLayoutMenu()->actions().at(1)->isSeparator(), true);

    window.bringDockWidgetToFront(QStringLiteral("translation log"));
    window.setDockWidgetVisible(window.getDockWidget(QStringLiteral("navigator")), false, false);
    window.showToolBar(false);
    window.saveWindowState();
    window.logViewMessage(QStringLiteral("kept until reset"), 4);

    // Refused: nothing changes.
    QZYVInteraction::clear();
    QZYVInteraction::pushAnswer(QStringLiteral("default layout"), QStringLiteral("No"));
    reset->updateState();
    QVERIFY(reset->isEnabled());
    reset->trigger();
    QCOMPARE(openDockNames(window), (QStringList{"transformer gallery", "translation log"}));
    QVERIFY(!window.getLogDialog()->toPlainText().isEmpty());

    // Under the developer test setting the panels' own state is reset, the arrangement stays.
    QZYVInteraction::pushAnswer(QStringLiteral("default layout"), QStringLiteral("Yes"));
    reset->trigger();
    QVERIFY(window.getLogDialog()->toPlainText().isEmpty());
    QCOMPARE(openDockNames(window), (QStringList{"transformer gallery", "translation log"}));

    // For a user the arrangement of a first start comes back and the saved state is forgotten.
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    settings->setTestMode(false);
    window.superView()->showStartTab(true);
    reset->updateState();
    const bool enabledOnStartPage = reset->isEnabled();
    window.resetWindowState();
    settings->setTestMode(true);
    QVERIFY(!enabledOnStartPage);
    QCOMPARE(openDockNames(window), (QStringList{"navigator", "transformer gallery"}));
    QVERIFY(window.toolBar()->isVisibleTo(&window));
    QVERIFY(!settings->value(kWindowGroup + QStringLiteral("Main Window Full Layout")).isValid());
    QVERIFY(window.dockManager()->perspectiveNames().contains(QZYVMainWindow::kPerspectiveDefault));
}

void TestWindowLayouts::maximizedCanvasPutsTheDocksAway()
{
    MainWindowFixture f;
    QVERIFY(f.ok());
    TLMainWindow& window = *f.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.bringDockWidgetToFront(QStringLiteral("translation log"));
    const QStringList before = openDockNames(window);
    QVERIFY(before.contains(QStringLiteral("translation log")));
    // Without the command on the toolbar, it stands there as a restore button while the canvas is big.
    window.toolBarManager()->setToolBarLayout({QStringLiteral("FileNew")});
    auto* maximize = qobject_cast<QZYVAction*>(window.findChild<QAction*>(QStringLiteral("ViewMaximizeCanvas")));
    QVERIFY(maximize);
    QCOMPARE(maximize->shortcut(), QKeySequence(QStringLiteral("Shift+F11")));

    maximize->trigger();
    QVERIFY(window.isMaxCanvas());
    QVERIFY(openDockNames(window).isEmpty());
    QVERIFY(window.toolBar()->actions().contains(maximize));
    maximize->updateState();
    QVERIFY(maximize->isChecked());

    maximize->trigger();
    QVERIFY(!window.isMaxCanvas());
    QCOMPARE(openDockNames(window), before);
    QVERIFY(!window.toolBar()->actions().contains(maximize));
    maximize->updateState();
    QVERIFY(!maximize->isChecked());
}

void TestWindowLayouts::fullScreenPutsBarsAndDocksAway()
{
    MainWindowFixture f;
    QVERIFY(f.ok());
    TLMainWindow& window = *f.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QStringList before = openDockNames(window);
    QVERIFY(!before.isEmpty());
    QAction* fullScreen = window.findChild<QAction*>(QStringLiteral("ViewFullScreen"));
    QVERIFY(fullScreen);
    // From a maximised canvas: full screen takes its place.
    window.setMaxCanvas(true, false);

    fullScreen->trigger();
    QVERIFY(window.isFullScreen());
    QVERIFY(!window.isMaxCanvas());
    QVERIFY(!window.statusBar()->isVisible());
    QVERIFY(!window.toolBarVisible());
    QVERIFY(openDockNames(window).isEmpty());

    fullScreen->trigger();
    QVERIFY(!window.isFullScreen());
    QVERIFY(window.statusBar()->isVisible());
    QVERIFY(window.toolBarVisible());
    QCOMPARE(openDockNames(window), before);
}

ZYV_TEST_MAIN(TestWindowLayouts)
#include "tst_windowlayouts.moc"
