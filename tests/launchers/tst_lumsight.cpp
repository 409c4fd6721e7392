/*
 * Starts the real viewer program as a child process and judges it by its standard output, its exit
 * code and whether it keeps running. The main subject is the single-instance hand-over: a second
 * launch passes its file to a running viewer, or shows the file itself when the first one stays
 * silent. initTestCase prepares the private folders, the input files and the environment that the
 * later tests hand to their processes. Tests that leave a viewer running end it with stopViewer.
 */
#include "zyvtest.h"
#include "zyvprogramenvironment.h"

#include "widgets/qtlocalpeer.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

QString lumsightProgram()
{
    return zyvtest::binDir() + QStringLiteral("/zyvlumsight");
}

// Waits until the viewer process has written the line to its standard output.
bool waitForOutput(QProcess& process, const QByteArray& line, QByteArray& seen)
{
    // At most 100 rounds of 200 ms, so about 20 seconds. Output is added to seen before the
    // search, so a line that arrives in two pieces is still found, and a caller can pass the same
    // buffer again for a later line.
    for (int round = 0; round < 100; ++round) {
        seen += process.readAllStandardOutput();
        if (seen.contains(line))
            return true;
        // A viewer that has ended can write nothing more, so there is no point in waiting out the
        // remaining rounds.
        if (process.state() == QProcess::NotRunning)
            return false;
        process.waitForReadyRead(200);
    }
    return false;
}

// Asks the viewer to end and kills it if it has not done so after 10 seconds. The last wait lets a
// killed process be collected before its QProcess is destroyed.
void stopViewer(QProcess& process)
{
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace

class TestLumsight : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(runtime_.isValid() && home_.isValid() && records_.isValid() && data_.isValid());
        QVERIFY2(QFileInfo(lumsightProgram()).isExecutable(), "build the zyvlumsight program first");
        // The single-instance sockets of this test live in a runtime folder of its own.
        QFile::setPermissions(runtime_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Set in this process as well as in the child's environment, because
        // unansweringViewerLeavesTheSecondToShowItself works out the server name here and it has
        // to be the one the viewer looks for.
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        environment_ = zyvtest::programEnvironment(records_.path(), home_.path());
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        for (const char* name : {"a.csv", "b.csv"}) {
            QFile file(data_.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The smallest useful table: one column with one row.
            file.write("id\n1\n");
        }
        QFile corrupt(data_.filePath(QStringLiteral("corrupt.qzt")));
        QVERIFY(corrupt.open(QIODevice::WriteOnly));
        // JSON that breaks off inside an array, so that reading it as a viewspace must fail.
        corrupt.write("{\"views\": [");
    }

    // A second launch asking for reuse hands its file to the running viewer and ends with 0.
    void secondLaunchForwardsToTheRunningViewer()
    {
        QProcess first;
        first.setProcessEnvironment(environment_);
        first.start(lumsightProgram(), {QStringLiteral("--single-application"), data_.filePath("a.csv")});
        QByteArray firstOutput;
        // The second launch may start only after this line has appeared; before that there might
        // be no viewer listening yet, and both would open a window.
        QVERIFY2(waitForOutput(first, "Opened: " + data_.filePath("a.csv").toUtf8(), firstOutput), firstOutput.constData());

        QProcess second;
        second.setProcessEnvironment(environment_);
        second.start(lumsightProgram(), {QStringLiteral("--single-application"), data_.filePath("b.csv")});
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // The second process must not report any opened file; the line for b.csv has to come from
        // the first one, which the next check waits for.
        QVERIFY(!second.readAllStandardOutput().contains("Opened:"));
        QVERIFY2(waitForOutput(first, "Opened: " + data_.filePath("b.csv").toUtf8(), firstOutput), firstOutput.constData());
        QCOMPARE(first.state(), QProcess::Running);
        stopViewer(first);
    }

    void refusedArgumentsExitWithOne_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--no-such-option")};
        // %D stands for the data folder and is filled in by the test function.
        QTest::newRow("corrupt viewspace") << QStringList{QStringLiteral("%D/corrupt.qzt")};
        QTest::newRow("missing file") << QStringList{QStringLiteral("--single-application"), QStringLiteral("/nonexistent/x.kdq")};
    }
    void refusedArgumentsExitWithOne()
    {
        QFETCH(QStringList, arguments);
        // Replaces the placeholder inside each argument; arguments without it stay as they are.
        arguments.replaceInStrings(QStringLiteral("%D"), data_.path());
        QProcess process;
        process.setProcessEnvironment(environment_);
        process.start(lumsightProgram(), arguments);
        // A viewer that accepted its arguments would stay open, so a refusal also shows in the
        // process ending within the time limit.
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 1);
        QVERIFY(!process.readAllStandardError().isEmpty());
    }

    // A first viewer that takes the connection but never answers: the second runs a viewer of its own.
    void unansweringViewerLeavesTheSecondToShowItself()
    {
        // This peer serves for its server name alone; the listening is done by the plain
        // QLocalServer below.
        QtLocalPeer peer(QStringLiteral("zyvlumsight"));
        // A socket left behind under this name would make listen fail.
        QLocalServer::removeServer(peer.serverName());
        QLocalServer silent;
        QVERIFY(silent.listen(peer.serverName()));
        QProcess second;
        // Waiting the full five seconds for an answer proves nothing more than waiting a fraction of one.
        QProcessEnvironment environment = environment_;
        // Changed in a copy, so the short limit of 300 ms does not reach the other tests.
        environment.insert(QStringLiteral("ZYV_FORWARD_TIMEOUT_MS"), QStringLiteral("300"));
        second.setProcessEnvironment(environment);
        second.start(lumsightProgram(), {QStringLiteral("--single-application"), data_.filePath("b.csv")});
        QByteArray output;
        // The event loop of this test accepts the connection and then stays silent.
        bool opened = false;
        // Up to 150 rounds of 100 ms, about 15 seconds. qWait runs the event loop between the
        // reads, which a blocking wait on the process would not do for the silent server.
        for (int round = 0; round < 150 && !opened; ++round) {
            QTest::qWait(100);
            output += second.readAllStandardOutput();
            opened = output.contains("Opened: " + data_.filePath("b.csv").toUtf8());
        }
        QVERIFY2(opened, output.constData());
        QCOMPARE(second.state(), QProcess::Running);
        stopViewer(second);
    }

private:
    // The folders live as long as the test object and are removed with it, so files and sockets
    // stay in place across all the tests.
    QTemporaryDir runtime_;
    QTemporaryDir home_;
    QTemporaryDir records_;
    QTemporaryDir data_;
    QProcessEnvironment environment_;
};

ZYV_TEST_MAIN(TestLumsight)
#include "tst_lumsight.moc"
