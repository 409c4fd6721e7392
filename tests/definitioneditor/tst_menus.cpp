/*
 * Checks the editor's command surface by comparing lists of object names and by triggering the
 * actions themselves. The helpers flatten menus, toolbars and docks into string lists, so a moved,
 * missing or extra entry shows up in one comparison. Dialogs are answered from a queue filled
 * before the action that opens them. Several tests change settings or singletons that outlive the
 * editor window, and they put these back so that the next test starts from the usual state.
 */
#include "editorfixture.h"
#include "zyvtest.h"

#include "definitioneditor/zqxeditorversionselector.h"
#include "definitioneditor/zqxeditorviewdockwidgetaction.h"
#include "definitioneditor/zqxportmgrwidget.h"

#include <options/optionsdialog.h>
#include <options/optionspage.h>
#include <prompter/qzyvstartpage.h>
#include <prompter/zyvaccountmanager.h>
#include <uicore/settingsmanager.h>
#include <widgets/qzyvcombobox.h>
#include <widgets/qzyvopenurl.h>
#include <widgets/qzyvrecentfilemanager.h>
#include <widgets/recentfileaction.h>

#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

using editortest::Editor;

namespace {

// Gives one string per action, in order: "|" for a separator, the menu's object name for a
// submenu, otherwise the action's own object name. An action without a name appears under its
// class name, so it can still be told apart.
QStringList entries(const QList<QAction*>& actions)
{
    QStringList names;
    for (const QAction* action : actions) {
        if (action->isSeparator())
            names.append(QStringLiteral("|"));
        else if (action->menu())
            names.append(action->menu()->objectName());
        else
            names.append(action->objectName().isEmpty() ? QString::fromLatin1(action->metaObject()->className())
                                                        : action->objectName());
    }
    return names;
}

// The title is compared with its mnemonic mark, so "&Edit" matches and "Edit" does not. The
// callers use the result unchecked, so the title must be one the menu bar has.
QMenu* menu(Editor& editor, const QString& title)
{
    for (QAction* action : editor->menuBar()->actions())
        if (action->text() == title)
            return action->menu();
    return nullptr;
}

QStringList visibleDocks(Editor& editor)
{
    QStringList names;
    // isVisibleTo() asks whether a dock would show along with its window, so the answer does not
    // depend on the window being on screen. A dock lying behind another tab counts as well.
    for (QDockWidget* dock : editor->docks())
        if (dock->isVisibleTo(&editor.window()))
            names.append(dock->objectName());
    return names;
}

} // namespace

// The editor's menus and toolbar, the version selector, the dock toggles, Home and the window layout,
// the recent files, and the Tools and Help commands.
class TestMenus : public QObject
{
    Q_OBJECT

private slots:
    void layout()
    {
        Editor editor;
        QCOMPARE(editor->menuBar()->objectName(), QStringLiteral("ZqxEditorMenuBar"));
        auto* toolBar = editor->findChild<QToolBar*>(QStringLiteral("ZqxEditorToolbar"));
        QVERIFY(toolBar);
        QCOMPARE(toolBar->windowTitle(), QStringLiteral("ZYV Modrake Toolbar"));
        // Compares the first 25 entries, up to newversion; what follows on the toolbar is left out
        // of the check. "addPort" appears as an action name, since the drop-down belongs to the
        // tool button and not to the action.
        QCOMPARE(entries(toolBar->actions()).mid(0, 25),
                 (QStringList{"FileNew", "FileOpen", "FileSave", "|", "Home", "|", "addPort", "addParameter", "|",
                              "moveup", "movedown", "movetop", "movebottom", "|", "cut", "copy", "paste", "delete", "|",
                              "undo", "redo", "|", "preview", "|", "newversion"}));
        // Unlike the toolbar, this menu lists the input and output commands directly and ends in a
        // separator.
        QCOMPARE(entries(menu(editor, "&Edit")->actions()),
                 (QStringList{"addInputPort", "addOutputPort", "|", "addParameterMenu", "|", "moveup", "movedown",
                              "movetop", "movebottom", "|", "cut", "copy", "paste", "delete", "|", "undo", "redo", "|",
                              "newversion", "|"}));
        QCOMPARE(entries(menu(editor, "&File")->actions()),
                 (QStringList{"FileNew", "FileOpen", "FileClose", "|", "FileSave", "FileSaveAs", "|", "FileExit"}));
        // Collapsible separators let Qt hide leading, trailing and doubled ones, so they can stand
        // in the list without showing.
        QVERIFY(menu(editor, "&File")->separatorsCollapsible());
        QCOMPARE(entries(menu(editor, "&View")->actions()),
                 (QStringList{"Home", "menu_Configuration", "menu_ExecutionParameters", "menu_VersionInfo",
                              "menu_UpgradeProperties", "|", "ResetWindows"}));
        QCOMPARE(entries(menu(editor, "&Tools")->actions()),
                 (QStringList{"preview", "|", "JsonConversion", "|", "ToolsOptions"}));
        QCOMPARE(editor->findChild<QAction*>(QStringLiteral("preview"))->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+Shift+P")));
        QCOMPARE(entries(menu(editor, "&Help")->actions()), (QStringList{"QZYVHelpAction", "|", "HelpPackagesModrake", "HelpZqxEditor", "|", "QZYVGoToZyvPediaAction",
                              "QZYVContactVornixSupportAction", "|", "HelpAboutModrake"}));
        // The Port and Parameter buttons open their menus at once; their actions add nothing themselves.
        for (const char* name : {"addPort", "addParameter"}) {
            // The toolbar creates the button for an action itself, so it has to be asked for it.
            // The cast gives null for another kind of widget, which the next check catches before
            // popupMode() is used.
            auto* button = qobject_cast<QToolButton*>(
                toolBar->widgetForAction(editor->findChild<QAction*>(QString::fromLatin1(name))));
            QVERIFY(button && button->menu());
            QCOMPARE(button->popupMode(), QToolButton::InstantPopup);
        }
        QCOMPARE(editor->findChild<QAction*>(QStringLiteral("addPort"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
        QCOMPARE(editor->findChild<QAction*>(QStringLiteral("newversion"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
        QCOMPARE(editor->findChild<QAction*>(QStringLiteral("Home"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+H")));
    }

    // With the internal features on, Validate follows Preview in the toolbar and the Tools menu, and
    // the View menu toggles the Validation Log as "Log".
    void internalLayout()
    {
        // The setting is on just while the editor is constructed, which is when the menus are
        // built. Turning it off before the checks matters because a failing QCOMPARE returns from
        // the test at once and would leave it on for later tests.
        ui::core::SettingsManager::setInternalVornixDeveloperModeParam(QStringLiteral("ModrakeInternalFeatures"),
                                                                       QStringLiteral("true"));
        Editor editor;
        ui::core::SettingsManager::setInternalVornixDeveloperModeParam(QStringLiteral("ModrakeInternalFeatures"),
                                                                       QStringLiteral("false"));
        auto* toolBar = editor->findChild<QToolBar*>(QStringLiteral("ZqxEditorToolbar"));
        // Counting from 0, index 21 is the separator after undo and redo, so the slice runs from
        // there through newversion, now one place further back because of validate.
        QCOMPARE(entries(toolBar->actions()).mid(21, 5), (QStringList{"|", "preview", "validate", "|", "newversion"}));
        QCOMPARE(entries(menu(editor, "&Tools")->actions()),
                 (QStringList{"preview", "validate", "|", "JsonConversion", "|", "ToolsOptions"}));
        // Index 5 is where the separator stands in the normal layout; the log's entry comes in
        // ahead of it.
        QCOMPARE(entries(menu(editor, "&View")->actions()).mid(5, 1), QStringList{"menu_ValidationLog"});
        // The mnemonic mark is removed, so the check does not depend on which letter carries it.
        QCOMPARE(editor->findChild<QAction*>(QStringLiteral("menu_ValidationLog"))->text().remove(QLatin1Char('&')),
                 QStringLiteral("Log"));
    }

    void versionSelector()
    {
        ZqxEditorVersionSelector selector;
        QSignalSpy picked(&selector, &ZqxEditorVersionSelector::versionSelected);
        // The numbers run from highest to lowest with a gap, as 3 is absent, so a version cannot
        // be worked out from its row alone.
        QList<ui::xform::def::TransformerVersion> versions(3);
        versions[0].number = 5;
        versions[1].number = 4;
        versions[2].number = 2;
        // Version 4 is in row 1. version() must give the number 4 and not the row, and "(Latest
        // version)" goes to 5, the first entry, not to the current one.
        selector.updateVersions(versions, 4);
        QStringList texts;
        for (int i = 0; i < selector.comboBox()->count(); ++i)
            texts.append(selector.comboBox()->itemText(i));
        QCOMPARE(texts, (QStringList{"5 (Latest version)", "4", "2"}));
        QCOMPARE(selector.version(), 4);
        // Filling the list must stay silent, or loading a definition would look like the user
        // picking a version.
        QCOMPARE(picked.count(), 0);
        // A change of the combo box itself counts as a pick: row 2 holds version 2, which is the
        // number the signal carries.
        selector.comboBox()->setCurrentIndex(2);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.first(), (QVariantList{2, true}));
        // Setting the version from code is silent too, so the count stays at 1.
        selector.setVersion(5);
        QCOMPARE(picked.count(), 1);
        selector.updateVersions({}, -1);
        QCOMPARE(selector.comboBox()->count(), 0);
        QCOMPARE(selector.comboBox()->objectName(), QStringLiteral("versionSelector"));
        QVERIFY(selector.maximumWidth() <= 300);
    }

    // Unchecking a dock hidden behind another tab brings it to the front; unchecking it then closes it.
    void tabbedDockToggle()
    {
        Editor editor;
        editor.open(editor.copyFixture(QStringLiteral("varied.zqxj"))); // two versions: the version docks show
        QDockWidget* upgrade = editor->dock(QStringLiteral("UpgradeProperties"));
        editor->dock(QStringLiteral("Configuration"))->raise();
        // The dock is still open but covered by the other tab, so its visible region is empty
        // while its toggle remains checked. The check is retried because the rearrangement can
        // need a few turns of the event loop.
        QTRY_VERIFY(upgrade->visibleRegion().isEmpty());
        auto* toggle = editor->findChild<ZqxEditorViewDockWidgetAction*>(QStringLiteral("menu_UpgradeProperties"));
        QVERIFY(toggle->isChecked());
        // Triggering a checkable action first clears its check mark. The action has to set it
        // again here, since the dock was raised and not closed.
        toggle->trigger();
        QTRY_VERIFY(!upgrade->visibleRegion().isEmpty());
        QVERIFY(toggle->isChecked());
        toggle->trigger();
        QVERIFY(!upgrade->isVisible());
        QVERIFY(!toggle->isChecked());
        // From the closed state a single trigger opens the dock again.
        toggle->trigger();
        QVERIFY(upgrade->isVisible());
        editor->showStartPage();
        // Called by hand so that the toggle looks at the page now showing before its state is
        // read.
        toggle->updateState();
        QVERIFY(!toggle->isEnabled());
    }

    // First start: the start page hides every dock and keeps the built-in layout, which the editing page
    // brings back; going Home twice keeps the layout of the first visit.
    void startPageAndLayout()
    {
        Editor editor;
        QVERIFY(editor->isStartPageActive());
        QVERIFY(visibleDocks(editor).isEmpty());
        QCOMPARE(editor->keptLayout(), editor->defaultLayout());
        QVERIFY(editor->findChild<QObject*>(QStringLiteral("ItemDataRolesMapper")));
        editor.open(editor.copyFixture(QStringLiteral("varied.zqxj")));
        QCOMPARE(visibleDocks(editor), (QStringList{"Configuration", "VersionInfo", "UpgradeProperties"}));
        // Brings up a dock that is not among the three listed above, so the layout kept by Home
        // can be told from the one a freshly opened file gives.
        editor->raiseExecutionParameterDockWidget();
        QAction* home = editor->findChild<QAction*>(QStringLiteral("Home"));
        home->trigger();
        QVERIFY(editor->isStartPageActive());
        const QByteArray kept = editor->keptLayout();
        // All docks are hidden by now. Keeping the layout again at this point would replace the
        // good one with one that has nothing in it.
        editor->showStartPage(); // Home again: nothing is hidden, the layout stays
        QCOMPARE(editor->keptLayout(), kept);
        editor->updateActionStates();
        QVERIFY(!home->isEnabled());
        editor.open(editor.path(QStringLiteral("varied.zqxj")));
        // ExecutionParameters is back, so the layout came from the first visit to Home and
        // survived the second.
        QVERIFY(visibleDocks(editor).contains(QStringLiteral("ExecutionParameters")));
    }

    // Outside test mode the saved layout is read back; bytes the window refuses give the built-in layout.
    void savedLayout()
    {
        ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
        // Test mode is off just while the layout is written and the window constructed, so that
        // the constructor reads the stored bytes.
        settings->setTestMode(false);
        {
            // The inner scope destroys the QSettings object, which writes its value out before the
            // window looks for it.
            std::unique_ptr<QSettings> store(ui::core::SettingsManager::getApplicationSettings(QStringLiteral("ZYV Modrake")));
            store->setValue(QStringLiteral("Window States/Main Window Layout"), QByteArray("not a layout"));
        }
        auto window = std::make_unique<ZqxEditorWindow>();
        settings->setTestMode(true);
        QCOMPARE(window->keptLayout(), window->defaultLayout());
        // The window goes first, so the removal below also covers anything it might store under
        // this group while being destroyed.
        window.reset();
        std::unique_ptr<QSettings> store(ui::core::SettingsManager::getApplicationSettings(QStringLiteral("ZYV Modrake")));
        store->remove(QStringLiteral("Window States"));
    }

    void recentFiles()
    {
        Editor editor;
        QZYVRecentFileManager* recent = editor->recentFileManager();
        // The list can hold entries from earlier runs, which would upset the counts below.
        recent->clear();
        const QString kept = editor.copyFixture(QStringLiteral("varied.zqxj"));
        // The latest file added comes first, so the list ends up as varied, gone, b, a. None of
        // the three files named here is created: a missing file stays listed until someone tries
        // to open it.
        for (const char* name : {"a.zqxj", "b.zqxj", "gone.zqxj"})
            recent->addRecentFile(editor.path(QString::fromLatin1(name)));
        recent->addRecentFile(kept);
        editor->updateRecentFileList();
        QCOMPARE(editor->recentFileActions().size(), 4);
        QCOMPARE(editor->recentFileActions().first()->path(), kept);

        // A missing file asks; No keeps it, Yes takes it off the File menu and the start page.
        editortest::answer(QStringLiteral("does not exist"), QStringLiteral("No"));
        // This call takes a path while openRecentFile() takes a row. Both lead to the same
        // question, and with No the count stays at 4.
        editor->startRecentFile(editor.path(QStringLiteral("gone.zqxj")));
        QCOMPARE(QZYVInteraction::last().text, QStringLiteral("File <b>%1</b> does not exist.").arg(editor.path("gone.zqxj")));
        QCOMPARE(QZYVInteraction::last().informative, QStringLiteral("Remove it from recent files?"));
        QCOMPARE(recent->numRecentMenuItems(), 4);
        editortest::answer(QStringLiteral("does not exist"), QStringLiteral("Yes"));
        editor->openRecentFile(1); // the start page's second row: the missing file
        QCOMPARE(recent->numRecentMenuItems(), 3);
        QCOMPARE(editor->startPage()->shownRecentFiles(),
                 (QStringList{kept, editor.path(QStringLiteral("b.zqxj")), editor.path(QStringLiteral("a.zqxj"))}));
        QCOMPARE(editor->recentFileActions().size(), 3);
        // Failing to open the file must not leave the start page.
        QVERIFY(editor->isStartPageActive());

        // A lower maximum drops entries from the end of the menu at the next update.
        recent->setMaxCount(2);
        editor->updateRecentFileList();
        QCOMPARE(editor->recentFileActions().size(), 2);
        // Puts the limit back, as the manager's setting is not tied to this test's list.
        recent->setMaxCount(10);

        editor->openRecentFile(0);
        QCOMPARE(editor->filePath(), kept);
    }

    void helpPages_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("url");
        QTest::newRow("Package SDK") << "HelpPackagesModrake" << "https://help.example/docs/zyv/html/zpkg-sdk/";
        QTest::newRow("definition format") << "HelpZqxEditor"
                                           << "https://help.example/docs/zyv/html/ZYV_JSON_GUI/transformer";
    }
    void helpPages()
    {
        QFETCH(QString, action);
        QFETCH(QString, url);
        Editor editor;
        // Sets a known base address, so the expected pages can be written out in full: the base
        // followed by the path of each page.
        ui::core::SettingsManager::instance()->setValue(QStringLiteral("Help/DocumentationUrl"),
                                                        QStringLiteral("https://help.example/docs/"));
        // Opened addresses pile up in a list, so without this the second row would also see the
        // one from the first.
        QZYVClearOpenedUrls();
        editor->findChild<QAction*>(action)->trigger();
        QCOMPARE(QZYVOpenedUrls(), QList<QUrl>{QUrl(url)});
        ui::core::SettingsManager::instance()->remove(QStringLiteral("Help/DocumentationUrl"));
    }

    // Options: four pages in order, on the first from the Tools menu, on Security from the start page.
    void options()
    {
        Editor editor;
        QStringList pages;
        // -1 is no page's index, so the comparison fails if the handler did not run.
        int shown = -1;
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("ZYV Options");
        answer.answer = QStringLiteral("Cancel");
        // Runs while the dialog is open, the one moment its pages can be read. The cast relies on
        // the match text above picking out the options dialog and no other.
        answer.handler = [&](QDialog& dialog) {
            auto& options = static_cast<OptionsDialog&>(dialog);
            // The handler runs twice and writes to the same variables, so the titles of the first
            // run have to go.
            pages.clear();
            for (const OptionsPage* page : options.pages())
                pages.append(page->title());
            shown = options.currentIndex();
            return QString();
        };
        QZYVInteraction::pushAnswer(answer);
        editor->findChild<QAction*>(QStringLiteral("ToolsOptions"))->trigger();
        QCOMPARE(pages, (QStringList{"Paths", "Database Connections", "Web Connections", "Security"}));
        QCOMPARE(shown, 0);
        // An answer is used up by one dialog, so it is queued again for the second opening.
        QZYVInteraction::pushAnswer(answer);
        // Emits the start page's signal directly, as if its security link had been used; index 3
        // is Security.
        emit editor->startPage()->showSecurityOptions();
        QCOMPARE(shown, 3);
    }

    void aboutAndAccount()
    {
        Editor editor;
        editortest::answer(QStringLiteral("About"), QStringLiteral("Ok"));
        editor->findChild<QAction*>(QStringLiteral("HelpAboutModrake"))->trigger();
        QVERIFY(QZYVInteraction::last().title.startsWith(QStringLiteral("About ")));
        QToolBar* account = editor->accountToolBar();
        // isHidden() tells whether the toolbar itself was hidden, whatever the state of the window
        // around it.
        QVERIFY(account && account->isHidden());
        ui::prompter::ZYVAccountManager* manager = ui::prompter::ZYVAccountManager::instance();
        QVERIFY(manager->simulateSignIn(QStringLiteral("ann"), QStringLiteral("acme")));
        QVERIFY(!account->isHidden());
        // The account manager is one object for the whole process, so signing out also keeps the
        // account from carrying over into other tests.
        manager->clearSimulatedSignIn();
        QVERIFY(account->isHidden());
    }
};

ZYV_TEST_MAIN(TestMenus)
#include "tst_menus.moc"
