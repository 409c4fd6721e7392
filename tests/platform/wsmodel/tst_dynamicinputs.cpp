#include "zyvtest.h"

#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlcontainerport.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

#include <QTest>

// Transformers that grow an input per connected feature type, and the ports collapsed containers
// show for ports inside them.
class TestDynamicInputs : public QObject
{
    Q_OBJECT

private slots:
    void describedNames_data();
    void describedNames();
    void refreshFollowsTheParameterAndKeepsIds();
    void onlyUndescribedInputsTakeDynamicConnections();
    void containerPortNamesItsInnerPortAcrossSaveAndLoad();
};

void TestDynamicInputs::describedNames_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("tables with columns") << "InlineQuerier" << "roads,a<comma>b,river<space>bank,x"
                                         << QStringList{"roads", "river bank"};
    QTest::newRow("R tables") << "RCaller" << "t1,c" << QStringList{"t1"};
    QTest::newRow("map layers in threes") << "MapnikRasterizer" << "roads;line;p1;lakes;line;p2"
                                          << QStringList{"roads", "lakes"};
    QTest::newRow("page objects with a trailing blank") << "PDFPageFormatter" << "title ,map "
                                                        << QStringList{"title", "map"};
    QTest::newRow("writer entries beside the metafile entry")
        << "FeatureWriter" << "WRITER_METAFILE_INFO,x;out:roads,ftp_writer,CSV;out:a<u003a>b,ftp_writer,CSV"
        << QStringList{"roads", "a:b"};
    QTest::newRow("empty parameter") << "InlineQuerier" << "" << QStringList{};
    QTest::newRow("ordinary transformer") << "AttributeManager" << "roads" << QStringList{};
}

void TestDynamicInputs::describedNames()
{
    QFETCH(QString, type);
    QFETCH(QString, value);
    QFETCH(QStringList, names);
    TLSuperDoc sd;
    TLTransformerNode* node = sd.mainDocument()->addTransformer(type, QString(), QPointF(), TLObject::INVALID_ID, 1, 1);
    const QString parameter = node->dynamicInputParameter();
    QCOMPARE(parameter.isEmpty(), type == QLatin1String("AttributeManager"));
    if (!parameter.isEmpty())
        node->setParameterValue(parameter, value);
    QCOMPARE(node->dynamicInputNames(), names);
}

void TestDynamicInputs::refreshFollowsTheParameterAndKeepsIds()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* node = doc->addTransformer(QStringLiteral("InlineQuerier"), QString(), QPointF(),
                                                  TLObject::INVALID_ID, 1, 1);
    TLTransformerNode* up = doc->addTransformer(QStringLiteral("Creator"), QString(), QPointF(), TLObject::INVALID_ID, 0, 1);
    node->setParameterValue(QStringLiteral("TABLE_DEF"), QStringLiteral("roads,c"));
    node->refreshInputs(true);
    TLFeatureType* roads = node->featureType(QStringLiteral("roads"), TLObjProps::InputPort);
    QVERIFY(roads);
    const TLObjectID typeId = roads->id();
    const TLObjectID portId = roads->port()->id();
    QCOMPARE(node->featureTypes(TLObjProps::InputPort).last(), roads); // added at the end
    doc->addFeatureLink(up->outputs().first()->id(), portId);

    // No longer described: the input goes with its link; the first input stays.
    node->setParameterValue(QStringLiteral("TABLE_DEF"), QString());
    node->refreshInputs(true);
    QVERIFY(!doc->contains(typeId));
    QVERIFY(doc->featureLinks().isEmpty());
    QCOMPARE(node->featureTypes(TLObjProps::InputPort).size(), 1);

    // Described again: the same ids come back.
    node->setParameterValue(QStringLiteral("TABLE_DEF"), QStringLiteral("roads,c"));
    node->refreshInputs(true);
    roads = node->featureType(QStringLiteral("roads"), TLObjProps::InputPort);
    QVERIFY(roads);
    QCOMPARE(roads->id(), typeId);
    QCOMPARE(roads->port()->id(), portId);
}

void TestDynamicInputs::onlyUndescribedInputsTakeDynamicConnections()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* querier = doc->addTransformer(QStringLiteral("InlineQuerier"), QString(), QPointF(),
                                                     TLObject::INVALID_ID, 1, 1);
    TLTransformerNode* plain = doc->addTransformer(QStringLiteral("AttributeManager"), QString(), QPointF(),
                                                   TLObject::INVALID_ID, 1, 1);
    querier->setParameterValue(QStringLiteral("TABLE_DEF"), QStringLiteral("roads,c"));
    querier->refreshInputs(true);
    QVERIFY(querier->featureTypes(TLObjProps::InputPort).first()->takesDynamicConnections());
    QVERIFY(!querier->featureType(QStringLiteral("roads"), TLObjProps::InputPort)->takesDynamicConnections());
    QVERIFY(!querier->featureTypes(TLObjProps::OutputPort).first()->takesDynamicConnections());
    QVERIFY(!plain->featureTypes(TLObjProps::InputPort).first()->takesDynamicConnections());
}

void TestDynamicInputs::containerPortNamesItsInnerPortAcrossSaveAndLoad()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLBookmarkNode* mark = doc->addBookmark(QStringLiteral("Box"), QRectF(0, 0, 400, 300));
    // The inner node comes after the container, so the file names a port loaded later.
    TLTransformerNode* inside = doc->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Inside"),
                                                    QPointF(50, 50), TLObject::INVALID_ID, 1, 1);
    mark->addToContents({inside->id()});
    TLContainerPort* shown = mark->addContainerPort(inside->inputs().first());
    QVERIFY(shown);
    QVERIFY(shown->isContainerPort());
    QCOMPARE(shown->innerPort(), inside->inputs().first());
    QCOMPARE(shown->portType(), TLObjProps::InputPort);
    QVERIFY(!mark->addContainerPort(nullptr));

    const QByteArray text = WorkspaceSaver::workspaceText(&sd);
    TLSuperDoc copy;
    WorkspaceLoader(&copy, QStringLiteral("box.zqw")).loadFromBuffer(text);
    TLBookmarkNode* loaded = copy.mainDocument()->bookmarkNodes().value(0);
    QVERIFY(loaded);
    QCOMPARE(loaded->containerPorts().size(), 1);
    TLFeatPort* inner = loaded->containerPorts().first()->innerPort();
    QVERIFY(inner);
    QCOMPARE(inner->networkNode()->name(), QStringLiteral("Inside"));
    QCOMPARE(inner->portType(), TLObjProps::InputPort);

    // The inner port gone: the container port stands for nothing.
    doc->deleteObject(inside->id());
    QVERIFY(!shown->innerPort());
}

ZYV_TEST_MAIN(TestDynamicInputs)
#include "tst_dynamicinputs.moc"
