/*
 * Drives the translation runner's main window in-process and checks what a user would notice:
 * action states, log text, recent files, dialogs and written files. Every test builds its own
 * RunnerWindow, queues answers with QZYVInteraction::pushAnswer before the step that opens a
 * dialog, and reads back what was recorded. Those records are shared by the whole process, so
 * init() clears them before each test function and data row. Tests that run a translation start it
 * first, then wait for its result, and only then look at the output in a QTemporaryDir.
 */
#include "log/qzyvlogfilewidget.h"
#include "log/zyvnotbuilt.h"
#include "prompter/qzyvstartpage.h"
#include "prompter/zyvaccountmanager.h"
#include "prompter/translateprompt.h"
#include "runnerfixture.h"
#include "toolkit/tempfiles.h"
#include "translationrunner/batchaction.h"
#include "translationrunner/runfileaction.h"
#include "translationrunner/runstopaction.h"
#include "translationrunner/translateaction.h"
#include "uicore/itemdatarolesmapper.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvaccounttoolbutton.h"
#include "widgets/qzyvcheckforupdatesaction.h"
#include "widgets/qzyvexitaction.h"
#include "widgets/qzyvhelpaction.h"
#include "widgets/qzyvhelpassistant.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvrecentfilemanager.h"
#include "widgets/recentfileaction.h"
#include "zyvtest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QSettings>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QToolBar>

using runnertest::RunnerWindow;

namespace {

// The matches keep their recorded order and are copied, so the list stays valid when the records
// are cleared later. With no match the list is empty, which is how tests show that no notice or
// dialog appeared.
QList<QZYVInteractionRecord> recordsOfKind(const QString& kind)
{
    QList<QZYVInteractionRecord> found;
    for (const QZYVInteractionRecord& record : QZYVInteraction::records())
        if (record.kind == kind)
            found.append(record);
    return found;
}

// Sets an environment variable for the engine runs of one test.
struct ScopedEnv
{
    // Only the pointer to the name is kept for the destructor, so the name must outlive the
    // object; a string literal does.
    ScopedEnv(const char* name, const QByteArray& value) : name_(name) { qputenv(name, value); }
    // The variable is removed, not put back to an earlier value, and this also happens when a
    // failed check returns from the test early.
    ~ScopedEnv() { qunsetenv(name_); }
    const char* name_;
};

} // namespace

// Qt Test calls the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without the suffix. A failed QVERIFY or QCOMPARE returns from the slot, so
// cleanup here rests on destructors of local objects.
class TestRunnerWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row. Checks such as
    // records().isEmpty() or a size of 1 depend on starting from an empty list.
    void init() { QZYVInteraction::clear(); }

    // Without an account service set up nobody is signed in: the account toolbar stays hidden, its button
    // says so, and asking it to sign in says why it cannot.
    void accountButtonWithoutServer()
    {
        RunnerWindow runner;
        MainWindow* w = runner.window.get();
        QVERIFY(!w->squishZYVAccountLoggedIn());
        QToolBar* accountBar = w->accountToolBar();
        QVERIFY(accountBar);
        QCOMPARE(accountBar->objectName(), QStringLiteral("ZYVAccountToolBar"));
        QVERIFY(accountBar->isHidden());
        // Only direct children count here, so a toolbar nested inside a page cannot be taken for
        // the main one.
        QCOMPARE(w->toolBar(), w->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly).first());
        QZYVAccountToolButton* button = w->accountToolButton();
        QCOMPARE(button->text(), QStringLiteral("Not signed in"));
        QCOMPARE(ui::prompter::ZYVAccountManager::instance()->statusText(), QStringLiteral("Not signed in"));
        // isVisible() on an action is the action's own property, so it can be true although the
        // toolbar around it is hidden.
        QVERIFY(button->signInAction()->isVisible());
        QVERIFY(!button->signOutAction()->isVisible());
        // The answer has to be queued before trigger(), because the message is shown and answered
        // inside that call; its record is read straight afterwards.
        QZYVInteraction::pushAnswer(QStringLiteral("Sign-in failed"), QStringLiteral("Ok"));
        button->signInAction()->trigger();
        QVERIFY(QZYVInteraction::last().text.startsWith(QStringLiteral("Sign-in failed: no account service is set up")));
        QVERIFY(!w->squishZYVAccountLoggedIn());
        QVERIFY(accountBar->isHidden());
        // Signing out while signed out changes nothing.
        QSignalSpy status(ui::prompter::ZYVAccountManager::instance(), &ui::prompter::ZYVAccountManager::loginStatusChanged);
        // The spy was created after the failed sign-in, so it counts only signals caused by this
        // trigger.
        button->signOutAction()->trigger();
        QVERIFY(status.isEmpty());
    }

    void startPageHelpLinkShowsWelcomeTopic()
    {
        RunnerWindow runner;
        QLabel* link = runner.window->startPage()->findChild<QLabel*>(QStringLiteral("StartPageHelpLink"));
        QVERIFY(link);
        QVERIFY(link->text().contains(QStringLiteral("href")));
        // The help assistant is one shared instance whose keyword list may already hold entries
        // from other tests, so growth by one is checked instead of a fixed size.
        const qsizetype before = QZYVHelpAssistant::instance()->shownKeywords().size();
        // Emitting the label's own signal takes the same path as a click on the link, without
        // needing mouse positions.
        Q_EMIT link->linkActivated(QStringLiteral("help"));
        QCOMPARE(QZYVHelpAssistant::instance()->shownKeywords().size(), before + 1);
        QCOMPARE(QZYVHelpAssistant::instance()->currentKeyword(), QStringLiteral("qt_welcome"));
    }

    // The item-data-roles setting makes the window publish the roles of its item models; off, no mapper.
    void itemDataRolesFollowSetting()
    {
        auto* settings = ui::core::SettingsManager::instance();
        {
            // The inner scope destroys this window before the setting changes, so the two cases
            // never have windows alive side by side.
            RunnerWindow runner;
            QVERIFY(!runner.window->findChild<ui::core::ItemDataRolesMapper*>());
        }
        settings->setValue(QStringLiteral("Settings/ItemDataRoles"), true);
        RunnerWindow runner;
        // The setting is removed as soon as the window is built and before any check, so a failing
        // check cannot leave it on for later tests. It also shows that the window needs the
        // setting only while it is being constructed.
        settings->remove(QStringLiteral("Settings/ItemDataRoles"));
        auto* mapper = runner.window->findChild<ui::core::ItemDataRolesMapper*>(QStringLiteral("ItemDataRolesMapper"));
        QVERIFY(mapper);
        QCOMPARE(mapper->parent(), runner.window.get());
        auto* recent = runner.window->startPage()->findChild<QListWidget*>(QStringLiteral("StartPageRecentFiles"));
        QVERIFY(recent);
        // The mapper leaves its result on the model as a dynamic property: a map from role name to
        // role number.
        const QVariantMap roles = recent->model()->property(ui::core::ItemDataRolesMapper::kRolesProperty).toMap();
        QCOMPARE(roles.value(QStringLiteral("display")).toInt(), int(Qt::DisplayRole));
    }

    void opensOnStartPageAndSwitches()
    {
        RunnerWindow runner;
        MainWindow* w = runner.window.get();
        QVERIFY(w->isStartPageActive());
        QVERIFY(!w->homeAction()->isEnabled());
        QVERIFY(w->logAction()->isEnabled());
        // Both actions can carry Ctrl+Tab because only one of them is enabled at a time and Qt
        // does not fire the shortcut of a disabled action. The key therefore switches back and
        // forth between the start page and the log.
        QCOMPARE(w->homeAction()->shortcuts().last(), QKeySequence(QStringLiteral("Ctrl+Tab")));
        QCOMPARE(w->logAction()->shortcuts().last(), QKeySequence(QStringLiteral("Ctrl+Tab")));
        w->logAction()->trigger();
        QVERIFY(!w->isStartPageActive());
        QVERIFY(w->homeAction()->isEnabled());
        QVERIFY(!w->logAction()->isEnabled());
        w->homeAction()->trigger();
        QVERIFY(w->isStartPageActive());
        QCOMPARE(w->sizeHint(), QSize(1100, 725));
        // The toolbar ends with the server connection.
        QCOMPARE(w->toolBar()->actions().last()->objectName(), QStringLiteral("ZYVCorvixConnection"));
        // The engine-objects entry is hidden until Control and Shift are held in the Translation menu.
        QVERIFY(!w->workspaceRunnerAction()->isVisible());
        // The event is passed straight to the filter with both modifiers written into it, so no
        // real keyboard state is needed. A true result means the filter consumed the event and the
        // menu does not see it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(w->eventFilter(w->translationMenu(), &press));
        QVERIFY(w->workspaceRunnerAction()->isVisible());
        // The two entries take turns: whenever the engine-objects entry shows, the ordinary run
        // entry is hidden, and the other way round.
        QVERIFY(!w->runFileAction()->isVisible());
        // Control goes up while Shift stays down, so the modifiers hold Shift alone. Losing one of
        // the two keys is enough to swap the entries back.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::ShiftModifier);
        QVERIFY(w->eventFilter(w->translationMenu(), &release));
        QVERIFY(!w->workspaceRunnerAction()->isVisible());
        QVERIFY(w->runFileAction()->isVisible());
    }

    void disableUpdates_data()
    {
        // Only the word "true", in any letter case, takes the update check away. Other text such
        // as "yes" counts as not disabled, and so does an absent value.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("offered");
        // An invalid QVariant stands for a key that is not in the settings at all.
        QTest::newRow("unset") << QVariant() << true;
        QTest::newRow("true") << QVariant(QStringLiteral("true")) << false;
        QTest::newRow("TRUE") << QVariant(QStringLiteral("TRUE")) << false;
        QTest::newRow("True") << QVariant(QStringLiteral("True")) << false;
        QTest::newRow("yes") << QVariant(QStringLiteral("yes")) << true;
        QTest::newRow("false") << QVariant(QStringLiteral("false")) << true;
    }

    void disableUpdates()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, offered);
        QSettings user(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vornix Software Inc."), QStringLiteral("Morvantine"));
        // The unset row removes the key instead of just skipping the write, so a value left by an
        // earlier run or row cannot decide the result.
        if (value.isValid())
            user.setValue(QStringLiteral("DisableUpdates"), value);
        else
            user.remove(QStringLiteral("DisableUpdates"));
        // The value must be written out before the window below is built, since the window is what
        // reacts to it.
        user.sync();
        RunnerWindow runner;
        QCOMPARE(runner.window->checkForUpdatesAction() != nullptr, offered);
        bool inMenu = false;
        // The menu is searched as well as the accessor, so both must agree: no action and no menu
        // entry, or an action that the menu really holds. qobject_cast gives null for the other
        // entries.
        for (QAction* action : runner.window->helpMenu()->actions())
            inMenu = inMenu || qobject_cast<QZYVCheckForUpdatesAction*>(action);
        QCOMPARE(inMenu, offered);
    }

    void recentListFollowsTheCount()
    {
        RunnerWindow runner;
        QZYVRecentFileManager* recent = runner.window->recentFileManager();
        // The actions are fetched anew at each call, because updating the list or changing the
        // count may add or remove some of them.
        const auto texts = [&] {
            QStringList shown;
            for (RecentFileAction* action : runner.window->recentFileActions())
                shown.append(action->path());
            return shown;
        };
        // The quotes are part of the stored text, and later lookups must use the same quoted form.
        // The newest entry goes first, so after i = 6 the list runs from w6 down to w1.
        for (int i = 1; i <= 6; ++i)
            recent->addRecentFile(QStringLiteral("\"/data/w%1.zqw\"").arg(i));
        runner.window->updateRecentFileList();
        QCOMPARE(runner.window->recentFileActions().size(), 6);
        const QStringList six = texts();
        QCOMPARE(six.first(), QStringLiteral("\"/data/w6.zqw\""));

        // With a count of 4 the first four stay in order, w6 to w3. The menu must then hold
        // exactly four actions, so none is left behind for w2 or w1.
        recent->setMaxCount(4);
        runner.window->updateRecentFileList();
        QCOMPARE(texts(), six.mid(0, 4));
        QCOMPARE(runner.window->recentMenu()->actions().size(), 4);

        // Raising the count lets the list grow again from four shown entries to six, which needs
        // new actions. index() counts from 1, so the actions at positions 4 and 5 carry 5 and 6.
        recent->setMaxCount(6);
        recent->addRecentFile(QStringLiteral("\"/data/a.zqw\""));
        recent->addRecentFile(QStringLiteral("\"/data/b.zqw\""));
        runner.window->updateRecentFileList();
        QCOMPARE(runner.window->recentFileActions().size(), 6);
        QCOMPARE(runner.window->recentFileActions().at(4)->index(), 5);
        QCOMPARE(runner.window->recentFileActions().at(5)->index(), 6);
        QCOMPARE(texts().first(), QStringLiteral("\"/data/b.zqw\""));

        // An index past the end does nothing; a valid one opens its entry (here: a missing file, asked about).
        runner.window->openRecentFile(6);
        // openRecentFile() counts from 0, unlike index() and getRecentFile(), which count from 1.
        // With six entries the valid positions are 0 to 5, so 6 is the first one past the end.
        QVERIFY(QZYVInteraction::records().isEmpty());
        QZYVInteraction::pushAnswer(QStringLiteral("does not exist"), QStringLiteral("Yes"));
        // Position 0 is b.zqw, the last one added. Answering Yes drops it from the manager, the
        // actions and the start page within this call, with no separate update: six entries become
        // five.
        runner.window->openRecentFile(0);
        QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Opening Translation"));
        QCOMPARE(QZYVInteraction::last().informative, QStringLiteral("Remove it from recent files?"));
        // -1 is the answer for an entry that is not in the list.
        QCOMPARE(recent->indexOfRecentFile(QStringLiteral("\"/data/b.zqw\"")), -1);
        QCOMPARE(runner.window->recentFileActions().size(), 5);
        QVERIFY(!runner.window->startPage()->shownRecentFiles().contains(QStringLiteral("\"/data/b.zqw\"")));
    }

    // The kind of run a text starts: workspaces by suffix (any letter case) unless a format comes with it.
    void startFileKind_data()
    {
        // For a warning, the text column is the message shown; for a dialog, it is the name the
        // dialog is recorded under.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("upper-case workspace") << "/nonexistent/run.ZQW" << "" << "warning" << "Unable to open /nonexistent/run.ZQW";
        // The quotes only hold the name together on the way in, so the message shows the path
        // without them.
        QTest::newRow("quoted workspace") << "\"/nonexistent/my run.zqw\"" << "" << "warning"
                                          << "Unable to open /nonexistent/my run.zqw";
        // A comma does not split this text into two runs. The whole of it ends in the workspace
        // suffix and is reported as a single path.
        QTest::newRow("two workspaces joined") << "/nonexistent/a.zqw,/nonexistent/b.zqw" << "" << "warning"
                                               << "Unable to open /nonexistent/a.zqw,/nonexistent/b.zqw";
        QTest::newRow("other suffix opens the prompt") << "/nonexistent/source.shp" << "" << "dialog" << "TranslatePrompt";
        // The same suffix would start a workspace run on its own, but the format CSV marks the
        // text as a dataset, so the prompt opens instead.
        QTest::newRow("recent translation entry") << "\"/nonexistent/a.zqw\"" << "CSV" << "dialog" << "TranslatePrompt";
    }

    void startFileKind()
    {
        QFETCH(QString, file);
        QFETCH(QString, format);
        RunnerWindow runner;
        // The answer is queued for every row, though only the rows that open the prompt use it.
        // Cancelling leaves the translator idle, so the last check holds for both kinds.
        QZYVInteraction::pushAnswer(QStringLiteral("Set Up Translation"), QStringLiteral("Cancel"));
        runner.window->startFile(file, format);
        QTEST(QZYVInteraction::last().kind, "kind");
        QTEST(QZYVInteraction::last().text, "text");
        QVERIFY(!runner.window->translator()->isRunning());
    }

    // A file that is there but is no workspace is reported like a missing one.
    void malformedWorkspaceCannotBeOpened()
    {
        QTemporaryDir dir;
        const QString workspace = dir.filePath(QStringLiteral("broken.zqw"));
        QFile file(workspace);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The content breaks off inside a tag after the header line, so the file can be opened but
        // not read as a complete workspace.
        file.write("ZQW0001\n<workspace version=\"1\"><document");
        // Closing flushes the text to disk before the window reads the file.
        file.close();
        RunnerWindow runner;
        runner.window->startFile(workspace);
        QCOMPARE(QZYVInteraction::last().kind, QStringLiteral("warning"));
        QCOMPARE(QZYVInteraction::last().text, QStringLiteral("Unable to open %1").arg(workspace));
        // A workspace that could not be opened leaves no trace: it becomes neither the last run
        // workspace nor a recent entry.
        QVERIFY(runner.window->lastRunWorkspace().isEmpty());
        QCOMPARE(runner.window->recentFileManager()->indexOfRecentFile(QLatin1Char('"') + workspace + QLatin1Char('"')), -1);
    }

    // Dropped files become one request, quoted and joined as the command line is.
    void droppedFilesJoinIntoOneRequest_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("joined");
        // Names are joined by a comma with no blank after it, and only a name that holds a blank
        // gets quotes. Here a.csv stays bare and b c.csv is quoted.
        QTest::newRow("two, second with a blank")
            << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/data/a.csv")), QUrl::fromLocalFile(QStringLiteral("/data/b c.csv"))}
            << "/data/a.csv,\"/data/b c.csv\"";
        // A remote address has no local path, so it adds nothing to the text. The signal is still
        // sent once, with an empty text, and the prompt still opens.
        QTest::newRow("only remote") << QList<QUrl>{QUrl(QStringLiteral("https://example.com/a.csv"))} << "";
    }

    void droppedFilesJoinIntoOneRequest()
    {
        QFETCH(QList<QUrl>, urls);
        RunnerWindow runner;
        QSignalSpy dropped(runner.window.get(), &MainWindow::fileDropped);
        // The drag and drop events keep only a pointer to this object, so it must live until both
        // have been delivered.
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(runner.window.get(), &enter);
        // In a real drag, a widget that does not accept the enter event gets no drop, so
        // acceptance is checked first.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(runner.window.get(), &drop);
        // sendEvent() returns only after the window has handled the drop, so the signal has
        // already been counted here.
        QCOMPARE(dropped.size(), 1);
        QTEST(dropped.first().first().toString(), "joined");
        // The run starts once the drop has returned: here the translate prompt, cancelled.
        QVERIFY(QZYVInteraction::records().isEmpty());
        // The answer can still be queued at this point because the prompt waits for the event
        // loop, which drainEvents() runs next.
        QZYVInteraction::pushAnswer(QStringLiteral("Set Up Translation"), QStringLiteral("Cancel"));
        zyvtest::drainEvents();
        QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Set Up Translation"));
    }

    // Help reported missing, then back: two lines; further reports of the same add none.
    void helpStatusIsLoggedOnChange()
    {
        RunnerWindow runner;
        // The expected lines come from the same function that words the messages, so a change of
        // wording does not break the counts below.
        const QString missing = QZYVHelpStatusMessage(false);
        const QString back = QZYVHelpStatusMessage(true);
        // A new window takes help to be available, so a first report of that is no change and adds
        // no line.
        runner.window->logHelpStatusMessage(true);
        QVERIFY(!runner.log().contains(back));
        runner.window->logHelpStatusMessage(false);
        runner.window->logHelpStatusMessage(false);
        runner.window->logHelpStatusMessage(true);
        runner.window->logHelpStatusMessage(true);
        QCOMPARE(runner.log().count(missing), 1);
        QCOMPARE(runner.log().count(back), 1);
    }

    void utilitiesTellWhatTheyDid()
    {
        RunnerWindow runner;
        runner.window->setSaveTempFiles(true);
        QCOMPARE(runner.window->statusBar()->currentMessage(), QStringLiteral("Saving Temporary Files"));
        runner.window->setSaveTempFiles(false);
        QCOMPARE(runner.window->statusBar()->currentMessage(), QStringLiteral("Not Saving Temporary Files"));
        runner.window->tempFilesPurged();
        // The line names the folder that was cleared, so it is put together from zyvTempDir()
        // instead of a fixed path.
        QVERIFY(runner.log().contains(QStringLiteral("Cleared undeleted temporary ZYV files from ") + vxk::zyvTempDir()));
    }

    void runsTheSample()
    {
        QTemporaryDir dir;
        QVERIFY(runnertest::copySample(dir.path()));
        RunnerWindow runner;
        MainWindow* w = runner.window.get();
        QStringList disabledDuringRun;
        // The states are collected when the translator announces the start, so the window must
        // have switched its actions by then and not at some later point in the run.
        connect(w->translator(), &QZYVTranslator::translationAboutToStart, w, [&] {
            for (QAction* action : QList<QAction*>{w->translateAction(), w->runFileAction(), w->batchAction(), w->exitAction()})
                if (!action->isEnabled())
                    disabledDuringRun.append(action->text());
            if (w->runStopAction()->isRunning())
                disabledDuringRun.append(QStringLiteral("stop face"));
        });
        const QString workspace = dir.filePath(QStringLiteral("sample.zqw"));
        w->startFile(workspace);
        QCOMPARE(runner.waitForTranslation(), int(QZYVTranslator::Succeeded));
        // Four disabled actions plus one entry for the stop action add up to five. A smaller
        // number means something stayed usable during the run, and the list holds the names of
        // those that did not.
        QCOMPARE(disabledDuringRun.size(), 5);
        QVERIFY(w->translateAction()->isEnabled());
        QVERIFY(!w->runStopAction()->isRunning());
        QVERIFY(runner.log().contains(QStringLiteral("Translation Finished")));
        QVERIFY(runner.log().contains(QStringLiteral("Translation was SUCCESSFUL")));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("output/major_roads.csv"))));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("output/parks_tagged.geojson"))));
        // The path was given without quotes but is stored with them, and getRecentFile(1) is the
        // newest entry. lastRunWorkspace() below keeps the plain path.
        QCOMPARE(w->recentFileManager()->getRecentFile(1), QLatin1Char('"') + workspace + QLatin1Char('"'));
        QCOMPARE(w->lastRunWorkspace(), workspace);
        QVERIFY(!w->isStartPageActive());
        // No window is active offscreen: the end is told by a notice.
        const QList<QZYVInteractionRecord> notices = recordsOfKind(QStringLiteral("notice"));
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().title, QStringLiteral("Translation Succeeded"));
        QCOMPARE(notices.first().text, QStringLiteral("Translation succeeded for '%1'.").arg(workspace));
        QVERIFY(w->trayIcon()->isVisible());
    }

    // In front, the end of a run shows no notice and the tray icon goes.
    void noNoticeWhileInFront()
    {
        QTemporaryDir dir;
        QVERIFY(runnertest::copySample(dir.path()));
        RunnerWindow runner;
        // The icon is shown beforehand so that the check at the end proves the run took it away;
        // otherwise it might simply never have appeared.
        runner.window->trayIcon()->setVisible(true);
        runner.window->show();
        QApplication::setActiveWindow(runner.window.get());
        // Without an active window the runner can never count as being in front, so the case
        // cannot be set up and the test is skipped.
        if (!QApplication::activeWindow())
            QSKIP("this platform has no active windows");
        runner.window->startFile(dir.filePath(QStringLiteral("sample.zqw")));
        QCOMPARE(runner.waitForTranslation(), int(QZYVTranslator::Succeeded));
        QVERIFY(recordsOfKind(QStringLiteral("notice")).isEmpty());
        QVERIFY(!runner.window->trayIcon()->isVisible());
    }

    void failingRunIsReported()
    {
        QTemporaryDir dir;
        QVERIFY(runnertest::copySample(dir.path()));
        // Locals are destroyed in reverse order, so declaring this before the window keeps the
        // variable set from before the window exists until after it is gone.
        ScopedEnv fault("ZYV_ENGINE_FAULT", "fail");
        RunnerWindow runner;
        runner.window->startFile(dir.filePath(QStringLiteral("sample.zqw")));
        QCOMPARE(runner.waitForTranslation(), int(QZYVTranslator::Failed));
        QVERIFY(runner.log().contains(QStringLiteral("ERROR: Translation Failed")));
        // value(0) gives an empty record when there is no notice, so the comparison fails with a
        // readable message where first() on an empty list would be invalid.
        QCOMPARE(recordsOfKind(QStringLiteral("notice")).value(0).title, QStringLiteral("Translation Failed"));
        QVERIFY(runner.window->translateAction()->isEnabled());
    }

    // A destination that cannot be written fails the run, with the engine's reason in the log.
    void unwritableDestinationFails()
    {
        QTemporaryDir dir;
        QVERIFY(runnertest::copySample(dir.path()));
        QFile blocker(dir.filePath(QStringLiteral("output")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the output folder should be
        blocker.close();
        RunnerWindow runner;
        runner.window->startFile(dir.filePath(QStringLiteral("sample.zqw")));
        QCOMPARE(runner.waitForTranslation(), int(QZYVTranslator::Failed));
        const QString log = runner.log();
        // The whole log is printed when this check fails, since the engine's reason can only be
        // found there.
        QVERIFY2(log.contains(QStringLiteral("Translation FAILED.")), qPrintable(log));
        // Both outputs go into the blocked folder and either may be the one that is reported, so
        // one of the two names is enough.
        QVERIFY(log.contains(QStringLiteral("output/major_roads.csv")) || log.contains(QStringLiteral("output/parks_tagged.geojson")));
        QVERIFY(log.contains(QStringLiteral("ERROR: Translation Failed")));
    }

    void escapeStopsASlowRun()
    {
        QTemporaryDir dir;
        QVERIFY(runnertest::copySample(dir.path()));
        // The slowed engine keeps the run going long enough for the stop to arrive before it ends
        // by itself.
        ScopedEnv fault("ZYV_ENGINE_FAULT", "slow:500");
        RunnerWindow runner;
        QSignalSpy started(runner.window->translator(), &QZYVTranslator::translationAboutToStart);
        runner.window->startFile(dir.filePath(QStringLiteral("sample.zqw")));
        // The start signal comes within startFile(), so the run can be stopped at once without
        // waiting for it to begin.
        QCOMPARE(started.size(), 1);
        // Esc is the stop face's shortcut while the run goes.
        QCOMPARE(runner.window->runStopAction()->shortcut(), QKeySequence(Qt::Key_Escape));
        runner.window->runStopAction()->trigger();
        // The request is logged inside trigger(), but the run ends later: "Translation Stopped"
        // can be expected only after the wait.
        QVERIFY(runner.log().contains(QStringLiteral("Stopping Translation")));
        QCOMPARE(runner.waitForTranslation(), int(QZYVTranslator::Stopped));
        QVERIFY(runner.log().contains(QStringLiteral("Translation Stopped")));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("output/major_roads.csv"))));
        // A stop asked for by the user needs no notice, unlike a success or a failure while no
        // window is active.
        QVERIFY(recordsOfKind(QStringLiteral("notice")).isEmpty());
        // One action serves both purposes: Esc stops a run while it goes, and F5 starts the last
        // one again once it is over.
        QCOMPARE(runner.window->runStopAction()->shortcut(), QKeySequence(Qt::Key_F5));
    }

    // A published parameter is asked for once; F5 runs again with the value given, without asking.
    void parametersAskedOnceThenRemembered()
    {
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("roads.csv"));
        const QString workspace = dir.filePath(QStringLiteral("convert.zqw"));
        // The three rows written here are the three features counted in the output of both runs.
        QVERIFY(runnertest::writeCsv(csv, 3));
        QVERIFY(runnertest::writeConversionWorkspace(workspace, csv, dir.filePath(QStringLiteral("default.geojson"))));
        const QString chosen = dir.filePath(QStringLiteral("chosen.geojson"));
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Translation Parameter Values");
        answer.answer = QStringLiteral("Ok");
        // The answer overrides the destination default stored in the workspace. The check that
        // default.geojson was not written shows that the given value really reached the engine.
        answer.values = {{QStringLiteral("DestDataset"), chosen}};
        QZYVInteraction::pushAnswer(answer);

        RunnerWindow runner;
        runner.window->startFile(workspace);
        // The count is taken before waiting, because the dialog is answered inside startFile()
        // while the end of the run may add a notice of its own.
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QCOMPARE(QZYVInteraction::records().first().title, QStringLiteral("Translation Parameter Values"));
        QCOMPARE(QZYVInteraction::records().first().text, QStringLiteral("runParameters"));
        QCOMPARE(runner.waitForTranslation(), int(QZYVTranslator::Succeeded));
        QCOMPARE(runnertest::geoJsonFeatures(chosen), 3);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("default.geojson"))));

        // With the first result deleted, the second run has to write the file again; otherwise the
        // old one would satisfy the feature count.
        QVERIFY(QFile::remove(chosen));
        // After clearing, any dialog found below belongs to the second run. Only dialogs are
        // looked for there, since a notice at the end is allowed.
        QZYVInteraction::clearRecords();
        QCOMPARE(runner.window->runStopAction()->shortcut(), QKeySequence(Qt::Key_F5));
        runner.window->runStopAction()->trigger();
        QCOMPARE(runner.waitForTranslation(), int(QZYVTranslator::Succeeded));
        QCOMPARE(runnertest::geoJsonFeatures(chosen), 3);
        QVERIFY(recordsOfKind(QStringLiteral("dialog")).isEmpty());

        // Opening it again starts the dialog with the values of the first run; cancelling runs nothing.
        QString shownDestination;
        QZYVScriptedAnswer cancel;
        cancel.match = QStringLiteral("Translation Parameter Values");
        cancel.answer = QStringLiteral("Cancel");
        QZYVInteraction::pushAnswer(cancel);
        runner.window->startFile(workspace);
        // The record of a cancelled dialog holds the values it was showing, so the destination it
        // started with can be read from it.
        QCOMPARE(QZYVInteraction::last().values.value(QStringLiteral("DestDataset")).toString(), chosen);
        QVERIFY(!runner.window->translator()->isRunning());
    }

    // Set Up and Run converts a CSV to GeoJSON through a generated workspace; its temporary files go
    // unless Save Temporary Files is on.
    void setUpAndRunConverts_data()
    {
        QTest::addColumn<bool>("keepTemporary");
        QTest::newRow("temporary files removed") << false;
        QTest::newRow("temporary files kept") << true;
    }

    void setUpAndRunConverts()
    {
        QFETCH(bool, keepTemporary);
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("my roads.csv"));
        const QString out = dir.filePath(QStringLiteral("roads.geojson"));
        QVERIFY(runnertest::writeCsv(csv, 7));
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Set Up Translation");
        answer.answer = QStringLiteral("Ok");
        answer.values = {{TranslatePrompt::kDestFormat, QStringLiteral("GEOJSON")}, {TranslatePrompt::kDestDataset, out}};
        QZYVInteraction::pushAnswer(answer);

        RunnerWindow runner;
        // Whether files are kept has to be settled before the run starts, since they are removed
        // by the time it is over.
        if (keepTemporary)
            runner.window->setSaveTempFiles(true);
        QString controlFile;
        QString parameterFile;
        // The names are noted when the prompt is accepted, because the test has no prompt to ask
        // afterwards and needs them to see whether the files are gone.
        connect(runner.window->translator(), &QZYVTranslator::promptAccepted, runner.window.get(), [&](TranslatePrompt* prompt) {
            controlFile = prompt->controlFile();
            parameterFile = prompt->parameterFile();
        });
        // A dropped or given source arrives quoted when its name holds a blank.
        runner.window->startFile(QLatin1Char('"') + csv + QLatin1Char('"'));
        // No format was given to startFile(), so CSV was worked out from the source name, even
        // with the quotes around it.
        QCOMPARE(QZYVInteraction::last().values.value(TranslatePrompt::kSourceFormat).toString(), QStringLiteral("CSV"));
        QCOMPARE(QZYVInteraction::last().values.value(TranslatePrompt::kSourceDataset).toString(), QLatin1Char('"') + csv + QLatin1Char('"'));
        QCOMPARE(runner.waitForTranslation(), int(QZYVTranslator::Succeeded));
        QCOMPARE(runnertest::geoJsonFeatures(out), 7);
        QVERIFY(runner.log().contains(QStringLiteral("Translation Finished")));
        // These two checks must come first: an empty name does not exist either, so the row that
        // expects removed files would pass without any file having been made.
        QVERIFY(!controlFile.isEmpty());
        QVERIFY(!parameterFile.isEmpty());
        QCOMPARE(QFileInfo::exists(controlFile), keepTemporary);
        QCOMPARE(QFileInfo::exists(parameterFile), keepTemporary);
        // The mask picks the read bits of group and others, and comparing with an empty set
        // requires both to be off. This can be checked only in the row that keeps the file.
        if (keepTemporary)
            QCOMPARE(QFileInfo(parameterFile).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        // The recent entry is the dataset, quoted, with its format.
        QCOMPARE(runner.window->recentFileManager()->getRecentFile(1), QLatin1Char('"') + csv + QLatin1Char('"'));
        QCOMPARE(runner.window->recentFileManager()->getRecentFormat(1), QStringLiteral("CSV"));
    }

    // A batch script keeps every name one argument for the shell.
    void batchScriptConvertsAnyName()
    {
        QTemporaryDir dir;
        // The name holds a single quote, a blank and $(x). Left unquoted or placed in double
        // quotes, the shell would replace $(x) by the output of a command named x, and the path
        // would no longer match.
        const QString csv = dir.filePath(QStringLiteral("a'b $(x).csv"));
        const QString out = dir.filePath(QStringLiteral("out $(y).geojson"));
        const QString script = dir.filePath(QStringLiteral("convert.sh"));
        QVERIFY(runnertest::writeCsv(csv, 4));
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Create Batch Script");
        answer.answer = QStringLiteral("Ok");
        answer.values = {{TranslatePrompt::kSourceFormat, QStringLiteral("CSV")},
                         {TranslatePrompt::kSourceDataset, QLatin1Char('"') + csv + QLatin1Char('"')},
                         {TranslatePrompt::kDestFormat, QStringLiteral("GEOJSON")},
                         {TranslatePrompt::kDestDataset, out},
                         {TranslatePrompt::kBatchFile, script}};
        QZYVInteraction::pushAnswer(answer);
        RunnerWindow runner;
        QSignalSpy created(runner.window->translator(), &QZYVTranslator::batchFileCreationDone);
        runner.window->batchAction()->trigger();
        // wait() sees only signals that arrive after it is called, so the script must be finished
        // from the event loop and not within trigger().
        QVERIFY(created.wait(60000));
        QCOMPARE(int(qvariant_cast<QZYVTranslator::Result>(created.first().first())), int(QZYVTranslator::Succeeded));
        QVERIFY(runner.log().contains(QStringLiteral("Batch File Created")));
        // Making the script converts nothing yet; the output may appear only when the shell runs
        // it below.
        QVERIFY(!QFileInfo::exists(out));

        QProcess shell;
        shell.setWorkingDirectory(dir.path());
        // The script is passed to the shell as an argument, so it does not need to be executable.
        // The list form also hands its path over as one argument.
        shell.start(QStringLiteral("/bin/sh"), {script});
        QVERIFY(shell.waitForFinished(60000));
        QCOMPARE(shell.exitCode(), 0);
        QCOMPARE(runnertest::geoJsonFeatures(out), 4);
        // Nothing of the names was run by the shell.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("x"))));
    }

    // The engine-objects run takes the path as UTF-8, so names in any script run.
    void engineObjectsRunKeepsNonAsciiNames()
    {
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("Straßen ü.csv"));
        const QString workspace = dir.filePath(QStringLiteral("Umwandlung ß.zqw"));
        const QString out = dir.filePath(QStringLiteral("Straßen.geojson"));
        QVERIFY(runnertest::writeCsv(csv, 2));
        QVERIFY(runnertest::writeConversionWorkspace(workspace, csv, out));
        RunnerWindow runner;
        // The output is read on the next line with no wait, so this call returns only after the
        // run is finished.
        runner.window->runningWorkspaceRunnerFile(workspace);
        QCOMPARE(runnertest::geoJsonFeatures(out), 2);
        QVERIFY(QZYVInteraction::records().isEmpty());

        runner.window->runningWorkspaceRunnerFile(dir.filePath(QStringLiteral("missing ü.zqw")));
        // A workspace that is not there is recorded as an error with a short text, and the
        // explanation is in the informative part. The successful run above recorded nothing.
        QCOMPARE(QZYVInteraction::last().kind, QStringLiteral("error"));
        QCOMPARE(QZYVInteraction::last().text, QStringLiteral("Error"));
        QVERIFY(QZYVInteraction::last().informative.startsWith(QStringLiteral("There was a failure in running the workspace")));
    }
};

// Q_OBJECT is used in a .cpp file here, so the code moc generates is included at the end, where
// the class is already fully defined.
ZYV_TEST_MAIN(TestRunnerWindow)
#include "tst_runnerwindow.moc"
