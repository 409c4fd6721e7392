/*
 * Tests path clean-up, filter conversion, remembered folders and delayed connections, each on its
 * own. The first two are tables of text in and text out. The folder test and the clock test each
 * change state that outlives a single call, the remembered path and the installed clock, so their
 * steps must stay in this order.
 */
#include "zyvtest.h"

#include "uicore/filenames.h"
#include "uicore/mostrecentpath.h"
#include "uicore/timedconnect.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
// Q_OBJECT in a source file needs the moc file included at the end.
class FileNamesReceiver : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
    void ping() { ++calls; }
};
} // namespace

// File names as dialogs show them, file-dialog filters, the start folders of file dialogs, and timed
// connections on a hand-driven clock.
class TestFileNames : public QObject
{
    Q_OBJECT

private slots:
    void prettyUpFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("pretty");
        QTest::newRow("doubled separators") << "/data//roads.zqwt" << "/data/roads.zqwt";
        QTest::newRow("dot folders") << "/data/./x/../roads.zqwt" << "/data/roads.zqwt";
        QTest::newRow("blanks around the name and before the suffix") << "/data/ Roads .zqwt" << "/data/Roads.zqwt";
        // The name before the suffix is empty here, and the dot and suffix must stay as they are.
        QTest::newRow("only the suffix") << "/data/.zqwt" << "/data/.zqwt";
        QTest::newRow("empty") << "" << "";
    }
    void prettyUpFileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, pretty);
        // The rows are written with forward slashes, so the expected path is turned into the
        // platform's form before comparing.
        QCOMPARE(ui::core::prettyUpFileName(path), QDir::toNativeSeparators(pretty));
    }

    void filters_data()
    {
        QTest::addColumn<QString>("filters");
        QTest::addColumn<QString>("qt");
        // The description already shows the pattern, so it is not added a second time.
        QTest::newRow("patterns in the description") << "Templates (*.zqwt)|*.zqwt" << "Templates (*.zqwt)";
        // Fields between the bars alternate between description and patterns. Semicolons between
        // patterns become blanks, and Qt wants two semicolons between filters.
        QTest::newRow("patterns added") << "Templates|*.zqwt;*.ZQWT|All|*" << "Templates (*.zqwt *.ZQWT);;All (*)";
        QTest::newRow("a description without patterns is left out") << "A|*.a|B" << "A (*.a)";
    }
    void filters()
    {
        QFETCH(QString, filters);
        QFETCH(QString, qt);
        QCOMPARE(ui::core::toQtFileFilter(ui::core::toFilterList(filters)), qt);
    }

    // The remembered folder while it exists (a file's folder), else the documents folder; the documents
    // kind is always the documents folder.
    void startFolders()
    {
        const QString documents = ui::core::getMostRecentPath(ui::core::DocumentsDir);
        QVERIFY(QFileInfo(documents).isDir());
        // Nothing has been remembered for this kind yet, so it falls back to the documents folder.
        QCOMPARE(ui::core::getMostRecentPath(ui::core::DefaultSaveDir), documents);
        QTemporaryDir dir;
        // The file a.zqw is never created; its existing folder is enough to be remembered.
        ui::core::setMostRecentPath(QDir::toNativeSeparators(dir.filePath(QStringLiteral("a.zqw"))), ui::core::DefaultSaveDir);
        QCOMPARE(ui::core::getMostRecentPath(ui::core::DefaultSaveDir), QDir::cleanPath(dir.path()));
        ui::core::setMostRecentPath(dir.path(), ui::core::DocumentsDir);
        QCOMPARE(ui::core::getMostRecentPath(ui::core::DocumentsDir), documents);
        // Once the folder is gone from the disk, the remembered path no longer counts and the
        // documents folder is back.
        dir.remove();
        QCOMPARE(ui::core::getMostRecentPath(ui::core::DefaultSaveDir), documents);
    }

    // On the clock a connection runs once, when its sender has been quiet for the whole interval;
    // uninstalled, real timers are back.
    void timedConnectionsOnTheClock()
    {
        ui::core::TimedConnectClock clock;
        ui::core::TimedConnectClock::install(&clock);
        QObject sender;
        FileNamesReceiver receiver;
        QTimer* timer = ui::core::timedConnect(&sender, &QObject::objectNameChanged, &receiver, &FileNamesReceiver::ping, 250);
        sender.setObjectName(QStringLiteral("a"));
        // The first signal comes at 0 and would be due at 250. The second at 200 moves that to
        // 450, so nothing has run at 400, and the step of 50 reaches the moment exactly.
        clock.advance(200);
        sender.setObjectName(QStringLiteral("b"));
        clock.advance(200);
        QCOMPARE(receiver.calls, 0);
        // While the clock is installed it does the timing, and the returned QTimer stays idle.
        QVERIFY(!timer->isActive());
        clock.advance(50);
        QCOMPARE(receiver.calls, 1);
        clock.advance(1000);
        QCOMPARE(receiver.calls, 1);
        QCOMPARE(clock.pending(), 0);
        // The receiver gone, its wait goes with it.
        {
            FileNamesReceiver shortLived;
            ui::core::timedConnect(&sender, &QObject::objectNameChanged, &shortLived, &FileNamesReceiver::ping, 10);
            // This signal starts a wait for both receivers, but shortLived is destroyed at the end
            // of the block. The 300 that follow cover the 250 of the first receiver, whose count
            // goes from 1 to 2.
            sender.setObjectName(QStringLiteral("c"));
        }
        clock.advance(300);
        QCOMPARE(receiver.calls, 2);
        // The clock is a local object, so it is uninstalled before it goes out of scope. The
        // connection made under it then works with its real QTimer.
        ui::core::TimedConnectClock::install(nullptr);
        sender.setObjectName(QStringLiteral("d"));
        QVERIFY(timer->isActive());
    }
};

ZYV_TEST_MAIN(TestFileNames)
#include "tst_filenames.moc"
