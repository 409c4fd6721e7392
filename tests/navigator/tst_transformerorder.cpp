/*
 * Checks how transformers are ordered by name, first on the sorter alone and then in the navigator
 * tree that lists them. The sorter keeps its last order between calls, and lastKeysBuilt() tells
 * how many names the latest call had to read. The tests therefore edit a document between two
 * calls and compare the kept result with that of a newly made sorter or model, which has nothing
 * to reuse. Each test builds its own workspace, so ids and names do not carry over from one to the
 * next.
 */
#include "zyvtest.h"
#include "zyvtestmodel.h"

#include "navigatorfixture.h"

#include "navigator/tlworkspacedocumentmodel.h"
#include "navigator/tlworkspacedocumenttransformerorder.h"
#include "operations/objectdeleteoperation.h"
#include "wsmodel/tltransformernode.h"

#include <QAbstractItemModelTester>

using namespace navfixture;

namespace {

// Nodes with equal names look alike in this list, so tests about namesakes compare the node
// pointers instead.
QStringList transformerOrderNames(const QList<TLTransformerNode*>& nodes)
{
    QStringList names;
    for (const TLTransformerNode* node : nodes)
        names.append(node->name());
    return names;
}

// The rows of a folder of the tree (its children built).
QStringList transformerOrderRows(TLWorkspaceDocumentModel& model, const QString& folder)
{
    const QModelIndex parent = zyvtest::rowStartingWith(&model, folder);
    QStringList rows;
    for (int row = 0; row < model.rowCount(parent); ++row)
        rows.append(model.index(row, 0, parent).data().toString());
    return rows;
}

// Deletes through an operation and not directly on the document, because keptOrderFollowsEdits()
// later takes the deletion back with undo() on the operation stack.
void transformerOrderDelete(TLMainDoc* doc, TLTransformerNode* node)
{
    auto* op = new ObjectDeleteOperation(doc, QList<unsigned long long>{node->id()}, false);
    op->setDescription(QStringLiteral("Delete"));
    op->execute(false);
}

} // namespace

class TestTransformerOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { loadCatalogue(); }

    void naturalOrder_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("numbers by value") << QStringList{"Tester10", "Tester2", "Tester1"}
                                          << QStringList{"Tester1", "Tester2", "Tester10"};
        // Case is ignored first, which puts both spellings of alpha before both of beta. It then
        // decides between equals, with the capital ahead.
        QTest::newRow("case blind, then upper first") << QStringList{"beta", "Alpha", "alpha", "Beta"}
                                                      << QStringList{"Alpha", "alpha", "Beta", "beta"};
        // T010 and T10 both count as 10 and follow T9; the spelling without the leading zero wins
        // the tie.
        QTest::newRow("leading zeros after the value") << QStringList{"T010", "T9", "T10"}
                                                       << QStringList{"T9", "T10", "T010"};
    }

    void naturalOrder()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        NavWorkspace ws;
        QList<TLTransformerNode*> nodes;
        for (const QString& name : names)
            nodes.append(ws.main()->addTransformer(QStringLiteral("Logger"), name));
        TLWorkspaceDocumentTransformerOrder order;
        QCOMPARE(transformerOrderNames(order.sorted(nodes)), expected);
        // A new sorter has no kept names, so its first call reads each one once: 3 for Tester10,
        // Tester2, Tester1.
        QCOMPARE(order.lastKeysBuilt(), names.size());
    }

    // Equal names keep the order of their ids, whichever order the document gives them in.
    void equalNamesByIdentifier()
    {
        NavWorkspace ws;
        TLTransformerNode* first = ws.main()->addTransformer(QStringLiteral("Logger"), QStringLiteral("Same"));
        TLTransformerNode* second = ws.main()->addTransformer(QStringLiteral("Logger"), QStringLiteral("Same"));
        // Both comparisons below rest on ids growing in the order of creation.
        QVERIFY(first->id() < second->id());
        TLWorkspaceDocumentTransformerOrder order;
        // Passed in reverse, so a stable sort by name alone would return second before first.
        QCOMPARE(order.sorted({second, first}), (QList<TLTransformerNode*>{first, second}));
        // A rename away and back puts it among its namesakes again by id.
        first->setName(QStringLiteral("Other"));
        // This call makes the sorter notice the name Other. Without it the rename and its reversal
        // would cancel out before the next call.
        order.sorted({first, second});
        first->setName(QStringLiteral("Same"));
        QCOMPARE(order.sorted({second, first}), (QList<TLTransformerNode*>{first, second}));
    }

    // The order kept from before agrees with a fresh sort after every kind of edit, and reads only the
    // names that changed.
    void keptOrderFollowsEdits()
    {
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        for (int i = 0; i < 30; ++i)
            doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("T%1").arg(i));
        TLWorkspaceDocumentTransformerOrder kept;
        kept.sorted(doc->transformerNodes());
        // Each call also brings the kept order up to date, so keysRead counts the names changed
        // since the call before. Pointers are compared, so two swapped namesakes count as a
        // difference.
        const auto agrees = [&](int keysRead) {
            const QList<TLTransformerNode*> nodes = doc->transformerNodes();
            TLWorkspaceDocumentTransformerOrder fresh;
            const QList<TLTransformerNode*> expected = fresh.sorted(nodes);
            const QList<TLTransformerNode*> got = kept.sorted(nodes);
            if (got != expected) {
                qWarning() << transformerOrderNames(got) << "!=" << transformerOrderNames(expected);
                return false;
            }
            if (kept.lastKeysBuilt() != keysRead) {
                qWarning() << "keys read" << kept.lastKeysBuilt() << "expected" << keysRead;
                return false;
            }
            return true;
        };
        QVERIFY(agrees(0)); // nothing changed
        // T3 becomes T25a and has to move from the front part to just behind T25.
        doc->transformerNodes().at(3)->setName(QStringLiteral("T25a"));
        QVERIFY(agrees(1)); // renamed: moves to its new place
        doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("T7"));
        QVERIFY(agrees(1)); // added beside a namesake
        // Deleted, then a new node that may take its memory: the old entry is never taken for it.
        TLTransformerNode* doomed = doc->transformerNodes().at(10);
        const QString doomedName = doomed->name();
        transformerOrderDelete(doc, doomed);
        // Dropping an entry needs no name to be read.
        QVERIFY(agrees(0));
        doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("Zulu"));
        QVERIFY(agrees(1));
        doc->addTransformer(QStringLiteral("Logger"), doomedName);
        QVERIFY(agrees(1));
        ws.superDoc->operationStack().undo(); // the deleted node back
        // The restored node is read as a new one, and has to find its place by id beside the
        // namesake added while it was gone.
        QVERIFY(agrees(1));
    }

    // The navigator's folders after an edit list what a tree built afresh lists, in the same order.
    void treeAfterEditsMatchesAFreshTree()
    {
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        for (const char* name : {"Rank10", "Rank2", "rank3", "Alpha", "Rank1"})
            doc->addTransformer(QStringLiteral("Logger"), QString::fromLatin1(name));
        // Disabled nodes stay in the main folder as well: Rank2 is still expected there below.
        doc->transformerNodes().at(1)->setEnabled(false);
        TLWorkspaceDocumentModel model(*doc, nullptr);
        // Watches the model through the edits and the reset, and reports inconsistent signals or
        // indexes as test failures.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(transformerOrderRows(model, TLTransformerNode::getContext()),
                 (QStringList{"Alpha", "Rank1", "Rank2", "rank3", "Rank10"}));

        // Positions follow creation: at(0) is Rank10 and at(3) is Alpha.
        doc->transformerNodes().at(0)->setName(QStringLiteral("Rank0"));
        doc->transformerNodes().at(3)->setEnabled(false);
        doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("Rank20"));
        model.reset();
        TLWorkspaceDocumentModel fresh(*doc, nullptr);
        const QString disabled = QStringLiteral("Disabled Transformers");
        for (const QString& folder : {TLTransformerNode::getContext(), disabled})
            QCOMPARE(transformerOrderRows(model, folder), transformerOrderRows(fresh, folder));
        // Written-out lists as well, since two models could agree on the same wrong order.
        QCOMPARE(transformerOrderRows(model, TLTransformerNode::getContext()),
                 (QStringList{"Alpha", "Rank0", "Rank1", "Rank2", "rank3", "Rank20"}));
        QCOMPARE(transformerOrderRows(model, disabled), (QStringList{"Alpha", "Rank2"}));
    }
};

ZYV_TEST_MAIN(TestTransformerOrder)
#include "tst_transformerorder.moc"
