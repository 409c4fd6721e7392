/*
 * Checks what a document's defaulting calls do to a feature type that has just been added to a
 * reader or writer. A helper adds the dataset and a feature type named roads, a test then calls
 * setAutoFanout, setAutoExpose, setDefaultGeometry or the node's updateGeometryDefinition, and the
 * node's state is compared with the data row. The format-dependent answers come from the shared
 * FormatUtil instance, which initTestCase fills before the first test runs. The documents are
 * local to the test functions, so no row sees another's settings. The last test takes the fan-out
 * flag through a save and a load.
 */
#include "zyvtest.h"

#include "catalogue/formatutil.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

#include <QTest>

// The settings a writer's new feature type gets before the user sees it: fan-out on the feature type,
// the exposed format attributes and the format's default geometry.
class TestWriterFeatureTypeDefaults : public QObject
{
    Q_OBJECT

    static QString geometryText(const TLRecordNode* node)
    {
        // Geometries become name=format pairs joined by single spaces, so one csv_point geometry
        // reads zyv_geometry=csv_point, and a node without geometries gives an empty string.
        QStringList parts;
        for (const zqw::GeometryDef& geometry : node->geometries())
            parts << geometry.name + QLatin1Char('=') + geometry.formatName;
        return parts.join(QLatin1Char(' '));
    }

    static TLRecordNode* featureType(TLMainDoc* doc, bool reader, const QString& format)
    {
        // The feature type is filed under the keyword of the dataset just added, so the dataset
        // has to come first. If none could be added the result is null, which the tests check
        // before they use the node.
        DatasetMgr* d = reader ? doc->addReader(format, QStringLiteral("in.data")) : doc->addWriter(format, QStringLiteral("out.data"));
        return d ? doc->addFeatureType(d->keyword(), QStringLiteral("roads")) : nullptr;
    }

private slots:
    void initTestCase()
    {
        // The folders must be set before loadFormats, which reads the formats from them.
        ui::param::model::FormatUtil::instance().setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"),
                                                            QString());
        ui::param::model::FormatUtil::instance().loadFormats();
    }

    // Fan-out only where the writer's format supports it; reader feature types and null are left alone.
    void autoFanoutFollowsTheWritersFormat_data()
    {
        QTest::addColumn<bool>("reader");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("fanout");
        QTest::newRow("writer whose format fans out") << false << "POSTGIS" << true;
        QTest::newRow("writer whose format does not") << false << "CSV" << false;
        // Same format as the first row, so only the reader flag can account for the different
        // result.
        QTest::newRow("reader of a format that fans out") << true << "POSTGIS" << false;
    }
    void autoFanoutFollowsTheWritersFormat()
    {
        QFETCH(bool, reader);
        QFETCH(QString, format);
        QFETCH(bool, fanout);
        TLSuperDoc sd;
        TLMainDoc* doc = sd.mainDocument();
        TLRecordNode* node = featureType(doc, reader, format);
        QVERIFY(node);
        doc->setAutoFanout(node);
        // The null call comes after the real one, so the comparison also shows that it left the
        // node's flag alone.
        doc->setAutoFanout(nullptr);
        QCOMPARE(node->autoFanout(), fanout);
    }

    // The writer's exposed format attributes are added to the new feature type, exposed; an attribute
    // the feature type has already keeps its definition and state; a reader's feature type gets none.
    void autoExposeAddsTheWritersExposedFormatAttributes_data()
    {
        QTest::addColumn<bool>("reader");
        QTest::addColumn<QString>("exposed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing exposed") << false << "" << "zyv_feature_type:0";
        // The double space between the names must not yield an empty attribute. zyv_feature_type
        // is there already and stays at 0, while csv_line_number is appended after it with 1.
        QTest::newRow("two exposed, one present") << false << "csv_line_number  zyv_feature_type"
                                                  << "zyv_feature_type:0 csv_line_number:1";
        QTest::newRow("reader") << true << "csv_line_number" << "zyv_feature_type:0";
    }
    void autoExposeAddsTheWritersExposedFormatAttributes()
    {
        QFETCH(bool, reader);
        QFETCH(QString, exposed);
        QFETCH(QString, expected);
        TLSuperDoc sd;
        TLMainDoc* doc = sd.mainDocument();
        TLRecordNode* node = featureType(doc, reader, QStringLiteral("CSV"));
        QVERIFY(node && node->recordFeatureType());
        // Added before the defaults run, so that in the second row an exposed name meets an
        // existing attribute. The type check at the end shows that its definition was not
        // overwritten.
        node->recordFeatureType()->addAttribute({QStringLiteral("zyv_feature_type"), QStringLiteral("zyv_char(20)"), {}, {}});
        DatasetMgr* d = doc->datasetMgr(node->keyword());
        // The exposed names are a parameter of the dataset, stored under a name built from its
        // keyword, and must be set before setAutoExpose looks them up.
        d->setParameterValue(d->getKeywordSpecificParameterName(QStringLiteral("EXPOSE_FORMAT_ATTRS")), exposed);
        doc->setAutoExpose(node);
        doc->setAutoExpose(nullptr);
        QStringList got;
        for (const QString& name : node->recordFeatureType()->attributeNames())
            got << name + QLatin1Char(':') + QString::number(node->recordFeatureType()->attribute(name)->isExposed());
        QCOMPARE(got.join(QLatin1Char(' ')), expected);
        QCOMPARE(node->recordFeatureType()->attribute(QStringLiteral("zyv_feature_type"))->attributeDef().type,
                 QStringLiteral("zyv_char(20)"));
    }

    // The format's first geometry type for a feature type naming none; a named geometry is kept. The
    // geometry-definition update does the same, only for a feature type that uses its definition.
    void defaultGeometryComesFromTheFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("usesDefinition"); // -1 unset, 0 no, 1 yes
        QTest::addColumn<QString>("defaulted");
        QTest::addColumn<QString>("updated");
        // An unset flag counts as not used: setDefaultGeometry fills in csv_point, but
        // updateGeometryDefinition adds nothing.
        QTest::newRow("CSV, none, unset") << "CSV" << "" << -1 << "zyv_geometry=csv_point" << "";
        QTest::newRow("CSV, none, not used") << "CSV" << "" << 0 << "zyv_geometry=csv_point" << "";
        QTest::newRow("CSV, none, used") << "CSV" << "" << 1 << "zyv_geometry=csv_point" << "zyv_geometry=csv_point";
        QTest::newRow("GeoJSON, none, used") << "GEOJSON" << "" << 1 << "zyv_geometry=geojson_point"
                                             << "zyv_geometry=geojson_point";
        QTest::newRow("named geometry kept") << "CSV" << "shape=csv_none" << 1 << "shape=csv_none" << "shape=csv_none";
        QTest::newRow("format the catalogue lacks") << "NOSUCHFORMAT" << "" << 1 << "" << "";
    }
    void defaultGeometryComesFromTheFormat()
    {
        QFETCH(QString, format);
        QFETCH(QString, before);
        QFETCH(int, usesDefinition);
        QFETCH(QString, defaulted);
        QFETCH(QString, updated);
        // A new document for either call: a geometry left by the first would be kept by the second
        // and hide what the second does by itself.
        for (const bool update : {false, true}) {
            TLSuperDoc sd;
            TLMainDoc* doc = sd.mainDocument();
            TLRecordNode* node = featureType(doc, false, format);
            QVERIFY(node);
            if (!before.isEmpty())
                node->setGeometries({{before.section(QLatin1Char('='), 0, 0), before.section(QLatin1Char('='), 1)}});
            // With -1 the setter is not called, which leaves the node in its unset state.
            if (usesDefinition >= 0)
                node->setUsesGeometryDefinition(usesDefinition == 1);
            if (update)
                node->updateGeometryDefinition();
            else
                doc->setDefaultGeometry(node);
            QCOMPARE(geometryText(node), update ? updated : defaulted);
        }
    }

    // The fan-out setting is saved only when on, so a file without it is written as before, and it
    // comes back when the file is opened.
    void autoFanoutIsSavedAndOpened()
    {
        TLSuperDoc sd;
        TLMainDoc* doc = sd.mainDocument();
        TLRecordNode* node = featureType(doc, false, QStringLiteral("POSTGIS"));
        QVERIFY(node);
        // Saved before the flag is set, to show that the attribute is left out altogether and not
        // written as 0.
        const QByteArray plain = WorkspaceSaver::workspaceText(&sd);
        QVERIFY(!plain.contains("autofanout"));
        doc->setAutoFanout(node);
        const QByteArray saved = WorkspaceSaver::workspaceText(&sd);
        QVERIFY(saved.contains("autofanout=\"1\""));
        TLSuperDoc copy;
        WorkspaceLoader(&copy, QStringLiteral("fanout.zqw")).loadFromBuffer(saved);
        const QList<TLRecordNode*> loaded = copy.mainDocument()->recordNodeMgr()->getList();
        QCOMPARE(loaded.size(), 1);
        QVERIFY(loaded.first()->autoFanout());
        // Saving the loaded copy must give the same bytes, so the round trip neither drops nor
        // adds anything the saver writes.
        QCOMPARE(WorkspaceSaver::workspaceText(&copy), saved);
    }
};

// A Q_OBJECT class declared in a .cpp file needs its moc output included there, or its meta-object
// code would be missing at link time.
ZYV_TEST_MAIN(TestWriterFeatureTypeDefaults)
#include "tst_writerfeaturetypedefaults.moc"
