/*
 * Applies editing steps to a link between two nodes and checks the link after the do, the undo and
 * the redo. Each test function builds its own document, so its operation stack starts empty. A
 * step is executed directly and lands on that stack if it changed something; undo and redo then go
 * through the stack. The tests therefore read the stack's count or index to tell whether a step
 * was kept.
 */
#include "zyvtest.h"

#include "opsfixture.h"

#include "operations/breakpointeditoperation.h"
#include "operations/linkaddvertexoperation.h"
#include "operations/linkbreakpointoperation.h"
#include "operations/linkremoveextrapointsoperation.h"
#include "operations/linkremovevertexoperation.h"
#include "wsmodel/breakpoint.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

using namespace opsfixture;

// Bend points and breakpoints of one link, each change one undoable step.
class TestLinkPointOperations : public QObject
{
    Q_OBJECT

private slots:
    void pointEdits_data();
    void pointEdits();
    void breakpointEdits_data();
    void breakpointEdits();
    void goneLinkChangesNothing();
    void breakpointValuesEdit();
};

namespace {

using PointList = QList<QPointF>;

const QPointF kP0(0, 0);
const QPointF kP1(100, 0);

} // namespace

void TestLinkPointOperations::pointEdits_data()
{
    QTest::addColumn<PointList>("before");
    QTest::addColumn<QString>("edit"); // "add", "append", "remove", "clear"
    // Read for "add" and "remove"; the values in the "append" and "clear" rows are placeholders.
    QTest::addColumn<int>("index");
    QTest::addColumn<PointList>("points");
    QTest::addColumn<PointList>("after");
    // Differs from "before" in the row where an added point equals an existing one.
    QTest::addColumn<PointList>("undone");

    // The result is that of inserting one point after the other at index 1: (10, 10) goes between
    // the two ends, then (20, 20) takes index 1 and pushes it to index 2.
    QTest::newRow("two points inserted at one index: the later first")
        << PointList{kP0, kP1} << "add" << 1 << PointList{{10, 10}, {20, 20}}
        << PointList{kP0, {20, 20}, {10, 10}, kP1} << PointList{kP0, kP1};
    QTest::newRow("appended in order") << PointList{kP0} << "append" << -1 << PointList{{1, 1}, {2, 2}}
                                       << PointList{kP0, {1, 1}, {2, 2}} << PointList{kP0};
    // Appending (0, 0) gives (0, 0), (100, 0), (0, 0). Undo looks for the point by value and takes
    // the one at index 0, which leaves (100, 0), (0, 0).
    QTest::newRow("a point equal to one there: the first equal one goes on undo")
        << PointList{kP0, kP1} << "append" << -1 << PointList{kP0} << PointList{kP0, kP1, kP0} << PointList{kP1, kP0};
    QTest::newRow("the only point removed comes back at 0")
        << PointList{kP0} << "remove" << 0 << PointList{} << PointList{} << PointList{kP0};
    // Index 3 with one point: the step is not kept, so the test ends before the undo and the last
    // column is not compared.
    QTest::newRow("an index outside the points changes nothing")
        << PointList{kP0} << "remove" << 3 << PointList{} << PointList{kP0} << PointList{kP0};
    QTest::newRow("clearing a straight link changes nothing")
        << PointList{} << "clear" << 0 << PointList{} << PointList{} << PointList{};
    QTest::newRow("clearing comes back in order")
        << PointList{kP0, kP1} << "clear" << 0 << PointList{} << PointList{} << PointList{kP0, kP1};
}

void TestLinkPointOperations::pointEdits()
{
    QFETCH(PointList, before);
    QFETCH(QString, edit);
    QFETCH(int, index);
    QFETCH(PointList, points);
    QFETCH(PointList, after);
    QFETCH(PointList, undone);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLFeatLink* l = link(doc, node(doc, "A", 0), node(doc, "B", 400));
    l->setPoints(before);
    TLSuperDocOperation* op = nullptr;
    if (edit == QLatin1String("add"))
        op = new LinkAddVertexOperation(doc, l->id(), index, points);
    else if (edit == QLatin1String("append"))
        op = new LinkAddVertexOperation(doc, l->id(), points);
    else if (edit == QLatin1String("remove"))
        op = new LinkRemoveVertexOperation(doc, l->id(), index);
    else
        op = new LinkRemoveExtraPointsOperation(doc, l->id());
    op->execute(false);
    QCOMPARE(l->points(), after);
    const bool kept = sd.operationStack().count() == 1;
    // A step that altered nothing must not leave the user an undo entry without effect. The stack
    // was empty before, so a count of 1 means that this step was kept.
    QCOMPARE(kept, after != before);
    if (!kept)
        return;
    sd.operationStack().undoLast();
    QCOMPARE(l->points(), undone);
    // Undo takes the first equal point, which need not be the one added: redo then appends to that.
    if (undone != before)
        return;
    sd.operationStack().redoLast();
    QCOMPARE(l->points(), after);
}

void TestLinkPointOperations::breakpointEdits_data()
{
    QTest::addColumn<bool>("hasBreakpoint");
    QTest::addColumn<bool>("enabled");
    // The operation type travels as an int and is cast back where the step is built.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("breakpointAfter");
    QTest::addColumn<bool>("enabledAfter");

    // With no breakpoint at the start, the "enabled" value of this row is not read.
    QTest::newRow("add") << false << true << int(LinkBreakpointOperation::Add) << true << true;
    QTest::newRow("remove") << true << true << int(LinkBreakpointOperation::Remove) << false << false;
    QTest::newRow("enable") << true << false << int(LinkBreakpointOperation::Enable) << true << true;
    QTest::newRow("disable") << true << true << int(LinkBreakpointOperation::Disable) << true << false;
}

// Each edit undoes to the state before: a removed breakpoint returns under its id with its values,
// undoing an enable disables, undoing a disable enables.
void TestLinkPointOperations::breakpointEdits()
{
    QFETCH(bool, hasBreakpoint);
    QFETCH(bool, enabled);
    QFETCH(int, type);
    QFETCH(bool, breakpointAfter);
    QFETCH(bool, enabledAfter);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLFeatLink* l = link(doc, node(doc, "A", 0), node(doc, "B", 400));
    unsigned long long breakpointId = 0;
    QHash<QString, QString> values;
    // The clause and the enabled state give the undo something to restore. A removal undone by
    // merely adding a new breakpoint would fail on the id or on these values.
    if (hasBreakpoint) {
        Breakpoint* b = l->addBreakpoint();
        b->setParmValue(Breakpoint::kParmBreakpointTestClause, QStringLiteral("@Value(count) > 3"));
        b->setEnabled(enabled);
        breakpointId = b->id();
        values = b->parmValues();
    }
    auto* op = new LinkBreakpointOperation(doc, l->id(), LinkBreakpointOperation::OpType(type));
    op->execute(false);
    QCOMPARE(l->hasBreakpoint(), breakpointAfter);
    // After a removal there is no breakpoint to ask, so "enabledAfter" is not compared in that
    // row.
    if (breakpointAfter)
        QCOMPARE(l->breakpoint()->isEnabled(), enabledAfter);

    sd.operationStack().undoLast();
    QCOMPARE(l->hasBreakpoint(), hasBreakpoint);
    if (hasBreakpoint) {
        // The breakpoint is fetched from the link again, since after a removal and its undo the
        // earlier pointer need not refer to a living object.
        QCOMPARE(l->breakpoint()->id(), breakpointId);
        QCOMPARE(l->breakpoint()->isEnabled(), enabled);
        QCOMPARE(l->breakpoint()->parmValues(), values);
    }
    sd.operationStack().redoLast();
    QCOMPARE(l->hasBreakpoint(), breakpointAfter);
}

void TestLinkPointOperations::goneLinkChangesNothing()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLFeatLink* l = link(doc, node(doc, "A", 0), node(doc, "B", 400));
    // Taken while the link exists; after the deletion the steps have nothing but this id to go by.
    const unsigned long long id = l->id();
    doc->deleteObject(id);
    (new LinkAddVertexOperation(doc, id, {QPointF(1, 1)}))->execute(false);
    (new LinkRemoveVertexOperation(doc, id, 0))->execute(false);
    (new LinkRemoveExtraPointsOperation(doc, id))->execute(false);
    (new LinkBreakpointOperation(doc, id, LinkBreakpointOperation::Add))->execute(false);
    // The link was deleted on the document itself, not through a step, so a count of 0 speaks for
    // all four steps above: none was kept.
    QCOMPARE(sd.operationStack().count(), 0);
}

// New values in, old values back on undo; once the breakpoint is gone the step changes nothing.
void TestLinkPointOperations::breakpointValuesEdit()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLFeatLink* l = link(doc, node(doc, "A", 0), node(doc, "B", 400));
    Breakpoint* b = l->addBreakpoint();
    b->setParmValue(Breakpoint::kParmBreakpointTestClause, QStringLiteral("old"));
    const QHash<QString, QString> before = b->parmValues();
    // A copy of all the values with one replaced, so the comparisons also show that the other
    // values stay as they were.
    QHash<QString, QString> after = before;
    after.insert(Breakpoint::kParmBreakpointTestClause, QStringLiteral("new"));
    // The step is handed both sets of values: executing it applies the second, undoing it the
    // first.
    auto* op = new BreakpointEditOperation(doc, b->id(), before, after);
    op->setDescription(QStringLiteral("Edit Breakpoint"));
    op->execute(false);
    QCOMPARE(b->parmValues(), after);
    sd.operationStack().undoLast();
    QCOMPARE(b->parmValues(), before);

    // The id must be read before the breakpoint is removed from the link.
    const unsigned long long id = b->id();
    l->removeBreakpoint();
    auto* late = new BreakpointEditOperation(doc, id, before, after);
    late->execute(false);
    // The index is checked rather than the count, because the undone step above can still be on
    // the stack for a redo. The undo put the index at 0, and a newly kept step would have moved it
    // to 1.
    QCOMPARE(sd.operationStack().index(), 0);
    QVERIFY(!l->hasBreakpoint());
    // A link id is no breakpoint.
    auto* wrongKind = new BreakpointEditOperation(doc, l->id(), before, after);
    wrongKind->execute(false);
    QCOMPARE(sd.operationStack().index(), 0);
}

ZYV_TEST_MAIN(TestLinkPointOperations)
#include "tst_linkpointoperations.moc"
