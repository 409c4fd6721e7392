// The engine's rules over lists, groups of values, dates, JSON and XML, run by the engine program on
// small CSV datasets: what each writes, byte for byte, on each of its output ports.
#include "zyvenginefixture.h"
#include "zyvtest.h"

#include <QTemporaryDir>

using namespace zyvenginetest;

// One table drives nearly all of this: a row holds a chain, its CSV input and the whole expected
// output. Where chainOf gets true as its second argument, the expected text has a "# PORT" heading
// before the features of each output, and a port asked for as <REJECTED> is headed "# REJECTED".
// The CSV header belongs to the comparison, so a new, lost or moved attribute fails the row too.
class TestListRules : public RuleTest
{
    Q_OBJECT

private Q_SLOTS:
    void rules_data()
    {
        QTest::addColumn<Chain>("chain");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");

        // The second feature has an empty code, to show what an empty text becomes once it is
        // split, summed and exploded.
        const QByteArray parts("id,code\n1,3;4;5\n2,\n");
        const Step split{QStringLiteral("AttributeSplitter"),
                         Parameters{{QStringLiteral("SOURCE_ATTR"), QStringLiteral("code")}, {QStringLiteral("DELIMITER"), QStringLiteral(";")}}};
        // The sum has to be taken before the list is exploded, while its elements are still
        // together: 3 + 4 + 5 gives 12, which is then repeated on the three features at 0, 1 and
        // 2. The empty code still gives one feature, with a total of 0 and an empty element at
        // index 0, so the record is not lost.
        QTest::newRow("list summed, then exploded")
            << chainOf({split,
                        {QStringLiteral("ListSummer"),
                         Parameters{{QStringLiteral("LIST_ATTR"), QStringLiteral("_list{}")}, {QStringLiteral("RESULT_ATTR"), QStringLiteral("total")}}},
                        {QStringLiteral("ListExploder"),
                         Parameters{{QStringLiteral("LIST_NAME"), QStringLiteral("_list{}")}, {QStringLiteral("INDEX_ATTR"), QStringLiteral("at")}}}})
            << parts << QByteArray("id,code,total,_list,at\n1,3;4;5,12,3,0\n1,3;4;5,12,4,1\n1,3;4;5,12,5,2\n2,,0,,0\n");
        // The fields lose the "road{0}." in front of their names and become plain attributes. With
        // no INDEX_ATTR set, the position goes into _element_index.
        QTest::newRow("records of a list exploded into their fields")
            << chainOf({{QStringLiteral("ListExploder"), Parameters{{QStringLiteral("LIST_NAME"), QStringLiteral("road{}")}}}})
            << QByteArray("id,road{0}.name,road{0}.km,road{1}.name,road{1}.km\n7,Mill Lane,0.8,Ridge Way,5.1\n")
            << QByteArray("id,name,km,_element_index\n7,Mill Lane,0.8,0\n7,Ridge Way,5.1,1\n");

        // The deviation divides by the count less one: 3.4 and 5.1 lie 0.85 either side of 4.25,
        // so it is the root of 2 * 0.7225 / 1, about 1.202. A group of one would divide by zero
        // and has an empty value instead. Groups come in the order they first appear (2, 1, 4),
        // not sorted, while COMPLETE keeps the order of the input.
        QTest::newRow("statistics per group, summary and complete")
            << chainOf({{QStringLiteral("StatisticsCalculator"),
                         Parameters{{QStringLiteral("STAT_ATTRS"), QStringLiteral("length_km")},
                                    {QStringLiteral("GROUP_BY"), QStringLiteral("lanes")},
                                    {QStringLiteral("STATISTICS"), QStringLiteral("Min%Max%Mean%Median%Sum%Count%StdDev")}},
                         {QStringLiteral("SUMMARY"), QStringLiteral("COMPLETE")}}},
                       true)
            << kRoadsCsv
            << QByteArray("# SUMMARY\nlanes,length_km.min,length_km.max,length_km.mean,length_km.median,length_km.sum,length_km.count,length_km.stdev\n"
                          "2,3.4,5.1,4.25,4.25,8.5,2,1.20208152801713\n"
                          "1,0.8,2.7,1.75,1.75,3.5,2,1.34350288425444\n"
                          "4,1.2,1.2,1.2,1.2,1.2,1,\n"
                          "# COMPLETE\nid,name,lanes,length_km,length_km.min,length_km.max,length_km.mean,length_km.median,length_km.sum,length_km.count,length_km.stdev\n"
                          "1,Harbour Road,2,3.4,3.4,5.1,4.25,4.25,8.5,2,1.20208152801713\n"
                          "2,Mill Lane,1,0.8,0.8,2.7,1.75,1.75,3.5,2,1.34350288425444\n"
                          "3,Ridge Way,2,5.1,3.4,5.1,4.25,4.25,8.5,2,1.20208152801713\n"
                          "4,Station Street,4,1.2,1.2,1.2,1.2,1.2,1.2,1,\n"
                          "5,Old Quarry Track,1,2.7,0.8,2.7,1.75,1.75,3.5,2,1.34350288425444\n");
        // The lanes run from 1 to 4, so a bin is (4 - 1) / 2 = 1.5 wide and the border lies at
        // 2.5. By plain division the value 4 would land in a third bin, (4 - 1) / 1.5 = 2, and has
        // to be counted in bin 1.
        QTest::newRow("histogram of two bins, the highest value in the last")
            << chainOf({{QStringLiteral("Histogrammer"),
                         Parameters{{QStringLiteral("SOURCE_ATTR"), QStringLiteral("lanes")}, {QStringLiteral("BIN_COUNT"), QStringLiteral("2")}},
                         {QStringLiteral("HISTOGRAM")}}})
            << kRoadsCsv << QByteArray("_bin_index,_bin_min,_bin_max,_count\n0,1,2.5,4\n1,2.5,4,1\n");

        // 2024 is a leap year, so 29 February is day 31 + 29 = 060 while the 30th does not exist
        // and is rejected with its value unchanged. An empty value is no mismatch: feature 3
        // passes through as it came. The converted text is quoted because it contains a comma.
        QTest::newRow("dates converted; what does not match rejected")
            << chainOf({{QStringLiteral("DateTimeConverter"),
                         Parameters{{QStringLiteral("DATETIME_ATTRS"), QStringLiteral("when")},
                                    {QStringLiteral("INPUT_FORMAT"), QStringLiteral("%d/%m/%Y %H:%M")},
                                    {QStringLiteral("OUTPUT_FORMAT"), QStringLiteral("%A %d %B %Y, day %j, %H.%M")}},
                         {QStringLiteral("OUTPUT"), QStringLiteral("<REJECTED>")}}},
                       true)
            << QByteArray("id,when\n1,29/02/2024 07:05\n2,30/02/2024 07:05\n3,\n")
            << QByteArray("# OUTPUT\nid,when\n1,\"Thursday 29 February 2024, day 060, 07.05\"\n3,\n"
                          "# REJECTED\nid,when,_reason\n2,30/02/2024 07:05,when '30/02/2024 07:05' does not match %d/%m/%Y %H:%M\n");
        // Without INPUT_FORMAT the form is recognised value by value. What a value leaves out is
        // filled with zeros, so a bare date becomes midnight. The offset is kept, not converted,
        // and %z writes nothing for a value that has none.
        QTest::newRow("dates read in any usual form")
            << chainOf({{QStringLiteral("DateTimeConverter"),
                         Parameters{{QStringLiteral("DATETIME_ATTRS"), QStringLiteral("when")}, {QStringLiteral("OUTPUT_FORMAT"), QStringLiteral("%Y%m%d%H%M%S%z")}},
                         {QStringLiteral("OUTPUT"), QStringLiteral("<REJECTED>")}}},
                       true)
            << QByteArray("id,when\n1,2024-03-01T10:20:30+01:00\n2,20240301\n3,2024-03-01 10:20\n4,soon\n")
            << QByteArray("# OUTPUT\nid,when\n1,20240301102030+0100\n2,20240301000000\n3,20240301102000\n"
                          "# REJECTED\nid,when,_reason\n4,soon,when 'soon' is no date or time this engine reads\n");

        // Names are built from the prefix and the keys joined by dots, with {0}, {1} for array
        // elements; the null under "n" makes no attribute. The two rejected features differ: [1]
        // is valid JSON of the wrong kind, {oops is not JSON at all, and the reasons keep them
        // apart.
        QTest::newRow("JSON flattened; what is no JSON object rejected")
            << chainOf({{QStringLiteral("JSONFlattener"),
                         Parameters{{QStringLiteral("JSON_ATTR"), QStringLiteral("doc")}, {QStringLiteral("PREFIX"), QStringLiteral("j")}},
                         {QStringLiteral("OUTPUT"), QStringLiteral("<REJECTED>")}}},
                       true)
            << QByteArray("id,doc\n1,\"{\"\"a\"\":{\"\"b\"\":1.5,\"\"c\"\":[true,\"\"x\"\"]},\"\"n\"\":null}\"\n2,[1]\n3,{oops\n")
            << QByteArray("# OUTPUT\nid,doc,j.a.b,j.a.c{0},j.a.c{1}\n1,\"{\"\"a\"\":{\"\"b\"\":1.5,\"\"c\"\":[true,\"\"x\"\"]},\"\"n\"\":null}\",1.5,true,x\n"
                          "# REJECTED\nid,doc,_reason\n2,[1],the value is no JSON object\n"
                          "3,{oops,the value is no JSON: unterminated object at character 3\n");
        // The fragment replaces the document in doc. An object stays JSON text, but a string comes
        // out bare, as two and not "two". An object the query finds nothing in is rejected, not
        // dropped.
        QTest::newRow("JSON fragments of an array inside an object")
            << chainOf({{QStringLiteral("JSONFragmenter"),
                         Parameters{{QStringLiteral("JSON_ATTR"), QStringLiteral("doc")},
                                    {QStringLiteral("JSON_QUERY"), QStringLiteral("json[\"roads\"][*]")}},
                         {QStringLiteral("FRAGMENTS"), QStringLiteral("<REJECTED>")}}},
                       true)
            << QByteArray("id,doc\n1,\"{\"\"roads\"\":[{\"\"n\"\":1},\"\"two\"\"]}\"\n2,{}\n")
            << QByteArray("# FRAGMENTS\nid,doc,_fragment_index\n1,\"{\"\"n\"\":1}\",0\n1,two,1\n"
                          "# REJECTED\nid,doc,_reason\n2,{},the query matches nothing in doc\n");
        // The quotes in the name need a backslash to stay inside the JSON string; the doubled
        // quotes around them are CSV's. The evaluated number stands without quotes and so has to
        // be valid JSON by itself, which y * 2 does not give.
        QTest::newRow("JSON templates with values escaped")
            << chainOf({{QStringLiteral("JSONTemplater"),
                         Parameters{{QStringLiteral("TEMPLATE"), QStringLiteral("{\"name\":\"@Value(name)\",\"double\":@Evaluate(@Value(n)*2)}")},
                                    {QStringLiteral("RESULT_ATTR"), QStringLiteral("json")}},
                         {QStringLiteral("RESULT"), QStringLiteral("<REJECTED>")}}},
                       true)
            << QByteArray("name,n\n\"say \"\"hi\"\"\",2\nx,y\n")
            << QByteArray("# RESULT\nname,n,json\n\"say \"\"hi\"\"\",2,\"{\"\"name\"\":\"\"say \\\"\"hi\\\"\"\"\",\"\"double\"\":4}\"\n"
                          "# REJECTED\nname,n,_reason\nx,y,the template gives no JSON: the value is no JSON value\n");
        // XML attributes and child elements share one way of naming, road.id and road.name. The
        // name occurs once and stays plain, lane occurs twice and becomes a list. The rejection
        // carries the message of Qt's XML reader, and its column 6 is the length of <road>.
        QTest::newRow("XML flattened, repeated elements as lists")
            << chainOf({{QStringLiteral("XMLFlattener"), Parameters{{QStringLiteral("XML_ATTR"), QStringLiteral("xml")}},
                         {QStringLiteral("OUTPUT"), QStringLiteral("<REJECTED>")}}},
                       true)
            << QByteArray("id,xml\n1,\"<road id=\"\"7\"\"><name>Mill Lane</name><lane>1</lane><lane>2</lane></road>\"\n2,<road>\n")
            << QByteArray("# OUTPUT\nid,xml,road.id,road.name,road.lane{0},road.lane{1}\n"
                          "1,\"<road id=\"\"7\"\"><name>Mill Lane</name><lane>1</lane><lane>2</lane></road>\",7,Mill Lane,1,2\n"
                          "# REJECTED\nid,xml,_reason\n2,<road>,\"the value is no XML: Premature end of document. at line 1, column 6\"\n");
    }

    void rules()
    {
        QFETCH(Chain, chain);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        checkChain(folder(), chain, input, QString::fromUtf8(expected));
    }

    void timestampsComeFromTheRunsClock()
    {
        QString log;
        const QByteArray written =
            runChain(folder(),
                     chainOf({{QStringLiteral("DateTimeStamper"),
                               Parameters{{QStringLiteral("TIMESTAMP_ATTR"), QStringLiteral("at")}, {QStringLiteral("UTC"), QStringLiteral("Yes")}}}}),
                     QByteArray("id\n1\n"), &log, {{QStringLiteral("ZYV_ENGINE_NOW"), QStringLiteral("2024-05-06T07:08:09+02:00")}});
        // 07:08:09 at +02:00 is 05:08:09 in UTC. The offset makes the conversion visible, and the
        // fixed time given to the run makes the result repeatable.
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        QCOMPARE(written, QByteArray("id,at\n1,20240506050809\n"));
    }
};

ZYV_TEST_MAIN(TestListRules)
#include "tst_listrules.moc"
