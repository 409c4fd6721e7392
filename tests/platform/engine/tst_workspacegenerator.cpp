/*
 * Takes the workspace generator through its two steps, parsing an argument list and building a
 * document from it, and checks what the document then holds. Parsing comes first and refuses bad
 * arguments by returning false with a reason; building reads the source datasets and throws a
 * ZYVEngineError when their text is malformed. The type and error tests run the schema reader over
 * the same files and expect the generator to agree with it, so the two have to sample alike.
 * Source files that are read are written to a temporary folder, while destinations such as
 * /o/y.geojson are just strings looked up in the document.
 */
#include "engine/zyvengineerror.h"
#include "engine/zyvschemareader.h"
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

namespace {

// A feature collection of the features given, each with the properties given and no geometry.
QByteArray collection(const QList<QByteArray>& properties)
{
    // An entry is the raw text of a JSON object's members without the braces, so a caller can put
    // in nulls, nested objects or a chosen number of bytes. An empty list gives a collection
    // without features.
    QByteArray out = "{\"type\":\"FeatureCollection\",\"features\":[\n";
    for (qsizetype i = 0; i < properties.size(); ++i)
        out += (i ? ",\n" : "") + QByteArray("{\"type\":\"Feature\",\"properties\":{") + properties.at(i) + "},\"geometry\":null}";
    // acrossTheSampleBound() subtracts the length of this closing text to find where the last
    // feature ends, so the two literals have to change together.
    return out + "\n]}\n";
}

// Two features, the second ending `past` bytes after the schema sample's byte bound: the first is padded
// to that length.
QByteArray acrossTheSampleBound(qsizetype past)
{
    // v is 1 in the first feature and 1.5 here, and w appears here alone, so the types found tell
    // whether this feature was part of the sample.
    const QByteArray second = "\"v\":1.5,\"w\":2";
    // With an empty pad, this is the offset just after the second feature's closing brace: the
    // whole text less the four closing bytes. The sizeof counts the terminating null too, hence
    // the 1 taken off.
    const qsizetype unpadded = collection({"\"v\":1,\"pad\":\"\"", second}).size() - qsizetype(sizeof("\n]}\n") - 1);
    // The pad moves that offset to kSampleBytes + past. With past 0 the feature's last byte is the
    // last one within the bound, with 1 it is the first one beyond it. The bound has to be larger
    // than the unpadded text for this to work.
    const QByteArray pad(ZYVSchemaReader::kSampleBytes + past - unpadded, 'x');
    return collection({"\"v\":1,\"pad\":\"" + pad + "\"", second});
}

} // namespace

// Qt Test runs the private slots as tests. A slot with a companion of the same name ending in
// _data runs once per row of that companion, so the two names have to be changed together.
class TestWorkspaceGenerator : public QObject
{
    Q_OBJECT

private slots:
    void refusedArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        // The first four arguments go by position: source format, destination format, source
        // dataset, workspace. What follows them is read as pairs of a name and a value. The reason
        // column holds a fragment of the message, not the whole text.
        QTest::newRow("too few") << QStringList{"CSV", "GEOJSON", "/d/a.csv"} << "needs";
        QTest::newRow("no workspace") << QStringList{"CSV", "GEOJSON", "/d/a.csv", ""} << "no workspace";
        // An empty source dataset is refused here because no +DATASET follows;
        // generatedTypesFollowTheSchemaSample() passes an empty one together with +DATASET and is
        // accepted.
        QTest::newRow("no dataset") << QStringList{"CSV", "GEOJSON", "", "/t/w.zqw"} << "no source dataset";
        QTest::newRow("unreadable format") << QStringList{"SHAPEFILE", "GEOJSON", "/d/a.shp", "/t/w.zqw"} << "cannot read";
        // NULL is refused as a format in an ordinary conversion, but stands for the absent side
        // when +MODE is 1, as in datasetReadMode().
        QTest::newRow("unwritable format") << QStringList{"CSV", "NULL", "/d/a.csv", "/t/w.zqw"} << "cannot write";
        QTest::newRow("setting without value") << QStringList{"CSV", "CSV", "/d/a.csv", "/t/w.zqw", "DestDataset"} << "no value";
    }

    void refusedArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        ZYVWorkspaceGenerator generator;
        QString error;
        // The test creates none of the paths in the rows, so the refusal has to come from the
        // arguments and not from reading a file.
        QVERIFY(!generator.parse(arguments, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    void quotedArgumentsAndDatasets()
    {
        ZYVWorkspaceGenerator generator;
        QString error;
        // Formats are given in mixed case and two paths in quotes; the checks below expect
        // upper-case formats and paths without the quotes.
        QVERIFY(generator.parse({"csv", "GeoJSON", "\"/d/a b.csv\"", "\"/t/w x.zqw\"", "DestDataset", "/o/y.geojson", "+ID",
                                 "roads", "+DATASET", "/d/1.csv", "+DATASET", "/d/2.csv"},
                                &error));
        QCOMPARE(generator.sourceFormat, QStringLiteral("CSV"));
        QCOMPARE(generator.destinationFormat, QStringLiteral("GEOJSON"));
        QCOMPARE(generator.workspace, QStringLiteral("/t/w x.zqw"));
        // The +DATASET entries take the place of the positional dataset: /d/a b.csv is not in the
        // list.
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
        // The CSV file gives one feature type, so one link leads from it to the writer's.
        QCOMPARE(one.mainDocument()->featureLinks().size(), 1);
        GlobalParameterMgr* globals = one.mainDocument()->globalParameterManager();
        // With a single source, its path is published as a global parameter, so the dataset can be
        // changed without touching the reader.
        QCOMPARE(globals->getParameterValue(QStringLiteral("SourceDataset"), 0), a.fileName());
        QCOMPARE(globals->getParameterValue(QStringLiteral("DestDataset"), 0), QStringLiteral("/o/y.geojson"));

        ZYVWorkspaceGenerator two;
        // The first file is given twice, by position and as +DATASET. As the +DATASET list
        // replaces the positional one, it counts once, and the two links expected below are for
        // roads and parks.
        QVERIFY(two.parse({"CSV", "CSV", a.fileName(), dir.filePath("w.zqw"), "DestDataset", "/o/out", "+DATASET",
                           a.fileName(), "+DATASET", b.fileName()},
                          &error));
        TLSuperDoc both;
        two.build(both);
        QCOMPARE(both.mainDocument()->featureLinks().size(), 2);
        // Several sources are read from their own paths; no source parameter is published.
        QVERIFY(!both.mainDocument()->globalParameterManager()->getParameterDefinition(QStringLiteral("SourceDataset")));
    }

    // A conversion types its attributes as Add Reader's schema sample does: the first source dataset
    // whose sample shows an attribute types it; one that only shows after the sample is untyped.
    void generatedTypesFollowTheSchemaSample_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QList<QByteArray>>("datasets"); // each read from a folder of its own
        QTest::addColumn<QStringList>("types");          // of the attributes, in their order
        // The rows built here fill the sample exactly, so the row "x,y" added below is the first
        // one outside it. It would make n a text column if it were sampled; text is empty in the
        // sampled rows and so stays untyped, which is written as buffer.
        QByteArray rows = "n,text\n";
        for (int i = 0; i < ZYVSchemaReader::kSampleFeatures; ++i)
            rows += QByteArray::number(i) + ",\n";
        QTest::newRow("CSV, rows after the sample")
            << "CSV" << QList<QByteArray>{rows + "x,y\n"} << QStringList{"n:int32", "text:buffer"};
        // The second dataset has text under id and a number under name, yet both keep the types of
        // the first. Only extra is new, so it takes its type from 3.5 and goes last.
        QTest::newRow("CSV, the first dataset to show a column types it")
            << "CSV" << QList<QByteArray>{"id,name\n1,ab\n", "name,id,extra\n2,x,3.5\n"}
            << QStringList{"id:int32", "name:varchar(2)", "extra:real64"};
        // One feature fewer than the sample holds, so that the first feature appended below is the
        // last one sampled and the second is just outside.
        QList<QByteArray> features(ZYVSchemaReader::kSampleFeatures - 1,
                                   "\"a\":1,\"b\":1,\"c\":\"x\",\"d\":true,\"e\":null,\"f\":{\"k\":1}");
        features << "\"a\":2,\"b\":2.5,\"c\":3,\"d\":false,\"f\":[1]" << "\"e\":7,\"g\":1";
        // Integer with 2.5 gives number, text with 3 gives string, and an object with an array
        // gives json. e is null throughout the sample, which gives string, and comes after f; g
        // first appears outside the sample and is a buffer.
        QTest::newRow("GeoJSON, kinds merged over the sample")
            << "GEOJSON" << QList<QByteArray>{collection(features)}
            << QStringList{"a:integer", "b:number", "c:string", "d:boolean", "f:json", "e:string", "g:buffer"};
        QTest::newRow("GeoJSON, the first dataset to show a property types it")
            << "GEOJSON" << QList<QByteArray>{collection({"\"a\":1"}), collection({"\"b\":true,\"a\":\"x\""})}
            << QStringList{"a:integer", "b:boolean"};
        // The bound counts the file's bytes, a byte-order mark's too.
        const QStringList inside{"pad:string", "v:number", "w:integer"};
        // If the second feature is not sampled, v is known from 1 alone and w not at all. The
        // attributes are expected in name order, pad before v, although the text has v first.
        const QStringList outside{"pad:string", "v:integer", "w:buffer"};
        const QByteArray mark = "\xEF\xBB\xBF";
        QTest::newRow("GeoJSON, a feature ending at the sample's byte bound")
            << "GEOJSON" << QList<QByteArray>{acrossTheSampleBound(0)} << inside;
        QTest::newRow("GeoJSON, a feature ending past it") << "GEOJSON" << QList<QByteArray>{acrossTheSampleBound(1)} << outside;
        // The mark is three bytes long, so a past of -3 brings the second feature's end back to
        // the bound exactly; with 0, as in the last row, it ends three bytes beyond.
        QTest::newRow("GeoJSON, a byte-order mark and a feature ending at the bound")
            << "GEOJSON" << QList<QByteArray>{mark + acrossTheSampleBound(-3)} << inside;
        QTest::newRow("GeoJSON, a byte-order mark that puts it past")
            << "GEOJSON" << QList<QByteArray>{mark + acrossTheSampleBound(0)} << outside;
    }

    void generatedTypesFollowTheSchemaSample()
    {
        QFETCH(QString, format);
        QFETCH(QList<QByteArray>, datasets);
        QFETCH(QStringList, types);
        QTemporaryDir dir;
        QStringList arguments{format, "GEOJSON", QString(), dir.filePath("w.zqw"), "DestDataset", "/o/y.geojson"};
        QHash<QString, QString> sampled; // what Add Reader's sample declares, the first dataset's first
        for (qsizetype i = 0; i < datasets.size(); ++i) {
            // Numbered folders let the datasets share one file name, such as 0/data.csv and
            // 1/data.csv. The checks below rely on a single feature type for a reader or writer,
            // whatever the number of datasets.
            QVERIFY(QDir(dir.path()).mkpath(QString::number(i)));
            const QString path = dir.filePath(QStringLiteral("%1/data.%2").arg(i).arg(format.toLower()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(datasets.at(i));
            file.close();
            arguments << "+DATASET" << path;
            for (const ui::cmd::SchemaResult& schema : ZYVSchemaReader().read(format, path))
                for (const QString& name : schema.attributeNames)
                    if (!sampled.contains(name))
                        sampled.insert(name, schema.attributeTypes.value(name));
        }
        ZYVWorkspaceGenerator generator;
        QString error;
        QVERIFY2(generator.parse(arguments, &error), qPrintable(error));
        TLSuperDoc doc;
        generator.build(doc);
        TLMainDoc* main = doc.mainDocument();
        // The writer is held to the same list as the readers, so the types have to reach it
        // unchanged: varchar(2) from a CSV source is expected on the GeoJSON writer too.
        for (const QString& dataset : main->readers() + main->writers()) {
            const QList<TLRecordNode*> nodes = main->recordNodeMgr()->getList(dataset);
            QCOMPARE(nodes.size(), 1);
            QStringList got;
            for (const TLAttribute* attribute : nodes.first()->recordFeatureType()->attributes()) {
                const zqw::AttributeDef& def = attribute->attributeDef();
                got << def.name + QLatin1Char(':') + def.type;
                // A name that the sample did not show is missing from the hash and has to be a
                // buffer. This checks against the schema reader itself, while the comparison with
                // types below fixes the order and the exact names.
                QCOMPARE(def.type, sampled.value(def.name, QStringLiteral("buffer")));
            }
            QCOMPARE(got, types);
        }
    }

    // Text outside the features that is no JSON fails the generation where Add Reader's sample of the
    // whole file fails, with the same line and reason, though the reading passes over it.
    void malformedTextOutsideTheFeatures_data()
    {
        QTest::addColumn<QByteArray>("text");
        const QByteArray feature = "{\"type\":\"Feature\",\"properties\":{\"a\":1},\"geometry\":null}";
        QTest::newRow("before the features") << "{\"type\":\"FeatureCollection\",\n\"bbox\":[1,2,,],\"features\":[" + feature + "]}";
        QTest::newRow("after them") << "{\"type\":\"FeatureCollection\",\"features\":[" + feature + "],\n\n\"name\":tru}";
    }

    void malformedTextOutsideTheFeatures()
    {
        QFETCH(QByteArray, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.geojson"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        // Stays empty if the schema reader throws nothing, and the check of its beginning then
        // fails, so the later comparison cannot pass on two empty messages.
        QString sampleError;
        try {
            ZYVSchemaReader().read(QStringLiteral("GEOJSON"), path);
        } catch (const ZYVEngineError& e) {
            sampleError = e.message();
        }
        QVERIFY(sampleError.startsWith(path + QLatin1Char(':')));
        ZYVWorkspaceGenerator generator;
        QString error;
        // Parsing succeeds although the file is malformed: its text is first found bad in build().
        QVERIFY(generator.parse({"GEOJSON", "GEOJSON", path, dir.filePath("w.zqw"), "DestDataset", "/o/y.geojson"}, &error));
        TLSuperDoc doc;
        try {
            generator.build(doc);
            QFAIL("the generation passed over text that is no JSON");
        } catch (const ZYVEngineError& e) {
            QCOMPARE(e.message(), sampleError);
        }
    }

    // Mode 1 reads one dataset for the editor: a reader with the feature types of its schema (format
    // settings honoured, +ID limiting them, extra datasets merged), or a writer with one feature type
    // per +ID; never both, and no links or published parameters.
    void datasetReadMode()
    {
        QTemporaryDir dir;
        QFile a(dir.filePath(QStringLiteral("roads.csv")));
        QVERIFY(a.open(QIODevice::WriteOnly));
        // With the default comma this header would be one column called "id;name"; the names
        // checked below show that the separator setting reached the reader.
        a.write("id;name\n1;x\n");
        a.close();
        // The second file is also called roads.csv, in a folder of its own, so that both files
        // give the feature type roads and can be merged into one.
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
        // name comes from the first file and lanes from the second. So here, unlike in a
        // conversion, the positional dataset is read along with the one given as +DATASET.
        QCOMPARE(names, (QStringList{"id", "name", "lanes"}));
        QVERIFY(main->keywordDataset(main->readers().first()).contains(b.fileName()));

        ZYVWorkspaceGenerator writer;
        // With NULL as the source format, the positional dataset is the writer's destination.
        // Nothing is read from it, so its one feature type comes from +ID.
        QVERIFY(writer.parse({"NULL", "GEOJSON", "/o/out.geojson", dir.filePath("w.zqw"), "+MODE", "1", "+ID", "parks"}, &error));
        TLSuperDoc written;
        writer.build(written);
        QCOMPARE(written.mainDocument()->writers().size(), 1);
        QVERIFY(written.mainDocument()->readers().isEmpty());
        QCOMPARE(written.mainDocument()->keywordDataset(written.mainDocument()->writers().first()), QStringLiteral("/o/out.geojson"));
        QCOMPARE(written.mainDocument()->recordNodeMgr()->getList().size(), 1);

        ZYVWorkspaceGenerator both;
        // Mode 1 needs NULL on one side and a real format on the other; two real formats are
        // refused by parse(), before anything is built.
        QVERIFY(!both.parse({"CSV", "CSV", a.fileName(), dir.filePath("x.zqw"), "+MODE", "1"}, &error));
        QVERIFY(error.contains(QStringLiteral("exactly one")));
    }
};

ZYV_TEST_MAIN(TestWorkspaceGenerator)
#include "tst_workspacegenerator.moc"
