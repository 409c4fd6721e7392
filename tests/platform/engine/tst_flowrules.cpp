// The engine's flow rules, run by the engine program on small CSV datasets: what each writes, byte for
// byte, on each of its output ports.
#include "zyvenginefixture.h"
#include "zyvtest.h"

#include <QDir>
#include <QTemporaryDir>

using namespace zyvenginetest;

class TestFlowRules : public RuleTest
{
    Q_OBJECT

private Q_SLOTS:
    void rules_data()
    {
        QTest::addColumn<Chain>("chain");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray ids("id\n1\n2\n3\n4\n5\n");
        QTest::newRow("creator makes its features without input")
            << chainOf({{QStringLiteral("Creator"),
                         Parameters{{QStringLiteral("NUMBER_TO_CREATE"), QStringLiteral("3")}, {QStringLiteral("GEOM_TYPE"), QStringLiteral("Point")}},
                         {QStringLiteral("CREATED")}, 0, {}}})
            << ids << QByteArray("_creation_instance\n0\n1\n2\n");
        QTest::newRow("cloner numbers its copies")
            << chainOf({{QStringLiteral("Cloner"),
                         Parameters{{QStringLiteral("NUMBER_OF_COPIES"), QStringLiteral("2")}, {QStringLiteral("COPY_NUMBER_ATTR"), QStringLiteral("copy")}},
                         {QStringLiteral("CLONED"), QStringLiteral("ORIGINAL")}}},
                       true)
            << QByteArray("id\n1\n2\n") << QByteArray("# CLONED\nid,copy\n1,0\n1,1\n2,0\n2,1\n# ORIGINAL\nid\n1\n2\n");
        QTest::newRow("sampler takes every second")
            << chainOf({{QStringLiteral("Sampler"),
                         Parameters{{QStringLiteral("SAMPLING_TYPE"), QStringLiteral("EVERY")}, {QStringLiteral("SAMPLING_RATE"), QStringLiteral("2")}},
                         {QStringLiteral("SAMPLED"), QStringLiteral("NOT_SAMPLED")}}},
                       true)
            << ids << QByteArray("# SAMPLED\nid\n1\n3\n5\n# NOT_SAMPLED\nid\n2\n4\n");
        QTest::newRow("sampler takes the first two")
            << chainOf({{QStringLiteral("Sampler"),
                         Parameters{{QStringLiteral("SAMPLING_TYPE"), QStringLiteral("FIRST")}, {QStringLiteral("SAMPLING_RATE"), QStringLiteral("2")}},
                         {QStringLiteral("SAMPLED"), QStringLiteral("NOT_SAMPLED")}}},
                       true)
            << ids << QByteArray("# SAMPLED\nid\n1\n2\n# NOT_SAMPLED\nid\n3\n4\n5\n");
        const QByteArray keys("id,k\n1,a\n2,b\n3,a\n4,a\n5,\n");
        QTest::newRow("duplicates anywhere")
            << chainOf({{QStringLiteral("DuplicateFilter"),
                         Parameters{{QStringLiteral("KEY_ATTRS"), QStringLiteral("k")}, {QStringLiteral("INPUT_ORDERED"), QStringLiteral("No")}},
                         {QStringLiteral("UNIQUE"), QStringLiteral("DUPLICATE")}}},
                       true)
            << keys << QByteArray("# UNIQUE\nid,k\n1,a\n2,b\n5,\n# DUPLICATE\nid,k\n3,a\n4,a\n");
        QTest::newRow("duplicates of the feature before")
            << chainOf({{QStringLiteral("DuplicateFilter"),
                         Parameters{{QStringLiteral("KEY_ATTRS"), QStringLiteral("k")}, {QStringLiteral("INPUT_ORDERED"), QStringLiteral("Yes")}},
                         {QStringLiteral("UNIQUE"), QStringLiteral("DUPLICATE")}}},
                       true)
            << keys << QByteArray("# UNIQUE\nid,k\n1,a\n2,b\n3,a\n5,\n# DUPLICATE\nid,k\n4,a\n");
        QTest::newRow("holder and decelerator pass everything on")
            << chainOf({{QStringLiteral("FeatureHolder"), {}},
                        {QStringLiteral("Decelerator"), Parameters{{QStringLiteral("DELAY"), QStringLiteral("30")}}}})
            << ids << ids;

        Chain merger = chainOf({{QStringLiteral("FeatureMerger"),
                                 Parameters{{QStringLiteral("REQUESTOR_KEY"), QStringLiteral("id")},
                                            {QStringLiteral("SUPPLIER_KEY"), QStringLiteral("road")},
                                            {QStringLiteral("CONFLICT_RESOLUTION"), QStringLiteral("REQUESTOR")}},
                                 {QStringLiteral("MERGED"), QStringLiteral("UNMERGED_REQUESTOR"), QStringLiteral("USED_SUPPLIER"),
                                  QStringLiteral("UNUSED_SUPPLIER")},
                                 0,
                                 {QStringLiteral("REQUESTOR"), QStringLiteral("SUPPLIER")}}},
                               true);
        merger.secondSource = QStringLiteral("owners.csv");
        merger.secondFeatureType = QStringLiteral("owners");
        merger.secondStep = 0;
        QTest::newRow("merger joins suppliers by key, the requestor's values kept")
            << merger << QByteArray("id,name\n1,Harbour Road\n2,Mill Lane\n3,Ridge Way\n")
            << QByteArray("# MERGED\nid,name,road,owner\n1,Harbour Road,1,city\n3,Ridge Way,3,county\n"
                          "# UNMERGED_REQUESTOR\nid,name\n2,Mill Lane\n"
                          "# USED_SUPPLIER\nroad,owner,name\n1,city,X\n3,county,Y\n"
                          "# UNUSED_SUPPLIER\nroad,owner,name\n9,state,Z\n");
    }

    void rules()
    {
        QFETCH(Chain, chain);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        if (chain.secondStep >= 0)
            writeFile(QDir(folder()).filePath(chain.secondSource), "road,owner,name\n1,city,X\n3,county,Y\n9,state,Z\n");
        checkChain(folder(), chain, input, QString::fromUtf8(expected));
    }

    void randomSamplesAreTheSameInEveryRun()
    {
        QByteArray input("id\n");
        for (int i = 1; i <= 200; ++i)
            input += QByteArray::number(i) + '\n';
        const Chain chain = chainOf({{QStringLiteral("Sampler"),
                                      Parameters{{QStringLiteral("SAMPLING_TYPE"), QStringLiteral("RANDOM")},
                                                 {QStringLiteral("SAMPLING_RATE"), QStringLiteral("4")}},
                                      {QStringLiteral("SAMPLED"), QStringLiteral("NOT_SAMPLED")}}});
        const QByteArray first = runChain(folder(), chain, input, nullptr);
        const QByteArray second = runChain(folder(), chain, input, nullptr);
        QCOMPARE(first, second);
        // About a quarter, not all or none.
        const qsizetype sampled = first.count('\n') - 1;
        QVERIFY2(sampled > 25 && sampled < 80, qPrintable(QString::number(sampled)));
    }
};

ZYV_TEST_MAIN(TestFlowRules)
#include "tst_flowrules.moc"
