/*
 * Feeds XML texts held in memory to ZQWXmlReader and checks either the element tree it returns or
 * the reason, line and column of the exception it throws. Qt Test runs a slot ending in _data
 * first and then calls the slot of the same name once per row, so a column and the QFETCH that
 * reads it must change together. The tables of refusals also hold close neighbours that must be
 * accepted, with "read" as the expected text. Some bodies are made large on purpose, and shrinking
 * them would leave the reader's handling of many names or values untested.
 */
#include "zyvtest.h"

#include "wsmodel/workspaceloaderexception.h"
#include "wsmodel/zqwxmlreader.h"

#include <QtCore/QPoint>

namespace {

// The reason the reader gives for refusing `body`, or "read" when it reads it.
QString zqwxmlreaderRefusal(const QByteArray& body)
{
    // The text comes from `body`; the file name is just handed to the reader. An exception of
    // another type is not caught here and so fails the test instead of passing for a refusal.
    try {
        ZQWXmlReader(QStringLiteral("body.xml")).read(body);
    } catch (const WorkspaceLoaderException& e) {
        return e.reason();
    }
    return QStringLiteral("read");
}

} // namespace

// The class sits in a source file, so its moc output is included at the end of the file; without
// that the code Q_OBJECT declares would be missing at link time.
class TestZqwXmlReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void valuesReadAsWrittenWhetherSharedOrNot();
    void failuresInLongValuesNameTheirPlace_data();
    void failuresInLongValuesNameTheirPlace();
    void attributeGivenTwiceIsRefused_data();
    void attributeGivenTwiceIsRefused();
    void endTagsMatchTheirElement_data();
    void endTagsMatchTheirElement();
    void elementsKnowWhereTheyStand_data();
    void elementsKnowWhereTheyStand();
};

// The reader shares short values that repeat and learns per attribute name whether they do; what it
// reads must not depend on it. Here: values that repeat (more of them than the reader keeps), values
// that never do, and values with references or text outside ASCII, which are never shared.
void TestZqwXmlReader::valuesReadAsWrittenWhetherSharedOrNot()
{
    // Over the run r takes 0, 0, 1, 1 and so on up to 24999 twice, u runs from u0 to u49999
    // without repeating, and f cycles through f0 to f6.
    const int count = 50000;
    const auto repeating = [](int i) { return QString::number(i / 2); }; // 25,000 values, each twice
    const auto unique = [](int i) { return QStringLiteral("u%1").arg(i); };
    const auto few = [](int i) { return QStringLiteral("f%1").arg(i % 7); };
    QByteArray body = "<workspace>\n";
    for (int i = 0; i < count; ++i) {
        body += "<prop r=\"" + repeating(i).toLatin1() + "\" u=\"" + unique(i).toLatin1() + "\" f=\""
            + few(i).toLatin1() + "\"";
        // The literal is split after \x9f because a hex escape takes all hex digits that follow,
        // and the "e" would be one of them. The line break is written as &#10;, so the element
        // still fills one line of the body and the line check below holds. Fifty elements get
        // these extra attributes, at 0, 1000 and so on up to 49000.
        if (i % 1000 == 0)
            body += " t=\"a&amp;b&#10;Stra\xc3\x9f" "e\" s=\"Haltestellen-Stra\xc3\x9f" "e\"";
        body += "/>\n";
    }
    body += "</workspace>\n";
    const ZQWElement root = ZQWXmlReader(QStringLiteral("body.xml")).read(body);
    QCOMPARE(root.children.size(), std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const ZQWElement& e = root.children[std::size_t(i)];
        QCOMPARE(e.name, QStringLiteral("prop"));
        QCOMPARE(e.line, i + 2);
        QCOMPARE(e.attribute(u"r"), repeating(i));
        QCOMPARE(e.attribute(u"u"), unique(i));
        QCOMPARE(e.attribute(u"f"), few(i));
        if (i % 1000 == 0) {
            QCOMPARE(e.attributes.size(), 5);
            QCOMPARE(e.attribute(u"t"), QStringLiteral("a&b\nStraße"));
            QCOMPARE(e.attribute(u"s"), QStringLiteral("Haltestellen-Straße"));
        } else {
            QCOMPARE(e.attributes.size(), 3);
        }
    }
}

// Values are read several bytes at a time; lines and columns still count every byte.
void TestZqwXmlReader::failuresInLongValuesNameTheirPlace_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("reason");
    QTest::newRow("\"<\" after a line break in a value")
        << QByteArray("<workspace a=\"0123456789\n0123456789\" b=\"xxxxxxxxxxxxxxxx<\"/>") << 2 << 32
        << QStringLiteral("\"<\" inside an attribute value");
    // The text up to the opening quote is 14 characters and five accented letters follow, so "<"
    // is at column 20. Those letters take two bytes each; counting bytes would give 25.
    QTest::newRow("\"<\" after text outside ASCII")
        << QByteArray("<workspace a=\"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9<\"/>") << 1 << 20
        << QStringLiteral("\"<\" inside an attribute value");
    QTest::newRow("value not closed") << QByteArray("<workspace>\n  <prop a=\"0123456789012345678901234")
                                      << 2 << 11 << QStringLiteral("an attribute value is not closed");
    // The place is that of the "&": 14 characters before the value, 16 digits, then column 31.
    QTest::newRow("unknown entity after a long run")
        << QByteArray("<workspace a=\"0123456789012345&nbsp;\"/>") << 1 << 31
        << QStringLiteral("unknown entity \"&nbsp;\"");
}

void TestZqwXmlReader::failuresInLongValuesNameTheirPlace()
{
    QFETCH(QByteArray, body);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, reason);
    try {
        ZQWXmlReader(QStringLiteral("body.xml")).read(body);
        // Reached when the reader accepts the body; without it such a row would pass with nothing
        // compared.
        QFAIL("read");
    } catch (const WorkspaceLoaderException& e) {
        QCOMPARE(e.reason(), reason);
        QCOMPARE(e.line(), line);
        QCOMPARE(e.column(), column);
    }
}

void TestZqwXmlReader::attributeGivenTwiceIsRefused_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("reason");
    QTest::newRow("first and last") << QByteArray("<workspace a=\"1\" b=\"2\" a=\"3\"/>")
                                    << QStringLiteral("the attribute a appears twice");
    QTest::newRow("same value") << QByteArray("<workspace><prop k=\"v\" k=\"v\"/></workspace>")
                                << QStringLiteral("the attribute k appears twice");
    QTest::newRow("names differing in case") << QByteArray("<workspace k=\"1\" K=\"1\"/>") << QStringLiteral("read");
    // More distinct names than the reader keeps: names past those are compared by their text.
    QByteArray many = "<workspace>\n";
    // Twenty elements with 250 names each give n0 to n4999, all distinct, so nothing in this part
    // is refused.
    for (int element = 0; element < 20; ++element) {
        many += "<prop";
        for (int i = 0; i < 250; ++i)
            many += " n" + QByteArray::number(element * 250 + i) + "=\"1\"";
        many += "/>\n";
    }
    QTest::newRow("names past the kept ones, distinct") << many + "<prop late1=\"1\" late2=\"1\"/>\n</workspace>"
                                                        << QStringLiteral("read");
    // n4999 is the last name of the loop, 19 * 250 + 249, and stands between the two "late"
    // attributes, so the repeat has to be found across another name.
    QTest::newRow("names past the kept ones, twice") << many + "<prop late=\"1\" n4999=\"1\" late=\"1\"/>\n</workspace>"
                                                     << QStringLiteral("the attribute late appears twice");
}

void TestZqwXmlReader::attributeGivenTwiceIsRefused()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, reason);
    QCOMPARE(zqwxmlreaderRefusal(body), reason);
}

void TestZqwXmlReader::endTagsMatchTheirElement_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("reason");
    QTest::newRow("same name, blanks before \">\"") << QByteArray("<workspace><prop></prop \n></workspace>")
                                                     << QStringLiteral("read");
    // These rows differ from "prop" by what follows or is missing after a common start, so
    // comparing a prefix of either name would wrongly accept them.
    QTest::newRow("longer name") << QByteArray("<workspace><prop></property></workspace>")
                                 << QStringLiteral("</property> does not close <prop>");
    QTest::newRow("name with a dot more") << QByteArray("<workspace><prop></prop.x></workspace>")
                                          << QStringLiteral("</prop.x> does not close <prop>");
    QTest::newRow("shorter name") << QByteArray("<workspace><prop></pro></workspace>")
                                  << QStringLiteral("</pro> does not close <prop>");
    QTest::newRow("no name") << QByteArray("<workspace><prop></ ></workspace>") << QStringLiteral("expected a name");
    QTest::newRow("an attribute") << QByteArray("<workspace><prop></prop a=\"1\"></workspace>")
                                  << QStringLiteral("expected \">\"");
    QTest::newRow("name at the end of the text") << QByteArray("<workspace></workspace")
                                                 << QStringLiteral("expected \">\"");
    // More distinct element names than the reader keeps: the later ones are matched all the same.
    QByteArray many = "<workspace>";
    // The names e0 to e4199 are each used once, and the elements close themselves, so the first
    // end tag the reader has to match is the one after <late>.
    for (int i = 0; i < 4200; ++i)
        many += "<e" + QByteArray::number(i) + "/>";
    QTest::newRow("names past the kept ones") << many + "<late></late></workspace>" << QStringLiteral("read");
    QTest::newRow("names past the kept ones, not closed")
        << many + "<late></lat></workspace>" << QStringLiteral("</lat> does not close <late>");
}

void TestZqwXmlReader::endTagsMatchTheirElement()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, reason);
    QCOMPARE(zqwxmlreaderRefusal(body), reason);
}

// Lines and columns of the document element's children (columns count characters, not bytes).
void TestZqwXmlReader::elementsKnowWhereTheyStand_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QList<QPoint>>("places"); // column, line
    QTest::newRow("indented by blanks and tabs")
        << QByteArray("<workspace>\n  <a/>\n\t \t<b/>\n                   <c/>\r\n<d/></workspace>")
        << QList<QPoint>{{3, 2}, {4, 3}, {20, 4}, {1, 5}};
    // Two blanks and the twelve characters of the comment, its two accented letters counted once
    // each, then a blank, put <a/> at column 16.
    QTest::newRow("after a comment outside ASCII")
        << QByteArray("<workspace>\n  <!-- \xc3\xa9t\xc3\xa9 --> <a/>\n<b/></workspace>")
        << QList<QPoint>{{16, 2}, {1, 3}};
    QTest::newRow("after a value outside ASCII on the same line")
        << QByteArray("<workspace>\n    <a v=\"\xc3\xa9\xc3\xa9\"/><b/>\n</workspace>")
        << QList<QPoint>{{5, 2}, {16, 2}};
    QTest::newRow("after a value across lines")
        << QByteArray("<workspace>\n <a v=\"1\n22\"/>  <b/></workspace>") << QList<QPoint>{{2, 2}, {8, 3}};
}

void TestZqwXmlReader::elementsKnowWhereTheyStand()
{
    QFETCH(QByteArray, body);
    QFETCH(QList<QPoint>, places);
    const ZQWElement root = ZQWXmlReader(QStringLiteral("body.xml")).read(body);
    QList<QPoint> read;
    // QPoint holds the column as x and the line as y, the same order as in the table.
    for (const ZQWElement& child : root.children)
        read.append(QPoint(child.column, child.line));
    QCOMPARE(read, places);
}

ZYV_TEST_MAIN(TestZqwXmlReader)
#include "tst_zqwxmlreader.moc"
