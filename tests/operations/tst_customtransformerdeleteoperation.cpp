/*
 * Deletes a custom transformer's definition through CustomTransformerDeleteOperation and checks
 * that its instances go with it in one undoable step. Each test builds its own TLSuperDoc, so no
 * state passes between them. The main test runs the full cycle of execute, undo and redo,
 * comparing the bytes of clipfixture::saved from before the delete with those after the undo. The
 * other two cover a definition that vanishes before execute, and removeSubDocNoRefs, which takes
 * away unused definitions only.
 */
#include "zyvtest.h"

#include "clipfixture.h"
#include "opsfixture.h"

#include "operations/customtransformerdeleteoperation.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

using namespace opsfixture;

class TestCustomTransformerDeleteOperation : public QObject
{
    Q_OBJECT

private slots:
    void deletesDefinitionAndInstances_data();
    void deletesDefinitionAndInstances();
    void goneDefinitionChangesNothing();
    void removeSubDocNoRefsRefusesUsedDefinitions();
};

void TestCustomTransformerDeleteOperation::deletesDefinitionAndInstances_data()
{
    QTest::addColumn<int>("inMain"); // instances of "Cleaner" in the main document
    QTest::addColumn<int>("inOther"); // instances of "Cleaner" inside the definition "Outer"
    QTest::newRow("no instance: the definition alone") << 0 << 0;
    QTest::newRow("instances in the main document") << 2 << 0;
    QTest::newRow("instances in the main document and in another definition") << 1 << 1;
}

void TestCustomTransformerDeleteOperation::deletesDefinitionAndInstances()
{
    QFETCH(int, inMain);
    QFETCH(int, inOther);
    TLSuperDoc sd;
    TLDoc* main = sd.mainDocument();
    TLSubDoc* cleaner = sd.createSubDocument(QStringLiteral("Cleaner"));
    cleaner->addSubDocIONode(QStringLiteral("Input"), TLSubDocIONode::Input, QPointF(0, 0));
    cleaner->addSubDocIONode(QStringLiteral("Output"), TLSubDocIONode::Output, QPointF(400, 0));
    TLSubDoc* outer = sd.createSubDocument(QStringLiteral("Outer"));
    TLTransformerNode* before = node(main, QStringLiteral("Before"), 0);
    // Linking every instance to "Before" gives undo connections to restore as well as nodes.
    for (int i = 0; i < inMain; ++i)
        link(main, before, main->addSubDocTransformer(cleaner, false, QPointF(200 + 200 * i, 0)));
    for (int i = 0; i < inOther; ++i)
        outer->addSubDocTransformer(cleaner, false, QPointF(200, 0));
    const QByteArray saved = clipfixture::saved(sd);

    auto* op = new CustomTransformerDeleteOperation(sd, cleaner);
    op->execute(false);
    QCOMPARE(sd.operationStack().count(), 1);
    QVERIFY(!sd.subDocument(QStringLiteral("Cleaner")));
    QVERIFY(sd.subDocument(QStringLiteral("Outer")));
    // The walk goes through the documents still there, so in the third row it also looks inside
    // "Outer", where one instance stood.
    for (TLDoc* doc : sd.documents())
        for (TLTransformerNode* t : doc->transformerNodes())
            QVERIFY2(t->transformerTypeName() != QLatin1String("Cleaner"), qPrintable(doc->title()));
    // "Before" alone is left, whatever inMain was.
    QCOMPARE(main->transformerNodes().size(), 1);

    sd.operationStack().undoLast();
    QVERIFY(sd.subDocument(QStringLiteral("Cleaner")));
    // Looked up by name again, so nothing here relies on undo bringing back the same object; the
    // third row expects 1 + 1 = 2 instances.
    QCOMPARE(sd.subDocument(QStringLiteral("Cleaner"))->instances().size(), inMain + inOther);
    QCOMPARE(clipfixture::saved(sd), saved);
    sd.operationStack().redoLast();
    QVERIFY(!sd.subDocument(QStringLiteral("Cleaner")));
}

void TestCustomTransformerDeleteOperation::goneDefinitionChangesNothing()
{
    TLSuperDoc sd;
    TLSubDoc* cleaner = sd.createSubDocument(QStringLiteral("Cleaner"));
    auto* op = new CustomTransformerDeleteOperation(sd, cleaner);
    // The operation is built while the definition exists and run after it is gone. The snapshot
    // comes after the removal, so the comparison covers execute alone.
    sd.removeSubDocument(cleaner);
    const QByteArray saved = clipfixture::saved(sd);
    op->execute(false);
    QCOMPARE(sd.operationStack().count(), 0);
    QCOMPARE(clipfixture::saved(sd), saved);
}

void TestCustomTransformerDeleteOperation::removeSubDocNoRefsRefusesUsedDefinitions()
{
    TLSuperDoc sd;
    TLSubDoc* used = sd.createSubDocument(QStringLiteral("Used"));
    TLSubDoc* unused = sd.createSubDocument(QStringLiteral("Unused"));
    // One instance in the main document is enough to count as a reference.
    sd.mainDocument()->addSubDocTransformer(used, false);
    QVERIFY(!sd.removeSubDocNoRefs(used));
    QVERIFY(sd.subDocument(QStringLiteral("Used")));
    QVERIFY(!sd.removeSubDocNoRefs(nullptr));
    QVERIFY(sd.removeSubDocNoRefs(unused));
    QVERIFY(!sd.subDocument(QStringLiteral("Unused")));
}

ZYV_TEST_MAIN(TestCustomTransformerDeleteOperation)
#include "tst_customtransformerdeleteoperation.moc"
