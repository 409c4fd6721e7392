// What the JSON and GeoJSON writers write keeps the attribute's type: a value of an attribute declared as
// text is a JSON string even when it looks like a number (a code such as "-99" or "1e5"); an attribute
// declared as a number, or declared nowhere, is written unquoted when it is a number. Geometry numbers are
// written in their shortest form, without an exponent.
#include "zyvenginefixture.h"
#include "zyvtest.h"

#include <QDir>

using namespace zyvenginetest;

namespace {

// The source of both tests. iso_a3 and code look like numbers but are JSON strings, pop is a
// number, and both coordinates have exponents, so a value that loses its type or is copied as it
// stands shows up in the output.
const QByteArray kCountries = "{\"type\":\"FeatureCollection\",\"features\":[\n"
                              "{\"type\":\"Feature\",\"properties\":{\"iso_a3\":\"-99\",\"code\":\"1e5\",\"pop\":12},"
                              "\"geometry\":{\"type\":\"Point\",\"coordinates\":[8.983152841195213e-05,-2.2e-06]}}\n]}\n";

} // namespace

class TestWrittenTypes : public RuleTest
{
    Q_OBJECT

private Q_SLOTS:
    void valuesKeepTheirDeclaredTypes_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("readerAttributes");
        QTest::addColumn<QStringList>("writerAttributes");
        QTest::addColumn<QByteArray>("properties");
        // The types match what the source holds; an empty list in a row means that side declares
        // nothing.
        const QStringList typedReader{QStringLiteral("iso_a3:string"), QStringLiteral("code:string"), QStringLiteral("pop:integer")};
        const QByteArray asText = "\"iso_a3\":\"-99\",\"code\":\"1e5\",\"pop\":12";
        QTest::newRow("the reader's types, GeoJSON") << "GEOJSON" << typedReader << QStringList{} << asText;
        QTest::newRow("the reader's types, JSON") << "JSON" << typedReader << QStringList{} << asText;
        QTest::newRow("the writer's types")
            << "GEOJSON" << QStringList{}
            << QStringList{QStringLiteral("iso_a3:varchar(3)"), QStringLiteral("code:char(3)"), QStringLiteral("pop:int32")} << asText;
        // The two sides disagree on iso_a3: the reader says string, the writer int32, and -99
        // comes out unquoted. pop is a real64 here and is still written as 12, not 12.0.
        QTest::newRow("the writer's type before the reader's")
            << "GEOJSON" << typedReader
            << QStringList{QStringLiteral("iso_a3:int32"), QStringLiteral("code:zyv_varchar(3)"), QStringLiteral("pop:real64")}
            << QByteArray("\"iso_a3\":-99,\"code\":\"1e5\",\"pop\":12");
        // Undeclared, even values that were strings in the source lose their quotes, and 1e5 keeps
        // its spelling. The properties then come in name order, code before iso_a3, instead of the
        // declared order.
        QTest::newRow("no types anywhere") << "GEOJSON" << QStringList{} << QStringList{} << QByteArray("\"code\":1e5,\"iso_a3\":-99,\"pop\":12");
    }

    void valuesKeepTheirDeclaredTypes()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, readerAttributes);
        QFETCH(QStringList, writerAttributes);
        QFETCH(QByteArray, properties);
        Chain chain = chainOf({});
        chain.source = QStringLiteral("countries.geojson");
        chain.sourceFormat = QStringLiteral("GEOJSON");
        chain.featureType = QStringLiteral("countries");
        chain.readerAttributes = readerAttributes;
        chain.writerAttributes = writerAttributes;
        chain.destinationFormat = format;
        chain.destination = format == QLatin1String("JSON") ? QStringLiteral("out/result.json") : QStringLiteral("out/result.geojson");
        QString log;
        const QByteArray written = runChain(folder(), chain, kCountries, &log);
        // Checked before the content, so that a failed run shows its log rather than a difference
        // in bytes.
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        // The JSON writer's output is an array of the bare properties, without geometry. In
        // GeoJSON, 8.983152841195213e-05 becomes 0.00008983152841195213 and -2.2e-06 becomes
        // -0.0000022, with the same digits and no exponent.
        if (format == QLatin1String("JSON"))
            QCOMPARE(written, "[\n{" + properties + "}\n]\n");
        else
            QCOMPARE(written, "{\"type\":\"FeatureCollection\",\"features\":[\n{\"type\":\"Feature\",\"properties\":{" + properties
                                  + "},\"geometry\":{\"coordinates\":[0.00008983152841195213,-0.0000022],\"type\":\"Point\"}}\n]}\n");
    }

    // The user's way: a conversion generated from the dataset, then run, writes the same properties and
    // positions it read.
    void aGeneratedConversionKeepsTypesAndNumbers()
    {
        writeFile(QDir(folder()).filePath(QStringLiteral("countries.geojson")), kCountries);
        // No types are given here: generation has to find in the dataset that code and iso_a3 are
        // strings and put that into convert.zqw, which the second run depends on.
        EngineResult r = runEngine({QStringLiteral("GENERATE"), QStringLiteral("GEOJSON"), QStringLiteral("GEOJSON"), QStringLiteral("countries.geojson"),
                                    QStringLiteral("convert.zqw"), QStringLiteral("DestDataset"), QStringLiteral("out.geojson")},
                                   folder());
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        r = runEngine({QStringLiteral("convert.zqw")}, folder());
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        // The properties are in name order, not in the source's, but the quotes are kept: without
        // the generated types this would be "code":1e5, as in the row without types above.
        QCOMPARE(readFile(QDir(folder()).filePath(QStringLiteral("out.geojson"))),
                 QByteArray("{\"type\":\"FeatureCollection\",\"features\":[\n{\"type\":\"Feature\",\"properties\":{"
                            "\"code\":\"1e5\",\"iso_a3\":\"-99\",\"pop\":12},"
                            "\"geometry\":{\"coordinates\":[0.00008983152841195213,-0.0000022],\"type\":\"Point\"}}\n]}\n"));
    }
};

ZYV_TEST_MAIN(TestWrittenTypes)
#include "tst_writtentypes.moc"
