/*
 * Checks how a run of a workspace is prepared: the engine's argument list, the folder and
 * translation file it uses, and the statistics gathered about the workspace. The executor works on
 * a super document that the test sets up first, and its results change with that document's path
 * name and LOG_FILE parameter. Where a test makes an environment, it also removes what was
 * created, going by whether the environment owns its directory.
 */
#include "zyvtest.h"

#include "app/tlapp.h"
#include "document/documentuserexecutor.h"
#include "run/tltranswndmgr.h"
#include "toolkit/tempfiles.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspaceloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>


namespace {

using DeploymentValues = QHash<QString, QString>;

} // namespace

class TestDocumentUserExecutor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the inputs and the complete list expected, so order counts as well as
    // content: deployment values come before the fixed arguments, the log file, count server and
    // debugging after them.
    void arguments_data()
    {
        QTest::addColumn<DeploymentValues>("deployment");
        QTest::addColumn<QString>("logFile");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<int>("debugPort");
        QTest::addColumn<QStringList>("expected");
        // These six entries are in every row; movedWorkspaceLogsToARunLog() skips them by number,
        // so a change here has to be made there as well.
        const QStringList base{QStringLiteral("--ZYV_LAUNCH_VIEWER_APP"), QStringLiteral("TRELLAN"), QStringLiteral("LOG_STANDARDOUT"),
                               QStringLiteral("YES"), QStringLiteral("LOG_TIMINGS"), QStringLiteral("YES")};
        QTest::newRow("plain") << QHash<QString, QString>{} << QString() << QString() << 0 << base;
        QTest::newRow("log file") << QHash<QString, QString>{} << QStringLiteral("run.log") << QString() << 0
                                  << base + QStringList{QStringLiteral("LOG_FILENAME"), QStringLiteral("run.log")};
        // The values travel as XML inside one argument, so the "<" in "a<b" must arrive escaped as
        // "&lt;".
        QTest::newRow("deployment values, counts and debugging")
            << QHash<QString, QString>{{QStringLiteral("KEY"), QStringLiteral("a<b")}} << QString() << QStringLiteral("zyv-counts-1") << 4711
            << QStringList{QStringLiteral("-XML_PARAMETER"), QStringLiteral("<parameters><parameter name=\"KEY\" value=\"a&lt;b\"/></parameters>")}
                   + base
                   + QStringList{QStringLiteral("LogCountServerName"), QStringLiteral("zyv-counts-1"), QStringLiteral("DEBUG_PORT"), QStringLiteral("4711")};
        // The port 4712 is what makes arguments() set the token; the row above uses 4711 and
        // expects DEBUG_PORT alone.
        QTest::newRow("debugging with the run's token")
            << QHash<QString, QString>{} << QString() << QString() << 4712
            << base + QStringList{QStringLiteral("DEBUG_PORT"), QStringLiteral("4712"), QStringLiteral("DEBUG_TOKEN"),
                                  QStringLiteral("0123456789abcdef0123456789abcdef")};
    }

    void arguments()
    {
        // The alias is needed because QFETCH is a macro: the comma in QHash<QString, QString>
        // would split it into two arguments.
        QFETCH(DeploymentValues, deployment);
        QFETCH(QString, logFile);
        QFETCH(QString, counts);
        QFETCH(int, debugPort);
        QFETCH(QStringList, expected);
        TLSuperDoc superDoc;
        // The parameter is left alone when the row has no log file, so those rows test a document
        // on which it was never set.
        if (!logFile.isEmpty())
            superDoc.mainDocument()->setParameterValue(QStringLiteral("LOG_FILE"), logFile);
        DocumentExecutor::Context context;
        context.deploymentParameters = deployment;
        context.logCountServerName = counts;
        // Zero stands for no debugging and leaves the context's port untouched.
        if (debugPort)
            context.debugPort = debugPort;
        if (debugPort == 4712)
            context.debugToken = "0123456789abcdef0123456789abcdef";
        DocumentUserExecutor executor(&superDoc, context);
        // The document has no path name here, so the folder passed in does not count as moved and
        // LOG_FILE is handed on as it stands.
        QCOMPARE(executor.makeArguments(QStringLiteral("/tmp/tl-xlate-x")), expected);
    }

    // A saved workspace run from another folder logs to a run log of its own in the temporary folder
    // (not to its LOG_FILE), removed with the super document's temporary files.
    void movedWorkspaceLogsToARunLog()
    {
        QTemporaryDir folder;
        TLSuperDoc superDoc;
        // Only the path name is set and no workspace is written; the folder in it is what the
        // argument list depends on.
        superDoc.setPathName(folder.filePath(QStringLiteral("roads.zqw")), false);
        superDoc.mainDocument()->setParameterValue(QStringLiteral("LOG_FILE"), QStringLiteral("mine.log"));
        DocumentUserExecutor executor(&superDoc, {});
        const QStringList beside = executor.makeArguments(folder.filePath(QStringLiteral("tl-xlate-a")));
        // Taking everything from position 6 skips the fixed arguments and also proves that nothing
        // follows the log file.
        QCOMPARE(beside.mid(6), (QStringList{QStringLiteral("LOG_FILENAME"), QStringLiteral("mine.log")}));
        const QStringList moved = executor.makeArguments(vxk::zyvTempDir() + QStringLiteral("/tl-xlate-b/tl-xlate-c"));
        QCOMPARE(moved.size(), 8);
        QCOMPARE(moved.at(6), QStringLiteral("LOG_FILENAME"));
        const QFileInfo runLog(moved.at(7));
        QCOMPARE(runLog.absolutePath(), QFileInfo(vxk::zyvTempDir()).absoluteFilePath());
        QVERIFY(runLog.fileName().startsWith(QStringLiteral("roads-")));
        QVERIFY(runLog.fileName().endsWith(QStringLiteral(".log")));
        // The log file exists as soon as the arguments are made, before any run, so whoever asks
        // for them also leaves a file to be removed.
        QVERIFY(runLog.exists());
        superDoc.removeTempFiles();
        QVERIFY(!QFile::exists(runLog.filePath()));
    }

    void environments()
    {
        TLSuperDoc superDoc;
        DocumentUserExecutor unsaved(&superDoc, {});
        const DocumentUserExecutor::Environment temp = unsaved.makeEnvironment();
        // An unsaved document has no folder to work beside, so a directory is made for the run and
        // whoever holds the environment must remove it.
        QVERIFY(temp.ownsDirectory);
        QVERIFY(QFileInfo(temp.directory).fileName().startsWith(QStringLiteral("tl-xlate-")));
        QCOMPARE(QFileInfo(temp.directory).path(), QFileInfo(vxk::zyvTempDir()).filePath());
        QVERIFY(QFile::exists(temp.translationFile));
        QDir(temp.directory).removeRecursively();

        QTemporaryDir folder;
        superDoc.setPathName(folder.filePath(QStringLiteral("w.zqw")), false);
        const DocumentUserExecutor::Environment beside = DocumentUserExecutor(&superDoc, {}).makeEnvironment();
        QVERIFY(!beside.ownsDirectory);
        QCOMPARE(beside.directory, folder.path());
        QVERIFY(QFileInfo(beside.translationFile).fileName().startsWith(QStringLiteral("tl-xlate-")));
        // Just the file goes: the directory is the workspace's own folder, which the environment
        // does not own.
        QFile::remove(beside.translationFile);

        QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const DocumentUserExecutor::Environment readOnly = DocumentUserExecutor(&superDoc, {}).makeEnvironment();
        // Write permission is given back before any check can leave the method, so that the
        // temporary folder can be removed at the end.
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (QFileInfo(folder.path()).isWritable())
            QSKIP("the folder stays writable for this user (running as root)");
        QVERIFY(readOnly.ownsDirectory);
        QVERIFY(readOnly.directory != folder.path());
        QDir(readOnly.directory).removeRecursively();
    }

    void statisticsOfTheSample()
    {
        QTemporaryDir folder;
        const QString examples = zyvtest::sourceDir() + QStringLiteral("/tests/common/roads/");
        TLSuperDoc superDoc;
        QVERIFY(WorkspaceLoader(&superDoc, examples + QStringLiteral("roads.zqw")).loadFile(true, false, -1));
        DocumentUserExecutor executor(&superDoc, {});
        // The statistics are read from the executor after this call, which gathers them from the
        // loaded document.
        executor.collectStatistics({});
        QCOMPARE(executor.statistics().transformerCount, 2);
        // Compared as text, so key order and spacing matter too. The two names under
        // "transformers" agree with the count of 2 checked above.
        QCOMPARE(DocumentUserExecutor::buildRunContentJson(executor.statistics()),
                 QStringLiteral("{\"reader_feature_type_count\":1,\"readers\":[\"CSV\"],\"transformer_count\":2,"
                                "\"transformers\":[\"AttributeManager\",\"Sorter\"],\"writer_feature_type_count\":1,\"writers\":[\"CSV\"]}"));
        // Without a translation manager nothing starts, and the translation file goes at once.
        superDoc.setPathName(folder.filePath(QStringLiteral("sample.zqw")), false);
        // The path name now points into the temporary folder, so the translation file would be
        // made there and not beside the sample in the source tree. The empty listing then shows
        // that it was removed again after the failed start.
        QVERIFY(executor.execute({}) != 0);
        QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("tl-xlate-*")}, QDir::AllEntries), QStringList());
    }
};

ZYV_TEST_MAIN(TestDocumentUserExecutor)
#include "tst_documentuserexecutor.moc"
