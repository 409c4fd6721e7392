// The engine's attribute rules, run by the engine program on small datasets: what each writes, byte for
// byte, on each of its output ports.
#include "zyvenginefixture.h"
#include "zyvtest.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zyvenginetest;

namespace {


// The geometries are null, so only the attributes tell the features apart. For kind there is a
// listed value in two spellings (ids 1 and 4), an empty string (id 2), a listed value whose port
// the filter row leaves out (id 3) and a JSON null (id 5), which the expected output treats as a
// missing attribute and not as an empty one.
const QByteArray kKindsGeoJson = R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"id":1,"kind":"road"},"geometry":null},
{"type":"Feature","properties":{"id":2,"kind":""},"geometry":null},
{"type":"Feature","properties":{"id":3,"kind":"lane"},"geometry":null},
{"type":"Feature","properties":{"id":4,"kind":"Road"},"geometry":null},
{"type":"Feature","properties":{"id":5,"kind":null},"geometry":null}]})";

// Points the chain's reader at GeoJSON instead of what chainOf() sets up. The bytes themselves are
// not part of the chain: a test row must pass GeoJSON such as kKindsGeoJson as its input beside
// it.
Chain geoJsonChain(const QList<Step>& steps)
{
    Chain chain;
    chain.source = QStringLiteral("kinds.geojson");
    chain.sourceFormat = QStringLiteral("GEOJSON");
    chain.featureType = QStringLiteral("kinds");
    chain.steps = steps;
    return chain;
}

} // namespace

// Most rules are rows of rules_data(), each one chain, one input and the exact bytes expected. A
// rule gets a test function of its own where bytes cannot settle it: where warnings must be
// counted, the exit code matters or the output differs from run to run.
class TestAttributeRules : public RuleTest
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls rules() once for each row added here. The column names and types must match
    // the QFETCH lines there, or the test aborts at run time.
    void rules_data()
    {
        QTest::addColumn<Chain>("chain");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");

        // The filter lists road and lane, but the step has no port named lane. Feature 3 is
        // therefore expected at UNFILTERED although its value is listed, and feature 4 ("Road") at
        // road, since case is ignored when no value matches exactly.
        Chain filter = geoJsonChain({{QStringLiteral("AttributeFilter"),
                                      Parameters{{QStringLiteral("FILTER_ATTR"), QStringLiteral("kind")},
                                        {QStringLiteral("FILTER_VALUES"), QStringLiteral("road,lane")}},
                                      {QStringLiteral("road"), QStringLiteral("UNFILTERED"), QStringLiteral("<EMPTY>"),
                                       QStringLiteral("<MISSING>")}}});
        // With everyOutput the result is one text with a "# port" heading before the rows of each
        // port, in the order of the ports above. The angle brackets of <EMPTY> and <MISSING> are
        // not in the headings. The MISSING part has no kind column, as its one feature has no such
        // attribute.
        filter.everyOutput = true;
        filter.destination = QStringLiteral("out/ports");
        QTest::newRow("filter by value, exactly before without case; empty and missing apart")
            << filter << kKindsGeoJson
            << QByteArray("# road\nid,kind\n1,road\n4,Road\n# UNFILTERED\nid,kind\n3,lane\n# EMPTY\nid,kind\n2,\n"
                          "# MISSING\nid\n5\n");

        // VALUE_MAP is a flat list of pairs: 1 to single, 2 to "double @Value(id)", 1 to other.
        // Roads 2 and 5 have one lane and get single, because the earlier pair for 1 wins. Roads 1
        // and 3 have two lanes and get their own id in the text. Road 4 has four lanes, which no
        // pair lists, so it takes the default multi.
        QTest::newRow("value mapper with a default, the first pair of a value counting")
            << chainOf({{QStringLiteral("AttributeValueMapper"),
                          Parameters{{QStringLiteral("SOURCE_ATTR"), QStringLiteral("lanes")},
                            {QStringLiteral("DEST_ATTR"), QStringLiteral("kind")},
                            {QStringLiteral("VALUE_MAP"), QStringLiteral("1,single,2,double @Value(id),1,other")},
                            {QStringLiteral("DEFAULT_VALUE"), QStringLiteral("multi")}}},
                         {QStringLiteral("AttributeKeeper"), Parameters{{QStringLiteral("KEEP_ATTRS"), QStringLiteral("id kind")}}}})
            << kRoadsCsv
            << QByteArray("id,kind\n1,double 1\n2,single\n3,double 3\n4,multi\n5,single\n");

        // Rules come in threes: attribute, test, argument. A comma ends an argument, so IN
        // separates its values with "|". Road 2 has one lane: it fails MIN 2 and the name pattern
        // but passes IN 1|2, giving two reasons. Road 4 has four lanes: it passes MIN and fails
        // the other two. The reasons stand in the order of the rules, joined by "; ", and _reason
        // appears at FAILED but not at PASSED.
        QTest::newRow("validator reports every failure")
            << chainOf({{QStringLiteral("AttributeValidator"),
                          Parameters{{QStringLiteral("VALIDATION_RULES"),
                             QStringLiteral("lanes,MIN,2,name,MATCHES,(Road|Way)$,lanes,IN,1|2")},
                            {QStringLiteral("REPORT_ALL"), QStringLiteral("Yes")}},
                          {QStringLiteral("PASSED"), QStringLiteral("FAILED")}}},
                        true)
            << kRoadsCsv
            << QByteArray("# PASSED\nid,name,lanes,length_km\n1,Harbour Road,2,3.4\n3,Ridge Way,2,5.1\n"
                          "# FAILED\nid,name,lanes,length_km,_reason\n"
                          "2,Mill Lane,1,0.8,lanes fails MIN 2 (value '1'); name fails MATCHES (Road|Way)$ (value 'Mill Lane')\n"
                          "4,Station Street,4,1.2,name fails MATCHES (Road|Way)$ (value 'Station Street'); lanes fails IN 1|2 (value '4')\n"
                          "5,Old Quarry Track,1,2.7,lanes fails MIN 2 (value '1'); name fails MATCHES (Road|Way)$ (value 'Old Quarry Track')\n");

        // UNIQUE and HAS_VALUE take no argument, yet their third place must stay in the list as an
        // empty entry or the following rule would shift. The first feature with lanes 2 passes and
        // the second one fails as the duplicate. Feature 3 has a lane count of its own but an
        // empty note, which counts as having no value.
        QTest::newRow("validator reports the first failure; duplicates and missing values")
            << chainOf({{QStringLiteral("AttributeValidator"),
                          Parameters{{QStringLiteral("VALIDATION_RULES"), QStringLiteral("lanes,UNIQUE,,note,HAS_VALUE,")},
                            {QStringLiteral("REPORT_ALL"), QStringLiteral("No")}},
                          {QStringLiteral("PASSED"), QStringLiteral("FAILED")}}},
                        true)
            << QByteArray("id,lanes,note\n1,2,a\n2,2,b\n3,1,\n")
            << QByteArray("# PASSED\nid,lanes,note\n1,2,a\n# FAILED\nid,lanes,note,_reason\n2,2,b,lanes fails UNIQUE (value '2')\n"
                          "3,1,,note fails HAS_VALUE (value '')\n");

        // The attribute extra is in no input feature, so it is created and filled for both; note
        // is filled for feature 1 and left as "kept" for feature 2. In the replacement, <space>
        // stands for a blank and @Value(id) is worked out for each feature, which gives "none for
        // 1" and "none for 2".
        QTest::newRow("null value setter fills empty values")
            << chainOf({{QStringLiteral("NullValueSetter"),
                          Parameters{{QStringLiteral("ATTRS"), QStringLiteral("note,extra")},
                            {QStringLiteral("REPLACEMENT"), QStringLiteral("none<space>for<space>@Value(id)")}}}})
            << QByteArray("id,note\n1,\n2,kept\n")
            << QByteArray("id,note,extra\n1,none for 1,none for 1\n2,kept,none for 2\n");

        // Two splitters work on the same attribute. The first cuts "abc;de;f" at ";" into abc, de
        // and f. The second reads "3s2s" as widths, takes "abc" and then ";d", and drops the
        // remaining "e;f"; without a LIST_NAME its list is called _list. The value "xy" has no
        // delimiter and is shorter than the first width, so it fills the first element of both
        // lists and the other columns stay empty.
        QTest::newRow("splitter at a delimiter and at widths")
            << chainOf({{QStringLiteral("AttributeSplitter"),
                          Parameters{{QStringLiteral("SOURCE_ATTR"), QStringLiteral("code")},
                            {QStringLiteral("DELIMITER"), QStringLiteral(";")},
                            {QStringLiteral("LIST_NAME"), QStringLiteral("part{}")}}},
                         {QStringLiteral("AttributeSplitter"),
                          Parameters{{QStringLiteral("SOURCE_ATTR"), QStringLiteral("code")}, {QStringLiteral("DELIMITER"), QStringLiteral("3s2s")}}}})
            << QByteArray("id,code\n1,abc;de;f\n2,xy\n")
            << QByteArray("id,code,part{0},part{1},part{2},_list{0},_list{1}\n1,abc;de;f,abc,de,f,abc,;d\n2,xy,xy,,,xy,\n");

        // EXPRESSION is calculated as it stands, without @Evaluate around it. Road 1 gives 2*3.4+1
        // = 7.8 and road 3 gives 2*5.1+1 = 11.2. The result must be written in this short form,
        // since the bytes are compared and a trailing rounding digit would fail the row.
        QTest::newRow("expression evaluator")
            << chainOf({{QStringLiteral("ExpressionEvaluator"),
                          Parameters{{QStringLiteral("EXPRESSION"), QStringLiteral("@Value(lanes)*@Value(length_km)+1")},
                            {QStringLiteral("RESULT_ATTR"), QStringLiteral("score")}}},
                         {QStringLiteral("AttributeKeeper"), Parameters{{QStringLiteral("KEEP_ATTRS"), QStringLiteral("id,score")}}}})
            << kRoadsCsv << QByteArray("id,score\n1,7.8\n2,1.8\n3,11.2\n4,5.8\n5,3.7\n");

        // Both features must see "b". That holds only if the setter has taken in all its features
        // before the retriever handles the first one; passed on one at a time, feature 1 would
        // read its own "a".
        QTest::newRow("variable set by the last feature, read after it")
            << chainOf({{QStringLiteral("VariableSetter"),
                          Parameters{{QStringLiteral("VAR_NAME"), QStringLiteral("last")}, {QStringLiteral("VAR_VALUE"), QStringLiteral("@Value(name)")}}},
                         {QStringLiteral("VariableRetriever"),
                          Parameters{{QStringLiteral("VAR_NAME"), QStringLiteral("last")}, {QStringLiteral("VAR_ATTRIBUTE"), QStringLiteral("seen")}}},
                         {QStringLiteral("AttributeKeeper"), Parameters{{QStringLiteral("KEEP_ATTRS"), QStringLiteral("id seen")}}}})
            << QByteArray("id,name\n1,a\n2,b\n") << QByteArray("id,seen\n1,b\n2,b\n");

        // The exposer is in the chain to show that it leaves the features as they are: the
        // expected output is just what the fetcher alone would give, the id and the region.
        Chain fetcher = chainOf({{QStringLiteral("ParameterFetcher"),
                                   Parameters{{QStringLiteral("PARAMETER_NAME"), QStringLiteral("REGION")},
                                     {QStringLiteral("TARGET_ATTR"), QStringLiteral("region")}}},
                                  {QStringLiteral("AttributeExposer"), Parameters{{QStringLiteral("ATTRIBUTES_TO_EXPOSE"), QStringLiteral("region")}}}});
        // The fetcher's PARAMETER_NAME must name one of these workspace parameters.
        // unsetVariableAndMissingParameter() covers a name that is not among them.
        fetcher.globals = {{QStringLiteral("REGION"), QStringLiteral("North")}};
        QTest::newRow("parameter fetcher; exposer changes nothing")
            << fetcher << QByteArray("id\n1\n2\n") << QByteArray("id,region\n1,North\n2,North\n");
    }

    void rules()
    {
        QFETCH(Chain, chain);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        checkChain(folder(), chain, input, QString::fromUtf8(expected));
    }

    // One evaluator, one answer: a value an expression calculates with that is empty or missing leaves it
    // without an operand, in AttributeManager, AttributeCreator and ExpressionEvaluator alike: the result
    // is empty, with one warning per transformer; a value that is there is calculated with.
    void anEmptyOperandGivesNoNumberAnywhere_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("warning");
        // The first two transformers take a value that is text unless wrapped in @Evaluate, so
        // they share this form. ExpressionEvaluator takes the bare calculation, and its warning
        // has a longer opening before the same reason. The suffix _2 in the warnings is the number
        // the first step of a chain gets.
        const QString expression = QStringLiteral("@Evaluate(@Value(val)+1)");
        QTest::newRow("AttributeManager")
            << Step{QStringLiteral("AttributeManager"), Parameters{{QStringLiteral("ATTRIBUTE_ACTIONS"), QStringLiteral("r,SET_TO,") + expression}}}
            << "AttributeManager_2: @Value(val) has no value to calculate with";
        QTest::newRow("AttributeCreator")
            << Step{QStringLiteral("AttributeCreator"), Parameters{{QStringLiteral("NEW_ATTRIBUTES"), QStringLiteral("r,") + expression}}}
            << "AttributeCreator_2: @Value(val) has no value to calculate with";
        QTest::newRow("ExpressionEvaluator")
            << Step{QStringLiteral("ExpressionEvaluator"),
                    Parameters{{QStringLiteral("EXPRESSION"), QStringLiteral("@Value(val)+1")}, {QStringLiteral("RESULT_ATTR"), QStringLiteral("r")}}}
            << "ExpressionEvaluator_2: the expression cannot be evaluated: @Value(val) has no value to calculate with";
    }

    void anEmptyOperandGivesNoNumberAnywhere()
    {
        QFETCH(Step, step);
        QFETCH(QString, warning);
        Chain chain = chainOf({step});
        // The writer's columns are fixed to id and r, so val does not show in the output and the
        // three transformers can be held to the same bytes.
        chain.writerAttributes = {QStringLiteral("id"), QStringLiteral("r")};
        QString log;
        // Empty, there, there with a sign, and missing.
        chain.source = QStringLiteral("in.kdq");
        chain.sourceFormat = QStringLiteral("KDQ");
        chain.featureType = QStringLiteral("in");
        // KDQ lets a feature go without an attribute altogether: id 4 has no val, while id 1 has
        // one that is empty. A CSV row could not show that difference, as each row has a field for
        // each column.
        const QByteArray written = runChain(
            folder(), chain,
            kdqOf(QStringLiteral("in"), {QStringLiteral("id=1 val="), QStringLiteral("id=2 val=4"), QStringLiteral("id=3 val=-2"), QStringLiteral("id=4")}),
            &log);
        // The log text begins with the exit code, so this checks that the missing operands did not
        // fail the run.
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        // 4+1 gives 5 and -2+1 gives -1, so the sign of a substituted value belongs to the number.
        // The empty and the missing value both leave r empty, not 0 or 1.
        QCOMPARE(written, QByteArray("id,r\n1,\n2,5\n3,-1\n4,\n"));
        // Two features, 1 and 4, lack their operand, but the warning is written once for the
        // transformer. The total below makes sure that no other warning came with it.
        QCOMPARE(log.count(warning), 1);
        QVERIFY2(log.contains(QStringLiteral("SUCCESSFUL with 1 warning(s)")), qPrintable(log));
    }

    // UUIDs differ from run to run, so the form of the lines is checked here instead of their
    // bytes.
    void uuidsAreNewForEachFeature()
    {
        const QByteArray written =
            runChain(folder(), chainOf({{QStringLiteral("UUIDGenerator"), Parameters{}}}), QByteArray("id\n1\n2\n"), nullptr);
        const QStringList lines = QString::fromUtf8(written).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The empty part after the last line end is skipped, which leaves the heading and two
        // features.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QStringLiteral("id,_uuid"));
        // The 4 at the start of the third group is the version digit of a random UUID. The pattern
        // starts with a one-digit id and a comma, so ids in the input must stay below 10.
        const QRegularExpression uuid(QStringLiteral("^\\d,[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}$"));
        QVERIFY2(uuid.match(lines.at(1)).hasMatch(), qPrintable(lines.at(1)));
        QVERIFY2(uuid.match(lines.at(2)).hasMatch(), qPrintable(lines.at(2)));
        // mid(2) cuts off the id and the comma. Without that the lines would differ by their ids
        // alone and the check would pass for equal UUIDs.
        QVERIFY(lines.at(1).mid(2) != lines.at(2).mid(2));
    }

    // The two cases end differently: reading a variable that was not set is a warning and the run
    // finishes with exit code 0, while fetching a parameter the workspace does not have fails the
    // run with exit code 1.
    void unsetVariableAndMissingParameter()
    {
        QString log;
        runChain(folder(),
                 chainOf({{QStringLiteral("VariableRetriever"), Parameters{{QStringLiteral("VAR_NAME"), QStringLiteral("nothing")}}}}),
                 QByteArray("id\n1\n2\n"), &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        // Both features read the unset variable, yet the warning must come once.
        QCOMPARE(log.count(QStringLiteral("VariableRetriever_2: the variable 'nothing' has not been set")), 1);
        // The same log variable serves the second run. It has to hold that run's text alone, since
        // the next check looks for the exit code at its very start.
        runChain(folder(),
                 chainOf({{QStringLiteral("ParameterFetcher"), Parameters{{QStringLiteral("PARAMETER_NAME"), QStringLiteral("NOPE")}}}}),
                 QByteArray("id\n1\n"), &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 1\n")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("parameter PARAMETER_NAME 'NOPE' names no parameter of the workspace")), qPrintable(log));
    }
};

// The test class is defined in a source file, so its generated moc code is included at the end,
// where the class is already known.
ZYV_TEST_MAIN(TestAttributeRules)
#include "tst_attributerules.moc"
