#include "zyvtest.h"

#include "zyvtestcatalogue.h"
#include "zyvtestfiles.h"

#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacepassword.h"
#include "xformdef/zqxreader.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

using ui::xform::def::ZqxFile;
using ui::xform::def::ZqxReader;

namespace {

// A custom transformer "name": In -> Tester "Inside" -> Out, with the user parameter LABEL, and one
// instance of it in the main document.
TLSubDoc* czqxBuild(TLSuperDoc& doc, const QString& name)
{
    TLSubDoc* sub = doc.createSubDocument(name);
    sub->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input, QPointF(0, 0));
    sub->addTransformer(QStringLiteral("Tester"), QStringLiteral("Inside"), QPointF(200, 0));
    sub->addSubDocIONode(QStringLiteral("Out"), TLSubDocIONode::Output, QPointF(400, 0));
    TLParameterDef label;
    label.name = QStringLiteral("LABEL");
    label.guiType = QStringLiteral("TEXT");
    label.prompt = QStringLiteral("Label:");
    sub->globalParameterManager()->addParameterToDefaultLocation(sub->globalParameterManager(), label.name, label, 0,
                                                                 nullptr, QStringLiteral("none yet"));
    sub->setParameterValue(QStringLiteral("DESCRIPTION"), QStringLiteral("Checks\nthings"));
    doc.mainDocument()->addSubDocTransformer(sub, false, QPointF(0, 0));
    return sub;
}

} // namespace

// Writing an embedded custom transformer as a transformer file: what the file holds, that the
// catalogue lists it and a workspace can embed it again, versions kept across exports, and what is
// refused with nothing written.
class TestConvertZqx : public QObject
{
    Q_OBJECT


    QString userFolder() const { return QDir::homePath() + QStringLiteral("/user-transformers"); }

private Q_SLOTS:
    void initTestCase()
    {
        zyvtest::loadCatalogue();
        TransformerMgr::instance().setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"), userFolder());
        TransformerMgr::instance().reloadTransformers();
    }

    void writesADefinitionTheCatalogueLists_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("blockedLooping");
        QTest::newRow("plain") << "Checker" << false;
        QTest::newRow("blocked looping") << "Looper" << true;
        QTest::newRow("name with spaces") << "Road Checker 2" << false;
    }
    void writesADefinitionTheCatalogueLists()
    {
        QFETCH(QString, name);
        QFETCH(bool, blockedLooping);
        TLSuperDoc doc;
        TLSubDoc* sub = czqxBuild(doc, QStringLiteral("Embedded"));
        sub->setParameterValue(QStringLiteral("PASSWORD"), QStringLiteral("secret words"));
        const TLSuperDoc::ZQXConversion result =
            doc.convertToZQX(QStringLiteral("Embedded"), name, QStringLiteral("Checks,Roads"),
                             QStringLiteral("Linked Always"), QString(), blockedLooping);
        QVERIFY2(result.written, qPrintable(result.error));
        QCOMPARE(result.path, QDir(userFolder()).filePath(name + QStringLiteral(".zqx")));
        QCOMPARE(result.version, 1);

        const ZqxFile file = ZqxReader().read(result.path);
        QVERIFY(file.isValid());
        QCOMPARE(file.name(), name);
        QVERIFY(!sub->guid().isEmpty());
        QCOMPARE(file.headerValue(QStringLiteral("GUID")), sub->guid());
        QCOMPARE(file.headerValue(QStringLiteral("CATEGORY")), QStringLiteral("Checks,Roads"));
        QCOMPARE(file.headerValue(QStringLiteral("DESCRIPTION")), QStringLiteral("Checks\nthings"));
        QCOMPARE(file.headerValue(QStringLiteral("INSERT_MODE")), QStringLiteral("Linked Always"));
        QCOMPARE(file.hasHeader(QStringLiteral("BLOCKED_LOOPING")), blockedLooping);
        // The password only as its hash.
        const QString stored = file.headerValue(QStringLiteral("PASSWORD"));
        QVERIFY(WorkspacePassword::isHash(stored));
        QVERIFY(WorkspacePassword::verify(QStringLiteral("secret words"), stored));
        QVERIFY(!zyvtest::readAll(result.path).contains("secret words"));

        QCOMPARE(file.versions.size(), 1);
        const ZqxFile::Version& version = file.versions.first();
        QCOMPARE(version.inputPorts, QStringList{"In"});
        QCOMPARE(version.outputPorts, QStringList{"Out"});
        QCOMPARE(version.definitionLines.first(), QStringLiteral("DEFAULT_MACRO %1_WORKSPACE_NAME %1").arg(name));
        QVERIFY(version.definitionLines.contains(QStringLiteral("DEFAULT_VALUE LABEL none yet")));
        QVERIFY(version.body.first().startsWith(QLatin1String("ZQW0001")));

        // Listed as a linked custom transformer with the published parameter, and embedded again from the
        // file in another workspace, objects and all.
        TransformerMgr::instance().reloadTransformers();
        const TransformerCfg* cfg = TransformerMgr::instance().getTransformer(name, ITransformerMgr::NEWEST_VERSION);
        QVERIFY(cfg);
        QVERIFY(cfg->isLinked());
        QCOMPARE(cfg->getGUID(), sub->guid());
        QCOMPARE(cfg->getInputTags(), QStringList{"In"});
        QCOMPARE(cfg->getOutputTags(), QStringList{"Out"});
        QCOMPARE(cfg->getParameterValue(QStringLiteral("LABEL")), QStringLiteral("none yet"));
        TLSuperDoc other;
        TLSubDoc* embedded = other.embedTransformerDoc(cfg, nullptr);
        QVERIFY(embedded);
        QCOMPARE(embedded->title(), name);
        QCOMPARE(embedded->subDocNodes().size(), 2);
        QCOMPARE(embedded->transformerNodes().size(), 1);
        QCOMPARE(embedded->transformerNodes().first()->name(), QStringLiteral("Inside"));
    }

    void versionsAcrossExports()
    {
        QTemporaryDir location;
        TLSuperDoc doc;
        TLSubDoc* sub = czqxBuild(doc, QStringLiteral("Versioned"));
        auto convert = [&] {
            return doc.convertToZQX(QStringLiteral("Versioned"), QString(), QString(), QString(), location.path(), false);
        };
        const TLSuperDoc::ZQXConversion first = convert();
        QVERIFY2(first.written, qPrintable(first.error));
        QCOMPARE(QFileInfo(first.path).dir().path(), location.path());
        QCOMPARE(QFileInfo(first.path).fileName(), QStringLiteral("Versioned.zqx"));
        // Unchanged: the same version again, no second one.
        QCOMPARE(convert().version, 1);
        QCOMPARE(ZqxReader().read(first.path).versions.size(), 1);
        // Changed twice: versions 2 and 3, the earlier ones kept as they were.
        const QString oneSignature = ZqxReader().read(first.path).version(1)->signature;
        sub->addTransformer(QStringLiteral("Tester"), QStringLiteral("Second"), QPointF(200, -100));
        QCOMPARE(convert().version, 2);
        sub->addTransformer(QStringLiteral("Tester"), QStringLiteral("Third"), QPointF(200, -200));
        QCOMPARE(convert().version, 3);
        const ZqxFile file = ZqxReader().read(first.path);
        QVERIFY(file.isValid());
        QCOMPARE(file.versions.size(), 3);
        QCOMPARE(file.newestVersion()->number, 3);
        QCOMPARE(file.version(1)->signature, oneSignature);
        QCOMPARE(file.headerValue(QStringLiteral("GUID")), sub->guid());
        // Each version carries a change log; an unchanged export keeps the one its version has.
        for (const ZqxFile::Version& version : file.versions)
            QCOMPARE(version.changeLog, QStringList{"Exported from ZYV Trellan."});
        QString text = QString::fromUtf8(zyvtest::readAll(first.path));
        text.replace(QRegularExpression(QStringLiteral("VERSION 3\nCHANGE_LOG [^\n]*")),
                     QStringLiteral("VERSION 3\nCHANGE_LOG Adds<space><quote>Third<quote>."));
        QVERIFY(zyvtest::writeAll(first.path, text.toUtf8()));
        QCOMPARE(convert().version, 3);
        QCOMPARE(ZqxReader().read(first.path).version(3)->changeLog, QStringList{"Adds \"Third\"."});
    }

    void refusesWithNothingWritten_data()
    {
        QTest::addColumn<QString>("subDoc");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no such custom transformer") << "Missing" << "" << "" << "no custom transformer";
        QTest::newRow("a folder in the name") << "Source" << "sub/dir" << "" << "cannot be the name";
        QTest::newRow("dot dot") << "Source" << ".." << "" << "cannot be the name";
        QTest::newRow("blank name") << "Source" << "  " << "" << "cannot be the name";
        QTest::newRow("file of another transformer")
            << "Source" << "Taken" << "ZQX0001\n#! TITLE=\"Other\"\n\n# TRANSFORMER_BEGIN Other\nVERSION 1\n"
                                       "# TRANSFORMER_END\n"
            << "holds the transformer 'Other'";
        QTest::newRow("unreadable file") << "Source" << "Taken" << "not a definition" << "cannot be read";
    }
    void refusesWithNothingWritten()
    {
        QFETCH(QString, subDoc);
        QFETCH(QString, name);
        QFETCH(QString, existing);
        QFETCH(QString, reason);
        QTemporaryDir location;
        const QString taken = location.filePath(QStringLiteral("Taken.zqx"));
        if (!existing.isEmpty())
            QVERIFY(zyvtest::writeAll(taken, existing.toUtf8()));
        TLSuperDoc doc;
        czqxBuild(doc, QStringLiteral("Source"));
        const TLSuperDoc::ZQXConversion result =
            doc.convertToZQX(subDoc, name, QString(), QString(), location.path(), false);
        QVERIFY(!result.written);
        QVERIFY2(result.error.contains(reason), qPrintable(result.error));
        if (!existing.isEmpty())
            QCOMPARE(zyvtest::readAll(taken), existing.toUtf8());
        QCOMPARE(QDir(location.path()).entryList(QDir::Files).size(), existing.isEmpty() ? 0 : 1);
    }

    void blockedLooping_data()
    {
        QTest::addColumn<bool>("loop");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("needed");
        QTest::newRow("no loop") << false << "Yes" << false;
        QTest::newRow("a loop, switched on") << true << " YES " << true;
        QTest::newRow("a loop, switched off") << true << "No" << false;
        QTest::newRow("a loop, no setting") << true << "" << false;
    }
    void blockedLooping()
    {
        QFETCH(bool, loop);
        QFETCH(QString, setting);
        QFETCH(bool, needed);
        TLSuperDoc doc;
        TLSubDoc* sub = czqxBuild(doc, QStringLiteral("Looped"));
        if (loop)
            sub->addSubDocIONode(QStringLiteral("Again"), TLSubDocIONode::LoopIO, QPointF(300, 100));
        if (!setting.isEmpty())
            sub->setParameterValue(QStringLiteral("BLOCKED_LOOPING"), setting);
        QCOMPARE(sub->needsBlockedLooping(), needed);
    }

    void exportStampsAreGivenBack()
    {
        TLSuperDoc doc;
        TLSubDoc* sub = czqxBuild(doc, QStringLiteral("Stamped"));
        sub->setParameterValue(QStringLiteral("LAST_SAVE_BUILD"), QStringLiteral("25000"));
        QVERIFY(sub->guid().isEmpty());
        sub->prepareForExport();
        const QString guid = sub->guid();
        QVERIFY(!guid.isEmpty());
        QCOMPARE(sub->getParameterValue(QStringLiteral("LAST_SAVE_BUILD")), QStringLiteral("26345"));
        QVERIFY(!sub->getParameterValue(QStringLiteral("LAST_SAVE_DATE")).isEmpty());
        sub->doneExport();
        QCOMPARE(sub->getParameterValue(QStringLiteral("LAST_SAVE_BUILD")), QStringLiteral("25000"));
        QVERIFY(!sub->hasParameter(QStringLiteral("LAST_SAVE_DATE")));
        QCOMPARE(sub->guid(), guid);
        // A second export keeps the identity.
        sub->prepareForExport();
        sub->doneExport();
        QCOMPARE(sub->guid(), guid);
    }
};

ZYV_TEST_MAIN(TestConvertZqx)
#include "tst_convertzqx.moc"
