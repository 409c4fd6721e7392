/*
 * Checks the natural order of texts: digit runs compare by value and letters without regard to
 * case, while leading zeros and case break the ties that remain. naturalCompare gives -1, 0 or 1,
 * naturalStringCompare is its less-than form, naturalSortStringList sorts a list in place, and
 * NaturalSortKey holds a text prepared for comparing. Data rows fix single decisions; the tests
 * built on sample() check laws that have to hold between all its texts.
 */
#include "zyvtest.h"

#include "uicore/naturalsort.h"
#include "uicore/naturalsortkey.h"

using namespace ui::core;

class TestNaturalSort : public QObject
{
    Q_OBJECT

private:
    // Texts that exercise digit runs, case, leading zeros and mixed digit/letter positions.
    static QStringList sample()
    {
        // Groups such as B2, b2, B02 and B002 differ in case or zeros alone, so the tie-breaks
        // decide between them. No text occurs twice, which isAStrictTotalOrder and
        // sortIsIndependentOfInputOrder build on.
        return {"B10",
                "B2",
                "b2",
                "B02",
                "B002",
                "B",
                "b",
                "",
                "a",
                "A",
                "Apple",
                "apple",
                "Banana",
                "x1y2",
                "x1y10",
                "x01y2",
                "x",
                "10",
                "9",
                "09",
                "1.5",
                "1.10",
                "_a",
                "a_",
                "a b",
                "ab",
                "Z",
                "ä",
                "file99999999999999999999",
                "file100000000000000000000",
                "Ω",
                "B\u0663", // an Arabic-Indic three
                "B\u0660\u0663",
                "B\u0661\u0660"};
    }

private Q_SLOTS:
    void compare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected");

        // Plain character order would put B10 first, because 1 is below 2. By value, 2 is below
        // 10.
        QTest::newRow("B2 before B10") << "B2"
                                       << "B10" << -1;
        QTest::newRow("B10 after B9") << "B10"
                                      << "B9" << 1;
        // By character code B (66) comes before a (97), so a comparison that minds case would give
        // the opposite result.
        QTest::newRow("case-blind letters") << "apple"
                                            << "Banana" << -1;
        QTest::newRow("upper before lower when otherwise equal") << "Apple"
                                                                 << "apple" << -1;
        QTest::newRow("fewer leading zeros first") << "B2"
                                                   << "B02" << -1;
        // Zeros count after all values are equal: 02 has the extra zero, but 2 is below 3 and that
        // settles it.
        QTest::newRow("value beats zeros") << "B02"
                                           << "B3" << -1;
        QTest::newRow("prefix first") << "B"
                                      << "B1" << -1;
        QTest::newRow("empty first") << ""
                                     << "a" << -1;
        QTest::newRow("digits before letters") << "1"
                                               << "a" << -1;
        QTest::newRow("second number decides") << "x1y2"
                                               << "x1y10" << -1;
        // The dot is no decimal point. The numbers after it are compared as 5 and 10, so 1.5 comes
        // first.
        QTest::newRow("version-like") << "1.5"
                                      << "1.10" << -1;
        // Both numbers are too large for 64 bits, so converting the digit runs to integers would
        // overflow. The second is larger by one.
        QTest::newRow("huge numbers") << "file99999999999999999999"
                                      << "file100000000000000000000" << -1;
        QTest::newRow("identical") << "Same 12"
                                   << "Same 12" << 0;
        // Both runs have the value 0, so the shorter one comes first.
        QTest::newRow("zeros only") << "0"
                                    << "00" << -1;
    }
    void compare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        // The exact values -1, 0 and 1 are expected, not just the sign.
        QCOMPARE(naturalCompare(a, b), expected);
        QCOMPARE(naturalCompare(b, a), -expected);
        // For identical texts the less-than form has to be false, as sorting functions require.
        QCOMPARE(naturalStringCompare(a, b), expected < 0);
    }

    void sort_data()
    {
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("ports") << QStringList{"Output10", "Output2", "Output1"}
                               << QStringList{"Output1", "Output2", "Output10"};
        // Case decides between texts that are otherwise equal, so Alpha and alpha stay together
        // instead of all capitals coming first.
        QTest::newRow("mixed case") << QStringList{"beta", "Alpha", "alpha", "Beta"}
                                    << QStringList{"Alpha", "alpha", "Beta", "beta"};
        QTest::newRow("duplicates kept") << QStringList{"b", "a", "b"} << QStringList{"a", "b", "b"};
        QTest::newRow("empty list") << QStringList{} << QStringList{};
    }
    void sort()
    {
        QFETCH(QStringList, input);
        QFETCH(QStringList, expected);
        naturalSortStringList(input);
        QCOMPARE(input, expected);
    }

    // Sorting needs a strict weak ordering: irreflexive, antisymmetric, transitive, and equal only
    // for identical texts (so every sort gives the same order).
    void isAStrictTotalOrder()
    {
        // The three nested loops run over the 34 texts, 34 × 34 × 34 = 39304 rounds, so each text
        // added to the sample makes this test noticeably longer.
        const QStringList texts = sample();
        for (const QString& a : texts) {
            QCOMPARE(naturalCompare(a, a), 0);
            for (const QString& b : texts) {
                const int ab = naturalCompare(a, b);
                QCOMPARE(ab, -naturalCompare(b, a));
                // Zero for two different texts would leave their order to the sorting algorithm.
                QCOMPARE(ab == 0, a == b);
                for (const QString& c : texts) {
                    // Transitivity says something about chains a < b < c alone, so other triples
                    // are passed over.
                    if (ab < 0 && naturalCompare(b, c) < 0)
                        QVERIFY2(naturalCompare(a, c) < 0, qPrintable(a + " < " + b + " < " + c));
                }
            }
        }
    }

    // A key read once orders its text as the comparison does, against every other text of the sample.
    void keysCompareAsTheirTexts()
    {
        const QStringList texts = sample();
        for (const QString& a : texts)
            for (const QString& b : texts)
                QVERIFY2(NaturalSortKey(a).compare(NaturalSortKey(b)) == naturalCompare(a, b),
                         qPrintable(a + " against " + b));
    }

    void sortIsIndependentOfInputOrder()
    {
        QStringList forward = sample();
        // The same texts in reverse. As no two of them compare equal, there is just one sorted
        // order, and even an unstable sort has to reach it from both ends.
        QStringList backward(forward.crbegin(), forward.crend());
        naturalSortStringList(forward);
        naturalSortStringList(backward);
        QCOMPARE(forward, backward);
    }
};

ZYV_TEST_MAIN(TestNaturalSort)
#include "tst_naturalsort.moc"
