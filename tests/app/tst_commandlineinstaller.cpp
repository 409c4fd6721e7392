/*
 * Runs CommandLineInstaller against real files in the user's transformer and format folders and
 * answers its dialogs from a script. The usual path through a test is to write an installed
 * definition, reload the catalogues, write the file to install, queue the answers and only then
 * call one of the installer's checks. That order matters, because the dialogs open inside the
 * check and the catalogues hold what the last reload found. The outcome is read from three places:
 * the exit code, the folder listing and the recorded message boxes. The temporary folder of given
 * files is shared by the tests, while init() resets the user's folders.
 */
#include "zyvfilesizelimit.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "app/commandlineinstaller.h"
#include "catalogue/formatutil.h"
#include "catalogue/resourcedirectories.h"
#include "catalogue/transformermgr.h"
#include "dialogs/qzyvresourceconflictdlg.h"
#include "engine/zyvsession.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvlineedit.h"
#include "widgets/qzyvradiobutton.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/stat.h>

namespace {

// A definition file of the transformer with one section per version; each version's body line makes its
// content (and so its signature) differ when the text differs.
void writeDefinition(const QString& path, const QString& name, const QList<std::pair<int, QString>>& versions)
{
    // A failing QVERIFY in this helper returns from the helper only. The calling test is marked as
    // failed but carries on with its next line.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QTextStream out(&file);
    out << "ZQX0001\n#! TITLE=\"" << name << "\"\n#! GUID=\"guid-" << name << "\"\n\n";
    // The pair {2, "b"} becomes a section with VERSION 2 and body="b". Two files therefore agree
    // on a version when both its number and its body are the same.
    for (const auto& [number, body] : versions) {
        out << "# TRANSFORMER_BEGIN " << name << "\nVERSION " << number << "\nINPUT_PORT INPUT\nOUTPUT_PORT OUTPUT\n"
            << "DEFAULT_MACRO " << name << "_WORKSPACE_NAME\nBODY_BEGIN\n<workspace body=\"" << body
            << "\"/>\nBODY_END\n# TRANSFORMER_END\n\n";
    }
}

// A file that can't be opened reads as an empty string, so a missing file and an empty one look
// alike here. Tests that care about the difference also check the folder listing.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString userTransformers()
{
    return ZYV_userResourceDirectory(ResourceType::Transformer);
}

QString userFormats()
{
    return ZYV_userResourceDirectory(ResourceType::Format);
}

// Sorting by name is case-sensitive, so "Roads2.zqx" comes before "old.zqx", and expected lists
// have to be written in that order. A folder that doesn't exist gives an empty list.
QStringList installedFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

// Install mode: what each kind of file does to the user's folders, which boxes say so, and the exit code.
class TestCommandLineInstaller : public QObject
{
    Q_OBJECT

    QTemporaryDir given;

    // Both catalogues are single instances that outlive a test. After files are changed on disk
    // behind their back, this has to run before an installer is expected to know about them.
    void reloadCatalogues()
    {
        TransformerMgr::instance().reloadTransformers();
        ui::param::model::FormatUtil::instance().loadFormats();
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so a row never
    // sees what an earlier row installed.
    void init()
    {
        QZYVInteraction::clear();
        QDir(userTransformers()).removeRecursively();
        QDir(userFormats()).removeRecursively();
        // The transformer folder is made again because writeDefinition() opens files directly in
        // it, and QFile doesn't create missing folders.
        QDir().mkpath(userTransformers());
        reloadCatalogues();
    }

    // Installed versions (number, body) against the file's versions, and what happens.
    void transformerInstall_data()
    {
        using Versions = QList<std::pair<int, QString>>;
        // The column names and types must be the same as those in the QFETCH lines of
        // transformerInstall(), since the values are looked up by name and checked by type at run
        // time.
        QTest::addColumn<Versions>("installed");
        QTest::addColumn<Versions>("file");
        QTest::addColumn<QString>("conflictTitle"); // empty: no conflict dialog
        QTest::addColumn<QString>("conflictAnswer"); // "overwrite", "rename" or "cancel"
        QTest::addColumn<QString>("finalText");
        QTest::addColumn<QStringList>("filesAfter");
        QTest::addColumn<int>("exitCode");

        // Versions 1 and 2 have the same bodies in both lists, so one23 adds version 3 to one2
        // without contradicting it.
        const Versions one2{{1, "a"}, {2, "b"}};
        const Versions one23{{1, "a"}, {2, "b"}, {3, "c"}};
        QTest::newRow("new transformer") << Versions{} << one2 << "" << "" << "Successfully installed 'Roads'."
                                         << QStringList{"Roads.zqx"} << 0;
        // The listing still shows old.zqx and no Roads.zqx: when the file brings nothing new, it
        // isn't copied.
        QTest::newRow("same file twice") << one2 << one2 << "" << "" << "The transformer 'Roads' is already installed."
                                         << QStringList{"old.zqx"} << 0;
        // Installed versions 1 and 2 are unchanged in the file, so there is nothing to ask about.
        // The new file takes the place of old.zqx instead of joining it, which is why one name
        // remains.
        QTest::newRow("{1,2} identical, file {1,2,3}")
            << one2 << one23 << "" << "" << "Successfully installed 'Roads'." << QStringList{"Roads.zqx"} << 0;
        // Version 2 has the body "other" on one side and "b" on the other, which is the conflict.
        // Versions 1 and 2 are both in the file, so overwriting loses no version number.
        QTest::newRow("version 2 differs: overwrite")
            << Versions{{1, "a"}, {2, "other"}} << one23 << "Overwrite Custom Transformer" << "overwrite"
            << "Successfully installed 'Roads'." << QStringList{"Roads.zqx"} << 0;
        // Cancelling is not a failure: the exit code stays 0, old.zqx is kept and no closing
        // message is expected.
        QTest::newRow("version 2 differs: cancelled")
            << Versions{{1, "a"}, {2, "other"}} << one23 << "Overwrite Custom Transformer" << "cancel" << ""
            << QStringList{"old.zqx"} << 0;
        // Version 4 is installed but absent from the file's {1, 2, 3}, so replacing the definition
        // would drop it. Only a new name is offered, and both definitions are there afterwards.
        QTest::newRow("{1,2,4} differing: rename only")
            << Versions{{1, "a"}, {2, "other"}, {4, "d"}} << one23 << "Rename Custom Transformer" << "rename"
            << "Successfully installed 'Roads2'." << QStringList{"Roads2.zqx", "old.zqx"} << 0;
    }

    void transformerInstall()
    {
        using Versions = QList<std::pair<int, QString>>;
        QFETCH(Versions, installed);
        QFETCH(Versions, file);
        QFETCH(QString, conflictTitle);
        QFETCH(QString, conflictAnswer);
        QFETCH(QString, finalText);
        QFETCH(QStringList, filesAfter);
        QFETCH(int, exitCode);

        // The installed definition is stored as old.zqx although the transformer is named Roads.
        // The installer has to find it by the name inside, and the listing then tells which of the
        // two files survived.
        if (!installed.isEmpty())
            writeDefinition(QDir(userTransformers()).filePath(QStringLiteral("old.zqx")), QStringLiteral("Roads"), installed);
        reloadCatalogues();
        const QString path = given.filePath(QStringLiteral("Roads.zqx"));
        writeDefinition(path, QStringLiteral("Roads"), file);

        // The handler below sets these by reference while checkForTransformerInstall() is running,
        // so they hold their results once that call returns.
        bool conflictShown = false;
        bool overwriteOffered = false;
        QZYVScriptedAnswer conflict;
        // This part is common to the "Overwrite Custom Transformer" and "Rename Custom
        // Transformer" titles, so one handler serves both dialogs and the exact title is compared
        // inside it.
        conflict.match = QStringLiteral("Custom Transformer");
        conflict.handler = [&](QDialog& dialog) -> QString {
            auto* dlg = qobject_cast<QZYVResourceConflictDlg*>(&dialog);
            conflictShown = dlg && dlg->windowTitle() == conflictTitle;
            // isHidden() tells whether the widget itself was hidden. isVisible() would also be
            // false merely because a parent isn't on screen.
            overwriteOffered = dlg && !dlg->overwriteChoice()->isHidden();
            if (conflictAnswer == QLatin1String("cancel"))
                return QStringLiteral("Cancel");
            if (conflictAnswer == QLatin1String("overwrite"))
                dlg->overwriteChoice()->setChecked(true);
            else
                dlg->nameField()->setText(QStringLiteral("Roads2"));
            return QStringLiteral("Ok");
        };
        QZYVInteraction::pushAnswer(conflict);
        QZYVInteraction::pushAnswer(QStringLiteral("Install the custom transformer"), QStringLiteral("Yes"));
        QZYVInteraction::pushAnswer(QString(), QStringLiteral("Ok"), true);

        // The third argument says whether to ask before installing, and the fourth forces the file
        // to be opened instead of installed.
        CommandLineInstaller installer(nullptr, path, true, false);
        // True means that the check took charge of the file, not that anything was installed.
        // Cancelled and refused installs return true as well, and exitCode() tells them apart from
        // failures.
        QVERIFY(installer.checkForTransformerInstall());
        QCOMPARE(installer.exitCode(), exitCode);
        // A dialog with the wrong title leaves conflictShown false, so this catches both a missing
        // conflict and one of the wrong kind.
        QCOMPARE(conflictShown, !conflictTitle.isEmpty());
        if (conflictShown)
            QCOMPARE(overwriteOffered, conflictAnswer != QLatin1String("rename"));
        QCOMPARE(installedFiles(userTransformers()), filesAfter);

        const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
        // The warning about outside components comes only when nothing conflicts and something is new.
        bool warned = false;
        for (const QZYVInteractionRecord& record : records)
            warned = warned || record.text.contains(QStringLiteral("Install the custom transformer"));
        // For "new transformer" there is no conflict title and the final text lacks "already", so
        // a warning is expected. "same file twice" ends with "already installed" and the overwrite
        // rows have a title, so neither may warn.
        QCOMPARE(warned, conflictTitle.isEmpty() && !finalText.contains(QStringLiteral("already")));
        // Only the cancelled row has no final text. Other boxes may have been recorded there, but
        // the last one must not be an information box.
        if (finalText.isEmpty()) {
            QVERIFY(records.isEmpty() || records.last().kind != QLatin1String("information"));
        } else {
            QCOMPARE(records.last().text, finalText);
            QCOMPARE(records.last().kind, QStringLiteral("information"));
        }
        QVERIFY(QZYVInteraction::unexpected().isEmpty());
        if (conflictAnswer == QLatin1String("rename")) {
            const QString renamed = readText(QDir(userTransformers()).filePath(QStringLiteral("Roads2.zqx")));
            // The name occurs in the section marker, the title and the macro name, and a rename
            // has to change them together.
            QVERIFY(renamed.contains(QStringLiteral("# TRANSFORMER_BEGIN Roads2\n")));
            QVERIFY(renamed.contains(QStringLiteral("#! TITLE=\"Roads2\"\n")));
            QVERIFY(renamed.contains(QStringLiteral("DEFAULT_MACRO Roads2_WORKSPACE_NAME\n")));
            // The line break in the pattern matters: without it, "TRANSFORMER_BEGIN Roads" would
            // also be found in "TRANSFORMER_BEGIN Roads2". With it, the check shows that no
            // version's section kept the old name.
            QVERIFY(!renamed.contains(QStringLiteral("TRANSFORMER_BEGIN Roads\n")));
        }
    }

    // On a full disk installing fails with the system's reason and exit code 1, whether the definition is
    // new, overwrites an installed one or is installed under a new name; what was installed stays whole.
    // It said "Successfully installed 'Roads'." and left an empty or cut definition.
    void fullDiskKeepsWhatWasInstalled_data()
    {
        QTest::addColumn<QString>("answer"); // to the conflict: "", "overwrite" or "rename"
        QTest::addColumn<QString>("failure");
        // The limit set in the test makes writes fail because of the file's size, hence the
        // system's text "File too large" and not its text for a full disk.
        QTest::newRow("new") << "" << "Installation of transformer 'Roads' failed: File too large.";
        QTest::newRow("overwrite") << "overwrite" << "Installation of transformer 'Roads' failed: File too large.";
        QTest::newRow("rename") << "rename" << "Installation of transformer 'Roads2' failed: File too large.";
    }
    void fullDiskKeepsWhatWasInstalled()
    {
        QFETCH(QString, answer);
        QFETCH(QString, failure);
        const QString old = QDir(userTransformers()).filePath(QStringLiteral("old.zqx"));
        if (answer == QLatin1String("overwrite"))
            writeDefinition(old, QStringLiteral("Roads"), {{1, "a"}, {2, "other"}});
        else if (answer == QLatin1String("rename"))
            writeDefinition(old, QStringLiteral("Roads"), {{1, "a"}, {2, "other"}, {4, "d"}});
        // Taken before the attempt and compared afterwards. In the "new" row there is no old.zqx
        // and both reads give an empty string, so there the folder listing does the checking.
        const QString installed = readText(old);
        reloadCatalogues();
        const QString path = given.filePath(QStringLiteral("Roads.zqx"));
        // The 4000-character body takes the file well past the limit of 1024. With one-letter
        // bodies the three versions come to about 550 bytes, which would fit, and nothing would
        // fail.
        writeDefinition(path, QStringLiteral("Roads"), {{1, "a"}, {2, QString(4000, QLatin1Char('b'))}, {3, "c"}});
        QZYVScriptedAnswer conflict;
        conflict.match = QStringLiteral("Custom Transformer");
        conflict.handler = [&answer](QDialog& dialog) -> QString {
            auto* dlg = qobject_cast<QZYVResourceConflictDlg*>(&dialog);
            if (answer == QLatin1String("overwrite"))
                dlg->overwriteChoice()->setChecked(true);
            else
                dlg->nameField()->setText(QStringLiteral("Roads2"));
            return QStringLiteral("Ok");
        };
        QZYVInteraction::pushAnswer(conflict);

        // Not asking leaves out the question before an install, but a conflict is still put to the
        // user: the "rename" row can only report 'Roads2' because the handler typed it.
        CommandLineInstaller installer(nullptr, path, false, false);
        {
            // The limit starts after the given file has been written in full, and the block ends
            // its life before the results are checked.
            const zyvtest::FileSizeLimit full(1024);
            QVERIFY(installer.checkForTransformerInstall());
        }
        QCOMPARE(installer.exitCode(), 1);
        QCOMPARE(QZYVInteraction::last().text, failure);
        QCOMPARE(QZYVInteraction::last().kind, QStringLiteral("error"));
        // In the "new" row the folder must be empty, so not even a partly written definition may
        // remain. In the other rows old.zqx must stand alone, without a half-finished Roads.zqx or
        // Roads2.zqx.
        QCOMPARE(installedFiles(userTransformers()), answer.isEmpty() ? QStringList() : QStringList{"old.zqx"});
        QCOMPARE(readText(old), installed);
    }

    void conflictTextNamesBothVersionSets()
    {
        writeDefinition(QDir(userTransformers()).filePath(QStringLiteral("old.zqx")), QStringLiteral("Roads"),
                        {{1, "a"}, {2, "other"}});
        reloadCatalogues();
        const QString path = given.filePath(QStringLiteral("Roads.zqx"));
        writeDefinition(path, QStringLiteral("Roads"), {{1, "a"}, {2, "b"}, {3, "c"}});
        // The wording may be spread over several labels of the dialog, so their texts are joined
        // before searching.
        QString text;
        QZYVScriptedAnswer conflict;
        conflict.match = QStringLiteral("Overwrite Custom Transformer");
        conflict.handler = [&text](QDialog& dialog) -> QString {
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                text += label->text();
            return QStringLiteral("Cancel");
        };
        QZYVInteraction::pushAnswer(conflict);
        CommandLineInstaller installer(nullptr, path, true, false);
        QVERIFY(installer.checkForTransformerInstall());
        QCOMPARE(installer.exitCode(), 0);
        // The conflict dialog is the only box: cancelling it brings neither a warning before it
        // nor a message after it.
        QCOMPARE(QZYVInteraction::records().size(), 1);
        // The versions are read out as such, with nothing that looks like a placeholder left.
        QVERIFY2(text.contains(QStringLiteral("Version(s) 1, 2 of transformer named 'Roads'")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("conflict with version(s) 1, 2, 3 in")));
        QVERIFY(!text.contains(QLatin1Char('{')));
    }

    void renameMustStayInTheUserFolder()
    {
        // Version 4 is missing from the file's {1, 2}, which brings up the rename dialog and so
        // makes the typed name decide the target path.
        writeDefinition(QDir(userTransformers()).filePath(QStringLiteral("old.zqx")), QStringLiteral("Roads"),
                        {{1, "a"}, {2, "other"}, {4, "d"}});
        reloadCatalogues();
        const QString path = given.filePath(QStringLiteral("Roads.zqx"));
        writeDefinition(path, QStringLiteral("Roads"), {{1, "a"}, {2, "b"}});
        QZYVScriptedAnswer conflict;
        conflict.match = QStringLiteral("Rename Custom Transformer");
        // Past the dialog's own check of the name: the installer checks it again.
        conflict.handler = [](QDialog& dialog) -> QString {
            qobject_cast<QZYVResourceConflictDlg*>(&dialog)->nameField()->setText(QStringLiteral("../escaped"));
            dialog.done(QDialog::Accepted);
            return QStringLiteral("Ok");
        };
        QZYVInteraction::pushAnswer(conflict);
        CommandLineInstaller installer(nullptr, path, true, false);
        QVERIFY(installer.checkForTransformerInstall());
        QCOMPARE(installer.exitCode(), 1);
        QCOMPARE(installedFiles(userTransformers()), QStringList{"old.zqx"});
        // The path leads to the parent of the user's folder, which the listing above can't show,
        // so it is looked up separately.
        QVERIFY(!QFile::exists(QDir(userTransformers()).filePath(QStringLiteral("../escaped.zqx"))));
    }

    // Refusals: nothing is copied and the exit code is 1.
    void transformerRefusals_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("expected");
        // The definition itself is valid here, so the name is the only reason left for refusing
        // it.
        QTest::newRow("built-in name") << "AttributeCreator.zqx" << QByteArray()
                                       << "A transformer named 'AttributeCreator' is already installed, and cannot be "
                                          "overwritten.";
        QTest::newRow("not a definition") << "Broken.zqx" << QByteArray("not a definition\n")
                                          << "The transformer definition 'Broken.zqx' cannot be installed: not a "
                                             "transformer definition: the first line must be ZQX0001.";
        QTest::newRow("missing file") << "Missing.zqx" << QByteArray("<none>")
                                      << "The transformer definition 'Missing.zqx' cannot be installed: there is no "
                                         "such file.";
        // It waited for a writer for good.
        QTest::newRow("FIFO") << "Pipe.zqx" << QByteArray("<fifo>")
                              << "The transformer definition 'Pipe.zqx' cannot be installed: it is not a regular file.";
    }

    void transformerRefusals()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        QFETCH(QString, expected);
        const QString path = given.filePath(fileName);
        // The folder is shared between tests and mkfifo() fails when the path already exists, so
        // anything left there has to go first.
        QFile::remove(path);
        if (contents.isEmpty())
            writeDefinition(path, QFileInfo(fileName).baseName(), {{1, "a"}});
        else if (contents == "<fifo>")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (contents != "<none>")
            QVERIFY(zyvtest::writeAll(path, contents));
        CommandLineInstaller installer(nullptr, path, false, false);
        QVERIFY(installer.checkForTransformerInstall());
        QCOMPARE(installer.exitCode(), 1);
        QCOMPARE(QZYVInteraction::last().text, expected);
        QVERIFY(installedFiles(userTransformers()).isEmpty());
    }

    void userFolderThatIsAFileIsReported()
    {
        // init() has just made this folder. It must be gone before a plain file can be written
        // under the same path.
        QDir(userTransformers()).removeRecursively();
        QVERIFY(zyvtest::writeAll(userTransformers(), "a file where the folder should be"));
        const QString path = given.filePath(QStringLiteral("Roads.zqx"));
        writeDefinition(path, QStringLiteral("Roads"), {{1, "a"}});
        CommandLineInstaller installer(nullptr, path, false, false);
        QVERIFY(installer.checkForTransformerInstall());
        QCOMPARE(installer.exitCode(), 1);
        QCOMPARE(QZYVInteraction::last().text,
                 QStringLiteral("Could not create custom transformer folder '%1'").arg(userTransformers()));
        // init() clears this path with removeRecursively(), which leaves a plain file alone, and
        // mkpath() can't make a folder over a file. Left in place, it would spoil the tests that
        // follow.
        QFile::remove(userTransformers());
    }

    void eachCheckClaimsOnlyItsOwnSuffix_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("forceOpen");
        // Empty means that none of the three checks may claim the file.
        QTest::addColumn<QString>("claimedBy");
        // The suffix is compared case-sensitively, so ".ZQX" is not taken for a definition.
        QTest::newRow("upper-case suffix") << "roads.ZQX" << false << "";
        QTest::newRow("definition") << "roads.zqx" << false << "zqx";
        QTest::newRow("forced open") << "roads.zqx" << true << "";
        QTest::newRow("custom format") << "roads.zds" << false << "zds";
        QTest::newRow("transformer list") << "roads.zqxlist" << false << "zqxlist";
    }

    void eachCheckClaimsOnlyItsOwnSuffix()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, forceOpen);
        QFETCH(QString, claimedBy);
        QZYVInteraction::pushAnswer(QString(), QStringLiteral("No"), true);
        const QString path = given.filePath(fileName);
        CommandLineInstaller installer(nullptr, path, true, forceOpen);
        // The same installer is put through the three checks and each result is compared both
        // ways. "roads.zqxlist", for instance, must be claimed by the last check and refused by
        // the first, although its suffix begins with "zqx".
        QCOMPARE(installer.checkForTransformerInstall(), claimedBy == QLatin1String("zqx"));
        QCOMPARE(installer.checkForZDSInstall(), claimedBy == QLatin1String("zds"));
        QCOMPARE(installer.checkForZqxlistInstall(), claimedBy == QLatin1String("zqxlist"));
    }

    void transformerListIsRefusedWithoutTitle()
    {
        // No such file is written: the suffix alone leads to the refusal.
        CommandLineInstaller installer(nullptr, given.filePath(QStringLiteral("old.zqxlist")), true, false);
        QVERIFY(installer.checkForZqxlistInstall());
        QCOMPARE(installer.exitCode(), 1);
        QCOMPARE(QZYVInteraction::last().kind, QStringLiteral("error"));
        QCOMPARE(QZYVInteraction::last().text, QStringLiteral("ZQX list is no longer supported."));
    }

    // The first three blocks build on each other: the first installs ROADS, the second hands that
    // installed copy back, and the third runs into it with the original file. They can't be
    // reordered or run singly.
    void customFormatInstall()
    {
        zyv::v1_1::ZYVSession session(QStringLiteral("test"), {true, false, false});
        const QString path = given.filePath(QStringLiteral("roads.zds"));
        QVERIFY(zyvtest::writeAll(path, "# FORMAT 1 ROADS\n#! FORMAT_LONG_NAME=\"Road Segments\"\n"
                                        "MACRO WORKSPACE_NAME ROADS\n"));
        // New: installed without asking when the command line says not to ask.
        {
            CommandLineInstaller installer(&session, path, false, false);
            QVERIFY(installer.checkForZDSInstall());
            QCOMPARE(QZYVInteraction::last().text, QStringLiteral("Successfully installed 'ROADS'."));
            QCOMPARE(installer.exitCode(), 0);
            QCOMPARE(installedFiles(userFormats()), QStringList{"roads.zds"});
        }
        // The catalogue must learn of the format installed above, or the next two blocks would
        // meet neither an installed format nor a conflict.
        reloadCatalogues();
        // The installed file itself given again: already installed.
        {
            CommandLineInstaller installer(&session, QDir(userFormats()).filePath(QStringLiteral("roads.zds")), false, false);
            QVERIFY(installer.checkForZDSInstall());
            QCOMPARE(QZYVInteraction::last().text, QStringLiteral("The custom format 'ROADS' is already installed."));
            QCOMPARE(installer.exitCode(), 0);
        }
        // Another file of that name: renamed, with both markers rewritten.
        {
            QZYVScriptedAnswer conflict;
            conflict.match = QStringLiteral("Overwrite Custom Format");
            conflict.handler = [](QDialog& dialog) -> QString {
                // This dialog also offers overwriting, so the new-name choice is selected
                // explicitly before the name is filled in.
                qobject_cast<QZYVResourceConflictDlg*>(&dialog)->newNameChoice()->setChecked(true);
                qobject_cast<QZYVResourceConflictDlg*>(&dialog)->nameField()->setText(QStringLiteral("STREETS"));
                return QStringLiteral("Ok");
            };
            QZYVInteraction::pushAnswer(conflict);
            CommandLineInstaller installer(&session, path, true, false);
            QVERIFY(installer.checkForZDSInstall());
            QCOMPARE(installer.exitCode(), 0);
            QCOMPARE(QZYVInteraction::last().text, QStringLiteral("Successfully installed 'STREETS'."));
            const QString renamed = readText(QDir(userFormats()).filePath(QStringLiteral("STREETS.zds")));
            // The whole text is compared to show that only the two ROADS markers changed. The long
            // name "Road Segments" stays as it was.
            QCOMPARE(renamed, QStringLiteral("# FORMAT 1 STREETS\n#! FORMAT_LONG_NAME=\"Road Segments\"\n"
                                             "MACRO WORKSPACE_NAME STREETS\n"));
        }
        // A built-in format's name cannot be taken.
        {
            const QString csv = given.filePath(QStringLiteral("csv.zds"));
            // The message names 'CSV' as this line spells it, although the file is called csv.zds.
            QVERIFY(zyvtest::writeAll(csv, "# FORMAT 1 CSV\n"));
            CommandLineInstaller installer(&session, csv, false, false);
            QVERIFY(installer.checkForZDSInstall());
            QCOMPARE(installer.exitCode(), 1);
            QCOMPARE(QZYVInteraction::last().text,
                     QStringLiteral("A format named 'CSV' is already installed, and cannot be overwritten."));
        }
    }

    void safeFileNames_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << QStringList{} << "Roads.zqx" << "Roads.zqx";
        // Numbering starts at 2 and goes up until a free name is found, so with Roads.zqx and
        // Roads_2.zqx present the next row gets Roads_3.zqx.
        QTest::newRow("taken") << QStringList{"Roads.zqx"} << "Roads.zqx" << "Roads_2.zqx";
        QTest::newRow("taken twice") << QStringList{"Roads.zqx", "Roads_2.zqx"} << "Roads.zqx" << "Roads_3.zqx";
        // The base name ends at the first dot and the suffix starts at the last one, so the middle
        // part "b" is dropped: a.b.zqx becomes a_2.zqx.
        QTest::newRow("dotted name") << QStringList{"a.b.zqx"} << "a.b.zqx" << "a_2.zqx";
    }

    void safeFileNames()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, asked);
        QFETCH(QString, expected);
        // A folder of its own, so that files left by other tests can't count as taken names.
        QTemporaryDir folder;
        for (const QString& name : existing)
            QVERIFY(zyvtest::writeAll(folder.filePath(name), "x"));
        QCOMPARE(CommandLineInstaller::getSafeFileName(folder.filePath(asked)), folder.filePath(expected));
    }

    void copyWithReplacements_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QStringList>("replacements");
        QTest::addColumn<QString>("expected");
        // Each pair works on the result of the one before: "a b" becomes "b b" through a to b,
        // then "c c" through b to c. The CRLF turns into a plain line feed and the last line gains
        // one.
        QTest::newRow("pairs in order") << QByteArray("a b\r\nb a") << QStringList{"a", "b", "b", "c"} << "c c\nc c\n";
        // Three entries hold one whole pair, a to x. The single "x" left over has no replacement
        // text and changes nothing.
        QTest::newRow("odd last entry ignored") << QByteArray("a\n") << QStringList{"a", "x", "x"} << "x\n";
        QTest::newRow("no replacements") << QByteArray("one\ntwo") << QStringList{} << "one\ntwo\n";
    }

    void copyWithReplacements()
    {
        QFETCH(QByteArray, source);
        QFETCH(QStringList, replacements);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        QVERIFY(zyvtest::writeAll(folder.filePath(QStringLiteral("in.txt")), source));
        QVERIFY(CommandLineInstaller::copyFileAndReplaceStrings(folder.filePath(QStringLiteral("in.txt")),
                                                                folder.filePath(QStringLiteral("out.txt")), replacements));
        QCOMPARE(readText(folder.filePath(QStringLiteral("out.txt"))), expected);
    }
};

ZYV_TEST_MAIN(TestCommandLineInstaller)
#include "tst_commandlineinstaller.moc"
