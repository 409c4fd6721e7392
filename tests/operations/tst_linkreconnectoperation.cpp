#include "zyvtest.h"

#include "opsfixture.h"

#include "operations/linkreconnectoperation.h"
#include "operations/replacelinkwithtransformeroperation.h"
#include "operations/transformerdynamicportconnectionopertion.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlattributelink.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

using namespace opsfixture;

class TestLinkReconnectOperation : public QObject
{
    Q_OBJECT

private slots:
    void reconnect_data();
    void reconnect();
    void attributeConnectionsFollow();
    void dynamicInputGrowsWithTheMove_data();
    void dynamicInputGrowsWithTheMove();
    void replaceWithTransformer_data();
    void replaceWithTransformer();
};

namespace {

// Joins attribute `from` of the link's source feature type to attribute `to` of its target one.
void linkreconnectJoin(TLDoc* doc, TLFeatLink* link, const QString& from, const QString& to)
{
    TLFeatureType* a = link->fromPort()->featureType();
    TLFeatureType* b = link->toPort()->featureType();
    TLAttribute* x =
        a->attribute(from) ? a->attribute(from) : a->addAttribute({from, QStringLiteral("string"), {}, {}});
    TLAttribute* y = b->attribute(to) ? b->attribute(to) : b->addAttribute({to, QStringLiteral("string"), {}, {}});
    QVERIFY(doc->addAttributeLink(x->showPort()->id(), y->showPort()->id()));
}

// "from>to" of each attribute connection the link carries, sorted.
QStringList linkreconnectPairs(const TLFeatLink* link)
{
    QStringList pairs;
    for (const TLAttributeLink* l : link->attributeConnections())
        pairs.append(l->fromPort()->attribute()->attributeDef().name + QLatin1Char('>')
                     + l->toPort()->attribute()->attributeDef().name);
    pairs.sort();
    return pairs;
}

} // namespace

// The attribute connections of a link whose target end moves are made again across the moved link
// (where the new feature type has the attribute), and go on undo.
void TestLinkReconnectOperation::attributeConnectionsFollow()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 200);
    TLTransformerNode* c = node(doc, "C", 400);
    TLFeatLink* l = link(doc, a, b);
    linkreconnectJoin(doc, l, QStringLiteral("x"), QStringLiteral("y"));
    in(c)->featureType()->addAttribute({QStringLiteral("y"), QStringLiteral("string"), {}, {}});
    QCOMPARE(linkreconnectPairs(l), QStringList{"x>y"});
    auto* op = new LinkReconnectOperation(doc, l->id(), in(c)->id());
    op->setDescription(QStringLiteral("Reconnect Link"));
    op->execute(false);
    QCOMPARE(linkNames(doc), QStringList{"A>C"});
    QCOMPARE(linkreconnectPairs(l), QStringList{"x>y"});
    sd.operationStack().undoLast();
    QCOMPARE(linkNames(doc), QStringList{"A>B"});
    QCOMPARE(linkreconnectPairs(l), QStringList{"x>y"});
    QVERIFY(in(c)->featureType()->attribute(QStringLiteral("y"))->port() == nullptr
            || in(c)->featureType()->attribute(QStringLiteral("y"))->port()->connectedPorts().isEmpty());
    sd.operationStack().redoLast();
    QCOMPARE(linkreconnectPairs(l), QStringList{"x>y"});
}

void TestLinkReconnectOperation::replaceWithTransformer_data()
{
    QTest::addColumn<QStringList>("connections"); // "from>to" attribute connections of the link
    QTest::addColumn<QString>("table");
    QTest::newRow("every name kept: empty table") << QStringList{"x>x"} << QString();
    // Rows in the order of the link's attribute connections.
    QTest::newRow("renames become rows, names encoded")
        << QStringList{"x>x", "road name>name", "a>b"}
        << QStringLiteral("road<space>name name  string RENAME_SET_VALUE a b  string RENAME_SET_VALUE");
    QTest::newRow("no attribute connections") << QStringList{} << QString();
}

// A link replaced by an AttributeManager halfway between its nodes, linked to both ends; undo brings
// the link back, redo the same two links.
void TestLinkReconnectOperation::replaceWithTransformer()
{
    QFETCH(QStringList, connections);
    QFETCH(QString, table);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 300);
    b->setLocation(QPointF(300, -100));
    TLFeatLink* l = link(doc, a, b);
    const unsigned long long linkId = l->id();
    for (const QString& pair : connections)
        linkreconnectJoin(doc, l, pair.section(QLatin1Char('>'), 0, 0), pair.section(QLatin1Char('>'), 1));
    auto* op = new ReplaceLinkWithTransformerOperation(doc, l);
    QCOMPARE(op->attributeTable(), table);
    op->setDescription(QStringLiteral("Replace Link"));
    op->execute(false);
    auto* manager = dynamic_cast<TLTransformerNode*>(doc->objectWithID(op->addedTransformerId()));
    QVERIFY(manager);
    QCOMPARE(manager->transformerTypeName(), QStringLiteral("AttributeManager"));
    QCOMPARE(manager->location(), QPointF(150, -50));
    QCOMPARE(manager->getParameterValue(ReplaceLinkWithTransformerOperation::kTransformerConfigParm), table);
    const QString name = manager->name();
    const QStringList after{QStringLiteral("A>%1").arg(name), QStringLiteral("%1>B").arg(name)};
    QCOMPARE(linkNames(doc), after);
    QVERIFY(!doc->objectWithID(linkId));
    const unsigned long long up = op->upstreamLinkId(), down = op->downstreamLinkId();
    QVERIFY(doc->objectWithID(up) && doc->objectWithID(down));
    sd.operationStack().undoLast();
    QCOMPARE(linkNames(doc), QStringList{"A>B"});
    QVERIFY(doc->objectWithID(linkId));
    QVERIFY(!doc->objectWithID(op->addedTransformerId()));
    sd.operationStack().redoLast();
    QCOMPARE(linkNames(doc), after);
    QVERIFY(doc->objectWithID(up) && doc->objectWithID(down));
}

// A → B, and C beside them (C → A when the row asks for it): the link A → B has one end moved.
void TestLinkReconnectOperation::reconnect_data()
{
    QTest::addColumn<QString>("port"); // the port the link end goes to
    QTest::addColumn<bool>("feedback"); // C → A exists
    QTest::addColumn<QStringList>("after"); // links after the do
    QTest::addColumn<bool>("noOp");
    QTest::newRow("the port it has: no-op") << "B.in" << false << QStringList{"A>B"} << true;
    QTest::newRow("target end to another input") << "C.in" << false << QStringList{"A>C"} << false;
    QTest::newRow("source end to another output") << "C.out" << false << QStringList{"C>B"} << false;
    QTest::newRow("a cycle deletes the link") << "C.in" << true << QStringList{"C>A"} << false;
    QTest::newRow("an input of its own node: refused, deleted") << "A.in" << false << QStringList{} << false;
}

void TestLinkReconnectOperation::reconnect()
{
    QFETCH(QString, port);
    QFETCH(bool, feedback);
    QFETCH(QStringList, after);
    QFETCH(bool, noOp);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 200);
    TLTransformerNode* c = node(doc, "C", 400);
    const unsigned long long linkId = link(doc, a, b)->id();
    if (feedback)
        link(doc, c, a);
    const QStringList before = linkNames(doc);
    TLFeatPort* target = port == QLatin1String("B.in") ? in(b)
        : port == QLatin1String("C.in")                ? in(c)
        : port == QLatin1String("C.out")               ? out(c)
                                                       : in(a);
    auto* op = new LinkReconnectOperation(doc, linkId, target->id());
    QCOMPARE(op->isNoOp(), noOp);
    if (noOp) {
        // The canvas drops such a step unexecuted.
        delete op;
        QCOMPARE(linkNames(doc), before);
        return;
    }
    op->setDescription(QStringLiteral("Reconnect Link"));
    op->execute(false);
    QCOMPARE(sd.operationStack().count(), 1);
    QCOMPARE(linkNames(doc), after);
    sd.operationStack().undoLast();
    QCOMPARE(linkNames(doc), before);
    QVERIFY(doc->objectWithID(linkId));
    QCOMPARE(doc->objectWithID(linkId)->objectType(), TLObjProps::FeatureLink);
    sd.operationStack().redoLast();
    QCOMPARE(linkNames(doc), after);
}

// A → B, and an InlineQuerier Q whose first input takes dynamic connections (Q → A when the row
// asks for it): the link's target end is moved onto Q's first input.
void TestLinkReconnectOperation::dynamicInputGrowsWithTheMove_data()
{
    QTest::addColumn<bool>("feedback");
    QTest::newRow("the move goes ahead: Q grows an input for it") << false;
    QTest::newRow("a cycle: the link is deleted, Q grows nothing") << true;
}

void TestLinkReconnectOperation::dynamicInputGrowsWithTheMove()
{
    QFETCH(bool, feedback);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 200);
    out(a)->featureType()->setName(QStringLiteral("roads"));
    TLTransformerNode* q =
        doc->addTransformer(QStringLiteral("InlineQuerier"), QString(), QPointF(400, 0), TLObject::INVALID_ID, 1, 1);
    q->setName(QStringLiteral("Q"));
    const unsigned long long linkId = link(doc, a, b)->id();
    if (feedback)
        link(doc, q, a);
    const QStringList before = linkNames(doc);
    const int inputs = q->featureTypes(TLObjProps::InputPort).size();
    const QString table = q->getParameterValue(QStringLiteral("TABLE_DEF"));

    auto* op = new LinkReconnectOperation(doc, linkId, in(q)->id());
    // Nothing grows before the step is done: a step the canvas drops leaves the transformer alone.
    QCOMPARE(q->featureTypes(TLObjProps::InputPort).size(), inputs);
    op->setDescription(QStringLiteral("Reconnect Link"));
    op->execute(false);
    // Growing the input is part of the reconnection: one entry for the user.
    QCOMPARE(sd.operationStack().count(), 1);
    if (feedback) {
        QVERIFY(!op->dynamicPortStep());
        QVERIFY(!doc->objectWithID(linkId));
        QCOMPARE(q->featureTypes(TLObjProps::InputPort).size(), inputs);
        sd.operationStack().undoLast();
        QCOMPARE(linkNames(doc), before);
        return;
    }
    QVERIFY(op->dynamicPortStep());
    TLFeatureType* grown = q->featureType(QStringLiteral("roads"), TLObjProps::InputPort);
    QVERIFY(grown);
    const unsigned long long grownId = grown->id();
    QCOMPARE(op->newPort(), grown->port()->id());
    QCOMPARE(static_cast<TLFeatLink*>(doc->linkWithID(linkId))->toPort(), grown->port());
    QVERIFY(in(q)->connectedPorts().isEmpty());
    const QString grownTable = q->getParameterValue(QStringLiteral("TABLE_DEF"));
    QVERIFY(grownTable != table);

    // Undo moves the end back and takes the input away, with the exact old parameter text.
    sd.operationStack().undoLast();
    QCOMPARE(linkNames(doc), before);
    QVERIFY(!doc->contains(grownId));
    QCOMPARE(q->featureTypes(TLObjProps::InputPort).size(), inputs);
    QCOMPARE(q->getParameterValue(QStringLiteral("TABLE_DEF")), table);
    // Redo: the same input under the same id, the same link entering it.
    sd.operationStack().redoLast();
    QVERIFY(doc->contains(grownId));
    QCOMPARE(static_cast<TLFeatLink*>(doc->linkWithID(linkId))->toPort()->featureType()->id(), grownId);
    QCOMPARE(q->getParameterValue(QStringLiteral("TABLE_DEF")), grownTable);
    QCOMPARE(sd.operationStack().count(), 1);
}

ZYV_TEST_MAIN(TestLinkReconnectOperation)
#include "tst_linkreconnectoperation.moc"
