#include "zyvtest.h"

#include "opsfixture.h"

#include "operations/commentattachdetachoperation.h"
#include "operations/nodemovezorderoperation.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

using namespace opsfixture;

class TestNodeOperations : public QObject
{
    Q_OBJECT

private slots:
    void zOrder_data();
    void zOrder();
    void attachDetach_data();
    void attachDetach();
};

void TestNodeOperations::zOrder_data()
{
    QTest::addColumn<bool>("toFront");
    QTest::newRow("to the front") << true;
    QTest::newRow("to the back") << false;
}

// Three nodes moved together get one z value beyond every other node; undo gives each its own back.
void TestNodeOperations::zOrder()
{
    QFETCH(bool, toFront);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    QList<TLTransformerNode*> nodes;
    for (int i = 0; i < 4; ++i) {
        nodes.append(node(doc, QStringLiteral("N%1").arg(i), i * 200));
        nodes.last()->setZValue(i * 3 - 4);
    }
    const QList<unsigned long long> ids{nodes[0]->id(), nodes[1]->id(), nodes[2]->id()};
    auto* op = new NodeMoveZOrderOperation(doc, ids, toFront);
    op->setDescription(QStringLiteral("Order"));
    op->execute(false);
    const double z = nodes[0]->zValue();
    QCOMPARE(nodes[1]->zValue(), z);
    QCOMPARE(nodes[2]->zValue(), z);
    QVERIFY(toFront ? z > nodes[3]->zValue() : z < nodes[3]->zValue());
    sd.operationStack().undoLast();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(nodes[i]->zValue(), double(i * 3 - 4));
}

void TestNodeOperations::attachDetach_data()
{
    QTest::addColumn<QString>("start"); // the annotation's anchor before: "A", "B" or ""
    QTest::addColumn<QString>("to"); // the anchor asked for
    QTest::addColumn<bool>("place");
    QTest::addColumn<bool>("noOp");
    QTest::addColumn<QPointF>("location"); // where the annotation stands after the do
    QTest::newRow("the anchor it has: no-op") << "A" << "A" << true << true << QPointF(500, 500);
    QTest::newRow("detach, not placed: stays") << "A" << "" << false << false << QPointF(500, 500);
    QTest::newRow("attach, not placed: stays") << "" << "B" << false << false << QPointF(500, 500);
    QTest::newRow("attach next to it without a canvas: above it") << "" << "B" << true << false
                                                                   << QPointF(200, 0 + 10 + 40);
}

// An annotation at (500, 500), 40 high; A at (0, 0), B at (200, 0). Undo gives the anchor and the place
// back.
void TestNodeOperations::attachDetach()
{
    QFETCH(QString, start);
    QFETCH(QString, to);
    QFETCH(bool, place);
    QFETCH(bool, noOp);
    QFETCH(QPointF, location);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 200);
    auto idOf = [&](const QString& name) {
        return name == QLatin1String("A") ? a->id() : name == QLatin1String("B") ? b->id() : TLObject::INVALID_ID;
    };
    TLAnnotationNode* note = doc->addAnnotation(QStringLiteral("note"), idOf(start));
    note->setLocation(QPointF(500, 500));
    note->setSize(QSizeF(100, -40));
    auto* op = new CommentAttachDetachOperation(doc, note->id(), idOf(to), place);
    op->setDescription(QStringLiteral("Attach"));
    op->execute(false);
    QCOMPARE(sd.operationStack().count(), noOp ? 0 : 1);
    QCOMPARE(note->anchorID(), idOf(noOp ? start : to));
    QCOMPARE(note->location(), location);
    if (noOp)
        return;
    sd.operationStack().undoLast();
    QCOMPARE(note->anchorID(), idOf(start));
    QCOMPARE(note->location(), QPointF(500, 500));
}

ZYV_TEST_MAIN(TestNodeOperations)
#include "tst_nodeoperations.moc"
