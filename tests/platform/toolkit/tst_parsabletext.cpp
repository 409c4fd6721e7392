/*
 * Checks encodeParsableText() and decodeParsableText(), which turn text into a form free of
 * separators and back again. A special character becomes a token in angle brackets, either a name
 * such as comma or the letter u with four hex digits. Tables of rows run both functions against
 * each other, one test goes through all 65536 UTF-16 code units, and the rest pin down what the
 * decoder does with tokens written by hand, well formed or not.
 */
#include "zyvtest.h"

#include "toolkit/parsabletext.h"

class TestParsableText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void encodesEachForm_data();
    void encodesEachForm();
    void roundTrips_data();
    void roundTrips();
    void everyCodeUnitRoundTripsWithoutSeparators();
    void decodesLiteralForms_data();
    void decodesLiteralForms();
    void leavesMalformedTokensAsTheyAre_data();
    void leavesMalformedTokensAsTheyAre();
};

// Each row is used in both directions, so the second column has to be the exact form the encoder
// writes and not just one the decoder accepts.
void TestParsableText::encodesEachForm_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("at") << "@"
                        << "<at>";
    QTest::newRow("openparen") << "("
                               << "<openparen>";
    QTest::newRow("closeparen") << ")"
                                << "<closeparen>";
    QTest::newRow("openbracket") << "["
                                 << "<openbracket>";
    QTest::newRow("closebracket") << "]"
                                  << "<closebracket>";
    QTest::newRow("lt") << "<"
                        << "<lt>";
    QTest::newRow("gt") << ">"
                        << "<gt>";
    QTest::newRow("apos") << "'"
                          << "<apos>";
    QTest::newRow("quote") << "\""
                           << "<quote>";
    QTest::newRow("solidus") << "/"
                             << "<solidus>";
    QTest::newRow("backslash") << "\\"
                               << "<backslash>";
    QTest::newRow("comma") << ","
                           << "<comma>";
    QTest::newRow("space") << " "
                           << "<space>";
    QTest::newRow("lf") << "\n"
                        << "<lf>";
    QTest::newRow("cr") << "\r"
                        << "<cr>";
    // Characters without a name of their own, from here on, are written as their code unit in four
    // hex digits: a colon is 0x3a and gives u003a.
    QTest::newRow("colon") << ":"
                           << "<u003a>";
    QTest::newRow("percent") << "%"
                             << "<u0025>";
    QTest::newRow("dollar") << "$"
                            << "<u0024>";
    QTest::newRow("semicolon") << ";"
                               << "<u003b>";
    QTest::newRow("tab") << "\t"
                         << "<u0009>";
    // Built from a QChar, since a NUL inside a plain literal would end the text there.
    QTest::newRow("nul") << QString(QChar(0)) << "<u0000>";
    QTest::newRow("e acute") << QString(QChar(0xe9)) << "<u00e9>";
    // All four digits are letters, so the row shows which case the encoder writes.
    QTest::newRow("hex digits lower case") << QString(QChar(0xABCD)) << "<uabcd>";
    // The encoder works on UTF-16 code units, so this character gives two tokens. 0x1F600 less
    // 0x10000 is 0xF600; its upper ten bits, 0x3d, are added to 0xd800 and its lower ten, 0x200,
    // to 0xdc00.
    QTest::newRow("outside the BMP as two forms") << QString::fromUcs4(U"\U0001F600") << "<ud83d><ude00>";
    QTest::newRow("plain characters stay") << "Abc_09-x.y"
                                           << "Abc_09-x.y";
    // A token ends at its closing bracket, so the 0 after the percent sign stays a digit of the
    // text and is not read as part of the code.
    QTest::newRow("mixed") << "ZYV_MacroValues('%0')"
                           << "ZYV_MacroValues<openparen><apos><u0025>0<apos><closeparen>";
    QTest::newRow("empty") << ""
                           << "";
}

void TestParsableText::encodesEachForm()
{
    QFETCH(QString, plain);
    QFETCH(QString, encoded);
    QCOMPARE(vxk::encodeParsableText(plain), encoded);
    QCOMPARE(vxk::decodeParsableText(encoded), plain);
}

void TestParsableText::roundTrips_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("sentence") << "Hello, world (\"quoted\") and 'single' @ [1] <2> a/b\\c";
    QTest::newRow("lines") << "first\r\nsecond\nthird";
    // The brackets of the input are encoded as well, so text that looks like tokens comes back as
    // it was and is not decoded once too often.
    QTest::newRow("looks encoded already") << "<at><space><u003a>";
    QTest::newRow("unicode") << QString::fromUtf8("Zürich – 東京 🚀");
    // Half a surrogate pair is not valid Unicode, and a detour through UTF-8 would replace it. It
    // survives because each code unit is written by itself.
    QTest::newRow("lone high surrogate") << QString(QChar(0xd800)) + "x";
    QTest::newRow("lone low surrogate") << QString(QChar(0xdc00));
    QTest::newRow("only separators") << " ,\"'\t;%|=";
}

void TestParsableText::roundTrips()
{
    QFETCH(QString, text);
    const QString encoded = vxk::encodeParsableText(text);
    QCOMPARE(vxk::decodeParsableText(encoded), text);
    // Encoding the decoded form again gives the same encoded form.
    QCOMPARE(vxk::encodeParsableText(vxk::decodeParsableText(encoded)), encoded);
}

void TestParsableText::everyCodeUnitRoundTripsWithoutSeparators()
{
    // Letters, digits, underscore, hyphen and dot stand for themselves, and the angle brackets
    // frame the tokens. Any other character in the output fails the test.
    const QString allowed = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.<>");
    // The counter is an int on purpose: a 16-bit one would wrap from 0xffff to 0 and the loop
    // would not end.
    for (int unit = 0; unit <= 0xffff; ++unit) {
        // The neighbours show that a token takes nothing from the text around it. Both are hex
        // digits too, so a decoder reading too far would swallow the b.
        const QString text = QStringLiteral("a") + QChar(char16_t(unit)) + QStringLiteral("b");
        const QString encoded = vxk::encodeParsableText(text);
        for (const QChar c : encoded) {
            // The message is built only on a failure, which keeps the passes over 65536 units
            // cheap.
            if (!allowed.contains(c))
                QFAIL(qPrintable(QStringLiteral("U+%1 encodes with the character U+%2")
                                     .arg(unit, 4, 16, QLatin1Char('0'))
                                     .arg(c.unicode(), 4, 16, QLatin1Char('0'))));
        }
        if (vxk::decodeParsableText(encoded) != text)
            QFAIL(qPrintable(QStringLiteral("U+%1 does not round-trip").arg(unit, 4, 16, QLatin1Char('0'))));
    }
}

void TestParsableText::decodesLiteralForms_data()
{
    QTest::addColumn<QString>("encoded");
    QTest::addColumn<QString>("plain");
    QTest::newRow("unused marker") << "<lt>Unused<gt>"
                                   << "<Unused>";
    QTest::newRow("macro call") << "<at>Value<openparen>X<closeparen>"
                                << "@Value(X)";
    // The decoder takes hex digits in either case, though the encoder writes them in lower case.
    // Encoding the colon again would not give this spelling, so these rows are checked in one
    // direction only.
    QTest::newRow("upper-case hex") << "<u003A>"
                                    << ":";
    QTest::newRow("plain text with a lone gt") << "a>b"
                                               << "a>b";
    // The first bracket opens no valid token, so it stays as text, and the token that starts right
    // after it is still decoded.
    QTest::newRow("lt before a token") << "<<at>"
                                       << "<@";
    QTest::newRow("adjacent forms") << "<space><space>"
                                    << "  ";
}

void TestParsableText::decodesLiteralForms()
{
    QFETCH(QString, encoded);
    QFETCH(QString, plain);
    QCOMPARE(vxk::decodeParsableText(encoded), plain);
}

// The decoder has no error to report: what it does not recognise comes back unchanged.
void TestParsableText::leavesMalformedTokensAsTheyAre_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown name") << "a<nosuchform>b";
    QTest::newRow("unterminated") << "a<space";
    QTest::newRow("lone lt at the end") << "abc<";
    QTest::newRow("empty token") << "<>";
    // A code has exactly four digits, so two here and five in the next row make no token.
    QTest::newRow("short hex") << "<u3a>";
    QTest::newRow("long hex") << "<u0003a>";
    QTest::newRow("bad hex digit") << "<u00g1>";
    // Names count in lower case only, unlike hex digits.
    QTest::newRow("wrong case name") << "<SPACE>";
    QTest::newRow("very long token") << "<" + QString(5000, QLatin1Char('x')) + ">";
    // No bracket is ever closed. A search from each one to the end of the text would take about
    // 12.5 million steps for these 5000 characters.
    QTest::newRow("many lt") << QString(5000, QLatin1Char('<'));
}

void TestParsableText::leavesMalformedTokensAsTheyAre()
{
    QFETCH(QString, text);
    QCOMPARE(vxk::decodeParsableText(text), text);
}

ZYV_TEST_MAIN(TestParsableText)
#include "tst_parsabletext.moc"
