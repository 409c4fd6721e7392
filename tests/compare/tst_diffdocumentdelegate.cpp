// The controller of a compared document: the password asked before loading and checked against the
// file, the refusal of text definition files, packages that are never fetched, temporary merge files
// kept out of the recent files, and questions asked from the loading thread answered on the GUI thread.
#include "zyvtest.h"

#include "diffmodefixture.h"

#include "compare/tldiffdocumentdelegate.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/workspaceloaderexception.h"
#include "wsmodel/zqwutildocumentexception.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

// Scripted dialog answers and data rows drive the delegate, so no test needs a person at the
// screen. A test queues an answer with QZYVInteraction::pushAnswer, calls the delegate, then reads
// the recorded interactions or the values written back through reference arguments. The
// interaction state is static and shared, so cleanup() clears it after each test. The two tests
// about the loading thread make the call from a pool thread while the main thread keeps its event
// loop turning, because the question is delivered there.
class TestDiffDocumentDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QZYVInteraction::clear(); }

    void getPassword_data();
    void getPassword();
    void shouldAddToRecents_data();
    void shouldAddToRecents();
    void textDefinitionFilesAreRefused();
    void packagesAreNeverFetched();
    void versionQuestionFromTheLoadingThreadIsAskedOnTheGuiThread();
    void buildQuestionFromTheLoadingThreadIsAskedOnTheGuiThread();
    void passwordIsHandedOverWithoutAsking();
};

void TestDiffDocumentDelegate::getPassword_data()
{
    // "<missing>" is a third keyword: no file is written, and getPassword() gets a path that leads
    // to nothing.
    QTest::addColumn<QString>("content"); // "protected", "plain", or a file text
    QTest::addColumn<QString>("answer"); // scripted answer; "-" for none
    QTest::addColumn<bool>("expectValue");
    QTest::addColumn<int>("prompts");

    QTest::newRow("missing file") << QString("<missing>") << QString("-") << false << 0;
    QTest::newRow("not a workspace") << QString("hello\n") << QString("-") << false << 0;
    // The header does name a password here, so only the lower-case magic line keeps the question
    // away: the magic is matched with its case.
    QTest::newRow("magic line in other case") << QString("zqw0001\n#! PASSWORD=\"x\"\n") << QString("-") << false << 0;
    QTest::newRow("empty password header") << QString("ZQW0001\n#! PASSWORD=\"\"\n<WORKSPACE/>\n") << QString("-")
                                           << false << 0;
    QTest::newRow("unprotected workspace") << QString("plain") << QString("-") << false << 0;
    QTest::newRow("right password") << QString("protected") << QString("secret") << true << 1;
    // One prompt, not two: a wrong answer ends the check with no value, and the question is not
    // repeated.
    QTest::newRow("wrong password") << QString("protected") << QString("guess") << false << 1;
    QTest::newRow("cancelled") << QString("protected") << QString("") << false << 1;
}

void TestDiffDocumentDelegate::getPassword()
{
    QFETCH(QString, content);
    QFETCH(QString, answer);
    QFETCH(bool, expectValue);
    QFETCH(int, prompts);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.zqw"));
    if (content == QLatin1String("protected")) {
        QVERIFY(diffmode::writeProtected(path, QStringLiteral("secret")));
    } else if (content == QLatin1String("plain")) {
        QVERIFY(diffmode::writeNetwork(path));
    } else if (content != QLatin1String("<missing>")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content.toUtf8());
    }
    // "-" queues nothing, so a row carrying it must get through without any question, which its
    // prompt count of 0 confirms.
    if (answer != QLatin1String("-"))
        QZYVInteraction::pushAnswer(QStringLiteral("password-protected"), answer);

    const std::optional<QString> password = TLDiffDocumentDelegate::getPassword(path, nullptr);
    // Checked before the dereference below: a failing QCOMPARE leaves the function, so *password
    // is read only when a value is there.
    QCOMPARE(password.has_value(), expectValue);
    if (expectValue)
        QCOMPARE(*password, QStringLiteral("secret"));
    const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
    QCOMPARE(int(records.size()), prompts);
    for (const QZYVInteractionRecord& record : records) {
        QCOMPARE(record.kind, QStringLiteral("password"));
        // The answer never shows in the record.
        QVERIFY(record.answer.isEmpty() || record.answer == QStringLiteral("********"));
    }
}

void TestDiffDocumentDelegate::shouldAddToRecents_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("added");
    // The test creates none of these files, so the decision has to come from the path text alone.
    QTest::newRow("workspace") << QString("/w/roads.zqw") << true;
    QTest::newRow("temporary merge file") << QString("/tmp/.merge_file_a1B2c3") << false;
    QTest::newRow("merge file without the dot") << QString("/tmp/merge_file_a1B2c3") << true;
    QTest::newRow("other hidden file") << QString("/tmp/.roads.zqw") << true;
    // The prefix is compared with its case: ".merge_file_x" would be kept out, ".Merge_file_x" is
    // added.
    QTest::newRow("merge prefix in other case") << QString("/tmp/.Merge_file_x") << true;
}

void TestDiffDocumentDelegate::shouldAddToRecents()
{
    QFETCH(QString, path);
    QFETCH(bool, added);
    TLDiffDocumentDelegate delegate;
    QCOMPARE(delegate.shouldAddToRecents(path), added);
}

void TestDiffDocumentDelegate::textDefinitionFilesAreRefused()
{
    TLDiffDocumentDelegate delegate;
    QHash<QString, QString> mapping;
    QSet<QString> keywords;
    bool result = false;
    // The suffix is tried in both cases, since the refusal must not depend on how it is spelled.
    for (const QString& path : {QStringLiteral("/x/Cleaner.zqx"), QStringLiteral("/x/Cleaner.ZQX")}) {
        try {
            delegate.loadOldStyleNonXMLWorkspace(nullptr, path, mapping, keywords, result);
            QFAIL("a text definition file was accepted");
        } catch (const zqwutil::DocumentException& e) {
            QCOMPARE(e.message(), QStringLiteral("The file %1 does not have support for comparison").arg(path));
        }
    }
    // Other files are read as legacy text workspaces; one that cannot be opened is refused as such.
    try {
        // The suffix .txt passes the refusal above and reaches the reading step, so the failure
        // arrives as WorkspaceLoaderException instead of DocumentException.
        delegate.loadOldStyleNonXMLWorkspace(nullptr, QStringLiteral("/x/old.txt"), mapping, keywords, result);
        QFAIL("a missing file was read");
    } catch (const WorkspaceLoaderException& e) {
        QCOMPARE(e.reason(), QStringLiteral("File Error!\nCould not open file: /x/old.txt"));
    }
}

void TestDiffDocumentDelegate::packagesAreNeverFetched()
{
    TLDiffDocumentDelegate delegate;
    QString message;
    // The refusal returns false and still fills the message with what was wanted: "acme.roads" and
    // "1.2.0" become "acme.roads (version 1.2.0)".
    QVERIFY(!delegate.downloadAndInstallPackage(QStringLiteral("acme.roads"), QStringLiteral("1.2.0"), message));
    QCOMPARE(message, QStringLiteral("acme.roads (version 1.2.0)"));
    QCOMPARE(delegate.loadRemoteTransformer(QStringLiteral("AcmeCleaner"), 2), nullptr);
    QVERIFY(QZYVInteraction::records().isEmpty());
}

void TestDiffDocumentDelegate::versionQuestionFromTheLoadingThreadIsAskedOnTheGuiThread()
{
    TLDiffDocumentDelegate delegate;
    QThread* askedOn = nullptr;
    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("TLVersionPrompt");
    answer.answer = QStringLiteral("Ok");
    // Runs while the dialog is being answered and notes the thread it is on. It writes to a local
    // by reference, which is read only after the task has finished.
    answer.handler = [&askedOn](QDialog&) {
        askedOn = QThread::currentThread();
        return QString();
    };
    QZYVInteraction::pushAnswer(answer);

    int version = 3;
    bool accepted = false;
    QThreadPool pool;
    // The task holds the delegate, accepted and version by reference, so they are compared only
    // after it has ended. Waiting with QFuture::waitForFinished() here would block the main
    // thread, the question could not be served, and both threads would wait for each other.
    QFuture<void> task = QtConcurrent::run(&pool, [&] {
        accepted = delegate.promptUserForVersion(QStringLiteral("Sorter"), {1, 2, 3}, true, version);
    });
    // The GUI thread serves the question while the task waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(task.isFinished(), 10000);
    QVERIFY(accepted);
    QCOMPARE(askedOn, QCoreApplication::instance()->thread());
    QCOMPARE(version, 3);

    // Cancelled, the caller's version stays, though the chooser would have answered another one.
    QZYVInteraction::pushAnswer(QStringLiteral("Select Transformer Version"), QStringLiteral("Cancel"));
    // 5 is not among the offered versions 1 and 2, so finding it unchanged afterwards shows that
    // nothing was written on cancel. This call comes straight from the main thread, without a
    // task.
    version = 5;
    QVERIFY(!delegate.promptUserForVersion(QStringLiteral("Sorter"), {1, 2}, true, version));
    QCOMPARE(version, 5);
}

void TestDiffDocumentDelegate::buildQuestionFromTheLoadingThreadIsAskedOnTheGuiThread()
{
    TLDiffDocumentDelegate delegate;
    QThread* askedOn = nullptr;
    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("Workspace may not be compatible!");
    answer.answer = QStringLiteral("No");
    answer.handler = [&askedOn](QDialog&) {
        askedOn = QThread::currentThread();
        return QString();
    };
    QZYVInteraction::pushAnswer(answer);
    // Starts as true, so the false checked below can only come from the answer "No" travelling
    // back to the task.
    bool goOn = true;
    QThreadPool pool;
    QFuture<void> task = QtConcurrent::run(
        &pool, [&] { goOn = delegate.promptUserIgnoreIncompatibleBuild(nullptr, 27001, 26345, QString()); });
    QTRY_VERIFY_WITH_TIMEOUT(task.isFinished(), 10000);
    QVERIFY(!goOn);
    QCOMPARE(askedOn, QCoreApplication::instance()->thread());
}

void TestDiffDocumentDelegate::passwordIsHandedOverWithoutAsking()
{
    TLDiffDocumentDelegate delegate;
    delegate.setPassword(QStringLiteral("secret"));
    QCOMPARE(delegate.promptForPassword(QStringLiteral("Enter password"), QStringLiteral("w.zqw")),
             QStringLiteral("secret"));
    // A second call replaces the stored password. The empty one is handed over in the same way,
    // and the empty record list at the end covers both calls.
    delegate.setPassword(QString());
    QVERIFY(delegate.promptForPassword(QStringLiteral("Enter password"), QString()).isEmpty());
    QVERIFY(QZYVInteraction::records().isEmpty());
}

ZYV_TEST_MAIN(TestDiffDocumentDelegate)
#include "tst_diffdocumentdelegate.moc"
