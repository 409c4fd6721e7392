#include "zyvtest.h"

#include "opsfixture.h"

#include "operations/linkreconnectoperation.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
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
};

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
    TLFeatPort* target = port == QLatin1String("B.in")  ? in(b)
                         : port == QLatin1String("C.in") ? in(c)
                         : port == QLatin1String("C.out") ? out(c)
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

ZYV_TEST_MAIN(TestLinkReconnectOperation)
#include "tst_linkreconnectoperation.moc"
