#include "engine/zyvworkspacegenerator.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "zyvtest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TestWorkspaceGenerator : public QObject
{
    Q_OBJECT

private slots:
    void refusedArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        QTest::newRow("too few") << QStringList{"CSV", "GEOJSON", "/d/a.csv"} << "needs";
        QTest::newRow("no workspace") << QStringList{"CSV", "GEOJSON", "/d/a.csv", ""} << "no workspace";
        QTest::newRow("no dataset") << QStringList{"CSV", "GEOJSON", "", "/t/w.zqw"} << "no source dataset";
        QTest::newRow("unreadable format") << QStringList{"SHAPEFILE", "GEOJSON", "/d/a.shp", "/t/w.zqw"} << "cannot read";
        QTest::newRow("unwritable format") << QStringList{"CSV", "NULL", "/d/a.csv", "/t/w.zqw"} << "cannot write";
        QTest::newRow("setting without value") << QStringList{"CSV", "CSV", "/d/a.csv", "/t/w.zqw", "DestDataset"} << "no value";
    }

    void refusedArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        ZYVWorkspaceGenerator generator;
        QString error;
        QVERIFY(!generator.parse(arguments, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    void quotedArgumentsAndDatasets()
    {
        ZYVWorkspaceGenerator generator;
        QString error;
        QVERIFY(generator.parse({"csv", "GeoJSON", "\"/d/a b.csv\"", "\"/t/w x.zqw\"", "DestDataset", "/o/y.geojson", "+ID",
                                 "roads", "+DATASET", "/d/1.csv", "+DATASET", "/d/2.csv"},
                                &error));
        QCOMPARE(generator.sourceFormat, QStringLiteral("CSV"));
        QCOMPARE(generator.destinationFormat, QStringLiteral("GEOJSON"));
        QCOMPARE(generator.workspace, QStringLiteral("/t/w x.zqw"));
        QCOMPARE(generator.datasets, (QStringList{"/d/1.csv", "/d/2.csv"}));
        QCOMPARE(generator.featureTypes, QStringList{"roads"});
        QCOMPARE(generator.destination, QStringLiteral("/o/y.geojson"));
    }

    // One reader per source dataset and one writer; each feature type read is linked to the writer's.
    void buildsReadersWritersAndLinks()
    {
        QTemporaryDir dir;
        QFile a(dir.filePath(QStringLiteral("roads.csv")));
        QVERIFY(a.open(QIODevice::WriteOnly));
        a.write("id,name\n1,x\n");
        a.close();
        QFile b(dir.filePath(QStringLiteral("parks.csv")));
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write("id,area\n1,2\n");
        b.close();

        ZYVWorkspaceGenerator single;
        QString error;
        QVERIFY(single.parse({"CSV", "GEOJSON", a.fileName(), dir.filePath("w.zqw"), "DestDataset", "/o/y.geojson"}, &error));
        TLSuperDoc one;
        single.build(one);
        QCOMPARE(one.mainDocument()->featureLinks().size(), 1);
        GlobalParameterMgr* globals = one.mainDocument()->globalParameterManager();
        QCOMPARE(globals->getParameterValue(QStringLiteral("SourceDataset"), 0), a.fileName());
        QCOMPARE(globals->getParameterValue(QStringLiteral("DestDataset"), 0), QStringLiteral("/o/y.geojson"));

        ZYVWorkspaceGenerator two;
        QVERIFY(two.parse({"CSV", "CSV", a.fileName(), dir.filePath("w.zqw"), "DestDataset", "/o/out", "+DATASET",
                           a.fileName(), "+DATASET", b.fileName()},
                          &error));
        TLSuperDoc both;
        two.build(both);
        QCOMPARE(both.mainDocument()->featureLinks().size(), 2);
        // Several sources are read from their own paths; no source parameter is published.
        QVERIFY(!both.mainDocument()->globalParameterManager()->getParameterDefinition(QStringLiteral("SourceDataset")));
    }

    // Mode 1 reads one dataset for the editor: a reader with the feature types of its schema (format
    // settings honoured, +ID limiting them, extra datasets merged), or a writer with one feature type
    // per +ID; never both, and no links or published parameters.
    void datasetReadMode()
    {
        QTemporaryDir dir;
        QFile a(dir.filePath(QStringLiteral("roads.csv")));
        QVERIFY(a.open(QIODevice::WriteOnly));
        a.write("id;name\n1;x\n");
        a.close();
        QDir(dir.path()).mkpath(QStringLiteral("more"));
        QFile b(dir.filePath(QStringLiteral("more/roads.csv")));
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write("id;lanes\n1;2\n");
        b.close();

        ZYVWorkspaceGenerator reader;
        QString error;
        QVERIFY2(reader.parse({"CSV", "NULL", a.fileName(), dir.filePath("t.zqw"), "+MODE", "1", "--SEPARATOR", "\";\"",
                               "+MERGE_SCHEMAS", "YES", "+DATASET", b.fileName()},
                              &error),
                 qPrintable(error));
        TLSuperDoc read;
        reader.build(read);
        TLMainDoc* main = read.mainDocument();
        QCOMPARE(main->readers().size(), 1);
        QVERIFY(main->writers().isEmpty());
        QVERIFY(main->featureLinks().isEmpty());
        const QList<TLRecordNode*> types = main->recordNodeMgr()->getList(main->readers().first());
        QCOMPARE(types.size(), 1);
        QCOMPARE(types.first()->name(), QStringLiteral("roads"));
        QStringList names;
        for (const TLAttribute* attribute : types.first()->recordFeatureType()->attributes())
            names << attribute->name();
        QCOMPARE(names, (QStringList{"id", "name", "lanes"}));
        QVERIFY(main->keywordDataset(main->readers().first()).contains(b.fileName()));

        ZYVWorkspaceGenerator writer;
        QVERIFY(writer.parse({"NULL", "GEOJSON", "/o/out.geojson", dir.filePath("w.zqw"), "+MODE", "1", "+ID", "parks"}, &error));
        TLSuperDoc written;
        writer.build(written);
        QCOMPARE(written.mainDocument()->writers().size(), 1);
        QVERIFY(written.mainDocument()->readers().isEmpty());
        QCOMPARE(written.mainDocument()->keywordDataset(written.mainDocument()->writers().first()), QStringLiteral("/o/out.geojson"));
        QCOMPARE(written.mainDocument()->recordNodeMgr()->getList().size(), 1);

        ZYVWorkspaceGenerator both;
        QVERIFY(!both.parse({"CSV", "CSV", a.fileName(), dir.filePath("x.zqw"), "+MODE", "1"}, &error));
        QVERIFY(error.contains(QStringLiteral("exactly one")));
    }
};

ZYV_TEST_MAIN(TestWorkspaceGenerator)
#include "tst_workspacegenerator.moc"
