/*
 * Matches the pattern that the completer builds from a typed word against names, and checks that
 * awkward input still gives a valid regular expression. Each typed character has to begin a word
 * of the name, in order, and case is ignored.
 */
#include "zyvtest.h"

#include "widgets/qzyvcompleter.h"

// The camel-case pattern of a typed word: each character starts a word of the name.
class TestCompleter : public QObject
{
    Q_OBJECT

private slots:
    void camelCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        QTest::newRow("initials") << "am"
                                  << "AttributeManager" << true;
        QTest::newRow("upper-case typed") << "AM"
                                          << "AttributeManager" << true;
        // The "t" is inside "Attribute", and no later word starts with T.
        QTest::newRow("inside a word is no start") << "at"
                                                   << "AttributeManager" << false;
        // "c" takes the start of "CSV" and "r" the R of "Reader", so a word can begin straight
        // after a run of capitals.
        QTest::newRow("acronym then word") << "cr"
                                           << "CSVReader" << true;
        QTest::newRow("words with blanks") << "cr"
                                           << "CSV reader" << true;
        QTest::newRow("three words") << "sfr"
                                     << "StatisticsFileReader" << true;
        // Every character needs a word of its own: "a" takes "Attribute", and "t" then finds no
        // word to start.
        QTest::newRow("word prefix then initial") << "atm"
                                                  << "AttributeManager" << false;
        // A digit counts as a word start, here the 2 after "Reprojector".
        QTest::newRow("digit word") << "r2"
                                    << "Reprojector2D" << true;
        QTest::newRow("metacharacter literal") << "a("
                                               << "A (b)" << true;
        // An unescaped dot would match the B, so this row fails if typed text is not escaped.
        QTest::newRow("metacharacter not a wildcard") << "a."
                                                      << "AB" << false;
        QTest::newRow("backslash") << "a\\"
                                   << "A\\B" << true;
    }

    void camelCase()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(bool, matches);
        // The group keeps the anchor in force for the whole pattern, even if it holds
        // alternatives. Only the pattern text is carried over, not the options, so ignoring case
        // has to be built into the pattern itself.
        const QRegularExpression expression(QStringLiteral("^(?:") + QZYVCompleter::toCamelCaseQRegExp(typed).pattern()
                                            + QStringLiteral(")"));
        // An invalid expression matches nothing and would let the rows that expect false pass
        // unnoticed.
        QVERIFY2(expression.isValid(), qPrintable(expression.errorString()));
        QCOMPARE(expression.match(name).hasMatch(), matches);
    }

    void everyTextGivesAValidPattern_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("specials") << ".*+?^$|(){}[]\\/-";
        // The four-byte character takes two UTF-16 units in a QString, so the row also covers
        // building a pattern from text with surrogate pairs.
        QTest::newRow("non-ASCII") << QString::fromUtf8("Ångström ß \xF0\x9F\x98\x80");
        QTest::newRow("empty") << QString();
    }

    void everyTextGivesAValidPattern()
    {
        QFETCH(QString, typed);
        QVERIFY(QZYVCompleter::toCamelCaseQRegExp(typed).isValid());
    }
};

ZYV_TEST_MAIN(TestCompleter)
#include "tst_completer.moc"
