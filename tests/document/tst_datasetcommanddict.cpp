#include "zyvtest.h"

#include "documentfixture.h"

#include "document/datasetrequeststate.h"
#include "document/tlreadschema.h"
#include "catalogue/zyvdatatypemgr.h"
#include "catalogue/zyvformat.h"
#include "catalogue/formatutil.h"
#include "prompter/qzyvformatdialog.h"
#include "wsmodel/tlmaindoc.h"

#include <QTest>

using namespace docfixture;

using DictionaryEntries = QList<QPair<QString, QString>>;

class TestDatasetCommandDict : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        loadCatalogue();
        ui::param::model::FormatUtil::instance().setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"),
                                                            QString());
        ui::param::model::FormatUtil::instance().loadFormats();
    }

    // The format dialog's answers as the engine's dictionary, and what the request remembers of them.
    void directivesToDictionary_data()
    {
        QTest::addColumn<QStringList>("directives");
        QTest::addColumn<bool>("reader");
        QTest::addColumn<QString>("role");
        QTest::addColumn<DictionaryEntries>("expected"); // key, value (in insertion order per key)
        QTest::addColumn<QString>("format");             // the format after the call
        QTest::addColumn<QString>("settingsKeys");       // sorted, comma-joined
        QTest::addColumn<bool>("promptPending");

        QTest::newRow("fewer than two entries") << QStringList{"RUNTIME_MACROS"} << true << "READER" << DictionaryEntries{}
                                                << "CSV" << "" << true;
        QTest::newRow("trailing lone key ignored")
            << QStringList{"COORDSYS", "LL84", "IDLIST"} << true << "READER" << DictionaryEntries{} << "CSV" << "COORDSYS" << true;
        QTest::newRow("empty meta macro is two quotes")
            << QStringList{"META_MACROS", "SourceSEPARATOR,"} << true << "READER"
            << DictionaryEntries{{"--SourceSEPARATOR", "\"\""}} << "CSV" << "" << true;
        QTest::newRow("meta macro with a blank is quoted")
            << QStringList{"META_MACROS", "SourceNAME,a b"} << true << "READER"
            << DictionaryEntries{{"--SourceNAME", "\"a b\""}} << "CSV" << "" << true;
        QTest::newRow("two extra datasets")
            << QStringList{"RUNTIME_MACROS", "_EXTRA_DATASETS,\"/d/a.csv,/d/b c.csv\""} << true << "READER"
            << DictionaryEntries{{"+DATASET", "/d/a.csv"}, {"+DATASET", "\"/d/b c.csv\""}, {"+MERGE_SCHEMAS", "YES"}}
            << "CSV" << "_EXTRA_DATASETS" << true;
        QTest::newRow("merge schemas set directly")
            << QStringList{"RUNTIME_MACROS", "_MERGE_SCHEMAS,NO"} << true << "READER"
            << DictionaryEntries{{"+MERGE_SCHEMAS", "NO"}} << "CSV" << "_MERGE_SCHEMAS" << true;
        QTest::newRow("dynamic workflow in any case")
            << QStringList{"RUNTIME_MACROS", "DYNAMIC_WORKFLOW,Yes"} << false << "WRITER"
            << DictionaryEntries{{"DYNAMIC_WORKFLOW", "YES"}} << "CSV" << "DYNAMIC_WORKFLOW" << true;
        QTest::newRow("password kept as a setting, not in the dictionary")
            << QStringList{"RUNTIME_MACROS", "SEPARATOR,;,Password,secret"} << true << "READER" << DictionaryEntries{}
            << "CSV" << "Password,SEPARATOR" << true;
        QTest::newRow("metafile replaces the format")
            << QStringList{"METAFILE", "GEOJSON"} << true << "READER" << DictionaryEntries{} << "GEOJSON" << "" << true;
        QTest::newRow("empty id list: no ids, prompt left as it was")
            << QStringList{"IDLIST", ""} << true << "READER" << DictionaryEntries{} << "CSV" << "" << true;
        QTest::newRow("ids quoted, prompt cleared")
            << QStringList{"IDLIST", "roads,rivers"} << true << "READER"
            << DictionaryEntries{{"+ID", "\"roads\""}, {"+ID", "\"rivers\""}} << "CSV" << "" << false;
        QTest::newRow("unknown keys ignored")
            << QStringList{"TITLE", "Add Reader", "HELP", "x"} << true << "READER" << DictionaryEntries{} << "CSV" << "" << true;
    }

    void directivesToDictionary()
    {
        QFETCH(QStringList, directives);
        QFETCH(bool, reader);
        QFETCH(QString, role);
        QFETCH(DictionaryEntries, expected);
        QFETCH(QString, format);
        QFETCH(QString, settingsKeys);
        QFETCH(bool, promptPending);
        Controlled c;
        TLMainDoc* main = c.doc->mainDocument();
        QString answered = QStringLiteral("CSV");
        const QMultiHash<QString, QString> dictionary =
            c.controller->zyvDirectivesToCommandDict(main, directives, answered, role, reader);
        QCOMPARE(answered, format);
        QCOMPARE(dictionary.size(), expected.size());
        QHash<QString, QStringList> byKey;
        for (const auto& [key, value] : expected)
            byKey[key].append(value);
        for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
            QStringList got = dictionary.values(it.key());
            std::reverse(got.begin(), got.end());
            QCOMPARE(got, it.value());
        }
        QStringList keys = DatasetRequestState(*c.doc).datasetSettings().keys();
        keys.sort();
        QCOMPARE(keys.join(QLatin1Char(',')), settingsKeys);
        QCOMPARE(main->featureTypePromptPending(), promptPending);
    }

    // The flags a request remembers: schema choice, update feature types, the geometry attribute taken
    // out of the exposed attributes (readers only), and ids of a schema reader.
    void rememberedFlags()
    {
        Controlled c;
        TLMainDoc* main = c.doc->mainDocument();
        DatasetRequestState state(*c.doc);
        QString format = QStringLiteral("CSV");
        c.controller->zyvDirectivesToCommandDict(
            main,
            {QStringLiteral("RUNTIME_MACROS"),
             QZYVFormatDialog::kSchemaChoiceParameter + QStringLiteral(",IMPORT,UPDATE_FEATURE_TYPES,no"),
             QStringLiteral("META_MACROS"), QStringLiteral("SourceCSV_EXPOSE_FORMAT_ATTRS,\"zyv_geometry csv_line\""),
             QStringLiteral("IDLIST"), QStringLiteral("a,b")},
            format, QStringLiteral("SCHEMA_READER"), true);
        QCOMPARE(state.schemaChoice(), QZYVFormatDialog::kSchemaChoiceImport);
        QVERIFY(!state.updateFeatureTypes());
        QVERIFY(state.geometryAttributeRemoved());
        QCOMPARE(state.modifiedFeatureTypes(), (QList<QString>{"a", "b"}));

        DatasetRequestState writerState(*c.doc);
        writerState.setGeometryAttributeRemoved(false);
        c.controller->zyvDirectivesToCommandDict(
            main, {QStringLiteral("META_MACROS"), QStringLiteral("SourceCSV_EXPOSE_FORMAT_ATTRS,zyv_geometry")}, format,
            QStringLiteral("WRITER"), false);
        QVERIFY(!writerState.geometryAttributeRemoved());
    }

    void removeGeometryAttribute_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("metaMacros");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("after");
        QTest::newRow("removed") << "CSV" << "SourceCSV_EXPOSE_FORMAT_ATTRS,zyv_geometry csv_line" << true
                                 << "SourceCSV_EXPOSE_FORMAT_ATTRS,csv_line";
        QTest::newRow("format in lower case") << "csv" << "SourceCSV_EXPOSE_FORMAT_ATTRS,zyv_geometry" << true
                                              << "SourceCSV_EXPOSE_FORMAT_ATTRS,\"\"";
        QTest::newRow("not exposed") << "CSV" << "SourceCSV_EXPOSE_FORMAT_ATTRS,csv_line" << false
                                     << "SourceCSV_EXPOSE_FORMAT_ATTRS,csv_line";
        QTest::newRow("other format's pair") << "CSV" << "SourceGEOJSON_EXPOSE_FORMAT_ATTRS,zyv_geometry" << false
                                             << "SourceGEOJSON_EXPOSE_FORMAT_ATTRS,zyv_geometry";
        QTest::newRow("fewer than two items") << "CSV" << "SourceCSV_EXPOSE_FORMAT_ATTRS" << false
                                              << "SourceCSV_EXPOSE_FORMAT_ATTRS";
    }
    void removeGeometryAttribute()
    {
        QFETCH(QString, format);
        QFETCH(QString, metaMacros);
        QFETCH(bool, removed);
        QFETCH(QString, after);
        QCOMPARE(removeZyvGeometeryAttribute(format, metaMacros), removed);
        QCOMPARE(metaMacros, after);
    }

    // One read schema as a feature schema: starred and "zyv_" names, DEF_PARAM: entries, the type
    // sources in their order, names made valid for the format.
    void featureSchema_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("types"); // name=type pairs of attribute types
        QTest::addColumn<QStringList>("keep");
        QTest::addColumn<QStringList>("expectedNames");
        QTest::addColumn<QString>("defline");
        QTest::newRow("plain types") << QStringList{"id", "name"} << QStringList{} << QStringList{"id=int32", "name=varchar(20)"}
                                     << QStringList{} << QStringList{"id", "name"} << "";
        QTest::newRow("starred names skipped") << QStringList{"*hidden", "id"} << QStringList{}
                                               << QStringList{"*hidden=int32", "id=int32"} << QStringList{}
                                               << QStringList{"id"} << "";
        QTest::newRow("zyv_ dropped unless listed or kept")
            << QStringList{"zyv_a", "zyv_b", "zyv_c"} << QStringList{"zyv_b"}
            << QStringList{"zyv_a=int32", "zyv_b=int32", "zyv_c=int32"} << QStringList{"zyv_c"}
            << QStringList{"zyv_b", "zyv_c"} << "";
        QTest::newRow("DEF_PARAM goes to the definition line")
            << QStringList{"p", "q", "id"} << QStringList{} << QStringList{"*p=DEF_PARAM:a b", "*q=DEF_PARAM:c,d", "id=int32"}
            << QStringList{} << QStringList{"id"} << "p,a<space>b;q,c<comma>d";
        QTest::newRow("no type: skipped") << QStringList{"id", "untyped"} << QStringList{} << QStringList{"id=int32"}
                                          << QStringList{} << QStringList{"id"} << "";
        QTest::newRow("invalid characters replaced")
            << QStringList{"a,b"} << QStringList{} << QStringList{"a,b=int32"} << QStringList{} << QStringList{"a_b"} << "";
    }
    void featureSchema()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, types);
        QFETCH(QStringList, keep);
        QFETCH(QStringList, expectedNames);
        QFETCH(QString, defline);
        ui::cmd::SchemaResult result;
        result.featureTypeName = QStringLiteral("t");
        result.attributeNames = names;
        result.listedAttributeNames = listed;
        for (const QString& pair : types) {
            const qsizetype eq = pair.lastIndexOf(QLatin1Char('='));
            result.attributeTypes.insert(pair.left(eq), pair.mid(eq + 1));
        }
        std::unique_ptr<ZYVDataTypeMgr> typeMgr = ZYVDataTypeMgr::create(QStringLiteral("CSV"), true);
        QVERIFY(typeMgr);
        const ZYVFormat format(QStringLiteral("CSV"));
        ZYVFeatureSchema schema;
        GetZYVFeatureSchema(result, typeMgr.get(), schema, QSet<QString>(keep.cbegin(), keep.cend()), &format);
        QCOMPARE(schema.names(), QList<QString>(expectedNames));
        QCOMPARE(schema.getNonGuiDefline(), defline);
        for (int i = 0; i < schema.count(); ++i)
            QVERIFY2(!schema.getType(i).isEmpty(), qPrintable(schema.getName(i)));
    }
};

ZYV_TEST_MAIN(TestDatasetCommandDict)
#include "tst_datasetcommanddict.moc"
