/*
 * Checks the runner's actions one by one, without its main window: their texts and shortcuts, the
 * signals they emit and the dialogs they open. Dialogs are answered through QZYVInteraction, which
 * is shared by the whole test program, so an answer has to be pushed before the trigger that needs
 * it. The actions report to their owner only by signals, so most tests trigger an action and count
 * what a QSignalSpy caught.
 */
#include "translationrunner/batchaction.h"
#include "translationrunner/optionsaction.h"
#include "translationrunner/runfileaction.h"
#include "translationrunner/runstopaction.h"
#include "translationrunner/savetempfilesaction.h"
#include "translationrunner/translateaction.h"
#include "translationrunner/workspacerunneraction.h"
#include "widgets/qzyvinteraction.h"
#include "zyvtest.h"

#include <QDialog>
#include <QDir>
#include <QSignalSpy>
#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <memory>

class TestRunnerActions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so an unused answer or an
    // old record can't affect the next one.
    void init() { QZYVInteraction::clear(); }

    void texts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("iconText");
        // One column serves for both the status tip and the tooltip, which have to be equal.
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("hasIcon");
        QTest::newRow("set up and run") << "translate" << "Se&t Up and Run..." << "Se&t Up" << "Set Up and Run..." << "Ctrl+T" << true;
        QTest::newRow("batch") << "batch" << "Create &Batch Script..." << "&Batch"
                               << "Create a multi-translation batch script" << "Ctrl+B" << false;
        QTest::newRow("open and run") << "runfile" << "Open and &Run..." << "Open" << "Open and Run..." << "Ctrl+R" << true;
        // Ctrl+R is expected here and for "open and run" alike. The rows don't clash, since each
        // one creates only its own action.
        QTest::newRow("engine objects") << "runner" << "&Run using ZYV Objects..." << "&Run"
                                        << "Run a workspace using ZYV Objects" << "Ctrl+R" << true;
        // An empty shortcut text means that the action has none.
        QTest::newRow("options") << "options" << "ZYV Opt&ions" << "ZYV Opt&ions" << "Edit Options" << "" << true;
        QTest::newRow("save temporary") << "savetemp" << "Sa&ve Temporary Files" << "Sa&ve Temporary"
                                        << "Toggle deletion of temporary mapping files generated during translations"
                                        << "Ctrl+Shift+T" << false;
    }

    void texts()
    {
        QFETCH(QString, kind);
        QWidget parent;
        // The entries are functions, so only the action of the current row is created. A new row
        // needs an entry here as well: for an unknown kind value() returns an empty function, and
        // calling that throws.
        const QHash<QString, std::function<QAction*()>> make{
            {"translate", [&] { return new TranslateAction(&parent); }},
            {"batch", [&] { return new BatchAction(&parent); }},
            {"runfile", [&] { return new RunFileAction(&parent); }},
            {"runner", [&] { return new WorkspaceRunnerAction(&parent); }},
            {"options", [&] { return new OptionsAction(&parent, ZYVOptions::General); }},
            {"savetemp", [&] { return new SaveTempFilesAction(&parent); }},
        };
        QAction* action = make.value(kind)();
        QTEST(action->text(), "text");
        QTEST(action->iconText(), "iconText");
        QTEST(action->statusTip(), "tip");
        QTEST(action->toolTip(), "tip");
        QTEST(action->shortcut().toString(), "shortcut");
        QTEST(!action->icon().isNull(), "hasIcon");
        // The undo check applies only to actions built on the command class; for the others the
        // cast gives null and the check is skipped.
        if (auto* command = qobject_cast<QZYVCommandBasedAction*>(action))
            QVERIFY(!command->undoable());
        if (kind == QLatin1String("savetemp")) {
            QVERIFY(action->isCheckable());
            QVERIFY(!action->isChecked());
        }
        if (kind == QLatin1String("options"))
            QCOMPARE(action->menuRole(), QAction::PreferencesRole);
    }

    // Set Up and Run asks for the translation prompt, Create Batch Script for the batch prompt; neither
    // opens anything itself.
    void promptModes()
    {
        TranslateAction translate(nullptr);
        BatchAction batch(nullptr);
        QSignalSpy translateSpy(&translate, &TranslateAction::executed);
        QSignalSpy batchSpy(&batch, &BatchAction::executed);
        translate.trigger();
        batch.trigger();
        QCOMPARE(translateSpy.size(), 1);
        // The signal carries the prompt mode as a number, 1 for the translation prompt and 2 for
        // the batch prompt, so the receiver can tell the two requests apart.
        QCOMPARE(translateSpy.first().first().toInt(), 1);
        QCOMPARE(batchSpy.size(), 1);
        QCOMPARE(batchSpy.first().first().toInt(), 2);
        QVERIFY(QZYVInteraction::records().isEmpty());
    }

    // An empty answer stands for a cancelled file dialog. The caption is both the key for the
    // prepared answer and the title expected in the record.
    void workspaceChoice_data()
    {
        QTest::addColumn<bool>("engineObjects");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("caption");
        QTest::newRow("open and run, chosen") << false << "/data/run.zqw" << "Select Workspace to Run";
        QTest::newRow("open and run, cancelled") << false << "" << "Select Workspace to Run";
        QTest::newRow("engine objects, chosen") << true << "/data/my run.zqw" << "Select Workspace to Run using ZYV Objects";
        QTest::newRow("engine objects, cancelled") << true << "" << "Select Workspace to Run using ZYV Objects";
    }

    void workspaceChoice()
    {
        QFETCH(bool, engineObjects);
        QFETCH(QString, answer);
        QFETCH(QString, caption);
        QWidget parent;
        std::unique_ptr<QZYVCommandBasedAction> action;
        if (engineObjects)
            action = std::make_unique<WorkspaceRunnerAction>(&parent);
        else
            action = std::make_unique<RunFileAction>(&parent);
        // The action is held through its base class, so the signal is named by its text. This
        // finds executed(QString) in whichever of the two classes was created.
        QSignalSpy spy(action.get(), SIGNAL(executed(QString)));
        QZYVInteraction::pushAnswer(caption, answer);
        action->trigger();
        QCOMPARE(QZYVInteraction::last().title, caption);
        QVERIFY(QZYVInteraction::last().informative.contains(QStringLiteral("*.zqw")));
        // Cancelling must emit nothing at all, not a signal with an empty name, or the receiver
        // would try to run a workspace without a file.
        if (answer.isEmpty()) {
            QCOMPARE(spy.size(), 0);
        } else {
            QCOMPARE(spy.size(), 1);
            // The path is handed on in the form of the platform: on Windows "/data/run.zqw"
            // arrives with backslashes, elsewhere unchanged.
            QCOMPARE(spy.first().first().toString(), QDir::toNativeSeparators(answer));
        }
    }

    // Takes one action through run, stop and run again. The spies stay attached throughout, so
    // their counts add up: stop 1 and run 0 after the first trigger, then 1 and 1 after the
    // second.
    void runStopFaces()
    {
        RunStopAction action(nullptr);
        QCOMPARE(action.text(), QStringLiteral("R&e-Run"));
        QCOMPARE(action.iconState(), RunStopAction::RunIcon);
        QSignalSpy run(&action, &RunStopAction::runRequested);
        QSignalSpy stop(&action, &RunStopAction::stopRequested);

        action.updateState(true);
        // The cache key identifies the icon's content, so an equal key after the second
        // updateState(true) shows that the icon was not replaced.
        const qint64 stopIcon = action.icon().cacheKey();
        action.updateState(true);
        QCOMPARE(action.icon().cacheKey(), stopIcon); // set once, not again
        QCOMPARE(action.text(), QStringLiteral("&Stop"));
        QCOMPARE(action.iconText(), QStringLiteral("Stop"));
        QCOMPARE(action.toolTip(), QStringLiteral("Stop the translation"));
        QCOMPARE(action.statusTip(), QStringLiteral("Stop the translation"));
        QCOMPARE(action.shortcut(), QKeySequence(Qt::Key_Escape));
        QCOMPARE(action.iconState(), RunStopAction::StopIcon);
        action.trigger();
        QCOMPARE(stop.size(), 1);
        QCOMPARE(run.size(), 0);

        action.updateState(false);
        QCOMPARE(action.text(), QStringLiteral("R&e-Run"));
        QCOMPARE(action.iconText(), QStringLiteral("R&e-Run"));
        QCOMPARE(action.toolTip(), QStringLiteral("Re-run the last executed workspace"));
        QCOMPARE(action.shortcut(), QKeySequence(Qt::Key_F5));
        QCOMPARE(action.iconState(), RunStopAction::RunIcon);
        // Going back to the run face must bring a different icon, which also shows that the equal
        // key above was no accident of two identical icons.
        QVERIFY(action.icon().cacheKey() != stopIcon);
        action.trigger();
        QCOMPARE(run.size(), 1);
        QCOMPARE(stop.size(), 1);

        // A state outside the two faces is stored without touching the icon.
        const qint64 runIcon = action.icon().cacheKey();
        action.setIcon(RunStopAction::NoIcon);
        QCOMPARE(action.iconState(), RunStopAction::NoIcon);
        QCOMPARE(action.icon().cacheKey(), runIcon);
    }

    // The options dialog opens on the page asked for and executed() follows its end.
    void optionsOpensOnItsPage()
    {
        // The dialog is closed with "reject", and executed() still has to come once, so it marks
        // the end of the dialog and not its acceptance.
        QWidget parent;
        OptionsAction action(&parent, ZYVOptions::Security);
        QSignalSpy spy(&action, &OptionsAction::executed);
        QString current;
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("ZYVOptionsDialog");
        answer.answer = QStringLiteral("reject");
        // The handler looks at the dialog while it is still open, as the current page can't be
        // read once the dialog is gone. It writes to a local variable by reference, so it has to
        // run before this function returns.
        answer.handler = [&current](QDialog& dialog) {
            current = dialog.findChild<QTabWidget*>()->tabText(dialog.findChild<QTabWidget*>()->currentIndex());
            return QString();
        };
        QZYVInteraction::pushAnswer(answer);
        action.trigger();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(current, QStringLiteral("Security"));
        QVERIFY(QZYVInteraction::unexpected().isEmpty());
    }
};

ZYV_TEST_MAIN(TestRunnerActions)
#include "tst_runneractions.moc"
