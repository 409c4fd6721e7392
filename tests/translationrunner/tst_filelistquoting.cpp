/*
 * Checks, with one table row per case, how file names are quoted and joined into a single
 * comma-separated text.
 */
#include "translationrunner/filelistquoting.h"
#include "zyvtest.h"

class TestFileListQuoting : public QObject
{
    Q_OBJECT

private slots:
    void quoteAndJoin_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("joined");
        QTest::newRow("none") << QStringList{} << QString();
        QTest::newRow("plain") << QStringList{"/data/run.zqw"} << "/data/run.zqw";
        // In these rows a blank, a double quote or a comma puts the name in quotes, and a quote
        // inside is doubled, so a"b becomes "a""b". Tabs, apostrophes and shell characters leave
        // the name as it is.
        QTest::newRow("blank") << QStringList{"/data/my run.zqw"} << "\"/data/my run.zqw\"";
        QTest::newRow("double quote doubled") << QStringList{"/data/a\"b.zqw"} << "\"/data/a\"\"b.zqw\"";
        QTest::newRow("comma stays in the name") << QStringList{"/data/a,b.csv"} << "\"/data/a,b.csv\"";
        QTest::newRow("three in order") << QStringList{"a.csv", "b c.csv", "d.csv"} << "a.csv,\"b c.csv\",d.csv";
        QTest::newRow("other specials untouched") << QStringList{"/d/a'b$(x);.csv"} << "/d/a'b$(x);.csv";
        QTest::newRow("tab is not a blank") << QStringList{"a\tb.csv"} << "a\tb.csv";
    }

    void quoteAndJoin()
    {
        QFETCH(QStringList, names);
        // QTEST compares the result with the "joined" column of the current row.
        QTEST(translationrunner::quoteAndJoinFileNames(names), "joined");
    }
};

ZYV_TEST_MAIN(TestFileListQuoting)
#include "tst_filelistquoting.moc"
