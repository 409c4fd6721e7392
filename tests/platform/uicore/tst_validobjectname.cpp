/*
 * Checks how ui::core::validObjectName turns a candidate into a usable object name: which
 * characters it replaces, how it steers clear of taken names and how the length limit and the case
 * flag change the result. names takes its rows from names_data, while ignoreCase calls the
 * function directly, because the table has no column for that flag.
 */
#include "zyvtest.h"

#include "uicore/validobjectname.h"

class TestValidObjectName : public QObject
{
    Q_OBJECT

private slots:
    void names_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("expected");
        QTest::newRow("valid stays") << "SourceDataset_roads" << QStringList() << 10000 << "SourceDataset_roads";
        QTest::newRow("path characters replaced")
            << "SourceDataset_data/roads.csv" << QStringList() << 10000 << "SourceDataset_data_roads_csv";
        QTest::newRow("leading digit") << "1st" << QStringList() << 10000 << "_1st";
        QTest::newRow("empty") << "" << QStringList() << 10000 << "_";
        QTest::newRow("taken gets a counter") << "a" << QStringList{"a", "a_2"} << 10000 << "a_3";
        // The counter counts towards the limit. Cut to 4, "abcdef" would be "abcd", which is
        // taken, so "_2" needs two of the four places and "ab" is kept in front of it.
        QTest::newRow("cut to length, counter inside it") << "abcdef" << QStringList{"abcd"} << 4 << "ab_2";
    }
    void names()
    {
        QFETCH(QString, candidate);
        QFETCH(QStringList, used);
        QFETCH(int, maxLength);
        QFETCH(QString, expected);
        const QSet<QString> usedSet(used.begin(), used.end());
        QCOMPARE(ui::core::validObjectName(candidate, QString(), QString(), {}, usedSet, maxLength, false, u'_'),
                 expected);
    }

    void ignoreCase()
    {
        const QSet<QString> used{QStringLiteral("NAME")};
        QCOMPARE(ui::core::validObjectName(QStringLiteral("name"), QString(), QString(), {}, used, 100, false, u'_'),
                 QStringLiteral("name"));
        QCOMPARE(ui::core::validObjectName(QStringLiteral("name"), QString(), QString(), {}, used, 100, true, u'_'),
                 QStringLiteral("name_2"));
    }
};

ZYV_TEST_MAIN(TestValidObjectName)
#include "tst_validobjectname.moc"
