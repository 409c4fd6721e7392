#include "zyvtest.h"

#include "opsfixture.h"

#include "operations/loopcontentsaddoperation.h"
#include "operations/loopsetpropertiesoperation.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

using namespace opsfixture;

class TestLoopOperations : public QObject
{
    Q_OBJECT

private slots:
    void renameIsUniqueAndUndoRestoresEveryValue();
    void contentsAdd_data();
    void contentsAdd();
};

void TestLoopOperations::renameIsUniqueAndUndoRestoresEveryValue()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    doc->addBookmark(QStringLiteral("Taken"), QRectF(0, 0, 100, 100));
    TLLoopNode* loop = doc->addLoop(QStringLiteral("Mine"), QRectF(500, 0, 100, 100));
    loop->setIterationLimit(QStringLiteral("$(LIMIT)"));
    QVERIFY(!loop->getParameters().isEmpty());
    QHash<QString, QString> before;
    for (const QString& name : loop->getParameters())
        before.insert(name, loop->getParameterValue(name, TLParameterOwner::kUnpackRaw));

    QHash<QString, QString> values;
    values.insert(loop->getParameters().first(), QStringLiteral("7"));
    auto* op = new LoopSetPropertiesOperation(doc, loop, QStringLiteral("Taken"), values);
    op->execute(false);
    QVERIFY(loop->name() != QLatin1String("Taken"));
    QVERIFY(loop->name().startsWith(QLatin1String("Taken")));
    QCOMPARE(loop->getParameterValue(loop->getParameters().first(), TLParameterOwner::kUnpackRaw),
             QStringLiteral("7"));

    sd.operationStack().undoLast();
    QCOMPARE(loop->name(), QStringLiteral("Mine"));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(loop->getParameterValue(it.key(), TLParameterOwner::kUnpackRaw), it.value());
}

void TestLoopOperations::contentsAdd_data()
{
    QTest::addColumn<QString>("container"); // "loop" or "bookmark"
    QTest::addColumn<bool>("alreadyIn");
    QTest::addColumn<bool>("added");
    QTest::newRow("into a loop") << "loop" << false << true;
    QTest::newRow("already in the loop: no-op") << "loop" << true << false;
    QTest::newRow("a bookmark is not a loop: no-op") << "bookmark" << false << false;
}

void TestLoopOperations::contentsAdd()
{
    QFETCH(QString, container);
    QFETCH(bool, alreadyIn);
    QFETCH(bool, added);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLContainerNode* target = container == QLatin1String("loop")
                                  ? static_cast<TLContainerNode*>(doc->addLoop("L", QRectF(0, 0, 10, 10)))
                                  : static_cast<TLContainerNode*>(doc->addBookmark("B", QRectF(0, 0, 10, 10)));
    TLTransformerNode* t = node(doc, "T", 500);
    if (alreadyIn)
        target->addToContents({t->id()});
    auto* op = new LoopContentsAddOperation(doc, target->id(), t->id());
    op->execute(false);
    QCOMPARE(sd.operationStack().count(), added ? 1 : 0);
    QCOMPARE(target->contains(t->id()), added || alreadyIn);
    if (added) {
        sd.operationStack().undoLast();
        QVERIFY(!target->contains(t->id()));
    }
}

ZYV_TEST_MAIN(TestLoopOperations)
#include "tst_loopoperations.moc"
