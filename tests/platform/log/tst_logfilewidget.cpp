#include "zyvtest.h"

#include "log/qzyvlogfilewidget.h"
#include "uicore/loglevel.h"

class TestLogFileWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesAreMarkedByLevel_data();
    void linesAreMarkedByLevel();
    void countsLinesWithOrWithoutBlanks();
};

void TestLogFileWidget::linesAreMarkedByLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("shown");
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
    QCOMPARE(log.numLogLines(false), 0);
    QCOMPARE(log.numLogLines(true), 0);
    log.message(QStringLiteral("first"), 0);
    log.message(QString(), 0);
    log.message(QStringLiteral("  "), 0);
    log.message(QStringLiteral("last"), 0);
    QCOMPARE(log.numLogLines(false), 2);
    QCOMPARE(log.numLogLines(true), 4);
    log.clear();
    QCOMPARE(log.numLogLines(false), 0);
}

ZYV_TEST_MAIN(TestLogFileWidget)
#include "tst_logfilewidget.moc"
