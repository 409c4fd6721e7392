/*
 * Checks that LogLevel turns a number into a name and back, and that its enumerators keep their
 * numbers.
 */
#include "zyvtest.h"

#include "uicore/loglevel.h"

using ui::core::LogLevel;

class TestLogLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void levels_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("detail") << 3 << "detail";
        QTest::newRow("information") << 4 << "information";
        QTest::newRow("notice") << 5 << "notice";
        QTest::newRow("warning") << 6 << "warning";
        QTest::newRow("error") << 7 << "error";
        QTest::newRow("statistics") << 9 << "statistics";
        // 8 has no name of its own, so its name is built from the number, and fromName has to read
        // that form back as 8.
        QTest::newRow("unnamed") << 8 << "level 8";
    }
    void levels()
    {
        QFETCH(int, number);
        QFETCH(QString, name);
        const LogLevel level(number);
        QCOMPARE(level.level(), number);
        QCOMPARE(level.name(), name);
        QCOMPARE(LogLevel::fromName(name).level(), number);
    }

    void fixedNumbers()
    {
        // Plain numbers are accepted in place of enumerators, so a shifted enumerator would change
        // what a caller's 6 means.
        QCOMPARE(int(LogLevel::kError), 7);
        QCOMPARE(int(LogLevel::kWarning), 6);
        QCOMPARE(int(LogLevel::kInformation), 4);
        QCOMPARE(int(LogLevel::kDetail), 3);
        // Callers pass either the enumerator or a plain number.
        const LogLevel fromEnum = LogLevel::kWarning;
        const LogLevel fromInt = 6;
        QCOMPARE(fromEnum.level(), fromInt.level());
        QCOMPARE(LogLevel().level(), 4);
        // Names match in either case. An unknown name gives 4, the same level as a
        // default-constructed object.
        QCOMPARE(LogLevel::fromName(QStringLiteral("ERROR")).level(), 7);
        QCOMPARE(LogLevel::fromName(QStringLiteral("loud")).level(), 4);
    }
};

ZYV_TEST_MAIN(TestLogLevel)
#include "tst_loglevel.moc"
