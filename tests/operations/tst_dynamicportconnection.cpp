#include "zyvtest.h"

#include "opsfixture.h"

#include "operations/quickconnectoperation.h"
#include "operations/transformerdynamicportconnectionopertion.h"
#include "uicore/parsabletext.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlcontainerport.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QTest>

using namespace opsfixture;

// Links drawn into transformers that grow an input per connected feature type, and into the ports
// a collapsed container shows for ports inside it.
class TestDynamicPortConnection : public QObject
{
    Q_OBJECT

private slots:
    void connectingGrowsAnInput_data();
    void connectingGrowsAnInput();
    void undoRedoKeepsTheInputAndTheLink();
    void sameNameTwiceIsMadeUnique();
    void columnsOfListAttributes_data();
    void columnsOfListAttributes();
    void writerEntriesAreNotBuiltAndMakeNoLink();
    void containerPortLinksTheInnerPort();
};

namespace {

// A source transformer "Src" whose output feature type is named `typeName`, with attributes.
TLTransformerNode* dynamicSource(TLDoc* doc, const QString& typeName, const QList<zqw::AttributeDef>& attributes = {})
{
    TLTransformerNode* src = node(doc, QStringLiteral("Src"), 0, 0, 1);
    TLFeatureType* ft = out(src)->featureType();
    ft->setName(typeName);
    for (const zqw::AttributeDef& def : attributes)
        ft->addAttribute(def, false, -1, TLObject::INVALID_ID);
    return src;
}

TLTransformerNode* dynamicTarget(TLDoc* doc, const QString& type)
{
    return doc->addTransformer(type, QString(), QPointF(300, 0), TLObject::INVALID_ID, 1, 1);
}

} // namespace

void TestDynamicPortConnection::connectingGrowsAnInput_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    const QString columns = ui::core::zyvParsableTextEncode(QStringLiteral("id,integer"));
    QTest::newRow("InlineQuerier, empty tables: no leading comma")
        << "InlineQuerier" << "TABLE_DEF" << "" << QStringLiteral("roads,") + columns;
    QTest::newRow("InlineQuerier after a table")
        << "InlineQuerier" << "TABLE_DEF" << "lakes,x" << QStringLiteral("lakes,x,roads,") + columns;
    QTest::newRow("RCaller") << "RCaller" << "TABLE_DEF" << "" << QStringLiteral("roads,") + columns;
    QTest::newRow("PDFPageFormatter") << "PDFPageFormatter" << "PAGE_OBJECTS" << "title " << "title ,roads ";
}

void TestDynamicPortConnection::connectingGrowsAnInput()
{
    QFETCH(QString, type);
    QFETCH(QString, parameter);
    QFETCH(QString, before);
    QFETCH(QString, after);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* src = dynamicSource(doc, QStringLiteral("roads"), {{"id", "zyv_int64", "", ""}});
    TLTransformerNode* target = dynamicTarget(doc, type);
    target->setParameterValue(parameter, before);
    target->refreshInputs(false);
    const int inputs = target->featureTypes(TLObjProps::InputPort).size();

    auto* op = new QuickConnectOperation(doc, out(src), in(target));
    op->setDescription(QStringLiteral("Connect"));
    op->execute(false);

    QVERIFY(!op->isNoOp());
    QCOMPARE(target->getParameterValue(parameter), after);
    QCOMPARE(target->featureTypes(TLObjProps::InputPort).size(), inputs + 1);
    TLFeatureType* grown = target->featureType(QStringLiteral("roads"), TLObjProps::InputPort);
    QVERIFY(grown);
    QCOMPARE(out(src)->connectedPorts(), QList<TLFeatPort*>{grown->port()});
    QVERIFY(in(target)->connectedPorts().isEmpty()); // the first input only takes the connections
    QVERIFY(op->dynamicPortStep());
    QCOMPARE(op->dynamicPortStep()->newFeatureTypeId(), grown->id());
}

void TestDynamicPortConnection::undoRedoKeepsTheInputAndTheLink()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* src = dynamicSource(doc, QStringLiteral("roads"));
    TLTransformerNode* target = dynamicTarget(doc, QStringLiteral("InlineQuerier"));
    auto& stack = sd.operationStack();

    auto* op = new QuickConnectOperation(doc, out(src), in(target));
    op->setDescription(QStringLiteral("Connect"));
    op->execute(false);
    const TLObjectID linkId = op->linkId();
    const TLObjectID grownId = op->dynamicPortStep()->newFeatureTypeId();
    const QString grownValue = target->getParameterValue(QStringLiteral("TABLE_DEF"));
    // Growing the input is part of the connection: one step for the user.
    QCOMPARE(stack.count(), 1);
    QCOMPARE(stack.operation(0)->description(), QStringLiteral("Connect"));

    // Undoing the connection takes back both the link and the input, and the exact old text.
    stack.undoLast();
    QVERIFY(!doc->linkWithID(linkId));
    QVERIFY(!doc->contains(grownId));
    QCOMPARE(target->getParameterValue(QStringLiteral("TABLE_DEF")), QString());
    stack.redoLast();
    QVERIFY(doc->linkWithID(linkId));
    QVERIFY(doc->contains(grownId));
    QCOMPARE(target->getParameterValue(QStringLiteral("TABLE_DEF")), grownValue);

    // Undone and redone again: the same objects again, one input grown.
    stack.undoLast();
    QCOMPARE(target->featureTypes(TLObjProps::InputPort).size(), 1);
    stack.redoLast();
    QVERIFY(doc->linkWithID(linkId));
    QCOMPARE(target->featureTypes(TLObjProps::InputPort).size(), 2);
    QCOMPARE(static_cast<TLFeatLink*>(doc->linkWithID(linkId))->toPort()->featureType()->id(), grownId);
}

void TestDynamicPortConnection::sameNameTwiceIsMadeUnique()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* first = dynamicSource(doc, QStringLiteral("roads"));
    TLTransformerNode* second = dynamicSource(doc, QStringLiteral("roads"));
    TLTransformerNode* target = dynamicTarget(doc, QStringLiteral("PDFPageFormatter"));
    for (TLTransformerNode* src : {first, second}) {
        auto* op = new QuickConnectOperation(doc, out(src), in(target));
        op->execute(false);
    }
    QCOMPARE(target->dynamicInputNames(), (QStringList{"roads", "roads_2"}));
    QVERIFY(target->featureType(QStringLiteral("roads_2"), TLObjProps::InputPort));
    QCOMPARE(out(second)->connectedPorts().first()->featureType()->name(), QStringLiteral("roads_2"));
}

void TestDynamicPortConnection::columnsOfListAttributes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("columns");
    QTest::newRow("InlineQuerier leaves list attributes out") << "InlineQuerier" << "name,varchar(200)";
    QTest::newRow("RCaller lists them as R names") << "RCaller" << "name,varchar_200_,list__.value,text";
}

void TestDynamicPortConnection::columnsOfListAttributes()
{
    QFETCH(QString, type);
    QFETCH(QString, columns);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* src =
        dynamicSource(doc, QStringLiteral("roads"),
                      {{"name", "varchar(200)", "SQLITE3", "varchar(200)"}, {"list{}.value", "", "", ""}});
    TLTransformerNode* target = dynamicTarget(doc, type);
    auto* op = new QuickConnectOperation(doc, out(src), in(target));
    op->execute(false);
    const QStringList parts = target->getParameterValue(QStringLiteral("TABLE_DEF")).split(QLatin1Char(','));
    QCOMPARE(parts.size(), 2);
    QCOMPARE(ui::core::zyvParsableTextDecode(parts.at(1)), columns);
}

void TestDynamicPortConnection::writerEntriesAreNotBuiltAndMakeNoLink()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* src = dynamicSource(doc, QStringLiteral("roads"));
    TLTransformerNode* writer = dynamicTarget(doc, QStringLiteral("FeatureWriter"));
    auto* op = new QuickConnectOperation(doc, out(src), in(writer));
    op->execute(false); // a no-op: the stack drops it
    QVERIFY(doc->featureLinks().isEmpty());
    QCOMPARE(writer->featureTypes(TLObjProps::InputPort).size(), 1);
    QCOMPARE(sd.operationStack().count(), 0);
}

void TestDynamicPortConnection::containerPortLinksTheInnerPort()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, QStringLiteral("A"), 0);
    TLBookmarkNode* box = doc->addBookmark(QStringLiteral("Box"), QRectF(200, -50, 300, 200));
    TLTransformerNode* inside = node(doc, QStringLiteral("Inside"), 250);
    box->addToContents({inside->id()});
    TLContainerPort* shown = box->addContainerPort(in(inside));

    auto* op = new QuickConnectOperation(doc, out(a), shown);
    op->execute(false);
    QVERIFY(!op->isNoOp());
    QCOMPARE(out(a)->connectedPorts(), QList<TLFeatPort*>{in(inside)});
    QVERIFY(shown->connectedPorts().isEmpty());
    sd.operationStack().undoLast();
    QVERIFY(doc->featureLinks().isEmpty());

    // A container port whose inner port is gone joins nothing.
    doc->deleteObject(inside->id());
    auto* refused = new QuickConnectOperation(doc, out(a), shown);
    refused->execute(false);
    QVERIFY(doc->featureLinks().isEmpty());
}

ZYV_TEST_MAIN(TestDynamicPortConnection)
#include "tst_dynamicportconnection.moc"
