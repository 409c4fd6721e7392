/*
 * Exercises QZYVSaveAsTemplateDlg from its proposed location to the files it reports. Most tests
 * set the dialog up through its setters and widgets and then call onOk() directly, while
 * scriptedValues() goes through exec() with a queued answer. Questions the dialog asks on the way
 * are answered from QZYVInteraction, so each answer is pushed before the call that raises the
 * question, and the record is read afterwards. Real files in a QTemporaryDir back the checks that
 * depend on what exists on disk, and they vanish with the directory at the end of the test.
 */
#include "zyvtest.h"

#include "dialogs/qzyvsaveastemplatedlg.h"
#include "editors/qzyvdocumentpropertieswidget.h"
#include "uicore/mostrecentpath.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvcheckbox.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvlineedit.h"
#include "widgets/qzyvselectionwidget.h"
#include "widgets/qzyvtoolbutton.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/stat.h>

// The "Save as Template" dialog: the proposed location, the title taken from it, publishing and data
// caches excluding each other, when replacing a file is asked, and what it answers about the files.
class TestSaveAsTemplateDlg : public QObject
{
    Q_OBJECT

    static void touch(const QString& path)
    {
        // QVERIFY returns only from the function it stands in: a failed open marks the test as
        // failed and leaves touch(), but the caller goes on. The file is closed when the local
        // QFile is destroyed.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

private slots:
    void init() { QZYVInteraction::clear(); }

    void proposedLocation_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("useDefaultFolder");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<bool>("okEnabled");
        QTest::newRow("title") << "Roads" << false << "Roads.zqwt" << true;
        QTest::newRow("default workspace folder") << "Roads" << true << "Roads.zqwt" << true;
        QTest::newRow("blanks around the title") << " Roads " << false << "Roads.zqwt" << true;
        // No title: a file name that is only the suffix, which is not a usable name yet.
        QTest::newRow("no title") << "" << false << ".zqwt" << false;
    }
    void proposedLocation()
    {
        QFETCH(QString, title);
        QFETCH(bool, useDefaultFolder);
        QFETCH(QString, expectedName);
        QFETCH(bool, okEnabled);
        QTemporaryDir recent;
        // A file path goes in and its folder is what the dialog should propose; "last.zqw" itself
        // is never created.
        ui::core::setMostRecentPath(recent.filePath(QStringLiteral("last.zqw")), ui::core::DefaultSaveDir);
        QHash<QString, QString> metadata;
        // The "no title" row passes metadata without any TITLE key, not one with an empty value.
        if (!title.isEmpty())
            metadata.insert(QStringLiteral("TITLE"), title);
        QZYVSaveAsTemplateDlg dialog(metadata, useDefaultFolder, nullptr);
        // The remembered folder for a saved workspace's kind; the documents folder for the default kind.
        const QString folder = useDefaultFolder ? ui::core::getMostRecentPath(ui::core::DocumentsDir) : recent.path();
        // The dialog reports paths with the platform's own separators, so the expected path is
        // converted before comparing.
        QCOMPARE(dialog.templateFilePath(), QDir::toNativeSeparators(folder + QLatin1Char('/') + expectedName));
        QCOMPARE(dialog.okButton()->isEnabled(), okEnabled);
    }

    // An empty title becomes the location's file name up to its last dot.
    void titleFromLocation_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("one dot") << "roads.zqwt" << "roads";
        // The cut is at the last dot: "a.b.zqwt" gives "a.b", where cutting at the first would
        // give "a".
        QTest::newRow("two dots keep the first") << "a.b.zqwt" << "a.b";
    }
    void titleFromLocation()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QTemporaryDir dir;
        QZYVSaveAsTemplateDlg dialog({{QStringLiteral("TITLE"), QStringLiteral("Given")}}, false, nullptr);
        // A new location leaves a title that is already there alone, so "Given" is still reported.
        dialog.setTemplateFilePath(dir.filePath(file));
        QCOMPARE(dialog.metadataValues().value(QStringLiteral("TITLE")), QStringLiteral("Given"));
        // The title is derived once the field is empty, without the location being set again.
        dialog.propertiesPanel()->nameField()->clear();
        QCOMPARE(dialog.metadataValues().value(QStringLiteral("TITLE")), title);
    }

    void publishAndDataCachesExcludeEachOther()
    {
        QZYVSaveAsTemplateDlg dialog({}, false, nullptr);
        // The box stays hidden until setDataCachesAvailable(true) says that there are caches to
        // save.
        QVERIFY(dialog.dataCacheBox()->isHidden());
        dialog.setDataCachesAvailable(true);
        QVERIFY(!dialog.dataCacheBox()->isHidden());

        dialog.publishBox()->setChecked(true);
        QVERIFY(!dialog.dataCacheBox()->isEnabled());
        QCOMPARE(dialog.dataCacheBox()->toolTip(), QStringLiteral("Data Caches not supported when Publishing to Server"));
        // Publishing is unticked first so that the opposite direction starts with both boxes
        // enabled.
        dialog.publishBox()->setChecked(false);
        QVERIFY(dialog.dataCacheBox()->isEnabled());
        // The reason is still available as explanation text while the box is enabled, so it can be
        // read before the two options collide.
        QCOMPARE(dialog.dataCacheBox()->explanationText(),
                 QStringLiteral("Data Caches not supported when Publishing to Server"));

        dialog.dataCacheBox()->setChecked(true);
        QVERIFY(!dialog.publishBox()->isEnabled());
        QVERIFY(dialog.saveDataCachesRequested());
        QCOMPARE(dialog.publishBox()->toolTip(),
                 QStringLiteral("Publishing to Server not supported when including Data Caches"));

        // Caches unavailable: the box is cleared and hidden, and publishing is possible again.
        dialog.setDataCachesAvailable(false);
        QVERIFY(dialog.dataCacheBox()->isHidden());
        QVERIFY(!dialog.saveDataCachesRequested());
        QVERIFY(dialog.publishBox()->isEnabled());
        dialog.publishBox()->setChecked(true);
        QVERIFY(dialog.publishToZyvServerRequested());
    }

    // A proposed or typed location that exists is asked about; one chosen in the file dialog is not, until
    // the location is edited again.
    void replacingAnExistingFile()
    {
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("old.zqwt"));
        touch(existing);
        QZYVSaveAsTemplateDlg dialog({}, false, nullptr);
        dialog.setTemplateFilePath(existing);
        // An existing file does not disable OK; the question comes only when onOk() runs.
        QVERIFY(dialog.okButton()->isEnabled());

        QZYVInteraction::pushAnswer(QStringLiteral("Confirm File Overwrite"), QStringLiteral("No"));
        dialog.onOk();
        // Rejected is 0, which is also the result of a dialog that has not finished. Here it shows
        // that onOk() did not accept.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Confirm File Overwrite"));
        QCOMPARE(QZYVInteraction::last().text, QStringLiteral("'old.zqwt' already exists.<br><b>Do you want to replace it?</b>"));
        QCOMPARE(QZYVInteraction::last().defaultAnswer, QStringLiteral("No"));

        QZYVInteraction::pushAnswer(QStringLiteral("Save As"), existing);
        dialog.browseButton()->click();
        QVERIFY(!dialog.confirmOverwrite());
        // Emptying the records here means that the empty list checked after onOk() proves this
        // call asked nothing.
        QZYVInteraction::clearRecords();
        dialog.onOk();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(QZYVInteraction::records().isEmpty());

        // One typed character brings the question back.
        dialog.setResult(QDialog::Rejected);
        dialog.locationField()->setFocus();
        dialog.locationField()->setCursorPosition(0);
        // Deletes the leading "/" of the absolute path and the next line types it back. The text
        // ends up as it was, so it is the edit itself, not a different path, that brings the
        // question back.
        QTest::keyClick(dialog.locationField(), Qt::Key_Delete);
        QTest::keyClicks(dialog.locationField(), QStringLiteral("/"));
        QVERIFY(dialog.confirmOverwrite());
        QZYVInteraction::pushAnswer(QStringLiteral("Confirm File Overwrite"), QStringLiteral("Yes"));
        dialog.onOk();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The records were emptied before the previous onOk(), which added none, so this one is
        // the overwrite question just answered.
        QCOMPARE(QZYVInteraction::records().size(), 1);

        // A cancelled file dialog changes nothing.
        const QString before = dialog.templateFilePath();
        // An empty string as the answer plays the part of a cancelled file dialog.
        QZYVInteraction::pushAnswer(QStringLiteral("Save As"), QString());
        dialog.browseButton()->click();
        QCOMPARE(dialog.templateFilePath(), before);
        QVERIFY(dialog.confirmOverwrite());
    }

    // Ticked files that are not there (gone, or not a regular file such as a pipe) are listed one a line
    // between two rules; No keeps the dialog open with them ticked, Yes leaves them out of the answer.
    void missingFiles()
    {
        QTemporaryDir dir;
        const QString kept = dir.filePath(QStringLiteral("kept.csv"));
        const QString gone = dir.filePath(QStringLiteral("gone.csv"));
        const QString pipe = dir.filePath(QStringLiteral("pipe.csv"));
        const QString unticked = dir.filePath(QStringLiteral("unticked.csv"));
        touch(kept);
        // mkfifo() returns 0 on success. The pipe exists under its name, so a mere test for
        // existence would count it as present. The path is encoded because the call takes bytes,
        // not a QString.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QZYVSaveAsTemplateDlg dialog({{QStringLiteral("TITLE"), QStringLiteral("T")}}, false, nullptr);
        dialog.setTemplateFilePath(dir.filePath(QStringLiteral("t.zqwt")));
        dialog.setReferencedFiles({kept, gone, pipe, unticked});
        // The files start ticked.
        QCOMPARE(dialog.filesToInclude(), (QList<QString>{kept, gone, pipe, unticked}));
        // "unticked.csv" was never created either, so it would count as missing if it were looked
        // at. Leaving it out of the selection shows that only ticked files are checked.
        dialog.fileList()->setSelectedItems({kept, gone, pipe});

        QZYVInteraction::pushAnswer(QStringLiteral("Missing Files"), QStringLiteral("No"));
        dialog.onOk();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        const QZYVInteractionRecord question = QZYVInteraction::last();
        QCOMPARE(question.title, QStringLiteral("Missing Files"));
        // The names stand directly between the rules as "<hr>gone<br>pipe<hr>", so a third missing
        // file would break the match. On failure the whole question is printed.
        QVERIFY2(question.text.contains(QStringLiteral("<hr>%1<br>%2<hr>")
                                            .arg(QDir::toNativeSeparators(gone), QDir::toNativeSeparators(pipe))),
                 qPrintable(question.text));
        QVERIFY(!question.text.contains(QStringLiteral("kept.csv")));
        QCOMPARE(question.defaultAnswer, QStringLiteral("No"));
        // After No the missing files are still part of the answer; the user can untick them or
        // restore them and press OK again.
        QCOMPARE(dialog.filesToInclude(), (QList<QString>{kept, gone, pipe}));

        QZYVInteraction::pushAnswer(QStringLiteral("Missing Files"), QStringLiteral("Yes"));
        dialog.onOk();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The same call that gave three files after No now gives one: Yes drops "gone.csv" and
        // "pipe.csv" from the answer, and missingItems() still names them.
        QCOMPARE(dialog.filesToInclude(), QList<QString>{kept});
        QCOMPARE(dialog.fileList()->missingItems(), (QList<QString>{gone, pipe}));
    }

    // A location OK cannot accept: the reason shows on the field and OK stays disabled.
    void unusableLocation_data()
    {
        QTest::addColumn<QString>("relative"); // under a temporary folder holding "file" and "folder/"
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "nowhere/t.zqwt" << "does not exist";
        // The parent exists but is a regular file, which is reported just like a folder that is
        // missing.
        QTest::newRow("folder is a file") << "file/t.zqwt" << "does not exist";
        // The path names an existing directory where the template file would have to go, so there
        // is nothing that could be overwritten.
        QTest::newRow("a folder is there") << "folder" << "cannot be replaced";
        QTest::newRow("no file name") << "folder/" << "needs a file name";
        // The empty string is only a marker: unusableLocation() turns it into the bare name
        // "t.zqwt" instead of joining it to the temporary folder.
        QTest::newRow("relative path") << "" << "full path";
    }
    void unusableLocation()
    {
        QFETCH(QString, relative);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // Both entries must exist before the location is set, because the rows "file/t.zqwt",
        // "folder" and "folder/" depend on them.
        touch(dir.filePath(QStringLiteral("file")));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QZYVSaveAsTemplateDlg dialog({}, false, nullptr);
        dialog.setTemplateFilePath(relative.isEmpty() ? QStringLiteral("t.zqwt") : dir.filePath(relative));
        QVERIFY(!dialog.okButton()->isEnabled());
        // Only a fragment of the message is compared, so the wording around it may change; the
        // full tooltip is printed on failure.
        QVERIFY2(dialog.locationField()->toolTip().contains(reason), qPrintable(dialog.locationField()->toolTip()));
        // A good path on the same dialog must enable OK again, so the refusal does not stick.
        dialog.setTemplateFilePath(dir.filePath(QStringLiteral("t.zqwt")));
        QVERIFY(dialog.okButton()->isEnabled());
    }

    // The test-mode script sets the location as typed, ticks by path and reports the answers.
    void scriptedValues()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.csv"));
        const QString b = dir.filePath(QStringLiteral("b.csv"));
        touch(a);
        touch(b);
        const QString target = dir.filePath(QStringLiteral("made.zqwt"));
        QZYVSaveAsTemplateDlg dialog({}, false, nullptr);
        dialog.setReferencedFiles({a, b});
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Save as Template");
        // A file is addressed by its full path as the key. "a.csv" is not mentioned and therefore
        // keeps the tick it started with.
        answer.values = {{QStringLiteral("TemplateLocation"), target}, {b, QStringLiteral("No")}};
        answer.answer = QStringLiteral("Ok");
        QZYVInteraction::pushAnswer(answer);
        // One queued answer is enough: both referenced files exist and "made.zqwt" does not, so
        // neither the missing-files nor the overwrite question comes up.
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.templateFilePath(), target);
        QCOMPARE(dialog.filesToInclude(), QList<QString>{a});
        const QVariantMap recorded = QZYVInteraction::last().values;
        // The record also lists "a.csv", which the script did not touch; it holds the final state
        // of the dialog, not just the values that were sent in.
        QCOMPARE(recorded.value(a).toString(), QStringLiteral("Yes"));
        QCOMPARE(recorded.value(b).toString(), QStringLiteral("No"));
        QCOMPARE(recorded.value(QStringLiteral("TemplateLocation")).toString(), target);
    }
};

ZYV_TEST_MAIN(TestSaveAsTemplateDlg)
#include "tst_saveastemplatedlg.moc"
