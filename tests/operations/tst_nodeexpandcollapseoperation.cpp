#include "zyvtest.h"

#include "opsfixture.h"

#include "operations/nodeexpandcollapseoperation.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

using namespace opsfixture;

class TestNodeExpandCollapseOperation : public QObject
{
    Q_OBJECT

private slots:
    void switchesState_data();
    void switchesState();
    void bringToFrontIsUndone();
};

void TestNodeExpandCollapseOperation::switchesState_data()
{
    QTest::addColumn<QString>("object"); // "featureType", "bookmark", "transformer", "gone"
    QTest::addColumn<bool>("collapse");
    QTest::addColumn<bool>("kept");
    QTest::newRow("feature type expands") << "featureType" << false << true;
    QTest::newRow("feature type already collapsed: no-op") << "featureType" << true << false;
    QTest::newRow("bookmark collapses") << "bookmark" << true << true;
    QTest::newRow("bookmark already expanded: no-op") << "bookmark" << false << false;
    QTest::newRow("a transformer has no such state: no-op") << "transformer" << true << false;
    QTest::newRow("an object gone meanwhile: no-op") << "gone" << false << false;
}

void TestNodeExpandCollapseOperation::switchesState()
{
    QFETCH(QString, object);
    QFETCH(bool, collapse);
    QFETCH(bool, kept);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* t = node(doc, "T", 0);
    TLBookmarkNode* mark = doc->addBookmark(QStringLiteral("M"), QRectF(0, 0, 300, 200));
    unsigned long long id = 0;
    if (object == QLatin1String("featureType") || object == QLatin1String("gone"))
        id = out(t)->featureType()->id();
    else if (object == QLatin1String("bookmark"))
        id = mark->id();
    else
        id = t->id();
    auto* op = new NodeExpandCollapseOperation(doc, id, collapse, false);
    if (object == QLatin1String("gone"))
        doc->deleteObject(t->id());
    const bool before = NodeExpandCollapseOperation::isCollapsed(doc->objectWithID(id));
    op->execute(false);
    QCOMPARE(sd.operationStack().count(), kept ? 1 : 0);
    if (!kept)
        return;
    QCOMPARE(NodeExpandCollapseOperation::isCollapsed(doc->objectWithID(id)), collapse);
    sd.operationStack().undoLast();
    QCOMPARE(NodeExpandCollapseOperation::isCollapsed(doc->objectWithID(id)), before);
}

void TestNodeExpandCollapseOperation::bringToFrontIsUndone()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLBookmarkNode* mark = doc->addBookmark(QStringLiteral("M"), QRectF(0, 0, 300, 200));
    node(doc, "T", 0)->setZValue(50);
    const double z = mark->zValue();
    auto* op = new NodeExpandCollapseOperation(doc, mark->id(), true, true);
    op->execute(false);
    QVERIFY(mark->zValue() > 50);
    sd.operationStack().undoLast();
    QCOMPARE(mark->zValue(), z);
    QVERIFY(!mark->isCollapsed());
}

ZYV_TEST_MAIN(TestNodeExpandCollapseOperation)
#include "tst_nodeexpandcollapseoperation.moc"
