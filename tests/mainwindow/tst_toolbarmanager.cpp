/*
 * Checks the toolbar layout on its way from stored settings to the buttons in the main window:
 * migrating layouts saved under older keys, choosing which saved layout to load, building the
 * toolbar and editing it through the options dialog. A last case covers the banner tied to the
 * organisation's AI permission. A layout is a list of command ids in which an empty id is a
 * separator, and small helpers turn it into one line of text and back for comparison. Settings and
 * the account manager are reached through shared instances, so state left by one case can reach
 * the next.
 */
#include "zyvtest.h"

#include "editorfixture.h"

#include "mainwindow/tlmainwindow.h"
#include "mainwindow/tltoolbarmanager.h"
#include "uicore/settingsmanager.h"

#include "options/zyvoptions.h"
#include "options/zyvoptionsdialog.h"
#include "options/zyvtoolbarcustomizepage.h"
#include "prompter/zyvaccountmanager.h"
#include "widgets/qzyvaccounttoolbutton.h"
#include "widgets/qzyvbannernotificationwidget.h"
#include "widgets/qzyvinteraction.h"

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// "a b | c" <-> {"a", "b", "", "c"}: "|" stands for a separator.
QList<QString> toolbarLayoutOf(const QString& text)
{
    // Only "|" yields an empty id: SkipEmptyParts drops the gaps left by doubled spaces, and an
    // empty text gives an empty layout rather than one separator.
    QList<QString> layout;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        layout << (word == QLatin1String("|") ? QString() : word);
    return layout;
}

QString toolbarTextOf(const QList<QString>& layout)
{
    QStringList words;
    for (const QString& id : layout)
        words << (id.isEmpty() ? QStringLiteral("|") : id);
    return words.join(QLatin1Char(' '));
}

// The ids on the toolbar, "|" for separators.
QString toolbarShown(const QToolBar* bar)
{
    // Reads the actions the bar holds, hidden ones included, so a command whose action is
    // invisible still appears in the text.
    QStringList words;
    for (const QAction* action : bar->actions())
        words << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    return words.join(QLatin1Char(' '));
}

// Removes the known layout keys before writing, so that afterwards the settings hold just the
// given layouts. An empty map therefore leaves the state of a user who has never saved a toolbar.
void storeToolbarLayouts(const QMap<QString, QString>& layouts)
{
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    for (const QString& key : TLToolBarManager::layoutKeys())
        settings->remove(key);
    for (auto it = layouts.cbegin(); it != layouts.cend(); ++it)
        settings->setValue(it.key(), QStringList(toolbarLayoutOf(it.value())));
}

} // namespace

// Qt Test runs the private slots in the order declared here and feeds each X from the rows of
// X_data. The Q_OBJECT class sits in a .cpp, which is why the moc output is included at the end.
class TestToolBarManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void migrations_data();
    void migrations();
    void loadSettingsPicksTheNewestLayout_data();
    void loadSettingsPicksTheNewestLayout();
    void windowToolbarShowsTheBuiltCommands();
    void runPopupList();
    void customizedLayoutIsKept();
    void catalogueOffersCommandsOffTheDefaultToolbar_data();
    void catalogueOffersCommandsOffTheDefaultToolbar();
    void organisationPermissionShowsTheNotice_data();
    void organisationPermissionShowsTheNotice();
};

void TestToolBarManager::migrations_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("expected");

    // Two insertions and one append: the caching command goes behind FileRun, InsertLoop behind
    // InsertBookmark, and the chat at the end. The trailing separator is reused, so the chat is
    // not preceded by two; the next row has none and gets one.
    QTest::newRow("2023 ending in a separator")
        << "2023" << "FileRun | InsertBookmark |" << "FileRun InspectionRunWithFullInspection | InsertBookmark InsertLoop | ViewShowAIChat";
    QTest::newRow("2023 ending in a command") << "2023" << "FileNew" << "FileNew | ViewShowAIChat";
    // With nothing in front of it the chat is added without a separator.
    QTest::newRow("2023 empty") << "2023" << "" << "ViewShowAIChat";
    // A chat command found anywhere, here in first place, stops a second one from being appended.
    QTest::newRow("2023 with the chat already") << "2023" << "ViewShowAIChat FileNew" << "ViewShowAIChat FileNew";
    // Starting from 2025 adds no chat, unlike the 2023 rows; only InsertLoop is new here.
    QTest::newRow("2025 without a run command") << "2025" << "FileNew InsertBookmark" << "FileNew InsertBookmark InsertLoop";
    // The caching command counts as present even when it stands before FileRun, so neither a
    // duplicate nor a reordering is expected.
    QTest::newRow("2025 with caching already")
        << "2025" << "InspectionRunWithFullInspection FileRun" << "InspectionRunWithFullInspection FileRun";
    // FileRun gains no caching command in this step, which leaves only the bookmark and loop pair
    // to it.
    QTest::newRow("2025.1 without a bookmark") << "2025.1" << "FileRun" << "FileRun";
    // The four edit entries go but their separator stays in front. The connection command is
    // placed before the first server command, whichever that is: here FileServerRepublish.
    QTest::newRow("2016 republish first")
        << "2016" << "EditNodeCut EditNodeCopy EditPaste ToolsAutolayout | FileServerRepublish FileServerPublish"
        << "| FileServerDeploymentAction FileServerRepublish FileServerPublish | ViewShowAIChat";
    QTest::newRow("2016 without server commands keeps its edit entries")
        << "2016" << "EditNodeCut ToolsAutolayout" << "EditNodeCut ToolsAutolayout | ViewShowAIChat";
    // EditPaste survives because the connection command is already there. Together with the two
    // rows above, this ties the removal of edit entries to the insertion of that command.
    QTest::newRow("2016 with the connection already")
        << "2016" << "FileServerDeploymentAction FileServerPublish EditPaste"
        << "FileServerDeploymentAction FileServerPublish EditPaste | ViewShowAIChat";
}

void TestToolBarManager::migrations()
{
    QFETCH(QString, from);
    QFETCH(QString, layout);
    QFETCH(QString, expected);
    // The migrate functions change the list in place, so the same variable is input and result. A
    // tag other than the three named below runs the 2025.1 step.
    QList<QString> list = toolbarLayoutOf(layout);
    if (from == QLatin1String("2016"))
        TLToolBarManager::migrateFrom2016(list);
    else if (from == QLatin1String("2023"))
        TLToolBarManager::migrateFrom2023(list);
    else if (from == QLatin1String("2025"))
        TLToolBarManager::migrateFrom2025(list);
    else
        TLToolBarManager::migrateFrom2025_1(list);
    QCOMPARE(toolbarTextOf(list), expected);
}

void TestToolBarManager::loadSettingsPicksTheNewestLayout_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("expected"); // "default" for the built-in layout

    // An empty key means that nothing is stored at all, not even the 2016 decoy the other rows
    // get.
    QTest::newRow("nothing saved") << "" << "" << "default";
    QTest::newRow("newest used as saved") << "Toolbar20262Plus" << "FileSave FileNew" << "FileSave FileNew";
    QTest::newRow("2025.1 migrated") << "Toolbar20251Plus" << "InsertBookmark" << "InsertBookmark InsertLoop";
    QTest::newRow("2023 migrated") << "Toolbar2023Plus" << "FileRun" << "FileRun InspectionRunWithFullInspection | ViewShowAIChat";
}

void TestToolBarManager::loadSettingsPicksTheNewestLayout()
{
    QFETCH(QString, key);
    QFETCH(QString, layout);
    QFETCH(QString, expected);
    EditorFixture e;
    QVERIFY(e.ok);
    QMap<QString, QString> stored;
    // The decoy's FileServerPublish is in none of the expected layouts, so reading the 2016 key by
    // mistake would fail the comparison.
    if (!key.isEmpty())
        stored.insert(key, layout);
    // An older layout is only read when no newer one is there; one older still is ignored.
    if (!key.isEmpty())
        stored.insert(QStringLiteral("Toolbar2016Plus"), QStringLiteral("FileServerPublish"));
    storeToolbarLayouts(stored);

    // A manager and bar of its own, apart from the fixture window's, so that loadSettings runs
    // here on exactly the settings just stored.
    TLToolBarManager manager(nullptr);
    QToolBar bar;
    manager.setToolBar(&bar);
    manager.loadSettings();
    // The default is asked of the manager instead of being spelled out; its exact commands are
    // checked in windowToolbarShowsTheBuiltCommands.
    const QString wanted = expected == QLatin1String("default") ? toolbarTextOf(manager.defaultToolBarLayout()) : expected;
    QCOMPARE(toolbarTextOf(manager.toolBarLayout()), wanted);
    // Afterwards the layout lives under the newest key; the older ones are left as they were.
    QCOMPARE(ui::core::SettingsManager::getSettingStringList(QStringLiteral("Toolbar20262Plus"), {}),
             QStringList(toolbarLayoutOf(wanted)));
    // Skipped for the newest key, which the comparison above has already covered. For
    // "Toolbar2023Plus" the stored value must still be plain "FileRun", without the migrated
    // additions.
    if (!key.isEmpty() && key != QLatin1String("Toolbar20262Plus"))
        QCOMPARE(ui::core::SettingsManager::getSettingStringList(key, {}), QStringList(toolbarLayoutOf(layout)));
}

void TestToolBarManager::windowToolbarShowsTheBuiltCommands()
{
    EditorFixture e;
    QVERIFY(e.ok);
    TLMainWindow* w = e.window();
    // As on a first start of this version (earlier cases of this process saved layouts).
    storeToolbarLayouts({});
    // The window already exists when the settings are cleared, so it has to load them again to
    // drop what it read before.
    w->toolBarManager()->loadSettings();
    QToolBar* bar = w->toolBar();
    QVERIFY(bar);
    QCOMPARE(bar->objectName(), QStringLiteral("ZYVTrellanToolbar"));
    QCOMPARE(bar->windowTitle(), QStringLiteral("ZYV Trellan Toolbar"));
    QCOMPARE(toolbarTextOf(w->toolBarManager()->toolBarLayout()),
             toolbarTextOf(w->toolBarManager()->defaultToolBarLayout()));
    // Of the default layout, the commands that exist show, in its order; separators do not pile up.
    QCOMPARE(toolbarShown(bar),
             QStringLiteral("FileNew FileOpen FileSave | FileRun InspectionRunWithFullInspection | EditUndo EditRedo | "
                           "ViewActionMode ViewPanMode ViewZoomInMode ViewZoomOutMode ViewZoomLevel ViewZoomExtents "
                           "ViewMaximizeCanvas | ReadersAddReader WritersAddWriter TransformersAddTransformer InsertBookmark%1 | "
                           "ToolsAlignCentersHorizontally ToolsAlignCentersVertically | FileServerDeploymentAction FileServerPublish "
                           "FileServerRepublish FileServerDownload | ViewShowAIChat")
                 .arg(ui::core::SettingsManager::dataProcessingLoopsEnabled() ? QStringLiteral(" InsertLoop")
                                                                              : QString()));
    // Nobody is signed in: the assistant's switch is there but hidden, and so is the account toolbar.
    QVERIFY(!w->toolBarManager()->action(QStringLiteral("ViewShowAIChat"))->isVisible());
    // isVisibleTo(w) asks whether the bar would show if the window did. Plain isVisible() is also
    // false whenever the window itself is not on screen, and would prove nothing here.
    QVERIFY(w->accountToolBar());
    QVERIFY(!w->accountToolBar()->isVisibleTo(w));
    QCOMPARE(w->accountToolButton()->text(), QStringLiteral("Not signed in"));
    // Catalogued by menu title without "&"; toolbar-only commands too.
    QVERIFY(w->toolBarManager()->categories().contains(QStringLiteral("File")));
    QCOMPARE(w->toolBarManager()->action(QStringLiteral("FileSaveAsTemplate"))->objectName(),
             QStringLiteral("FileSaveAsTemplate"));
    // The lookup also accepts the title with its "&", although the category names are listed
    // without it.
    QVERIFY(w->toolBarManager()->actions(QStringLiteral("&Organize")).contains(
        w->toolBarManager()->action(QStringLiteral("InsertBookmark"))));
    QVERIFY(!w->toolBarManager()->action(QStringLiteral("FileClose"))); // not a toolbar command

    // A layout of the user's rebuilds the toolbar; unknown ids are kept but show nothing.
    w->toolBarManager()->setToolBarLayout(toolbarLayoutOf("FileSave | NoSuchCommand | FileNew"));
    // Without NoSuchCommand its two separators would stand side by side, and only one is shown.
    // The layout keeps its five entries: three ids and two separators.
    QCOMPARE(toolbarShown(bar), QStringLiteral("FileSave | FileNew"));
    QCOMPARE(w->toolBarManager()->toolBarLayout().size(), 5);
}

void TestToolBarManager::runPopupList()
{
    // Entries are either a bare command id or a submenu title, the separator character and an id.
    // The title is the caller's text with its "&" kept, and section(..., 1) returns what follows
    // the first separator character. Empty entries at 6 and 12 divide the list.
    const QList<QString> list = getRunPopupMenu(QStringLiteral("Run S&elected"));
    QCOMPARE(list.size(), 15);
    QCOMPARE(list.at(0), QStringLiteral("FileRun"));
    QCOMPARE(list.at(2), QStringLiteral("Run S&elected") + QZYVToolBarManager::kToolbarMenuSeparatorChar
                             + QStringLiteral("FileRunFrom"));
    QCOMPARE(list.at(5).section(QZYVToolBarManager::kToolbarMenuSeparatorChar, 1), QStringLiteral("FileRunBetween"));
    QVERIFY(list.at(6).isEmpty());
    QVERIFY(list.at(12).isEmpty());
    QCOMPARE(list.last(), QStringLiteral("IncompleteCacheHandlingUpToDate"));
}

void TestToolBarManager::customizedLayoutIsKept()
{
    EditorFixture e;
    QVERIFY(e.ok);
    TLMainWindow* w = e.window();
    // Cleared at the start as well as at the end, because a failing QVERIFY or QCOMPARE returns
    // from the method before its last line.
    storeToolbarLayouts({});
    w->toolBarManager()->loadSettings();
    QAction* customize = w->customizeToolBarAction();
    QVERIFY(customize);
    QCOMPARE(customize->text(), QStringLiteral("Customize Toolbar..."));

    // The options dialog opens on its toolbar page; the user keeps only the first three entries.
    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("ZYV Options");
    answer.answer = QStringLiteral("Ok");
    bool onToolbarPage = false;
    // Runs while the dialog is open, inside trigger() below, so the captured local is still alive.
    // The cast is unchecked and relies on this answer being used for the options dialog only.
    answer.handler = [&onToolbarPage](QDialog& dialog) {
        auto& options = static_cast<ZYVOptionsDialog&>(dialog);
        ZYVToolBarCustomizePage* page = options.toolBarPage();
        onToolbarPage = page && options.currentPage() == ZYVOptions::Toolbar;
        // Row 3 is removed again and again: the entries behind it move up, so rows 0 to 2 are
        // never touched. With five entries it takes two rounds. A null page skips the loop and
        // leaves the flag false.
        while (page && page->layoutList()->count() > 3) {
            page->layoutList()->setCurrentRow(3);
            page->removeSelected();
        }
        return QString();
    };
    // Answers must be queued before trigger(), and clearing first keeps leftovers of an earlier
    // case out of the queue.
    QZYVInteraction::clear();
    QZYVInteraction::pushAnswer(answer);
    customize->trigger();
    // Still false if the dialog never came up, had no toolbar page or opened on another one.
    QVERIFY(onToolbarPage);
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(toolbarShown(w->toolBar()), QStringLiteral("FileNew FileOpen FileSave"));
    QCOMPARE(ui::core::SettingsManager::getSettingStringList(QStringLiteral("Toolbar20262Plus"), {}),
             (QStringList{"FileNew", "FileOpen", "FileSave"}));

    // The next start shows it as kept.
    w->toolBarManager()->setToolBarLayout(w->toolBarManager()->defaultToolBarLayout());
    w->toolBarManager()->loadSettings();
    QCOMPARE(toolbarShown(w->toolBar()), QStringLiteral("FileNew FileOpen FileSave"));
    storeToolbarLayouts({});
}

void TestToolBarManager::catalogueOffersCommandsOffTheDefaultToolbar_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("id");
    QTest::newRow("drag-and-insert switch") << "Utilities" << "Enable/Disable Drag and Insert Transformer"
                                            << "ToolsDragAndInsertTransformer";
    QTest::newRow("bookmark bar") << "View" << "Bookmark Navigation" << "ViewBookmarks";
}

// Commands the default toolbar leaves out are in the Customize Toolbar catalogue under their group;
// added there, they show on the toolbar.
void TestToolBarManager::catalogueOffersCommandsOffTheDefaultToolbar()
{
    // The category and text find the entry in the dialog's tree, while the id finds the command on
    // the toolbar.
    QFETCH(QString, category);
    QFETCH(QString, text);
    QFETCH(QString, id);
    EditorFixture e;
    QVERIFY(e.ok);
    TLMainWindow* w = e.window();
    storeToolbarLayouts({});
    w->toolBarManager()->loadSettings();
    // Has to be absent first, or finding it at the end would prove nothing. Splitting compares
    // whole ids, so that FileRun would not match inside FileRunFrom.
    QVERIFY(!toolbarShown(w->toolBar()).split(QLatin1Char(' ')).contains(id));

    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("ZYV Options");
    answer.answer = QStringLiteral("Ok");
    bool found = false;
    answer.handler = [&](QDialog& dialog) {
        ZYVToolBarCustomizePage* page = static_cast<ZYVOptionsDialog&>(dialog).toolBarPage();
        QTreeWidget* tree = page ? page->availableCommands() : nullptr;
        // A missing page or tree ends the loop at once, and the failure then shows in the check of
        // found.
        for (int g = 0; tree && g < tree->topLevelItemCount(); ++g) {
            QTreeWidgetItem* group = tree->topLevelItem(g);
            if (group->text(0) != category)
                continue;
            for (int i = 0; i < group->childCount(); ++i)
                if (group->child(i)->text(0) == text) {
                    found = true;
                    // addSelected() takes no argument and works on the tree's selection, so the
                    // item is made current first.
                    tree->setCurrentItem(group->child(i));
                    page->addSelected();
                }
        }
        return QString();
    };
    QZYVInteraction::clear();
    QZYVInteraction::pushAnswer(answer);
    w->customizeToolBarAction()->trigger();
    QVERIFY(found);
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QVERIFY(toolbarShown(w->toolBar()).split(QLatin1Char(' ')).contains(id));
    storeToolbarLayouts({});
}

void TestToolBarManager::organisationPermissionShowsTheNotice_data()
{
    QTest::addColumn<bool>("locallyEnabled");
    QTest::addColumn<bool>("notice");
    // The notice is expected only where the user has the assistant on; with it off locally, losing
    // the permission changes nothing they would see.
    QTest::newRow("assistant switched on here") << true << true;
    QTest::newRow("assistant switched off here") << false << false;
}

void TestToolBarManager::organisationPermissionShowsTheNotice()
{
    QFETCH(bool, locallyEnabled);
    QFETCH(bool, notice);
    EditorFixture e;
    QVERIFY(e.ok);
    TLMainWindow* w = e.window();
    // Set before the permission changes, since the banner is checked straight after that call.
    ui::core::SettingsManager::instance()->setValue(QStringLiteral("Enable AI Assist"), locallyEnabled);
    auto* accounts = ui::prompter::ZYVAccountManager::instance();
    // The account manager outlives a single row, so this also confirms that the previous row gave
    // the permission back.
    QVERIFY(w->orgAIAllowed());

    accounts->setOrgAIAllowed(false);
    QVERIFY(!w->orgAIAllowed());
    // Compares two booleans: the first row requires this banner, the second accepts any type but
    // this one.
    QCOMPARE(w->bannerType() == TLMainWindow::AIUnavailableBanner, notice);
    if (notice)
        QVERIFY(w->notificationBanner()->notificationText().contains(QStringLiteral("AI Assist Unavailable")));

    // Allowed again: the notice goes; nobody is signed in, so no chat is made.
    accounts->setOrgAIAllowed(true);
    QVERIFY(w->orgAIAllowed());
    QCOMPARE(w->bannerType(), TLMainWindow::NoBanner);
    QVERIFY(!w->getDockWidget(QStringLiteral("ai chat")));
    QVERIFY(!w->isAIChatOpen());
    // Removed rather than set to a value, so later cases find no local choice stored.
    ui::core::SettingsManager::instance()->remove(QStringLiteral("Enable AI Assist"));
}

ZYV_TEST_MAIN(TestToolBarManager)
#include "tst_toolbarmanager.moc"
