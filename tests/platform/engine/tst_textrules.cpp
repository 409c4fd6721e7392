// The engine's text rules, run by the engine program on small CSV datasets: what each writes, byte for
// byte, on each of its output ports.
#include "zyvenginefixture.h"
#include "zyvtest.h"

#include <QTemporaryDir>

using namespace zyvenginetest;

// Nearly all cases are rows of rules(): a chain of rules with their parameters, a CSV input and
// the exact text expected after the last rule. Rules in a chain run in the order listed, each
// seeing what the one before it wrote, so reordering them can change the result.
class TestTextRules : public RuleTest
{
    Q_OBJECT

private Q_SLOTS:
    void rules_data()
    {
        QTest::addColumn<Chain>("chain");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");

        // Shared by three rows. The third name has three words and does not end in Road or Lane,
        // so it shows what happens to a feature the patterns below do not match.
        const QByteArray names("id,name\n1,Harbour Road\n2,Mill Lane\n3,Old Quarry Track\n");
        // Parameter values spell a blank as <space>, and @Value(id) takes the attribute from the
        // same feature. "Harbour Road" becomes "Road of Harbour #1", then plain "a" to "A" gives
        // "RoAd of HArbour #1". "Old Quarry Track" passes the first rule unchanged and is altered
        // only by the second.
        QTest::newRow("replacer: regular expression with groups, then plain text")
            << chainOf({{QStringLiteral("StringReplacer"),
                          Parameters{{QStringLiteral("REPLACE_ATTRS"), QStringLiteral("name")},
                            {QStringLiteral("FIND_TEXT"), QStringLiteral("^(\\w+)<space>(Road|Lane)$")},
                            {QStringLiteral("REPLACEMENT"), QStringLiteral("\\2<space>of<space>\\1<space>#@Value(id)")},
                            {QStringLiteral("USE_REGEX"), QStringLiteral("Yes")}}},
                         {QStringLiteral("StringReplacer"),
                          Parameters{{QStringLiteral("REPLACE_ATTRS"), QStringLiteral("name")},
                            {QStringLiteral("FIND_TEXT"), QStringLiteral("a")},
                            {QStringLiteral("REPLACEMENT"), QStringLiteral("A")},
                            {QStringLiteral("USE_REGEX"), QStringLiteral("No")}}}})
            << names << QByteArray("id,name\n1,RoAd of HArbour #1\n2,LAne of Mill #2\n3,Old QuArry TrAck\n");

        // The label is built before the padding, so it holds "1" and not "001". LENGTH is a
        // minimum: "Mill Lane" has 9 characters and gains one dot, while "Harbour Road" with 12
        // and "Old Quarry Track" with 16 stay uncut.
        QTest::newRow("concatenator and padder")
            << chainOf({{QStringLiteral("StringConcatenator"),
                          Parameters{{QStringLiteral("STRING_PARTS"), QStringLiteral("@Value(name)<space>(@Value(id))")},
                            {QStringLiteral("RESULT_ATTR"), QStringLiteral("label")}}},
                         {QStringLiteral("StringPadder"),
                          Parameters{{QStringLiteral("PAD_ATTRS"), QStringLiteral("id")}, {QStringLiteral("LENGTH"), QStringLiteral("3")},
                            {QStringLiteral("PAD_CHARACTER"), QStringLiteral("0")}, {QStringLiteral("SIDE"), QStringLiteral("Left")}}},
                         {QStringLiteral("StringPadder"),
                          Parameters{{QStringLiteral("PAD_ATTRS"), QStringLiteral("name")}, {QStringLiteral("LENGTH"), QStringLiteral("10")},
                            {QStringLiteral("PAD_CHARACTER"), QStringLiteral(".")}, {QStringLiteral("SIDE"), QStringLiteral("Right")}}}})
            << names
            << QByteArray("id,name,label\n001,Harbour Road,Harbour Road (1)\n002,Mill Lane.,Mill Lane (2)\n"
                          "003,Old Quarry Track,Old Quarry Track (3)\n");

        // The brackets and bars make the remaining blanks visible: " x " loses both, " y " keeps
        // its right one and " z " its left one, giving "[x|y | z]". No RESULT_ATTR is set, so the
        // joined text lands in _concatenated, which the last rule keeps as the only column.
        QTest::newRow("trimmer on each side")
            << chainOf({{QStringLiteral("StringTrimmer"), Parameters{{QStringLiteral("TRIM_ATTRS"), QStringLiteral("a")}, {QStringLiteral("TRIM_TYPE"), QStringLiteral("Both")}}},
                         {QStringLiteral("StringTrimmer"), Parameters{{QStringLiteral("TRIM_ATTRS"), QStringLiteral("b")}, {QStringLiteral("TRIM_TYPE"), QStringLiteral("Left")}}},
                         {QStringLiteral("StringTrimmer"), Parameters{{QStringLiteral("TRIM_ATTRS"), QStringLiteral("c")}, {QStringLiteral("TRIM_TYPE"), QStringLiteral("Right")}}},
                         {QStringLiteral("StringConcatenator"), Parameters{{QStringLiteral("STRING_PARTS"), QStringLiteral("[@Value(a)|@Value(b)|@Value(c)]")}}},
                         {QStringLiteral("AttributeKeeper"), Parameters{{QStringLiteral("KEEP_ATTRS"), QStringLiteral("_concatenated")}}}})
            << QByteArray("a,b,c\n\" x \",\" y \",\" z \"\n") << QByteArray("_concatenated\n[x|y | z]\n");

        // Two output ports are named here, so the expected text has a "# PORT" section for each,
        // with its own header line. ROAD matches "Road" because case is ignored, yet the groups
        // keep the input's spelling and are numbered from {0}. A feature that does not match gets
        // none of the added attributes.
        QTest::newRow("searcher keeps its groups")
            << chainOf({{QStringLiteral("StringSearcher"),
                          Parameters{{QStringLiteral("SEARCH_ATTR"), QStringLiteral("name")},
                            {QStringLiteral("REGEX"), QStringLiteral("^(\\w+)<space>(ROAD|LANE)$")},
                            {QStringLiteral("CASE_SENSITIVE"), QStringLiteral("No")}},
                          {QStringLiteral("MATCHED"), QStringLiteral("NOT_MATCHED")}}},
                        true)
            << names
            << QByteArray("# MATCHED\nid,name,_first_match,_matched_parts{0},_matched_parts{1}\n"
                          "1,Harbour Road,Harbour Road,Harbour,Road\n2,Mill Lane,Mill Lane,Mill,Lane\n"
                          "# NOT_MATCHED\nid,name\n3,Old Quarry Track\n");

        // Indexes count from 0, both ends are included and negative ones count from the end: 0 to
        // 2 of "Harbour Road" is "Har", -4 to -1 is "Road". For "Ab" the range is cut to the text,
        // so both give "Ab". A start behind the end, 5 to 2, yields an empty value and no error.
        QTest::newRow("substrings from the start and from the end")
            << chainOf({{QStringLiteral("SubstringExtractor"),
                          Parameters{{QStringLiteral("SOURCE_ATTR"), QStringLiteral("name")}, {QStringLiteral("START_INDEX"), QStringLiteral("0")},
                            {QStringLiteral("END_INDEX"), QStringLiteral("2")}, {QStringLiteral("RESULT_ATTR"), QStringLiteral("head")}}},
                         {QStringLiteral("SubstringExtractor"),
                          Parameters{{QStringLiteral("SOURCE_ATTR"), QStringLiteral("name")}, {QStringLiteral("START_INDEX"), QStringLiteral("-4")},
                            {QStringLiteral("END_INDEX"), QStringLiteral("-1")}, {QStringLiteral("RESULT_ATTR"), QStringLiteral("tail")}}},
                         {QStringLiteral("SubstringExtractor"),
                          Parameters{{QStringLiteral("SOURCE_ATTR"), QStringLiteral("name")}, {QStringLiteral("START_INDEX"), QStringLiteral("5")},
                            {QStringLiteral("END_INDEX"), QStringLiteral("2")}, {QStringLiteral("RESULT_ATTR"), QStringLiteral("none")}}}})
            << QByteArray("id,name\n1,Harbour Road\n2,Ab\n")
            << QByteArray("id,name,head,tail,none\n1,Harbour Road,Har,Road,\n2,Ab,Ab,Ab,\n");

        // Title also lowers the rest of a word ("oLD" to "Old") and starts a new word after a
        // hyphen, while "2nd" stays because its word begins with a digit. Upper case may lengthen
        // a text: "straße" has 6 letters, "STRASSE" 7. The option "upper" takes effect although it
        // is written without a capital, unlike "Title" and "Lower".
        QTest::newRow("case changes")
            << chainOf({{QStringLiteral("CaseChanger"), Parameters{{QStringLiteral("CASE_ATTRS"), QStringLiteral("a")}, {QStringLiteral("CASE_CHANGE"), QStringLiteral("Title")}}},
                         {QStringLiteral("CaseChanger"), Parameters{{QStringLiteral("CASE_ATTRS"), QStringLiteral("b")}, {QStringLiteral("CASE_CHANGE"), QStringLiteral("upper")}}},
                         {QStringLiteral("CaseChanger"), Parameters{{QStringLiteral("CASE_ATTRS"), QStringLiteral("c")}, {QStringLiteral("CASE_CHANGE"), QStringLiteral("Lower")}}}})
            << QByteArray("a,b,c\noLD quarry-track o'neil 2nd,straße,ÉCOLE\n")
            << QByteArray("a,b,c\nOld Quarry-Track O'Neil 2nd,STRASSE,école\n");
        // Words: a one-letter part before an apostrophe is a word of its own, a longer one is not.
        QTest::newRow("title case of names with apostrophes")
            << chainOf({{QStringLiteral("CaseChanger"), Parameters{{QStringLiteral("CASE_ATTRS"), QStringLiteral("name")}, {QStringLiteral("CASE_CHANGE"), QStringLiteral("Title")}}}})
            << QByteArray("name\nCÔTE D'IVOIRE\npeople's republic\nl\u2019aquila\nrock'n'roll\nst. john's\nguinea-bissau\n")
            << QByteArray("name\nCôte D'Ivoire\nPeople's Republic\nL\u2019Aquila\nRock'n'Roll\nSt. John's\nGuinea-Bissau\n");

        // 1234567.891 is rounded to two decimals and -1234.5 is filled up to them; the sign stays
        // in front of the first group. The separator is given as <apos>, which stands for an
        // apostrophe.
        QTest::newRow("number formatter; text stays")
            << chainOf({{QStringLiteral("NumberFormatter"),
                          Parameters{{QStringLiteral("NUMBER_ATTRS"), QStringLiteral("n")}, {QStringLiteral("DECIMALS"), QStringLiteral("2")},
                            {QStringLiteral("THOUSANDS_SEPARATOR"), QStringLiteral("<apos>")}}}})
            << QByteArray("n\n1234567.891\n-1234.5\n12\nabc\n")
            << QByteArray("n\n1'234'567.89\n-1'234.50\n12.00\nabc\n");

        // The two columns mirror each other. A blank becomes %20 and not a plus sign, the slash is
        // encoded too, and é gives two escapes because its UTF-8 form has two bytes.
        QTest::newRow("URL encoding there and back")
            << chainOf({{QStringLiteral("URLEncoder"), Parameters{{QStringLiteral("URL_ATTRS"), QStringLiteral("a")}, {QStringLiteral("DIRECTION"), QStringLiteral("Encode")}}},
                         {QStringLiteral("URLEncoder"), Parameters{{QStringLiteral("URL_ATTRS"), QStringLiteral("b")}, {QStringLiteral("DIRECTION"), QStringLiteral("Decode")}}}})
            << QByteArray("a,b\na b&c/é,a%20b%26c%2F%C3%A9\n") << QByteArray("a,b\na%20b%26c%2F%C3%A9,a b&c/é\n");

        // A character the encoding lacks becomes one question mark and the run goes on. The euro
        // sign is lost in ISO-8859-1 but kept in WINDOWS-1252. The emoji takes two UTF-16 units in
        // a QString and still gives a single mark.
        QTest::newRow("encodings that cannot hold a character")
            << chainOf({{QStringLiteral("AttributeEncoder"), Parameters{{QStringLiteral("ENCODE_ATTRS"), QStringLiteral("a")}, {QStringLiteral("ENCODING"), QStringLiteral("ISO-8859-1")}}},
                         {QStringLiteral("AttributeEncoder"), Parameters{{QStringLiteral("ENCODE_ATTRS"), QStringLiteral("b")}, {QStringLiteral("ENCODING"), QStringLiteral("WINDOWS-1252")}}},
                         {QStringLiteral("AttributeEncoder"), Parameters{{QStringLiteral("ENCODE_ATTRS"), QStringLiteral("c")}, {QStringLiteral("ENCODING"), QStringLiteral("UTF-8")}}}})
            << QByteArray("a,b,c\ncafé €5 ő,café €5 ő 😀,ő 😀\n") << QByteArray("a,b,c\ncafé ?5 ?,café €5 ? ?,ő 😀\n");
    }

    void rules()
    {
        QFETCH(Chain, chain);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        // The expected bytes are UTF-8 and must be converted as such; read as Latin-1, each é
        // would turn into two characters.
        checkChain(folder(), chain, input, QString::fromUtf8(expected));
    }

    // Two features hold the same text "abc", so a message written for each feature would be
    // counted twice.
    void textInANumberIsReportedOnce()
    {
        QString log;
        runChain(folder(),
                 chainOf({{QStringLiteral("NumberFormatter"), Parameters{{QStringLiteral("NUMBER_ATTRS"), QStringLiteral("n")}}}}),
                 QByteArray("n\nabc\nabc\n"), &log);
        // The captured log begins with the exit code: text in a number attribute is reported but
        // does not fail the run.
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        // Counts the message, as a mere search for it would also pass when it is repeated.
        QCOMPARE(log.count(QStringLiteral("NumberFormatter_2: 'abc' is not a number and stays as it is")), 1);
    }
};

ZYV_TEST_MAIN(TestTextRules)
#include "tst_textrules.moc"
