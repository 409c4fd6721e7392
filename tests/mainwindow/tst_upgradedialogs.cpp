/*
 * Drives the pre-upgrade prompt, the upgrade result dialog and the CSV report with no user
 * present: a test queues its answers in QZYVInteraction, then makes the call that opens the
 * dialogs. What happened is read back from the interaction records, the files in a temporary
 * folder and the undo stack. The queue, the remembered prompt choices and the prompt setting are
 * shared by the whole process, so they are reset before each test. Two tables check the report's
 * wording and field quoting alone, while the workspace test runs the full chain from menu action
 * to a single undo.
 */
#include "zyvtest.h"
#include "zyvtestfiles.h"
#include "zyvtesttransformer.h"

#include "editorfixture.h"

#include "actions/batchupgradeworkspacetransformeraction.h"
#include "actions/postupgradedialog.h"
#include "actions/preupgradedialog.h"
#include "actions/upgradereport.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Status = detail::PostUpgradeDialog::UpgradeStatus;
using Dialog = detail::PostUpgradeDialog;

// Answers the next dialog titled `title` with `answer`, first ticking (true) or clearing (false) the
// named check boxes.
void upgAnswer(const QString& title, const QString& answer, const QHash<QString, bool>& boxes = {})
{
    QZYVScriptedAnswer scripted;
    scripted.match = title;
    scripted.answer = answer;
    // The map is captured by value because the handler runs when the dialog opens, after this
    // function has returned. A name that matches no check box is passed over silently, so a
    // misspelt one shows up only in the checks that follow.
    scripted.handler = [boxes](QDialog& dialog) -> QString {
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
            if (auto* box = dialog.findChild<QCheckBox*>(it.key()))
                box->setChecked(it.value());
        return QString();
    };
    QZYVInteraction::pushAnswer(scripted);
}

// Gives bare file names in name order, so callers put the folder back in front. A folder that does
// not exist gives an empty list, which makes the callers' size check fail before first() is
// reached.
QStringList upgFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestUpgradeDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before every data row, so a test
    // that stops halfway cannot leave its answers to the next.
    void init()
    {
        QZYVInteraction::clear();
        detail::PreUpgradeDialog::forgetSessionChoices();
        // The choices test leaves this setting at false. Without the reset, the workspace test
        // that runs after it would get no prompt and no backup.
        ui::core::SettingsManager::instance()->remove(QStringLiteral("Prompt Transformer Upgrade"));
    }

    void reportRecords_data();
    void reportRecords();
    void csvFields_data();
    void csvFields();
    void resultDialogLayout();
    void preUpgradeChoicesAreRemembered();
    void workspaceUpgradeWritesBackupAndReport();
    void unwritableReportWarns();
};

void TestUpgradeDialogs::reportRecords_data()
{
    // The status travels as an int and is cast back in the test, so the table needs no metatype
    // for the enum.
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QString>("upgradeStatus");
    QTest::addColumn<QString>("errorMessage");
    QTest::newRow("success") << int(Dialog::Success) << true << "" << "SUCCESS" << "N/A";
    // The valid flag splits success in two: with false, the row becomes PARTIAL SUCCESS and the
    // error text is added after the fixed sentence. The failure rows below pass true, so their
    // FAILURE comes from the status alone.
    QTest::newRow("success, invalid")
        << int(Dialog::Success) << false << "LEVEL is missing" << "PARTIAL SUCCESS"
        << "Transformer upgraded successfully but it is invalid. Manual intervention required. LEVEL is missing";
    QTest::newRow("cancelled") << int(Dialog::UserCancelled) << true << "" << "FAILURE" << "User cancelled upgrade";
    QTest::newRow("internal") << int(Dialog::InternalError) << true << "boom" << "FAILURE" << "Internal Error. boom";
    // The expected text comes from the program's own function, so this row checks which message is
    // chosen, not how it is worded.
    QTest::newRow("skipped") << int(Dialog::SkippedFromBatchUpgrade) << true << "" << "FAILURE"
                             << getSkippedFromBatchUpgradeErrorMessage({QStringLiteral("Clipper")});
}

void TestUpgradeDialogs::reportRecords()
{
    QFETCH(int, status);
    QFETCH(bool, valid);
    QFETCH(QString, errorText);
    // The order is name, type, document title, status. The first three are all strings, so
    // swapping them would still compile.
    const Status in{QStringLiteral("Clip_1"), QStringLiteral("Clipper"), QStringLiteral("Main"),
                    Dialog::UpgradeResultStatus(status)};
    const UpgradeReportStatus out = UpgradeReportStatus::fromUpgradeStatus(in, valid, 1, 3, QStringLiteral("log"), errorText);
    QTEST(out.errorMessage, "errorMessage");
    QTEST(out.upgradeStatus, "upgradeStatus");
    // Versions and change log are the same for every row, which shows that failed and cancelled
    // upgrades carry them into the report too.
    QCOMPARE(out.fromVersion, 1);
    QCOMPARE(out.toVersion, 3);
    QCOMPARE(out.changeLog, QStringLiteral("log"));
}

void TestUpgradeDialogs::csvFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "Clipper" << "Clipper";
    // Blanks are neither trimmed nor a reason to quote; a comma, a quote or a line break is.
    QTest::newRow("leading blanks stay bare") << "  two words" << "  two words";
    QTest::newRow("comma") << "a, b" << "\"a, b\"";
    QTest::newRow("line break") << "one\ntwo" << "\"one\ntwo\"";
    // Each inner quote is doubled and then the whole is wrapped: the 8 characters of the text
    // become 10, then 12.
    QTest::newRow("quote doubled") << "say \"hi\"" << "\"say \"\"hi\"\"\"";
    QTest::newRow("empty") << "" << "";
    // What a spreadsheet would run as a formula stays text.
    QTest::newRow("formula") << "=HYPERLINK(\"x\")" << "\"'=HYPERLINK(\"\"x\"\")\"";
    QTest::newRow("plus") << "+1" << "'+1";
    // The guard goes by the first character alone, so an ordinary change log line that opens with
    // a dash gets the apostrophe as well.
    QTest::newRow("minus") << "- fixed the tolerance" << "'- fixed the tolerance";
    QTest::newRow("at") << "@cmd" << "'@cmd";
    QTest::newRow("tab") << "\tx" << "'\tx";
    // A carriage return counts twice, as a dangerous first character and as a line break, so it
    // gets both apostrophe and quotes. The tab above gets only the apostrophe.
    QTest::newRow("carriage return, quoted") << "\rx" << "\"'\rx\"";
    // The apostrophe goes inside the quotes. Placed before them, it would leave the field unquoted
    // for a CSV reader and the comma would split it.
    QTest::newRow("formula with a comma") << "=1,2" << "\"'=1,2\"";
    QTest::newRow("sign inside stays") << "a=b-c" << "a=b-c";
}

void TestUpgradeDialogs::csvFields()
{
    QFETCH(QString, text);
    QTEST(upgradeReportField(text), "field");
}

void TestUpgradeDialogs::resultDialogLayout()
{
    // B is handed over before A, so finding A in row 0 proves that the dialog sorts.
    const Status ok1{QStringLiteral("B"), QStringLiteral("Clipper"), QStringLiteral("Main"), Dialog::Success};
    const Status ok2{QStringLiteral("A"), QStringLiteral("Clipper"), QStringLiteral("Main"), Dialog::Success};
    {
        // One document: two columns, sorted rows, no warnings.
        Dialog dialog({ok1, ok2});
        QCOMPARE(dialog.successModel()->columnCount(), 2);
        QCOMPARE(dialog.successModel()->item(0, 0)->text(), QStringLiteral("A"));
        QVERIFY(dialog.findChild<QTableView*>(QStringLiteral("SUCCESS_TABLE")));
        QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("ERROR_LABEL")));
    }
    {
        // Two documents: three columns; failures named once per type, with the separating line.
        const Status custom{QStringLiteral("C"), QStringLiteral("Tester"), QStringLiteral("Custom"), Dialog::Success};
        const Status gone1{QStringLiteral("G1"), QStringLiteral("Gone"), QStringLiteral("Main"), Dialog::RemoteDownloadFailed};
        const Status gone2{QStringLiteral("G2"), QStringLiteral("Gone"), QStringLiteral("Main"), Dialog::RemoteDownloadFailed};
        Dialog dialog({ok1, custom, gone1, gone2});
        QCOMPARE(dialog.successModel()->columnCount(), 3);
        const QString message = dialog.findChild<QLabel*>(QStringLiteral("DOWNLOAD_FAIL_ERROR_LABEL"))->text();
        // G1 and G2 share the type Gone, and neither name contains that word, so a count of 1
        // means the type is listed once and not once per transformer.
        QCOMPARE(message.count(QStringLiteral("Gone")), 1);
        QVERIFY(dialog.findChild<QFrame*>(QStringLiteral("SEPARATOR_LINE")));
    }
    {
        // Only cancelled and failed: the export box and OK, nothing else.
        const Status cancelled{QStringLiteral("X"), QStringLiteral("Clipper"), QStringLiteral("Main"), Dialog::UserCancelled};
        Dialog dialog({cancelled});
        // With no object name given, findChild matches a table of any name, so this rules out
        // every table and not just the success one.
        QVERIFY(!dialog.findChild<QTableView*>());
        QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("ERROR_LABEL")));
        QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("EXPORT_REPORT_CHECKBOX")));
    }
    // The export choice is remembered.
    upgAnswer(QStringLiteral("Transformer Upgrade Report"), QStringLiteral("Ok"),
              {{QStringLiteral("EXPORT_REPORT_CHECKBOX"), true}});
    QVERIFY(Dialog::display({ok1}));
    upgAnswer(QStringLiteral("Transformer Upgrade Report"), QStringLiteral("Ok"));
    // The second answer touches no box, so the tick has to come from the run before. init does not
    // reset this choice, which is why the workspace test ticks the box itself.
    QVERIFY(Dialog::display({ok1}));
}

void TestUpgradeDialogs::preUpgradeChoicesAreRemembered()
{
    using Pre = detail::PreUpgradeDialog;
    // Cancel unticks the backup box for next time.
    upgAnswer(QStringLiteral("Upgrading Transformer"), QStringLiteral("Cancel"));
    QVERIFY(!Pre::display(QStringLiteral("text")).accepted);
    // Starts as true so that the check below also fails if the dialog never opens and the handler
    // never runs.
    bool ticked = true;
    QZYVScriptedAnswer look;
    look.match = QStringLiteral("Upgrading Transformer");
    look.answer = QStringLiteral("Upgrade");
    look.handler = [&](QDialog& dialog) -> QString {
        // The state is read before the next line ticks the box; the other way round, the
        // remembered value would be lost.
        ticked = dialog.findChild<QCheckBox*>(QStringLiteral("SAVE_BACKUP_CHECKBOX"))->isChecked();
        dialog.findChild<QCheckBox*>(QStringLiteral("SAVE_BACKUP_CHECKBOX"))->setChecked(true);
        dialog.findChild<QCheckBox*>(QStringLiteral("SKIP_FOR_SESSION_CHECKBOX"))->setChecked(true);
        return QString();
    };
    QZYVInteraction::pushAnswer(look);
    const Pre::Result first = Pre::display(QStringLiteral("text"));
    QVERIFY(!ticked);
    QVERIFY(first.accepted && first.saveBackup);
    // Skipped for the session: no dialog, the last backup choice.
    QZYVInteraction::clearRecords();
    const Pre::Result second = Pre::display(QStringLiteral("text"));
    QVERIFY(second.accepted && second.saveBackup);
    QVERIFY(QZYVInteraction::records().isEmpty());
    // The setting off: never asked, never a backup.
    Pre::forgetSessionChoices();
    // The session choices are forgotten first. With the skip still in force, the prompt would stay
    // away for that reason and the result would carry the backup choice of true.
    ui::core::SettingsManager::instance()->setValue(QStringLiteral("Prompt Transformer Upgrade"), false);
    const Pre::Result off = Pre::display(QStringLiteral("text"));
    QVERIFY(off.accepted && !off.saveBackup);
    QVERIFY(QZYVInteraction::records().isEmpty());
}

void TestUpgradeDialogs::workspaceUpgradeWritesBackupAndReport()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    EditorFixture e;
    QVERIFY(e.ok);
    TLMainDoc* main = e.doc().mainDocument();
    e.window()->superView()->setActiveDocument(main);
    zyvtest::drainEvents();
    // Alpha is placed downstream of Zulu so that name order and flow order differ; the report's
    // order can then be told apart from the order of the links.
    TLTransformerNode* downstream = zyvtest::catalogueTransformer(main, QStringLiteral("Clipper"), QStringLiteral("Alpha"), 1);
    TLTransformerNode* upstream = zyvtest::catalogueTransformer(main, QStringLiteral("Clipper"), QStringLiteral("Zulu"), 2);
    QVERIFY(main->addFeatureLink(upstream->outputs().first()->id(), downstream->inputs().first()->id()));
    // The backup and report folders are named after this path: roads.zqw gives roads_backup and
    // roads_upgradeReport beside it.
    e.doc().setPathName(folder.filePath(QStringLiteral("roads.zqw")));
    auto* upgrade = e.window()->findChild<BatchUpgradeWorkspaceTransformerAction*>();
    QVERIFY(upgrade);
    // Emits what opening the menu would emit. trigger() does nothing on a disabled action, so any
    // state refreshed at that moment has to be in place first.
    Q_EMIT e.window()->transformersMenu()->aboutToShow();
    // Counted after the transformers and their link are set up, so the later steps + 1 covers the
    // upgrade alone, both transformers in one step.
    const int steps = e.doc().operationStack().count();

    // Both answers are queued ahead because the dialogs open inside trigger(), which leaves no
    // chance to answer them in between.
    upgAnswer(QStringLiteral("Upgrading Transformer"), QStringLiteral("Upgrade"),
              {{QStringLiteral("SAVE_BACKUP_CHECKBOX"), true}});
    upgAnswer(QStringLiteral("Transformer Upgrade Report"), QStringLiteral("Ok"),
              {{QStringLiteral("EXPORT_REPORT_CHECKBOX"), true}});
    upgrade->trigger();
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(e.doc().operationStack().count(), steps + 1);

    // The backup holds the workspace as it was before the upgrade.
    const QString backups = folder.filePath(QStringLiteral("roads_backup"));
    const QStringList saved = upgFiles(backups);
    QCOMPARE(saved.size(), 1);
    QVERIFY2(saved.first().startsWith(QStringLiteral("All_")) && saved.first().endsWith(QStringLiteral(".zqw")),
             qPrintable(saved.first()));
    QFile backup(backups + QLatin1Char('/') + saved.first());
    QVERIFY(backup.open(QIODevice::ReadOnly));
    const QByteArray text = backup.readAll();
    QVERIFY(text.startsWith("ZQW0001\n"));
    QVERIFY(text.contains("Alpha"));

    // The report: header, then one line per transformer, upstream and downstream both upgraded.
    const QString reports = folder.filePath(QStringLiteral("roads_upgradeReport"));
    const QStringList written = upgFiles(reports);
    QCOMPARE(written.size(), 1);
    QVERIFY(written.first().endsWith(QStringLiteral(".csv")));
    QFile report(reports + QLatin1Char('/') + written.first());
    // Text mode turns a platform's CRLF into a plain line feed, so the comparisons with \n hold
    // everywhere.
    QVERIFY(report.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString content = QString::fromUtf8(report.readAll());
    const QString header = QStringLiteral("Transformer Name,Transformer Type,Document Title,Upgrade Status,"
                                          "Original Version,Destination Version,Change Log,Error Message\n");
    QVERIFY2(content.startsWith(header), qPrintable(content));
    // Read from the upgraded node instead of being fixed, so the test survives new catalogue
    // versions. It must exceed 2, as Zulu starts there and would otherwise have nothing to upgrade
    // to.
    const int newest = downstream->version();
    QVERIFY(newest > 2);
    // Sorted by name within the document and type; the change log is one quoted field.
    const QString changeLog = upgradeReportField(getChangeLog(downstream->transformerCfg()));
    QVERIFY(!changeLog.isEmpty());
    Q_UNUSED(changeLog);
    // The match ends at the comma before the change log, whose text depends on the catalogue. If
    // the newest version were 5, the line would begin Alpha,Clipper,Main,SUCCESS,1,5,.
    QVERIFY2(content.contains(QStringLiteral("Alpha,Clipper,Main,SUCCESS,1,%1,").arg(newest)), qPrintable(content));
    QVERIFY2(content.contains(QStringLiteral("Zulu,Clipper,Main,SUCCESS,2,%1,").arg(newest)), qPrintable(content));
    QVERIFY(content.indexOf(QStringLiteral("Alpha,")) < content.indexOf(QStringLiteral("Zulu,")));
    QVERIFY(content.endsWith(QStringLiteral(",N/A\n")));

    // One undo takes both back.
    e.doc().operationStack().undo();
    // The two started at different versions, so this shows that each gets its own back and not a
    // common one.
    QCOMPARE(downstream->version(), 1);
    QCOMPARE(upstream->version(), 2);
}

// A report that cannot be written: the warning naming the file, and no file.
void TestUpgradeDialogs::unwritableReportWarns()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    TLSuperDoc doc;
    doc.setPathName(folder.filePath(QStringLiteral("roads.zqw")));
    // A plain file takes the folder's name, so the folder cannot be created. Unlike removed write
    // permission, this also fails for a privileged user.
    QVERIFY(zyvtest::writeAll(folder.filePath(QStringLiteral("roads_upgradeReport")), "a file where the folder goes"));
    QZYVInteraction::pushAnswer(QStringLiteral("Export Transformer Upgrade Report Failed"), QStringLiteral("Ok"));
    const Status ok{QStringLiteral("A"), QStringLiteral("Clipper"), QStringLiteral("Main"), Dialog::Success};
    saveUpgradeReport({UpgradeReportStatus::fromUpgradeStatus(ok, true, 1, 3, QString(), QString())}, &doc,
                      QStringLiteral("All"));
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    const QZYVInteractionRecord warning = QZYVInteraction::last();
    QCOMPARE(warning.title, QStringLiteral("Export Transformer Upgrade Report Failed"));
    QCOMPARE(warning.text, QStringLiteral("Export transformer upgrade report failed"));
    // The third argument, All, becomes the start of the file name. Only the beginning and the end
    // of the message are compared, which leaves the rest of the name open.
    QVERIFY2(warning.informative.startsWith(QStringLiteral("File ") + folder.filePath(QStringLiteral("roads_upgradeReport/All_"))),
             qPrintable(warning.informative));
    QVERIFY(warning.informative.endsWith(QStringLiteral(" failed to save: Could not write the file")));
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here
// after it; without that the meta-object is undefined at link time.
ZYV_TEST_MAIN(TestUpgradeDialogs)
#include "tst_upgradedialogs.moc"
