/*
 * Checks an encoding that replaces separators, quotes, brackets and other special characters by
 * tokens in angle brackets, and the decoding that reverses it. Because an encoded text holds no
 * comma or blank, a list can be joined with such a separator and split again without mistaking an
 * item's own characters for it.
 */
#include "zyvtest.h"

#include "uicore/parsabletext.h"

using namespace ui::core;

class TestParsableText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knownForms_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("at") << "@Value(x)"
                            << "<at>Value<openparen>x<closeparen>";
        // Angle brackets enclose the tokens, so they have to be encoded themselves.
        QTest::newRow("brackets and angles") << "[<>]"
                                             << "<openbracket><lt><gt><closebracket>";
        QTest::newRow("quotes") << "'\""
                                << "<apos><quote>";
        QTest::newRow("slashes") << "a/b\\c"
                                 << "a<solidus>b<backslash>c";
        QTest::newRow("separators") << "a, b"
                                    << "a<comma><space>b";
        QTest::newRow("line ends") << "a\nb\r"
                                   << "a<lf>b<cr>";
        // A character without a token name is written as u and its code point in hex: the colon is
        // 3a, filled up to four digits.
        QTest::newRow("colon as code point") << ":"
                                             << "<u003a>";
        QTest::newRow("plain word") << "Tester_1.0-x"
                                    << "Tester_1.0-x";
    }
    void knownForms()
    {
        QFETCH(QString, plain);
        QFETCH(QString, encoded);
        QCOMPARE(zyvParsableTextEncode(plain), encoded);
        QCOMPARE(zyvParsableTextDecode(encoded), plain);
    }

    void roundTripNeverLeavesASeparator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks and commas") << " a , b ";
        // This text looks like two tokens. Unless its angle brackets are encoded, decoding would
        // turn it into a blank and an A.
        QTest::newRow("already looks encoded") << "<space><u0041>";
        QTest::newRow("unicode") << "Straße 日本 Ωμέγα";
        // In a QString this character takes two UTF-16 units, and both have to come back in order.
        QTest::newRow("outside the basic plane") << QString::fromUtf8("map \xF0\x9F\x97\xBA");
        QTest::newRow("controls") << QString::fromLatin1("\t\x01\x7f");
        QTest::newRow("percent and dollar") << "$(NAME)%x";
    }
    void roundTripNeverLeavesASeparator()
    {
        QFETCH(QString, text);
        const QString encoded = zyvParsableTextEncode(text);
        QCOMPARE(zyvParsableTextDecode(encoded), text);
        for (const QChar c : QStringLiteral(" ,\"'/\\\n\r\t()[]@"))
            QVERIFY2(!encoded.contains(c), qPrintable(encoded));
    }

    // A token that cannot be read is kept as text, so decoding loses nothing from input that was
    // never encoded.
    void badTokensDecodeToThemselves_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown name") << "<nonsense>";
        QTest::newRow("unterminated") << "abc<space";
        QTest::newRow("bad hex") << "<u00zz>";
        QTest::newRow("lone angle") << "<";
        QTest::newRow("empty token") << "<>";
    }
    void badTokensDecodeToThemselves()
    {
        QFETCH(QString, text);
        QCOMPARE(zyvParsableTextDecode(text), text);
    }

    void decodedSplitAndEncodedJoin()
    {
        const QStringList items{"RUNTIME_MACROS", "A,b", "", "x y"};
        // The comma inside the second item is encoded, so four items give exactly three commas.
        // The empty item keeps its place between two of them.
        const QString joined = zyvParsableTextEncodedJoin(items, QStringLiteral(","));
        QCOMPARE(joined.count(u','), items.size() - 1);
        QCOMPARE(zyvParsableTextDecodedSplit(joined, QStringLiteral(",")), items);
        // Empty text gives no items rather than one empty item.
        QCOMPARE(zyvParsableTextDecodedSplit(QString(), QStringLiteral(",")), QStringList());
        // Without a separator nothing is split, and the whole text is decoded as one item.
        QCOMPARE(zyvParsableTextDecodedSplit(QStringLiteral("a<comma>b"), QString()), QStringList{"a,b"});
    }
};

ZYV_TEST_MAIN(TestParsableText)
#include "tst_parsabletext.moc"
