// The engine's flow rules, run by the engine program on small CSV datasets: what each writes, byte for
// byte, on each of its output ports.
#include "zyvenginefixture.h"
#include "zyvtest.h"

#include <QDir>

#include <algorithm>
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
    // Creators start in the workspace's saved creator order, and what they feed goes with them: those
    // that run before the readers first, then the readers, then those whose ATEND is set. Each creator
    // feeds a logger of its own, so the log tells the order their features went through.
    void creatorsRunInTheirRuntimeOrder_data()
    {
        QTest::addColumn<QString>("savedOrder"); // the document's 'transformers' attribute
        QTest::addColumn<QString>("lastAtEnd"); // ATEND of creator C
        QTest::addColumn<QStringList>("expected");
        const QString reader = QStringLiteral("<reader>");
        QTest::newRow("no saved order: by id, the one at the end after the reader")
            << QString() << QStringLiteral("Yes") << QStringList{"A", "B", reader, "C"};
        QTest::newRow("saved order before the readers")
            << QStringLiteral("21 20 22") << QStringLiteral("Yes") << QStringList{"B", "A", reader, "C"};
        QTest::newRow("all before the readers, reversed")
            << QStringLiteral("22 21 20") << QStringLiteral("No") << QStringList{"C", "B", "A", reader};
        QTest::newRow("an order naming the one at the end first keeps it after the readers")
            << QStringLiteral("22 21 20") << QStringLiteral("Yes") << QStringList{"B", "A", reader, "C"};
    }

    void creatorsRunInTheirRuntimeOrder()
    {
        QFETCH(QString, savedOrder);
        QFETCH(QString, lastAtEnd);
        QFETCH(QStringList, expected);
        QString objects;
        const QStringList names{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        for (int i = 0; i < names.size(); ++i) {
            const int creator = 20 + i;
            const int logger = 30 + i;
            objects += QStringLiteral("    <transformer id=\"%1\" pid=\"%2\" type=\"Creator\" name=\"%3\" x=\"0\" y=\"%4\" w=\"100\" h=\"30\">\n"
                                      "      <parameter name=\"NUMBER_TO_CREATE\" value=\"1\"/>\n"
                                      "      <parameter name=\"ATEND\" value=\"%5\"/>\n"
                                      "      <featuretype id=\"%1.1\" side=\"out\" name=\"CREATED\">\n        <port id=\"%1.2\"/>\n      </featuretype>\n"
                                      "    </transformer>\n")
                           .arg(creator)
                           .arg(chainObjectPid(creator), names.at(i))
                           .arg(300 + 100 * i)
                           .arg(i == 2 ? lastAtEnd : QStringLiteral("No"));
            objects += QStringLiteral("    <transformer id=\"%1\" pid=\"%2\" type=\"Logger\" name=\"Log%3\" x=\"300\" y=\"%4\" w=\"100\" h=\"30\">\n"
                                      "      <featuretype id=\"%1.1\" side=\"in\" name=\"Input\">\n        <port id=\"%1.2\"/>\n      </featuretype>\n"
                                      "      <featuretype id=\"%1.3\" side=\"out\" name=\"OUTPUT\">\n        <port id=\"%1.4\"/>\n      </featuretype>\n"
                                      "    </transformer>\n"
                                      "    <link id=\"%5\" pid=\"%6\" from=\"%7.2\" to=\"%1.2\"/>\n")
                           .arg(logger)
                           .arg(chainObjectPid(logger), names.at(i))
                           .arg(300 + 100 * i)
                           .arg(40 + i)
                           .arg(chainObjectPid(40 + i))
                           .arg(creator);
        }
        QString workspace = QString::fromUtf8(chainWorkspace(chainOf({})));
        workspace.replace(QStringLiteral("  </document>"), objects + QStringLiteral("  </document>"));
        if (!savedOrder.isEmpty())
            workspace.replace(QStringLiteral("primaryreader=\"SRC\""),
                              QStringLiteral("primaryreader=\"SRC\" transformers=\"%1\"").arg(savedOrder));
        writeFile(QDir(folder()).filePath(QStringLiteral("roads.csv")), "id\n1\n");
        writeFile(QDir(folder()).filePath(QStringLiteral("ws.zqw")), workspace.toUtf8());
        const EngineResult r = runEngine({QStringLiteral("ws.zqw")}, folder());
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        // Where each creator's features reached its logger, and where the reader began.
        QList<std::pair<qsizetype, QString>> seen;
        for (const QString& name : names) {
            const qsizetype at = r.output.indexOf(QStringLiteral("Feature Type: `%1'").arg(name));
            QVERIFY2(at >= 0, qPrintable(r.output));
            seen.append({at, name});
        }
        const qsizetype reading = r.output.indexOf(QStringLiteral("Reading source dataset"));
        QVERIFY2(reading >= 0, qPrintable(r.output));
        seen.append({reading, QStringLiteral("<reader>")});
        std::sort(seen.begin(), seen.end());
        QStringList order;
        for (const auto& entry : std::as_const(seen))
            order.append(entry.second);
        QCOMPARE(order, expected);
    }
};

ZYV_TEST_MAIN(TestFlowRules)
#include "tst_flowrules.moc"
