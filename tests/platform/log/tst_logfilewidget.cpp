/*
 * Calls the log text widget directly and checks what a user would see: the prefix a level puts
 * before a line, the line counts, and the effect of the log's own commands. The level test takes
 * its rows from a data table. The other two build one widget and change it step by step, so each
 * check depends on the text, cursor and last search left by the steps before it.
 */
#include "zyvtest.h"

#include "log/qzyvlogfilewidget.h"
#include "uicore/loglevel.h"

#include <QAction>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCursor>

class TestLogFileWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesAreMarkedByLevel_data();
    void linesAreMarkedByLevel();
    void countsLinesWithOrWithoutBlanks();
    void logActionsFindSaveAndWrap();
};

void TestLogFileWidget::linesAreMarkedByLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("shown");
    // Only the warning and error rows expect a prefix; information and statistics text has to be
    // shown as it was passed in.
    QTest::newRow("information") << int(ui::core::LogLevel::kInformation) << "Reading roads.csv";
    QTest::newRow("warning") << int(ui::core::LogLevel::kWarning) << "WARNING: Reading roads.csv";
    QTest::newRow("error") << int(ui::core::LogLevel::kError) << "ERROR: Reading roads.csv";
    QTest::newRow("statistics") << int(ui::core::LogLevel::kStatistics) << "Reading roads.csv";
}

void TestLogFileWidget::linesAreMarkedByLevel()
{
    QFETCH(int, level);
    QFETCH(QString, shown);
    QZYVLogFileWidget log;
    log.message(QStringLiteral("Reading roads.csv"), level);
    QCOMPARE(log.toPlainText(), shown);
    QVERIFY(log.isReadOnly());
}

void TestLogFileWidget::countsLinesWithOrWithoutBlanks()
{
    QZYVLogFileWidget log;
    // An empty text document still holds one empty block, so a plain block count would give 1
    // here; the log has to answer 0, even when blank lines are included.
    QCOMPARE(log.numLogLines(false), 0);
    QCOMPARE(log.numLogLines(true), 0);
    log.message(QStringLiteral("first"), 0);
    log.message(QString(), 0);
    log.message(QStringLiteral("  "), 0);
    log.message(QStringLiteral("last"), 0);
    // The empty line and the line of two spaces both count as blank: of four lines, 2 are left
    // without blanks and 4 with them.
    QCOMPARE(log.numLogLines(false), 2);
    QCOMPARE(log.numLogLines(true), 4);
    log.clear();
    QCOMPARE(log.numLogLines(false), 0);
}

// The log's own commands: find wraps round, find next repeats the text or asks, save writes the log,
// word wrap switches, and the display commands go off together.
void TestLogFileWidget::logActionsFindSaveAndWrap()
{
    QZYVLogFileWidget log;
    log.message(QStringLiteral("Reading roads"), 4);
    log.message(QStringLiteral("Writing parks"), 4);
    QCOMPARE(log.logActions().size(), 5);

    QSignalSpy findAsked(&log, &QZYVLogFileWidget::findRequested);
    QSignalSpy saveAsked(&log, &QZYVLogFileWidget::saveRequested);
    log.findNextAction()->trigger(); // nothing found yet: asks
    QCOMPARE(findAsked.size(), 1);
    log.findAction()->trigger();
    QCOMPARE(findAsked.size(), 2);

    QVERIFY(log.findText(QStringLiteral("parks")));
    QCOMPARE(log.textCursor().selectedText(), QStringLiteral("parks"));
    QVERIFY(log.findText(QStringLiteral("roads"))); // before the cursor: found by wrapping round
    QCOMPARE(log.textCursor().selectedText(), QStringLiteral("roads"));
    QVERIFY(!log.findText(QStringLiteral("lakes")));
    // After both failed searches there must still be a text to repeat, or the find next below
    // would ask and findAsked would rise to 3.
    QVERIFY(!log.findText(QString()));
    log.findNextAction()->trigger(); // repeats the last text without asking
    QCOMPARE(findAsked.size(), 2);

    log.saveAction()->trigger();
    QCOMPARE(saveAsked.size(), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.log"));
    QVERIFY(log.saveTo(path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved file ends every line with a newline, the last one too.
    QCOMPARE(saved.readAll(), QByteArray("Reading roads\nWriting parks\n"));
    // The directory "missing" does not exist, so the save has to report failure.
    QVERIFY(!log.saveTo(dir.filePath(QStringLiteral("missing/run.log"))));

    QCOMPARE(log.lineWrapMode(), QPlainTextEdit::NoWrap);
    log.wordWrapAction()->trigger();
    QCOMPARE(log.lineWrapMode(), QPlainTextEdit::WidgetWidth);

    log.enableDisplayWidgetActions(false);
    QVERIFY(!log.findAction()->isEnabled());
    QVERIFY(!log.findNextAction()->isEnabled());
    QVERIFY(!log.wordWrapAction()->isEnabled());
    // Copy and save are not display commands, so they stay enabled when the others go off.
    QVERIFY(log.copyAction()->isEnabled());
    QVERIFY(log.saveAction()->isEnabled());
}

ZYV_TEST_MAIN(TestLogFileWidget)
#include "tst_logfilewidget.moc"
