#include "zyvtest.h"

#include "documentfixture.h"

#include "catalogue/formatutil.h"
#include "toolkit/tempfiles.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/workspaceloader.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace docfixture;

namespace {

QStringList zdsTemporaryEntries()
{
    return QDir(vxk::zyvTempDir()).entryList(QDir::Files | QDir::NoDotAndDotDot);
}

// The main document's writer feature types as "name:geometry=format,...".
QStringList zdsWriterFeatureTypes(TLMainDoc* main)
{
    QStringList out;
    for (const QString& writer : main->writers())
        for (TLRecordNode* node : main->recordNodeMgr()->getList(writer)) {
            QStringList geometries;
            for (const zqw::GeometryDef& geometry : node->geometries())
                geometries.append(geometry.name + QLatin1Char('=') + geometry.formatName);
            out.append(main->keywordFormat(writer) + QLatin1Char('/') + node->name() + QLatin1Char(':')
                       + geometries.join(QLatin1Char(',')));
        }
    return out;
}

} // namespace

// Converting a workspace into a custom format (CONVERT-TO-ZDS) with the engine: the custom format's
// writer takes the workspace's one writer's place, the document is saved among the user's custom
// formats and listed, and the file it came from is removed only when it was a temporary copy. Several
// writers, a transformer definition, or an engine that fails or does not finish leave the workspace as
// it was and nothing behind.
class TestConvertZds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        loadCatalogue();
        // A temporary folder of this test's own: other tests use the shared one meanwhile.
        QVERIFY(vxk::setZyvTempDir(QDir::homePath() + QStringLiteral("/temporary")));
    }
    void init()
    {
        resetInteractions();
        qunsetenv("ZYV_ENGINE_FAULT");
        DocumentController::zdsEngineWaitMilliseconds = 0;
    }

    void oneWriter_data()
    {
        QTest::addColumn<bool>("temporaryCopy");
        QTest::newRow("a temporary copy is removed") << true;
        QTest::newRow("a user's workspace is kept") << false;
    }
    void oneWriter()
    {
        QFETCH(bool, temporaryCopy);
        // The test's home lies in the system's temporary folder: that folder is moved below it.
        const QByteArray systemTemporary = qgetenv("TMPDIR");
        const QString elsewhere = QDir::homePath() + QStringLiteral("/system-temporary");
        QVERIFY(QDir().mkpath(elsewhere));
        qputenv("TMPDIR", elsewhere.toUtf8());
        const auto restore = qScopeGuard([&] { qputenv("TMPDIR", systemTemporary); });
        const QString folder = temporaryCopy ? vxk::zyvTempDir() : QDir::homePath();
        const QString source = QDir(folder).filePath(QStringLiteral("convert-me.zqw"));
        QVERIFY(saveSample(source));
        Controlled c;
        QVERIFY(c.controller->openDocument(source, -1));
        TLMainDoc* main = c.doc->mainDocument();
        const QString oldWriter = main->writers().value(0);
        TLRecordNode* roads = main->addFeatureType(oldWriter, QStringLiteral("roads"), QPointF(600, 0));
        roads->setGeometries({{QStringLiteral("zyv_geometry"), QStringLiteral("csv_point")},
                              {QStringLiteral("zyv_other"), QString()}});
        const QStringList temporariesBefore = zdsTemporaryEntries();

        QVERIFY(c.controller->convertToZDS(QStringLiteral("roads"), QStringLiteral("Road segments")));
        QCOMPARE(c.doc->documentType(), int(TLSuperDoc::CustomFormat));
        QCOMPARE(c.doc->zdsFormatName(), QStringLiteral("ROADS"));
        // The old writer gave way to the custom format's; its feature type moved over, and only the
        // geometry entry without a format spelling took the placeholder.
        QCOMPARE(main->writers().size(), 1);
        QVERIFY(!main->datasetMgr(oldWriter));
        QCOMPARE(zdsWriterFeatureTypes(main), QStringList{"ZDS/roads:zyv_geometry=csv_point,zyv_other=zyv_any"});
        QCOMPARE(main->primaryReader(), main->readers().first());
        QCOMPARE(c.doc->operationStack().count(), 0);
        QVERIFY(!c.doc->operationStack().isModified());

        // Saved among the user's custom formats, listed by the format catalogue, and read back as one.
        const QString saved = c.doc->pathName();
        QCOMPARE(saved, QDir(ui::param::model::FormatUtil::instance().userFormatFolder())
                            .absoluteFilePath(QStringLiteral("ROADS.zds")));
        QVERIFY(QFileInfo(saved).isFile());
        QVERIFY(ui::param::model::FormatUtil::instance().isZDSFormat(QStringLiteral("ROADS")));
        TLSuperDoc reread;
        QVERIFY(WorkspaceLoader(&reread, saved).loadFile(false, false, -1));
        QCOMPARE(reread.documentType(), int(TLSuperDoc::CustomFormat));
        QCOMPARE(reread.zdsFormatName(), QStringLiteral("ROADS"));
        QCOMPARE(reread.workspaceTitle(), QStringLiteral("Road segments"));

        QCOMPARE(QFileInfo::exists(source), !temporaryCopy);
        QStringList temporariesAfter = zdsTemporaryEntries();
        temporariesAfter.removeAll(QStringLiteral("convert-me.zqw"));
        QStringList expected = temporariesBefore;
        expected.removeAll(QStringLiteral("convert-me.zqw"));
        QCOMPARE(temporariesAfter, expected);
    }

    void workspacesLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("several writers") << "writers";
        QTest::newRow("a transformer definition") << "definition";
    }
    void workspacesLeftAlone()
    {
        QFETCH(QString, kind);
        Controlled c;
        buildSample(*c.doc);
        TLMainDoc* main = c.doc->mainDocument();
        if (kind == QLatin1String("writers"))
            main->addWriter(QStringLiteral("CSV"), QStringLiteral("second.csv"));
        else
            c.doc->setDocumentType(TLSuperDoc::TransformerDefinition);
        const QStringList writers = main->writers();
        const int type = c.doc->documentType();
        const QStringList temporaries = zdsTemporaryEntries();
        QVERIFY(!c.controller->convertToZDS(QStringLiteral("roads"), QString()));
        QCOMPARE(main->writers(), writers);
        QCOMPARE(c.doc->documentType(), type);
        QCOMPARE(zdsTemporaryEntries(), temporaries);
        QVERIFY(QZYVInteraction::records().isEmpty());
    }

    void withoutWritersOrAsACustomFormat_data()
    {
        QTest::addColumn<bool>("customFormat");
        QTest::newRow("a workspace without writers") << false;
        QTest::newRow("a custom format keeps its writer") << true;
    }
    void withoutWritersOrAsACustomFormat()
    {
        QFETCH(bool, customFormat);
        Controlled c;
        buildSample(*c.doc);
        TLMainDoc* main = c.doc->mainDocument();
        const QString writer = main->writers().value(0);
        if (customFormat)
            c.doc->setDocumentType(TLSuperDoc::CustomFormat);
        else
            main->removeDatasetWithKeyword(writer);
        QVERIFY(c.controller->convertToZDS(QStringLiteral("Streets"), QStringLiteral("Streets")));
        QCOMPARE(c.doc->documentType(), int(TLSuperDoc::CustomFormat));
        QStringList formats;
        for (const QString& keyword : main->writers())
            formats.append(main->keywordFormat(keyword));
        QCOMPARE(formats, customFormat ? QStringList({"CSV", "ZDS"}) : QStringList{"ZDS"});
        QVERIFY(QFileInfo(c.doc->pathName()).isFile());
    }

    void anEngineThatFails_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("waitMs");
        QTest::addColumn<QString>("message");
        QTest::newRow("exits at once") << "exit:0" << 0 << "the engine did not write its writer";
        QTest::newRow("fails") << "fail" << 0 << "the engine did not write its writer";
        QTest::newRow("does not finish") << "slow:20000" << 300 << "the engine did not finish";
    }
    void anEngineThatFails()
    {
        QFETCH(QString, fault);
        QFETCH(int, waitMs);
        QFETCH(QString, message);
        const QString source = QDir(vxk::zyvTempDir()).filePath(QStringLiteral("kept.zqw"));
        QVERIFY(saveSample(source));
        Controlled c;
        QVERIFY(c.controller->openDocument(source, -1));
        TLMainDoc* main = c.doc->mainDocument();
        const QStringList writers = main->writers();
        const QStringList temporaries = zdsTemporaryEntries();
        qputenv("ZYV_ENGINE_FAULT", fault.toUtf8());
        DocumentController::zdsEngineWaitMilliseconds = waitMs;
        QZYVInteraction::pushAnswer(QStringLiteral("could not be made"), QStringLiteral("Ok"));
        QVERIFY(!c.controller->convertToZDS(QStringLiteral("roads"), QString()));
        QCOMPARE(recordsWith(QStringLiteral("The custom format could not be made: ") + message).size(), 1);
        QCOMPARE(main->writers(), writers);
        QCOMPARE(c.doc->documentType(), int(TLSuperDoc::Workspace));
        QCOMPARE(c.doc->pathName(), source);
        QVERIFY(QFileInfo::exists(source));
        QCOMPARE(zdsTemporaryEntries(), temporaries);
        QFile::remove(source);
    }
};

ZYV_TEST_MAIN(TestConvertZds)
#include "tst_convertzds.moc"
