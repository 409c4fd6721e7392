/*
 * Follows log lines from a local socket through a watcher to the log manager, which announces them
 * with messageLogged. A peer connects to the server name the watcher gives and writes one JSON
 * object per line. The tests differ in who writes and where the watcher lives: a socket against a
 * watcher on another thread, a peer that has gone before any event runs, and the real engine
 * process. The watcher has to be listening before its name is handed to a peer.
 */
#include "zyvtest.h"

#include "log/qzyvlogmanager.h"
#include "log/qzyvlogmessage.h"
#include "log/qzyvlogwatcher.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

// A watcher on this thread, listening, and the texts the log manager passes on.
struct WatcherHere
{
    QZYVLogWatcher watcher{QWeakPointer<QProcess>(), QString()};
    QStringList texts;
    // Declared after texts and therefore destroyed before it, so the lambda cannot append to a
    // list that is gone.
    QObject context; // the connection ends with the test
    bool listening = false;

    WatcherHere()
    {
        watcher.sourceName = QStringLiteral("tl");
        // A failing QVERIFY only returns from the function it stands in, so the result is kept
        // here for the test itself to check.
        listening = watcher.listen();
        QObject::connect(QZYVLogManager::instance(), &QZYVLogManager::messageLogged, &context,
                         [this](const QZYVLogMessage& m) { texts.append(m.text); });
    }
};

} // namespace

class TestLogWatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesReachTheLogManagerFromTheWatcherThread()
    {
        QThread thread;
        auto* watcher = new QZYVLogWatcher(QWeakPointer<QProcess>(), QString());
        watcher->sourceName = QStringLiteral("tl");
        watcher->moveToThread(&thread);
        thread.start();
        // Called from the GUI thread although the watcher now belongs to the other thread, so
        // listen() has to work across threads.
        QVERIFY(watcher->listen());
        const QString name = watcher->enhancedLogMessageServerName();
        QVERIFY(!name.isEmpty());

        QList<QZYVLogMessage> logged;
        QObject context; // the connection ends with the test
        connect(QZYVLogManager::instance(), &QZYVLogManager::messageLogged, &context,
                [&logged](const QZYVLogMessage& m) { logged.append(m); });
        QLocalSocket socket;
        socket.connectToServer(name);
        QVERIFY(socket.waitForConnected(5000));
        // The second object is cut in the middle of its "text" key, so the watcher has to keep the
        // rest of a read until the newline comes. The peer sends no source; "tl" comes from
        // sourceName. A line that is not JSON is passed on whole at level 4.
        socket.write("{\"level\":6,\"text\":\"careful\"}\n{\"level\":4,\"te");
        socket.flush();
        socket.write("xt\":\"done\"}\nnot json\n");
        socket.flush();
        socket.disconnectFromServer();
        QTRY_COMPARE_WITH_TIMEOUT(logged.size(), qsizetype(3), 10000);
        QCOMPARE(logged.at(0), (QZYVLogMessage{6, QStringLiteral("tl"), QStringLiteral("careful")}));
        QCOMPARE(logged.at(1), (QZYVLogMessage{4, QStringLiteral("tl"), QStringLiteral("done")}));
        QCOMPARE(logged.at(2), (QZYVLogMessage{4, QStringLiteral("tl"), QStringLiteral("not json")}));

        // The watcher is deleted on its own thread, and the call blocks until that is done. It
        // must come before quit(): once the event loop has ended, the call would never run and
        // this thread would wait for ever.
        QMetaObject::invokeMethod(watcher, [watcher] { delete watcher; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }

    // A peer that wrote its last lines and went before the watcher's events ran: drain() reads them at once,
    // also on a connection the server had not taken yet.
    void drainReadsWhatAnEndedPeerLeft()
    {
        WatcherHere here;
        QZYVLogWatcher& watcher = here.watcher;
        const QStringList& texts = here.texts;
        QVERIFY(here.listening);
        {
            // The inner block destroys the socket, so the peer is gone before drain() is called.
            QLocalSocket socket;
            socket.connectToServer(watcher.enhancedLogMessageServerName());
            QVERIFY(socket.waitForConnected(5000));
            socket.write("{\"level\":4,\"text\":\"first\"}\n{\"level\":4,\"text\":\"Translation was SUCCESSFUL\"}\n");
            QVERIFY(socket.waitForBytesWritten(5000));
            socket.disconnectFromServer();
        }
        QCOMPARE(watcher.lineCount(), qint64(0)); // no event has run here since
        watcher.drain();
        QCOMPARE(watcher.lineCount(), qint64(2));
        QZYVLogManager::instance()->flush();
        QTRY_COMPARE_WITH_TIMEOUT(texts, (QStringList{QStringLiteral("first"), QStringLiteral("Translation was SUCCESSFUL")}), 10000);
    }

    void theEngineLogsThroughTheWatcher()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/tests/common/roads/roads.csv"), dir.filePath(QStringLiteral("roads.csv"))));
        QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/tests/common/roads/roads.zqw"), dir.filePath(QStringLiteral("s.zqw"))));
        WatcherHere here;
        QZYVLogWatcher& watcher = here.watcher;
        const QStringList& texts = here.texts;
        QVERIFY(here.listening);
        QProcess engine;
        engine.start(zyvtest::binDir() + QStringLiteral("/zyv"),
                     {dir.filePath(QStringLiteral("s.zqw")), QStringLiteral("LOG_STANDARDOUT"), QStringLiteral("No"),
                      QStringLiteral("TRELLAN_LOG_SERVER"), watcher.enhancedLogMessageServerName()});
        QVERIFY(engine.waitForStarted(10000));
        // This wait runs the event loop, which the watcher on this thread needs to read lines
        // while the engine works; a blocking wait for the process would hold them up.
        QTRY_VERIFY_WITH_TIMEOUT(engine.state() == QProcess::NotRunning, 30000);
        QCOMPARE(engine.exitCode(), 0);
        // Nothing went to the standard output: every line came through the watcher.
        QCOMPARE(engine.readAllStandardOutput(), QByteArray());
        QTRY_VERIFY_WITH_TIMEOUT(texts.contains(QStringLiteral("Translation was SUCCESSFUL with 0 warning(s) (5 feature(s) output)")), 10000);
        QCOMPARE(texts.first(), QStringLiteral("Starting translation..."));
        // Equal counts show that the watcher's lines were all passed on and that no other source
        // added any.
        QCOMPARE(watcher.lineCount(), qint64(texts.size()));
    }
};

ZYV_TEST_MAIN(TestLogWatcher)
#include "tst_logwatcher.moc"
