/*
 * Opens definitions in an editor window, by path or through command line arguments, and checks
 * whether a document results and what the user is told. A test makes its own Editor, writes its
 * files through it, queues the replies to the questions it expects, calls the open function and
 * then reads the window's state and the recorded dialogs. Replies must be queued first, because
 * the questions come up while the open call is running. The rules for what opens and what blocks
 * are rows of openCases, so a new case is usually a new row.
 */
#include "editorfixture.h"
#include "zyvtest.h"

#include "xformdef/zqxjreader.h"

#include "definitioneditor/zqxeditorfilesaveaction.h"

#include <widgets/runzyvcommand.h>

#include <QJsonArray>

using editortest::Editor;

// Opening definitions: the old text form and JSON, which problems block, the build question, version
// order, and workspaces handed to the workspace editor.
class TestDocument : public QObject
{
    Q_OBJECT

    static QByteArray minimalJson(const QString& minimumBuild, const QString& versions)
    {
        // The two-argument form of arg() fills %1 and %2 in one pass, so a percent sign in the
        // inserted JSON is not taken for a marker. An empty minimumBuild leaves the key out; an
        // empty versions text gives an empty list.
        return QStringLiteral(R"({"info": {"name": "acme.T"}, %1 "versions": [%2]})")
            .arg(minimumBuild.isEmpty() ? QString() : QStringLiteral("\"minimumBuild\": %1,").arg(minimumBuild), versions)
            .toUtf8();
    }

private slots:
    void openCases_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("answers"); // "match=reply"
        QTest::addColumn<bool>("opens");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("recorded"); // text some recorded dialog holds, or empty

        const QByteArray one = minimalJson("26270", R"({"version": 1, "changeLog": ["a"]})");
        // Opening by path accepts the suffix in upper case and reads the JSON inside. The command
        // line is stricter and refuses such a name, see commandLine.
        QTest::newRow("upper-case old suffix reads as JSON") << "t.ZQX" << one << QStringList() << true << 1 << QString();
        QTest::newRow("change log only") << "t.zqx"
                                         << QByteArray("ZQX0001\n#! TITLE=\"T\"\n# TRANSFORMER_BEGIN T\nVERSION 1\n"
                                                       "INPUT_PORT IN\n# TRANSFORMER_END\n")
                                         << QStringList{"Saving will convert=Yes"} << true << 1
                                         << "There are errors in your JSON file:";
        // A missing change log alone is reported and the file still opens, as in the row above.
        // The unknown BOGUS line turns the same file into one that is refused.
        QTest::newRow("change log and another problem")
            << "t.zqx"
            << QByteArray("ZQX0001\n#! TITLE=\"T\"\n# TRANSFORMER_BEGIN T\nVERSION 1\nBOGUS x\n# TRANSFORMER_END\n")
            << QStringList{"Saving will convert=Yes"} << false << -1 << "There are blocking errors in your JSON file:";
        QTest::newRow("old form refused at the question") << "t.zqx" << QByteArray("ZQX0001\n")
                                                          << QStringList{"Saving will convert=No"} << false << -1
                                                          << QString();
        QTest::newRow("'versions' missing blocks") << "t.zqxj" << QByteArray(R"({"info": {"name": "T"}})")
                                                   << QStringList() << false << -1 << "key 'versions'";
        // The wrong type sits inside a version, so it is reported with its place and the file
        // opens. Trouble with the version list itself, missing or empty, blocks.
        QTest::newRow("versions without quotes does not block")
            << "t.zqxj" << minimalJson("26270", R"({"version": 1, "inputPorts": [{"name": "A", "templateName": 3}]})")
            << QStringList() << true << 1 << "versions[0].inputPorts[0]";
        QTest::newRow("empty version list blocks") << "t.zqxj" << minimalJson("26270", "") << QStringList() << false
                                                   << -1 << "'versions'";
        QTest::newRow("build 26270 asks nothing") << "t.zqxj" << one << QStringList() << true << 1 << QString();
        // 26270 is the last build accepted without a question and 26271 the first that asks. Both
        // replies are tested, since No has to leave the start page as it was.
        QTest::newRow("build 26271 asks, Yes opens")
            << "t.zqxj" << minimalJson("26271", R"({"version": 1})") << QStringList{"may not be compatible=Yes"}
            << true << 1 << "Build 26271";
        QTest::newRow("build 26271 asks, No keeps") << "t.zqxj" << minimalJson("26271", R"({"version": 1})")
                                                     << QStringList{"may not be compatible=No"} << false << -1
                                                     << "Transformer may not be compatible.";
        QTest::newRow("oldest first opens on the oldest")
            << "t.zqxj" << minimalJson("26270", R"({"version": 1}, {"version": 3})") << QStringList() << true << 1
            << QString();
        QTest::newRow("unreadable JSON") << "t.zqxj" << QByteArray("{\"info\": ") << QStringList() << false << -1
                                         << "BADJSONSYNTAX";
        QTest::newRow("empty file") << "t.zqxj" << QByteArray() << QStringList() << false << -1
                                    << "The File read no content";
    }
    void openCases()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, answers);
        QFETCH(bool, opens);
        QFETCH(int, version);
        QFETCH(QString, recorded);
        Editor editor;
        const QString path = editor.write(fileName, contents);
        // The entry is split at its first equals sign: the match text must not contain one, the
        // reply may.
        for (const QString& entry : answers)
            editortest::answer(entry.section('=', 0, 0), entry.section('=', 1));
        editor->openTransformer(path);
        // Only notices go unscripted; every question was one the row expected.
        for (const QZYVInteractionRecord& record : QZYVInteraction::unexpected())
            QVERIFY2(record.buttons.size() == 1, qPrintable(record.text));
        // No reply may be left over, so a question that was expected but never asked fails the
        // row.
        QCOMPARE(QZYVInteraction::pendingAnswers(), 0);
        // A refused file leaves no trace: the path is empty, the start page is shown and the
        // version is -1.
        QCOMPARE(editor->filePath(), opens ? path : QString());
        QCOMPARE(editor->isStartPageActive(), !opens);
        QCOMPARE(editor->currentVersion(), version);
        if (!recorded.isEmpty()) {
            bool found = false;
            // The text may be in the main or the informative part of a dialog, and one dialog that
            // has it is enough.
            for (const QZYVInteractionRecord& record : QZYVInteraction::records())
                found = found || (record.text + record.informative).contains(recorded);
            QVERIFY2(found, qPrintable(editortest::recordedTexts().join('\n')));
        }
    }

    // A definition larger than the reader takes says so, with the sizes: it is not "empty".
    void oversizedDefinitionSaysItsSize()
    {
        Editor editor;
        const QString path = editor.write(QStringLiteral("big.zqxj"), QByteArray("{"));
        QFile file(path);
        // One byte over the limit is the smallest size that must be refused.
        QVERIFY(file.resize(ui::xform::def::kZqxjMaxFileSize + 1)); // sparse: nothing is written
        editor->openTransformer(path);
        QVERIFY(editor->isStartPageActive());
        QString shown;
        // The texts of the dialogs are joined, so the wrong message is noticed in whichever dialog
        // it appears.
        for (const QZYVInteractionRecord& record : QZYVInteraction::records())
            shown += record.text + QLatin1Char(' ') + record.informative + QLatin1Char('\n');
        QVERIFY2(shown.contains(QStringLiteral("may be at most 64 MB")) && !shown.contains(QStringLiteral("is empty")),
                 qPrintable(shown));
    }

    // A workspace is offered to the workspace editor with its absolute path and the force-open switch;
    // the document does not change either way.
    void workspaceHandedOn_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("started");
        QTest::newRow("yes") << "Yes" << true;
        QTest::newRow("no") << "No" << false;
    }
    void workspaceHandedOn()
    {
        QFETCH(QString, reply);
        QFETCH(bool, started);
        Editor editor;
        // The suffix is that of a definition, so the file has to be recognised by its content. The
        // leading dash would make a bare file name look like an option, which the absolute path
        // avoids.
        const QString path = editor.write(QStringLiteral("-w.zqxj"), "ZQW0001\n#! LAST_SAVE_BUILD=\"26345\"\n<ws/>\n");
        QList<QPair<int, QStringList>> calls;
        // The starter notes the call instead of launching a program, and returns true to report
        // success.
        ZqxEditorWindow::setProgramStarter([&](int executable, const QStringList& arguments) {
            calls.append({executable, arguments});
            return true;
        });
        editortest::answer(QStringLiteral("ZYV Trellan File detected"), reply);
        editor->openTransformer(path);
        // The starter is static and refers to the local list of calls. It is reset before the
        // first check, because a failing check returns at once and would leave it pointing at a
        // list that is gone.
        ZqxEditorWindow::setProgramStarter({});
        QVERIFY(editor->isStartPageActive());
        if (!started) {
            QVERIFY(calls.isEmpty());
            return;
        }
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().first, int(kZYVTrellan));
        QCOMPARE(calls.first().second, (QStringList{QFileInfo(path).absoluteFilePath(), "--FORCE_OPEN"}));
    }

    // The command line: options skipped, the first other argument opened, the extension test is
    // case-sensitive, a missing file is reported with its path.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("opened"); // file name expected open, or empty
        QTest::addColumn<QString>("message");
        QTest::newRow("first file only") << QStringList{"-x", "a.zqxj", "b.zqxj"} << "a.zqxj" << QString();
        QTest::newRow("options only") << QStringList{"-x", "--y=1"} << QString() << QString();
        QTest::newRow("upper-case extension")
            << QStringList{"model.ZQXJ"} << QString() << "We only allow file inputs with extension .zqx and .zqxj.";
        QTest::newRow("missing file") << QStringList{"none.zqx"} << QString() << "We were unable to open <b>";
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, opened);
        QFETCH(QString, message);
        Editor editor;
        // Both files are valid, so if b.zqxj stays closed, that is because a.zqxj came first.
        const QByteArray json = minimalJson("26270", R"({"version": 1})");
        editor.write(QStringLiteral("a.zqxj"), json);
        editor.write(QStringLiteral("b.zqxj"), json);
        QList<QByteArray> storage{"zyvmodrake"};
        // Options are passed on as they are and names become paths in the test's directory, so
        // none.zqx is a full path to a file that was never written.
        for (const QString& argument : arguments)
            storage.append((argument.startsWith('-') ? argument : editor.path(argument)).toUtf8());
        std::vector<char*> argv;
        // The loop takes references, so data() points into the byte arrays in storage and not into
        // copies. The list has to stay alive and unchanged until the call below returns.
        for (QByteArray& a : storage)
            argv.push_back(a.data());
        editor->loadFileFromCmdLine(int(argv.size()), argv.data());
        QCOMPARE(editor->filePath(), opened.isEmpty() ? QString() : editor.path(opened));
        // With no message expected, not one dialog may have appeared. Otherwise there must be
        // exactly one, so a single mistake is not reported twice.
        if (message.isEmpty()) {
            QVERIFY(QZYVInteraction::records().isEmpty());
        } else {
            QCOMPARE(QZYVInteraction::records().size(), 1);
            QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Opening Transformer"));
            QVERIFY2(QZYVInteraction::last().informative.contains(message), qPrintable(QZYVInteraction::last().informative));
        }
    }
};

ZYV_TEST_MAIN(TestDocument)
#include "tst_document.moc"
