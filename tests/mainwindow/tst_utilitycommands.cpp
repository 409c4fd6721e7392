/*
 * Runs editor commands against a real main window and checks what they leave behind: recorded
 * dialogs, settings, opened folders and files. Each test builds its own EditorFixture and finds or
 * constructs the action it needs. Where a dialog is expected to be answered, the answer is pushed
 * to QZYVInteraction before the trigger, and the records are read afterwards. Settings and
 * interaction records outlive a fixture, so tests clear the records or put settings back.
 */
#include "zyvtest.h"

#include "editorfixture.h"

#include "canvas/tlgridguidesdlg.h"
#include "canvas/tlguitheme.h"
#include "commands/tltoolsexportworkspaceasjsonaction.h"
#include "commands/tltoolsopencachefolderaction.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "options/zyvoptions.h"
#include "options/zyvoptionsdialog.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvaction.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvopenurl.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QSignalSpy>
#include <QGroupBox>
#include <QSpinBox>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QFile>

// Qt Test runs the private slots in declaration order. A slot ending in _data is no test itself:
// it fills the table for the slot it is named after, which then runs once per row.
class TestUtilityCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void browseCommandsShowTheCatalogues_data();
    void browseCommandsShowTheCatalogues();
    void optionsOpenOnTheirPage_data();
    void optionsOpenOnTheirPage();
    void gridAndGuidesWritesTheSettings();
    void cacheFolderAndResourcesFollowWhatExists();
    void developerDumpsWriteNewFiles_data();
    void developerDumpsWriteNewFiles();
    void graphVizDumpOnlyWritesBesideTheWorkspace();
    void jsonExportToAnUnwritablePlaceSaysWhy();
};

void TestUtilityCommands::browseCommandsShowTheCatalogues_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    // True for commands whose updateState() must turn a disabled action on again.
    QTest::addColumn<bool>("enablesItself");
    QTest::addColumn<QString>("answer");
    // The readers and writers come from the catalogue, coordinate systems and transformations from
    // PROJ's database; the two browsers only close.
    QTest::newRow("readers and writers") << "ToolsBrowseReadersAndWriters" << "Formats" << "CSV" << false << "Ok";
    QTest::newRow("coordinate systems") << "ToolsBrowseCoordinateSystems" << "Coordinate Systems"
                                        << "CoordSysGallery" << true << "Close";
    QTest::newRow("transformations") << "ToolsBrowseTransformations" << "Transformations"
                                     << "TransformationGallery" << true << "Close";
}

void TestUtilityCommands::browseCommandsShowTheCatalogues()
{
    QFETCH(QString, id);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QFETCH(bool, enablesItself);
    QFETCH(QString, answer);
    EditorFixture e;
    QVERIFY(e.ok);
    auto* command = qobject_cast<QZYVAction*>(e.command(id));
    QVERIFY(command);
    if (enablesItself) {
        // Disabled first, because an action that was enabled all along would pass even if
        // updateState() did nothing.
        command->setEnabled(false);
        command->updateState();
        QVERIFY(command->isEnabled());
    }
    // Drops what earlier rows recorded, so the sizes 0 and 1 below count this trigger alone.
    QZYVInteraction::clear();
    QZYVInteraction::pushAnswer(title, answer);
    command->trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(QZYVInteraction::records().size(), 1);
    const QZYVInteractionRecord record = QZYVInteraction::last();
    QCOMPARE(record.title, title);
    // The expected text may stand in either part of the box, so both are searched together, and
    // the same string is printed on failure.
    QVERIFY2((record.text + record.informative).contains(shown), qPrintable(record.text + record.informative));
}

void TestUtilityCommands::optionsOpenOnTheirPage_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("page");
    QTest::newRow("utilities menu") << "ToolsZYVOptions" << int(ZYVOptions::General);
    QTest::newRow("toolbar entry") << "CustomizeToolbar" << int(ZYVOptions::Toolbar);
}

void TestUtilityCommands::optionsOpenOnTheirPage()
{
    QFETCH(QString, command);
    QFETCH(int, page);
    EditorFixture e;
    QVERIFY(e.ok);
    // Stays -1 unless the handler runs, so a dialog that never opened is not taken for a page.
    int shownPage = -1;
    // Remembered so that the test can flip it whatever it was: if it was true, the box is
    // unchecked, the setting must then read false, and true is written back at the end.
    bool notificationsBefore = ui::core::SettingsManager::instance()->getShowDesktopNotifications();
    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("ZYV Options");
    answer.answer = QStringLiteral("Ok");
    // Holds shownPage by reference, so it has to run before this function returns; it does, since
    // trigger() comes back only after the dialog is answered. The cast is unchecked and relies on
    // the title match picking the options dialog.
    answer.handler = [&shownPage, notificationsBefore](QDialog& dialog) {
        auto& options = static_cast<ZYVOptionsDialog&>(dialog);
        shownPage = options.currentPage();
        // A general setting changed and applied.
        if (auto* box = options.tabs()->widget(0)->findChild<QCheckBox*>())
            box->setChecked(!notificationsBefore);
        return QString();
    };
    QZYVInteraction::clear();
    QZYVInteraction::pushAnswer(answer);
    // Found by object name anywhere below the window, so the menu entry and the toolbar entry are
    // reached the same way.
    QAction* action = e.window()->findChild<QAction*>(command);
    QVERIFY(action);
    action->trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(shownPage, page);
    QCOMPARE(ui::core::SettingsManager::instance()->getShowDesktopNotifications(), !notificationsBefore);
    ui::core::SettingsManager::instance()->setShowDesktopNotifications(notificationsBefore);
}

void TestUtilityCommands::gridAndGuidesWritesTheSettings()
{
    EditorFixture e;
    QVERIFY(e.ok);
    using ui::core::SettingsManager;
    // A value left in the settings could open the dialog with the grid already on, and the
    // unchecked test below would fail.
    SettingsManager::instance()->remove(TLGUITheme::kSettingGridShow);
    e.command(QStringLiteral("GridGuides"))->trigger();
    // It does not block: the dialog is open, and the window goes on.
    auto* dialog = e.window()->findChild<TLGridGuidesDlg*>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QVERIFY(!dialog->showGridBox()->isChecked());
    // Written as it changes, without an OK.
    dialog->showGridBox()->setChecked(true);
    // The spin box carries its setting's key as object name.
    dialog->findChild<QSpinBox*>(TLGUITheme::kSettingGridSizeH)->setValue(50);
    // The fallbacks, false and 0, differ from the expected true and 50, so a value that was never
    // stored cannot pass.
    QVERIFY(SettingsManager::getSettingBool(TLGUITheme::kSettingGridShow, false, ui::core::kStatValFlag));
    QCOMPARE(SettingsManager::getSettingInt(TLGUITheme::kSettingGridSizeH, 0, ui::core::kStatValNumber), 50);
    dialog->close();
    // The dialog is deleted some time after close(), so this keeps the event loop running until it
    // is gone.
    QTRY_VERIFY(!e.window()->findChild<TLGridGuidesDlg*>());
    SettingsManager::instance()->remove(TLGUITheme::kSettingGridShow);
    SettingsManager::instance()->remove(TLGUITheme::kSettingGridSizeH);
}

void TestUtilityCommands::cacheFolderAndResourcesFollowWhatExists()
{
    EditorFixture e;
    QVERIFY(e.ok);
    // Without the developer parameter there is no Open Cache Folder entry.
    QVERIFY(!e.command(QStringLiteral("ToolsOpenCacheFolder")));
    // With no entry in the window to trigger, the action is built directly.
    TLToolsOpenCacheFolderAction open(e.window());
    const QString folder = TLToolsOpenCacheFolderAction::cacheFolder();
    QCOMPARE(open.isEnabled(), !folder.isEmpty());
    QZYVClearOpenedUrls();
    // Only an existing folder is opened, so it is created first. With an empty name the action is
    // disabled, trigger() does nothing, and the check below is skipped.
    QDir().mkpath(folder);
    open.trigger();
    if (!folder.isEmpty()) {
        QCOMPARE(QZYVOpenedUrls().size(), 1);
        QCOMPARE(QZYVOpenedUrls().first().toLocalFile(), QFileInfo(folder).absoluteFilePath());
    }
    // A folder that does not exist is not opened.
    QVERIFY(!QZYVOpenLocalFolder(QDir::temp().filePath(QStringLiteral("no such folder here"))));
    QVERIFY(!QZYVOpenLocalFolder(QString()));
}

void TestUtilityCommands::developerDumpsWriteNewFiles_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "Dump Workspace In JSON";
    QTest::newRow("for diff") << "Dump Workspace In JSON (for Diff)";
    QTest::newRow("for the assistant") << "Dump Workspace In JSON (for AI Context)";
}

void TestUtilityCommands::developerDumpsWriteNewFiles()
{
    QFETCH(QString, text);
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    QAction* dump = nullptr;
    // Compared by exact text among the menu's direct entries; entries inside submenus are not
    // listed here.
    for (QAction* action : e.window()->utilitiesMenu()->actions())
        if (action->text() == text)
            dump = action;
    QVERIFY(dump);
    QTemporaryDir folder;
    // Cancelled before any folder was chosen: nothing is written.
    QZYVInteraction::clear();
    // An empty answer stands for a cancelled prompt.
    QZYVInteraction::pushAnswer(QStringLiteral("Dump Location"), QString());
    dump->trigger();
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 0);
    // Chosen, then cancelled: both dumps land in the folder, under different names.
    QZYVInteraction::pushAnswer(QStringLiteral("Dump Location"), folder.path());
    dump->trigger();
    // The cancelled prompt falls back to the folder chosen just before. The plain name is taken
    // there, so the second dump gets a 1 before .json instead of overwriting the first.
    QZYVInteraction::pushAnswer(QStringLiteral("Dump Location"), QString());
    dump->trigger();
    const QStringList files = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files, (QStringList{"workspace_dump_squish.json", "workspace_dump_squish1.json"}));
    QFile first(QDir(folder.path()).filePath(files.first()));
    QVERIFY(first.open(QIODevice::ReadOnly));
    QVERIFY(first.readAll().trimmed().startsWith('{'));
}

void TestUtilityCommands::graphVizDumpOnlyWritesBesideTheWorkspace()
{
    EditorFixture e;
    QVERIFY(e.ok);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("laid.zqw"));
    // Names the workspace without saving it; the dump is expected at this path plus a suffix,
    // laid.zqw.dot.
    e.doc().setPathName(path);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    for (int i = 0; i < 2; ++i)
        e.doc().mainDocument()->addTransformer(QStringLiteral("Tester"), QStringLiteral("Node%1").arg(i));
    zyvtest::drainEvents();
    auto* toggle = qobject_cast<QZYVAction*>(e.command(QStringLiteral("TESTENV_TLToolsDumpGraphVizToggleAction")));
    QVERIFY(toggle);
    toggle->trigger();
    QVERIFY(toggle->isChecked());
    auto* organize = qobject_cast<QZYVAction*>(e.command(QStringLiteral("ToolsAutolayout")));
    // trigger() does nothing on a disabled action, so the state is brought up to date with the
    // nodes just added.
    organize->updateState();
    organize->trigger();
    QVERIFY(QFileInfo::exists(path + QStringLiteral(".dot")));
    // The dump takes the place of the layout, so there is no operation to undo.
    QCOMPARE(e.doc().operationStack().count(), 0);
    toggle->trigger();
    // Read with true as fallback: switching off must store false, as a missing value would read as
    // true.
    QVERIFY(!ui::core::SettingsManager::getSettingBool(QStringLiteral("TESTENV_TLDumpGraphVizOnly"), true,
                                                       ui::core::kStatValText));
}

void TestUtilityCommands::jsonExportToAnUnwritablePlaceSaysWhy()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    QTemporaryDir folder;
    // Neither parent folder exists in the fresh directory, and the export must not create them.
    const QString path = QDir(folder.path()).filePath(QStringLiteral("missing/folder/workspace.json"));
    QZYVInteraction::clear();
    QZYVInteraction::pushAnswer(QStringLiteral("Export Failed"), QStringLiteral("Ok"));
    TLToolsExportWorkspaceAsJsonAction::exportWorkspaceToJson(e.window(), path, 0);
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(QZYVInteraction::records().size(), 1);
    const QZYVInteractionRecord box = QZYVInteraction::last();
    QCOMPARE(box.title, QStringLiteral("Export Failed"));
    // The message has to name the full path as well as the system's reason.
    QVERIFY2(box.text.contains(path) && box.text.contains(QLatin1String("No such file or directory")),
             qPrintable(box.text));
    QVERIFY(!QFileInfo::exists(path));

    // A writable place gets the file and no box.
    QZYVInteraction::clear();
    const QString written = QDir(folder.path()).filePath(QStringLiteral("workspace.json"));
    TLToolsExportWorkspaceAsJsonAction::exportWorkspaceToJson(e.window(), written, 0);
    // Success is silent, so a single recorded box here would be a failure.
    QCOMPARE(QZYVInteraction::records().size(), 0);
    QVERIFY(QFileInfo(written).size() > 0);
}

ZYV_TEST_MAIN(TestUtilityCommands)
#include "tst_utilitycommands.moc"
