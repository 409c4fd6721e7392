#include "zyvtest.h"

#include "params/conditionlist.h"

// A condition text as (condition, value) pairs and back: the clauses in order, the else value last
// with an empty condition.
class TestConditionPairs : public QObject
{
    Q_OBJECT

    using Pairs = QList<QPair<QString, QString>>;

private slots:
    void pairs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Pairs>("pairs");
        const QString a = QStringLiteral(R"({"$isEnabled":"A"})");
        const QString b = QStringLiteral(R"({"$equals":{"parameter":"B","value":"2"}})");
        QTest::newRow("two clauses and else")
            << QStringLiteral(R"({"conditions":[{"if":%1,"then":"x.csv"},{"if":%2,"then":"y.csv"}],"else":"z.csv"})")
                   .arg(a, b)
            << Pairs{{a, "x.csv"}, {b, "y.csv"}, {QString(), "z.csv"}};
        QTest::newRow("no else: an empty one") << QStringLiteral(R"({"conditions":[{"if":%1,"then":"x"}]})").arg(a)
                                               << Pairs{{a, "x"}, {QString(), QString()}};
        QTest::newRow("visibility values") << QStringLiteral(R"({"conditions":[{"if":%1,"then":true}],"else":false})").arg(a)
                                           << Pairs{{a, "SHOW"}, {QString(), "HIDE"}};
        QTest::newRow("empty") << QString() << Pairs{};
    }
    void pairs()
    {
        QFETCH(QString, text);
        QFETCH(Pairs, pairs);
        QCOMPARE(ui::param::def::conditionStringToPairs(text), pairs);
        // Written back, the pairs read the same; compact text is one line.
        const QString written = ui::param::def::conditionPairsToString(pairs, true);
        QVERIFY(!written.contains(QLatin1Char('\n')));
        QCOMPARE(ui::param::def::conditionStringToPairs(written), pairs);
    }

    // Pairs without an else pair write an empty else value; pairs of nothing but an else write nothing.
    void missingParts()
    {
        const QString a = QStringLiteral(R"({"$isEnabled":"A"})");
        QCOMPARE(ui::param::def::conditionStringToPairs(ui::param::def::conditionPairsToString({{a, "x"}}, false)),
                 (Pairs{{a, "x"}, {QString(), QString()}}));
        QVERIFY(ui::param::def::conditionPairsToString({{QString(), "x"}}, true).isEmpty());
    }
};

ZYV_TEST_MAIN(TestConditionPairs)
#include "tst_conditionpairs.moc"
