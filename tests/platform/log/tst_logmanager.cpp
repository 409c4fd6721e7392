/*
 * Exercises the shared log manager from the GUI thread and from worker threads: order of delivery,
 * routing by source, level filters, retirement and the record file. Recording receivers are
 * attached as windows, messages are logged, and what arrived is compared with the expected lines
 * and often with the JSON lines in log.jsonl. The manager is shared between tests, so init()
 * removes the file and clears levels, while receivers leave by being destroyed. Lines from a
 * worker wait until the GUI thread logs something itself or runs its event loop.
 */
#include "zyvtest.h"

#include "log/izyvlogreceiver.h"
#include "log/qzyvlogmanager.h"
#include "uicore/loglevel.h"

#include <QFile>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>

namespace {

// A log window stand-in: remembers what it received and on which thread.
class RecordingReceiver : public QObject, public IZYVLogReceiver
{
    Q_OBJECT
    Q_INTERFACES(IZYVLogReceiver)
public:
    // Both lists grow together, so threads.at(i) is the thread that delivered messages.at(i).
    // There is no lock: the lists rely on delivery staying on the GUI thread, which is also what
    // the tests check.
    void receiveLogMessage(const QZYVLogMessage& message) override
    {
        messages.append(message);
        threads.append(QThread::currentThread());
    }
    QList<QZYVLogMessage> messages;
    QList<QThread*> threads;
    QStringList texts() const
    {
        QStringList out;
        for (const auto& m : messages)
            out << m.text;
        return out;
    }
};

// Returns one object per line of the record file. A file that cannot be opened gives an empty
// list, so a size check on the result fails instead of the read. A line that does not parse still
// counts, as an empty object.
QList<QJsonObject> readLines(const QString& path)
{
    QList<QJsonObject> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        // Splitting "a\nb\n" gives "a", "b" and an empty piece after the last newline, which is
        // not a line.
        if (!line.isEmpty())
            out.append(QJsonDocument::fromJson(line).object());
    }
    return out;
}

} // namespace

class TestLogManager : public QObject
{
    Q_OBJECT

    QTemporaryDir recordDir_;
    // The environment variable passes on only the directory; the file name is the manager's own,
    // and this one has to match it.
    QString logFile() const { return recordDir_.filePath(QStringLiteral("log.jsonl")); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(recordDir_.isValid());
        // Set before this class first asks for the manager, so recording is already on when it is
        // created.
        qputenv("ZYV_TEST_RECORD", recordDir_.path().toLocal8Bit());
        QVERIFY(QZYVLogManager::instance());
        QCOMPARE(QZYVLogManager::instance(), QZYVLogManager::instance());
    }

    void init()
    {
        // Tests count the lines of the file from zero, so lines left by the test before would
        // spoil their sizes.
        QFile::remove(logFile());
        auto* manager = QZYVLogManager::instance();
        // Levels stay in the shared manager. With "zyvobj" left at 6, for instance, the next test
        // would lose its level 4 lines from that source. The null string stands for the default
        // category.
        for (const QString& category : {QString(), QStringLiteral("tl"), QStringLiteral("zyvobj")})
            manager->clearLogLevel(category);
    }

    void workerMessagesArriveOnGuiThreadInOrder()
    {
        auto* manager = QZYVLogManager::instance();
        RecordingReceiver window;
        QVERIFY(manager->attachLogWidget(QString(), &window));

        constexpr int kCount = 500;
        QThread* worker = QThread::create([manager] {
            // Even lines go out at level 4 and odd ones at 6, so a level that slipped to a
            // neighbouring line would show in the checks below.
            for (int i = 0; i < kCount; ++i)
                manager->logMessage(QStringLiteral("line %1").arg(i), i % 2 ? 6 : 4, QStringLiteral("zyvobj"));
        });
        worker->start();
        // wait() blocks the GUI thread without running its event loop, so no line can be delivered
        // before the two checks that follow.
        QVERIFY(worker->wait(30000));
        delete worker;

        // Nothing is delivered on the worker's thread: the lines wait for the GUI thread's event loop.
        QVERIFY(window.messages.isEmpty());
        QCOMPARE(manager->pendingCount(), kCount);

        // A line written on the GUI thread afterwards comes after every earlier line.
        manager->logInformation(QStringLiteral("gui"), QStringLiteral("tl"));
        // No event loop has run yet: logging on the GUI thread has to deliver the 500 waiting
        // lines first and then its own, which makes 501.
        QCOMPARE(window.messages.size(), kCount + 1);
        for (int i = 0; i < kCount; ++i) {
            QCOMPARE(window.messages.at(i).text, QStringLiteral("line %1").arg(i));
            QCOMPARE(window.messages.at(i).level, i % 2 ? 6 : 4);
            QCOMPARE(window.messages.at(i).source, QStringLiteral("zyvobj"));
        }
        QCOMPARE(window.messages.last().text, QStringLiteral("gui"));
        for (QThread* t : std::as_const(window.threads))
            QCOMPARE(t, qApp->thread());

        const QList<QJsonObject> lines = readLines(logFile());
        QCOMPARE(lines.size(), kCount + 1);
        QCOMPARE(lines.first(), (QJsonObject{{"level", 4}, {"source", "zyvobj"}, {"text", "line 0"}}));
        QCOMPARE(lines.at(1).value("level").toInt(), 6);
        QCOMPARE(lines.last(), (QJsonObject{{"level", 4}, {"source", "tl"}, {"text", "gui"}}));
    }

    // Four workers write 200 lines each at the same time. How the workers interleave is open; only
    // the order within one worker is fixed.
    void severalWorkersKeepEachOnesOrder()
    {
        auto* manager = QZYVLogManager::instance();
        RecordingReceiver window;
        manager->attachLogWidget(QString(), &window);
        QList<QThread*> workers;
        for (int w = 0; w < 4; ++w) {
            workers << QThread::create([manager, w] {
                for (int i = 0; i < 200; ++i)
                    manager->logInformation(QStringLiteral("%1:%2").arg(w).arg(i), QStringLiteral("tl"));
            });
            workers.last()->start();
        }
        for (QThread* t : workers) {
            QVERIFY(t->wait(30000));
            delete t;
        }
        // Waiting here runs the event loop, which is what delivers the queued lines: 4 times 200
        // makes 800.
        QTRY_COMPARE(window.messages.size(), 800);
        // next[w] is the number expected from worker w. The first line from worker 2 must be
        // "2:0", the following one "2:1", whatever the others wrote in between; a lost, repeated
        // or swapped line breaks the match.
        QList<int> next(4, 0);
        for (const auto& m : std::as_const(window.messages)) {
            const QStringList parts = m.text.split(':');
            const int w = parts.at(0).toInt();
            QCOMPARE(parts.at(1).toInt(), next[w]);
            ++next[w];
        }
        // The file holds the same lines in the same order as the window.
        const QList<QJsonObject> lines = readLines(logFile());
        QCOMPARE(lines.size(), 800);
        for (int i = 0; i < 800; ++i)
            QCOMPARE(lines.at(i).value("text").toString(), window.messages.at(i).text);
    }

    // Threads that keep logging through the pointer they hold while the manager is retired (what the
    // application's destruction does): under the sanitizer build a freed manager shows at once.
    void loggingWhileTheManagerIsRetiredIsSafe()
    {
        // This pointer is kept past retire() on purpose: the object behind it has to stay usable
        // for whoever still holds it.
        QZYVLogManager* manager = QZYVLogManager::instance();
        RecordingReceiver window;
        QVERIFY(manager->attachLogWidget(QString(), &window));
        QAtomicInt running(1);
        QAtomicInt calls(0);
        QList<QThread*> workers;
        for (int w = 0; w < 4; ++w) {
            workers << QThread::create([manager, &running, &calls] {
                // Relaxed access is enough, because the flag and the counter guard no other data
                // and wait() below joins the threads.
                while (running.loadRelaxed()) {
                    manager->logWarning(QStringLiteral("late"), QStringLiteral("tl"));
                    manager->setLogLevel(QStringLiteral("tl"), 0);
                    calls.fetchAndAddRelaxed(1);
                }
            });
            workers.last()->start();
        }
        // Waits until the workers are in full flow, so that retire() runs while calls are under
        // way and not before the threads have started.
        QTRY_VERIFY(calls.loadRelaxed() > 1000);
        QZYVLogManager::retire();
        const int atRetire = calls.loadRelaxed();
        // Another 1000 calls must return after the retirement, which shows that the workers
        // neither hang nor stop on the old pointer.
        QTRY_VERIFY(calls.loadRelaxed() > atRetire + 1000); // still calling, after
        running.storeRelaxed(0);
        for (QThread* t : workers) {
            QVERIFY(t->wait(30000));
            delete t;
        }
        // The retired manager refuses: nothing more is queued or delivered.
        QCOMPARE(manager->pendingCount(), 0);
        const qsizetype delivered = window.messages.size();
        manager->logError(QStringLiteral("after"), QStringLiteral("tl"));
        // Gives a line that was queued by mistake the chance to arrive before the size is
        // compared.
        QCoreApplication::processEvents();
        QCOMPARE(window.messages.size(), delivered);
        // A new manager serves the application from now on.
        QZYVLogManager* fresh = QZYVLogManager::instance();
        QVERIFY(fresh && fresh != manager);
        // The window was registered with the retired manager, so it has to be attached to the new
        // one.
        QVERIFY(fresh->attachLogWidget(QString(), &window));
        fresh->logInformation(QStringLiteral("fresh"), QStringLiteral("tl"));
        QCOMPARE(window.messages.last().text, QStringLiteral("fresh"));
    }

    void routing_data()
    {
        // Exactly one of the three targets is true in each row, so a message that reaches two
        // places fails as well as one that reaches none.
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("toDefault");
        QTest::addColumn<bool>("toValidation");
        QTest::addColumn<bool>("toStatusBar");
        // The default window takes every source that has no receiver of its own.
        QTest::newRow("default source") << QString() << true << false << false;
        QTest::newRow("tl has no receiver of its own") << "tl" << true << false << false;
        QTest::newRow("named log") << "Validation" << false << true << false;
        QTest::newRow("status lines stay out of the log") << "status" << false << false << true;
    }

    void routing()
    {
        QFETCH(QString, source);
        QFETCH(bool, toDefault);
        QFETCH(bool, toValidation);
        QFETCH(bool, toStatusBar);

        auto* manager = QZYVLogManager::instance();
        RecordingReceiver defaultWindow, validationWindow;
        QStatusBar statusBar;
        QVERIFY(manager->attachLogWidget(QString(), &defaultWindow));
        QVERIFY(manager->attachLogWidget(QStringLiteral("Validation"), &validationWindow));
        QVERIFY(manager->attachStatusBar(QStringLiteral("status"), &statusBar));

        QSignalSpy logged(manager, &QZYVLogManager::messageLogged);
        manager->logError(QStringLiteral("message"), source);

        QCOMPARE(defaultWindow.messages.size(), toDefault ? 1 : 0);
        QCOMPARE(validationWindow.messages.size(), toValidation ? 1 : 0);
        QCOMPARE(statusBar.currentMessage(), toStatusBar ? QStringLiteral("message") : QString());
        // The signal comes once for each logged message, wherever it is routed, even for a status
        // line that no log window receives.
        QCOMPARE(logged.size(), 1);
        const auto message = logged.first().first().value<QZYVLogMessage>();
        QCOMPARE(message.level, 7);
        QCOMPARE(message.source, source.isNull() ? QString("") : source);
    }

    void levelsFilterPerCategory()
    {
        auto* manager = QZYVLogManager::instance();
        RecordingReceiver window;
        manager->attachLogWidget(QString(), &window);

        manager->setLogLevel(QString(), 4);
        manager->setLogLevel(QStringLiteral("zyvobj"), 6);
        QCOMPARE(manager->logLevel(QStringLiteral("zyvobj")), 6);
        QCOMPARE(manager->logLevel(QStringLiteral("tl")), 4); // falls back to the default category

        // A line below its category's level is dropped and one at the level passes. "zyvobj"
        // stands at 6, so the level 4 line goes and the warning stays. "tl" has no level of its
        // own and uses the default 4, so 3 goes and 4 stays.
        manager->logMessage(QStringLiteral("engine info"), 4, QStringLiteral("zyvobj"));
        manager->logMessage(QStringLiteral("engine warning"), ui::core::LogLevel(ui::core::LogLevel::kWarning),
                            QStringLiteral("zyvobj"));
        manager->logMessage(QStringLiteral("detail"), 3, QStringLiteral("tl"));
        manager->logMessage(QStringLiteral("info"), 4, QStringLiteral("tl"));

        QCOMPARE(window.texts(), (QStringList{"engine warning", "info"}));
        const QList<QJsonObject> lines = readLines(logFile());
        // The filter also applies to the record file: a dropped line reaches neither the window
        // nor the file.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).value("text").toString(), QStringLiteral("engine warning"));

        // A saved level put back lets the lines through again.
        manager->clearLogLevel(QStringLiteral("zyvobj"));
        // Without a level of its own "zyvobj" falls back to the default 4, so the same kind of
        // line that was dropped above now passes.
        manager->logMessage(QStringLiteral("engine info again"), 4, QStringLiteral("zyvobj"));
        QCOMPARE(window.texts().last(), QStringLiteral("engine info again"));
    }

    void receiversComeAndGo()
    {
        auto* manager = QZYVLogManager::instance();
        // A plain QObject does not implement the receiver interface, so attaching it must be
        // refused, just like a null pointer.
        QObject notAReceiver;
        QVERIFY(!manager->attachLogWidget(QString(), &notAReceiver));
        QVERIFY(!manager->attachLogWidget(QString(), nullptr));

        auto* window = new RecordingReceiver;
        RecordingReceiver other;
        manager->attachLogWidget(QStringLiteral("tl"), window);
        manager->attachLogWidget(QStringLiteral("tl"), window); // twice is once
        manager->attachLogWidget(QStringLiteral("tl"), &other);
        manager->logInformation(QStringLiteral("one"), QStringLiteral("tl"));
        QCOMPARE(window->messages.size(), 1);
        // The manager must drop the pointer when the receiver is destroyed, or the next line would
        // be delivered to freed memory.
        delete window; // destroyed receivers are forgotten
        manager->logInformation(QStringLiteral("two"), QStringLiteral("tl"));
        QCOMPARE(other.texts(), (QStringList{"one", "two"}));

        manager->detachLogWidget(QStringLiteral("tl"), &other);
        manager->logInformation(QStringLiteral("three"), QStringLiteral("tl"));
        QCOMPARE(other.messages.size(), 2);
    }

    void nullTextIsAnEmptyMessage()
    {
        auto* manager = QZYVLogManager::instance();
        RecordingReceiver window;
        manager->attachLogWidget(QString(), &window);
        manager->logMessage(QString(), 4, QStringLiteral("zyvobj"));
        QCOMPARE(window.messages.size(), 1);
        QVERIFY(window.messages.first().text.isEmpty());
        // The record must hold an empty JSON string. A null value or a missing key would not
        // compare equal to it.
        QCOMPARE(readLines(logFile()).first().value("text"), QJsonValue(QString()));
    }

    void recordingOffWritesNothing()
    {
        // The manager already exists here, so this works only if it looks at the variable when it
        // logs, not just when it is created. The variable is put back before the check, because a
        // failing QVERIFY returns at once. init() has removed the file, so finding one would mean
        // this line was written.
        qunsetenv("ZYV_TEST_RECORD");
        QZYVLogManager::instance()->logInformation(QStringLiteral("not recorded"));
        qputenv("ZYV_TEST_RECORD", recordDir_.path().toLocal8Bit());
        QVERIFY(!QFile::exists(logFile()));
    }
};

ZYV_TEST_MAIN(TestLogManager)
#include "tst_logmanager.moc"
