#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "actions/tlimportfeaturetypesaction.h"
#include "catalogue/formatutil.h"
#include "document/documentcontroller.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "prompter/qzyvformatdialog.h"
#include "toolkit/tempfiles.h"
#include "uicore/textutil.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QFile>
#include <QTemporaryDir>

// Importing feature types read from data: the geometry a new feature type gets, the natural sort of the
// chosen ones, and the imported flag.
class TestImportFeatureTypesAction : public QObject
{
    Q_OBJECT

    QTemporaryDir data_;

    QString csv(const QString& name, const QByteArray& text)
    {
        QFile f(data_.filePath(name + QStringLiteral(".csv")));
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(text);
        return f.fileName();
    }

    // The scripted answers of a writer import: the format dialog reads the files as CSV, then the
    // feature-type choice is made with the given values.
    static void answerWriterImport(const QString& files, const QVariantMap& choices)
    {
        QZYVScriptedAnswer format;
        format.match = QStringLiteral("Import Writer Feature Types");
        format.answer = QStringLiteral("Ok");
        format.values = {{QZYVFormatDialog::kFormatParameter, QStringLiteral("CSV")},
                         {QZYVFormatDialog::kDatasetParameter, files}};
        QZYVInteraction::pushAnswer(format);
        QZYVScriptedAnswer choose;
        choose.match = QStringLiteral("Select Feature Types");
        choose.answer = QStringLiteral("Ok");
        choose.values = choices;
        QZYVInteraction::pushAnswer(choose);
    }

    // Import Feature Types into the writer "CSV_W", its steps collected in the given compound; true when
    // anything was imported.
    static bool importIntoWriter(TLSuperDocCompoundOperation* compound)
    {
        TLImportFeatureTypesAction action(false, true, nullptr);
        action.setValues(QString(), QString(), QStringLiteral("CSV_W"));
        action.setCompound(compound);
        action.activate(QAction::Trigger);
        return action.imported();
    }

    static QStringList writerFeatureTypes(TLMainDoc* main)
    {
        QStringList names;
        for (const TLRecordNode* node : main->recordNodeMgr()->getList(QStringLiteral("CSV_W")))
            names << node->name();
        return names;
    }

private slots:
    void initTestCase()
    {
        zyvtest::loadCatalogue();
        ui::param::model::FormatUtil::instance().setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"),
                                                            QString());
        ui::param::model::FormatUtil::instance().loadFormats();
    }
    void init() { QZYVInteraction::clear(); }

    void geometryTypes_data()
    {
        QTest::addColumn<QString>("targetFormat");
        QTest::addColumn<bool>("targetReader");
        QTest::addColumn<QString>("sourceFormat");
        QTest::addColumn<QString>("kinds");          // generic kinds of the schema
        QTest::addColumn<QStringList>("formatNames"); // the source format's names of them
        QTest::addColumn<QString>("expected");
        QTest::newRow("same format keeps the schema's names")
            << "GEOJSON" << false << "GEOJSON" << "zyv_point zyv_polygon" << QStringList{"geojson_point", "geojson_polygon"}
            << "geojson_point geojson_polygon";
        QTest::newRow("one kind into another format")
            << "CSV" << false << "GEOJSON" << "zyv_point" << QStringList{"geojson_point"} << "csv_point";
        QTest::newRow("several kinds into a one-geometry reader: no geometry")
            << "CSV" << true << "GEOJSON" << "zyv_point zyv_no_geom" << QStringList{"geojson_point", "geojson_null"}
            << "csv_none";
    }
    void geometryTypes()
    {
        QFETCH(QString, targetFormat);
        QFETCH(bool, targetReader);
        QFETCH(QString, sourceFormat);
        QFETCH(QString, kinds);
        QFETCH(QStringList, formatNames);
        QFETCH(QString, expected);
        TLSuperDoc doc;
        TLMainDoc* main = doc.mainDocument();
        if (targetReader)
            main->addReader(targetFormat, QStringLiteral("/t"), QStringLiteral("T_1"));
        else
            main->addWriter(targetFormat, QStringLiteral("/t"), QStringLiteral("T_1"));
        ui::cmd::SchemaResult result;
        result.featureTypeName = QStringLiteral("parks");
        result.geometryKind = kinds;
        result.properties.insert(QStringLiteral("formatGeometryNames"), formatNames);
        TLImportFeatureTypesAction action(!targetReader, true, nullptr);
        ui::cmd::GeometryInfo info;
        QCOMPARE(action.getGeometryType(main, QStringLiteral("T_1"), sourceFormat, result, info, nullptr), expected);
        QCOMPARE(info.genericTypes, kinds.split(QLatin1Char(' ')));
    }

    // Three CSV files read into a writer, sorted in the dialog: the feature types are made Road1,
    // Road2, Road10; collected into the caller's compound (nothing executed by the command itself),
    // which then is one step.
    void sortedImportIntoCompound()
    {
        const QString files = ui::core::commaText({csv(QStringLiteral("Road10"), "id,name\n1,a\n"),
                                                   csv(QStringLiteral("Road2"), "id\n2\n"),
                                                   csv(QStringLiteral("Road1"), "id,x,y\n3,1,2\n")});
        TLSuperDoc doc;
        TLMainDoc* main = doc.mainDocument();
        main->addWriter(QStringLiteral("CSV"), QStringLiteral("/o"), QStringLiteral("CSV_W"));
        answerWriterImport(files, {{QStringLiteral("sorted"), QStringLiteral("Yes")}});

        auto* compound = new TLSuperDocCompoundOperation(doc);
        QVERIFY(importIntoWriter(compound));
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        QCOMPARE(doc.operationStack().count(), 0);
        QCOMPARE(writerFeatureTypes(main), (QStringList{"Road1", "Road2", "Road10"}));
        const TLRecordNode* road1 = main->recordNodeMgr()->findNode(QStringLiteral("CSV_W"), QStringLiteral("Road1"));
        QCOMPARE(road1->recordFeatureType()->attributes().size(), 3);
        QCOMPARE(compound->operationCount(), 1);
        compound->setDescription(QStringLiteral("Import Writer Feature Types"));
        compound->execute(false);
        QCOMPARE(doc.operationStack().count(), 1);
        doc.operationStack().undoLast();
        QCOMPARE(main->recordNodeMgr()->getCount(QStringLiteral("CSV_W")), 0);
    }

    // A workspace with a document controller: with no writers to offer, the feature types to import are
    // the workspace's own question (the same "Select Feature Types" dialog), the new names ticked; a name
    // left unticked is not made.
    void withoutWritersTheWorkspaceAsks()
    {
        const QString files = ui::core::commaText({csv(QStringLiteral("Lanes"), "id\n1\n"),
                                                   csv(QStringLiteral("Kerbs"), "id\n2\n")});
        DocumentController controller;
        TLSuperDoc doc(&controller);
        TLMainDoc* main = doc.mainDocument();
        main->addWriter(QStringLiteral("CSV"), QStringLiteral("/o"), QStringLiteral("CSV_W"));
        answerWriterImport(files, {{QStringLiteral("Kerbs"), QStringLiteral("No")}});
        auto* compound = new TLSuperDocCompoundOperation(doc);
        importIntoWriter(compound);
        QCOMPARE(QZYVInteraction::unexpected().size(), 0);
        compound->setDescription(QStringLiteral("Import Writer Feature Types"));
        compound->execute(false);
        QStringList asked;
        for (const QZYVInteractionRecord& record : QZYVInteraction::records())
            asked.append(record.kind + QLatin1Char(':') + record.title);
        QVERIFY2(asked.filter(QStringLiteral("Select Feature Types")).size() == 1, qPrintable(asked.join(QLatin1String(", "))));
        QCOMPARE(writerFeatureTypes(main), QStringList{"Lanes"});
    }

    // A cancelled format dialog imports nothing and leaves the flag false.
    void cancelledImport()
    {
        TLSuperDoc doc;
        doc.mainDocument()->addReader(QStringLiteral("CSV"), QStringLiteral("/i"), QStringLiteral("CSV_R"));
        QZYVInteraction::pushAnswer(QStringLiteral("Import Reader Feature Types"), QStringLiteral("Cancel"));
        auto* compound = new TLSuperDocCompoundOperation(doc);
        TLImportFeatureTypesAction action(true, true, nullptr);
        action.setValues(QString(), QString(), QStringLiteral("CSV_R"));
        action.setCompound(compound);
        action.activate(QAction::Trigger);
        QVERIFY(!action.imported());
        QCOMPARE(compound->operationCount(), 0);
        QCOMPARE(doc.mainDocument()->recordNodeMgr()->getCount(), 0);
        delete compound;
    }
};

ZYV_TEST_MAIN(TestImportFeatureTypesAction)
#include "tst_importfeaturetypesaction.moc"
