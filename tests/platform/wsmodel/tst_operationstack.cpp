/*
 * Runs operations against a small workspace document and checks what the undo stack, its history
 * model and the document hold afterwards. Each test builds its own Workspace, so no state passes
 * from one test to another. Steps are created with plain new, described, then run with
 * execute(false); the tests never delete them, not even those that throw or change nothing.
 * Whole-model checks compare text snapshots taken before and after, while smaller ones read a
 * node's location. The stack's index counts the steps that are done, so undo lowers it and redo
 * raises it. Helper operations that log or misbehave are declared just before the tests that need
 * them.
 */
#include "zyvtest.h"

#include "wsmodelfixture.h"

#include "wsmodel/tlmodelerror.h"
#include "wsmodel/tlsuperdocoperationitem.h"
#include "wsmodel/tlsuperdocoperationmodel.h"

using namespace wsfixture;

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name ending in
// _data, so both must be renamed together.
class TestOperationStack : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void undoRedoRestoreTheModelWithTheSameIds();
    void compoundUndoesInReverseOrder();
    void scopedOperationUndoesDirectEdits();
    void noOpIsNotPushed_data();
    void noOpIsNotPushed();
    void modifiedFlagFollowsTheSavePoint_data();
    void modifiedFlagFollowsTheSavePoint();
    void delegateBracketsEveryOperation();
    void failingOperationLeavesModelUnchanged();
    void operationOnVanishedObjectThrows();
    void frozenStackStashesOperations();
    void thawPushesWhatNobodyTook();
    void historyModelListsAndTraverses();
    void undoAndRedoSidesAndItemsFoundAgain();
    void extraOperationsRunAfterAndUndoBefore();
    void stepsExecutedWhileUndoingStayPartOfIt();
    void partsOfACompoundRedoTheirOwnExtras();
};

// Covers the three kinds of change whose undo differs most: a deletion that takes links with it, a
// creation, and a plain move.
void TestOperationStack::undoRedoRestoreTheModelWithTheSameIds()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    auto* b = ws.transformer(QStringLiteral("B"));
    auto* c = ws.transformer(QStringLiteral("C"));
    ws.link(a, b);
    ws.link(b, c);
    ws.link(a, c);
    a->setParameterValue(QStringLiteral("EXPR"), QStringLiteral("x+1"));
    const QString before = snapshot(ws.doc());

    // Delete B (with its two links), add a transformer, move C: three steps.
    auto* del = new DeleteObjectsOperation(ws.doc(), {b->id()});
    del->setDescription(QStringLiteral("Delete"));
    del->execute(false);
    auto* add = new AddTransformerOperation(ws.doc(), QStringLiteral("Sorter"), QPointF(10, 20));
    add->setDescription(QStringLiteral("Add"));
    add->execute(false);
    // The id exists once the step has run. It is kept here so that the lookup after the redo can
    // prove the node came back under the same id, not a fresh one that later steps or links would
    // miss.
    const TLObjectID added = add->nodeId();
    auto* move = new MoveNodeOperation(ws.doc(), c->id(), QPointF(300, -40));
    move->setDescription(QStringLiteral("Move"));
    move->execute(false);
    QCOMPARE(ws.stack().count(), 3);
    const QString after = snapshot(ws.doc());
    QVERIFY(after != before);
    QVERIFY(ws.doc()->objectWithID(added));
    QVERIFY(!ws.doc()->objectWithID(b->id()));

    // Index 0 undoes all three steps in one call and index 3 redoes them all, so the jumps also
    // exercise the steps in sequence.
    ws.stack().setIndex(0);
    QCOMPARE(snapshot(ws.doc()), before);
    ws.stack().setIndex(3);
    QCOMPARE(snapshot(ws.doc()), after);
    QCOMPARE(ws.doc()->objectWithID(added)->name(), QStringLiteral("Sorter"));

    // Twice round gives the same again: nothing drifts.
    ws.stack().setIndex(0);
    ws.stack().setIndex(3);
    QCOMPARE(snapshot(ws.doc()), after);
}

// The group writes "do:" or "undo:" plus the step's description to the log, which is why the steps
// are described simply as 1, 2 and 3.
void TestOperationStack::compoundUndoesInReverseOrder()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    QStringList log;
    auto* group = new GroupOperation(*ws.superDoc, &log);
    for (int i = 1; i <= 3; ++i) {
        // Targets are absolute: x goes 10, 20, 30. Undone as 3, 2, 1 it returns through 20 and 10
        // to 0; undone as 1, 2, 3 it would finish at 20, the place step 3 started from.
        auto* step = new MoveNodeOperation(ws.doc(), a->id(), QPointF(i * 10, 0));
        step->setDescription(QString::number(i));
        group->add(step);
    }
    group->setDescription(QStringLiteral("Moves"));
    group->execute(false);
    QCOMPARE(a->location(), QPointF(30, 0));
    ws.stack().undoLast();
    QCOMPARE(a->location(), QPointF(0, 0));
    QCOMPARE(log,
             QStringList({QStringLiteral("do:1"), QStringLiteral("do:2"), QStringLiteral("do:3"),
                          QStringLiteral("undo:3"), QStringLiteral("undo:2"), QStringLiteral("undo:1")}));
}

// Between begin and end, edits made straight on the model are recorded as well as those made by
// operations, and all of them become one step named by the end call.
void TestOperationStack::scopedOperationUndoesDirectEdits()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    auto* b = ws.transformer(QStringLiteral("B"));
    const QString before = snapshot(ws.doc());

    ws.stack().onBeginSuperDocScopedOperation();
    a->setName(QStringLiteral("Renamed")); // direct edits inside the scope
    ws.link(a, b);
    // An operation executed inside the scope gets no step of its own: the count below is 1 and the
    // undo text is the scope's, not "inner".
    auto* move = new MoveNodeOperation(ws.doc(), b->id(), QPointF(50, 50));
    move->setDescription(QStringLiteral("inner"));
    move->execute(false);
    // A global parameter belongs to the document, not to a node, so the undo has to cover more
    // than nodes and links.
    ws.doc()->globalParameterManager()->addGlobalParameter(nullptr, QStringLiteral("P"), QString(), -1,
                                                           TLParameterDef(), 0, nullptr, QStringLiteral("v"));
    ws.stack().onEndSuperDocScopedOperation(QStringLiteral("Scoped edit"));

    QCOMPARE(ws.stack().count(), 1);
    QCOMPARE(ws.stack().undoText(), QStringLiteral("Scoped edit"));
    // Taken before the undo, so that the redo can be compared with the full result of the scope.
    const QString after = snapshot(ws.doc());
    ws.stack().undoLast();
    QCOMPARE(snapshot(ws.doc()), before);
    ws.stack().redoLast();
    QCOMPARE(snapshot(ws.doc()), after);

    // A scope with no change leaves no step.
    ws.stack().onBeginSuperDocScopedOperation();
    // The count stays at 1, which is the earlier scope's step, now redone.
    ws.stack().onEndSuperDocScopedOperation(QStringLiteral("Nothing"));
    QCOMPARE(ws.stack().count(), 1);
}

// The number picks the operation that the test builds: 0 a move, 1 a parameter change, anything
// else a group with no steps.
void TestOperationStack::noOpIsNotPushed_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("flagged no-op (move to the same place)") << 0;
    QTest::newRow("parameter set to the value it has") << 1;
    QTest::newRow("empty group") << 2;
}

void TestOperationStack::noOpIsNotPushed()
{
    QFETCH(int, kind);
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    // Gives X the value that kind 1 sets again, so that operation finds nothing to change.
    a->setParameterValue(QStringLiteral("X"), QStringLiteral("1"));
    // The final comparison is with the exact list of calls, so whatever the setup recorded has to
    // go first.
    ws.delegate->calls.clear();
    TLSuperDocOperation* op = nullptr;
    if (kind == 0)
        op = new MoveNodeOperation(ws.doc(), a->id(), a->location());
    else if (kind == 1)
        op = new SetParameterOperation(ws.doc(), a, QStringLiteral("X"), QStringLiteral("1"));
    else
        op = new GroupOperation(*ws.superDoc);
    op->setDescription(QStringLiteral("noop"));
    op->execute(false);
    // A step that changed nothing must not cost the user an undo that does nothing, nor mark the
    // document as modified.
    QCOMPARE(ws.stack().count(), 0);
    QVERIFY(!ws.stack().canUndo());
    QVERIFY(!ws.stack().isModified());
    // Still bracketed like every operation.
    QCOMPARE(ws.delegate->calls, QStringList({QStringLiteral("start:noop"), QStringLiteral("end:noop")}));
}

void TestOperationStack::modifiedFlagFollowsTheSavePoint_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    // e = execute a step, u = undo, r = redo, s = save (setModified(false)), m = setModified(true),
    // x = reset, w = withdraw the last step (undone, nothing left to redo); one letter of `expected` per
    // action: M modified, C clean.
    QTest::newRow("execute marks modified") << "e"
                                            << "M";
    // Saved at index 2, then undone to index 1: the document differs from the saved one although
    // the last action was an undo.
    QTest::newRow("save then undo past it") << "eesu"
                                            << "MMCM";
    QTest::newRow("undo past the save, redo back") << "eesur"
                                                   << "MMCMC";
    // The first undo returns to index 0, where the new document was clean. The save keeps the save
    // point there, so the redo to index 1 is a modification.
    QTest::newRow("save after undo, redo leaves it") << "eusr"
                                                     << "MCCM";
    // Saved at index 1, undone to 0, then a new step brings the index to 1 again. It is a
    // different step from the saved one, so an equal index alone must not count as clean.
    QTest::newRow("new step after undoing past the save") << "esue"
                                                          << "MCMM";
    // Index 0 is not clean either: the save had moved the save point away from it, and the saved
    // state can no longer be reached.
    QTest::newRow("that save point is gone for good") << "esueu"
                                                      << "MCMMM";
    // After setModified(true), coming back to the saved index 1 by undo and redo does not clear
    // the flag.
    QTest::newRow("forced modified survives undo to save") << "esmur"
                                                           << "MCMMM";
    // Dropping the history saves nothing, so unsaved changes must still be reported once there are
    // no steps left.
    QTest::newRow("reset keeps modified state") << "ex"
                                                << "MM";
    QTest::newRow("reset of a saved document is clean") << "esx"
                                                        << "MCC";
    // Saved at index 1, a second step goes to 2, and withdrawing it lands on the save point again.
    QTest::newRow("withdrawing back to the save point") << "esew"
                                                        << "MCMC";
    // The saved state included the withdrawn step, so the document at index 0 now differs from it.
    QTest::newRow("withdrawing the saved step") << "esw"
                                                << "MCM";
    // Two steps, one undone, then the remaining one withdrawn: index 0 is the clean start. The
    // undone step is gone as well, so the redo finds nothing to do and the state stays C.
    QTest::newRow("withdrawing drops what was left to redo") << "eeuwr"
                                                             << "MMMCC";
}

void TestOperationStack::modifiedFlagFollowsTheSavePoint()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    int n = 0;
    QString got;
    for (QChar c : script) {
        switch (c.toLatin1()) {
        case 'e': {
            // The counter gives each step a new place, 10, 20 and so on, even after an undo. A
            // repeated place would make the move a no-op, which is not pushed, and the script's
            // indexes would be wrong.
            auto* op = new MoveNodeOperation(ws.doc(), a->id(), QPointF(++n * 10, 0));
            op->execute(false);
            break;
        }
        case 'u': ws.stack().undoLast(); break;
        case 'r': ws.stack().redoLast(); break;
        case 's': ws.stack().setModified(false); break;
        case 'm': ws.stack().setModified(true); break;
        case 'x': ws.stack().reset(); break;
        case 'w':
            ws.stack().withdrawLast();
            QVERIFY(!ws.stack().canRedo());
            break;
        }
        // The state is noted after each action, so a mismatch in the final comparison shows at
        // which letter of the script it began.
        got += ws.stack().isModified() ? QLatin1Char('M') : QLatin1Char('C');
    }
    QCOMPARE(got, expected);
}

// Undo and redo are announced to the delegate just as the first run is, with the same description,
// which gives three start/end pairs.
void TestOperationStack::delegateBracketsEveryOperation()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    ws.delegate->calls.clear();
    auto* op = new MoveNodeOperation(ws.doc(), a->id(), QPointF(5, 5));
    op->setDescription(QStringLiteral("Move"));
    op->execute(false);
    ws.stack().undoLast();
    ws.stack().redoLast();
    QCOMPARE(ws.delegate->calls,
             QStringList({QStringLiteral("start:Move"), QStringLiteral("end:Move"), QStringLiteral("start:Move"),
                          QStringLiteral("end:Move"), QStringLiteral("start:Move"), QStringLiteral("end:Move")}));
}

void TestOperationStack::failingOperationLeavesModelUnchanged()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    auto* b = ws.transformer(QStringLiteral("B"));
    ws.link(a, b);
    const QString before = snapshot(ws.doc());
    auto* notifier = ws.delegate->notifier(ws.doc());
    // Building the nodes and the link may have been reported already, and such "added" entries
    // would fail the loop at the end.
    notifier->batches.clear();
    auto* op = new FailingOperation(ws.doc(), a->id());
    op->setDescription(QStringLiteral("Fail"));
    QVERIFY_THROWS_EXCEPTION(vxk::Throwable, op->execute(false));
    QCOMPARE(snapshot(ws.doc()), before);
    QCOMPARE(ws.stack().count(), 0);
    QVERIFY(!ws.stack().isModified());
    // The closing call has to come even when the operation throws, or whoever acts on the start
    // call would wait for an end.
    QCOMPARE(ws.delegate->calls.last(), QStringLiteral("end:Fail"));
    // The views see the net effect: the name and place come back to what they were.
    for (const Batch& batch : notifier->batches)
        for (const QString& s : batch.emitted)
            QVERIFY2(!s.startsWith(QLatin1String("added")) && !s.startsWith(QLatin1String("removed")), qPrintable(s));
}

void TestOperationStack::operationOnVanishedObjectThrows()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    auto* b = ws.transformer(QStringLiteral("B"));
    // The id is copied while the node still exists; from the deletion on, only the id may be used.
    const TLObjectID gone = a->id();
    // Deletes on the document itself, not by an operation, so the history knows nothing of it.
    ws.doc()->deleteObject(gone);
    const QString before = snapshot(ws.doc());

    auto* move = new MoveNodeOperation(ws.doc(), gone, QPointF(1, 1));
    QVERIFY_THROWS_EXCEPTION(TLModelError, move->execute(false));
    QCOMPARE(snapshot(ws.doc()), before);

    // Deleting a set where one id is gone changes nothing either.
    auto* del = new DeleteObjectsOperation(ws.doc(), {b->id(), gone});
    QVERIFY_THROWS_EXCEPTION(TLModelError, del->execute(false));
    QCOMPARE(snapshot(ws.doc()), before);
    QVERIFY(ws.doc()->objectWithID(b->id()));

    // A step whose object vanished after it was done fails on undo and stays in place.
    auto* moveB = new MoveNodeOperation(ws.doc(), b->id(), QPointF(7, 7));
    moveB->execute(false);
    ws.doc()->deleteObject(b->id());
    QVERIFY_THROWS_EXCEPTION(TLModelError, ws.stack().undoLast());
    // The index still counts the step as done, because its undo did not take place.
    QCOMPARE(ws.stack().index(), 1);
    // Other kinds of lookup fail the same way.
    QVERIFY_THROWS_EXCEPTION(TLModelError, ws.doc()->addFeatureLink(gone, gone));
    // Deleting the same id a second time is an error, not a silent no-op.
    QVERIFY_THROWS_EXCEPTION(TLModelError, ws.doc()->deleteObject(gone));
}

void TestOperationStack::frozenStackStashesOperations()
{
    // Whoever froze the stack may take what was done meanwhile as a step of its own, before thawing.
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    TLSuperDocOperation* stashed = nullptr;
    {
        // Holds the freeze until the end of the block, so the stash must be taken inside it.
        TLSuperDocOperationStack::FreezeGuard frozen(ws.stack());
        QVERIFY(ws.stack().isFrozen());
        (new MoveNodeOperation(ws.doc(), a->id(), QPointF(1, 0)))->execute(false);
        (new MoveNodeOperation(ws.doc(), a->id(), QPointF(2, 0)))->execute(false);
        // Frozen steps do change the model at once; only their entry in the history is held back.
        QCOMPARE(ws.stack().count(), 0);
        QCOMPARE(a->location(), QPointF(2, 0));
        // Both moves come back as a single operation, which is now the caller's to execute. Taking
        // it empties the stash, so the second call returns null.
        stashed = ws.stack().takeStashedOps();
        QVERIFY(stashed);
        QVERIFY(!ws.stack().takeStashedOps());
    }
    QVERIFY(!ws.stack().isFrozen());
    QCOMPARE(ws.stack().count(), 0); // taken: the thaw has nothing left to keep
    stashed->setDescription(QStringLiteral("Edits"));
    stashed->execute(false); // already done: only kept
    QCOMPARE(a->location(), QPointF(2, 0));
    QCOMPARE(ws.stack().count(), 1);
    // One undo takes the node from x 2 to 0, past the 1 in between, which shows that both moves
    // are in the step.
    ws.stack().undoLast();
    QCOMPARE(a->location(), QPointF(0, 0));
    ws.stack().redoLast();
    QCOMPARE(a->location(), QPointF(2, 0));
}

void TestOperationStack::thawPushesWhatNobodyTook()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    auto* b = ws.transformer(QStringLiteral("B"));
    // Passing an empty description makes an unnamed step, which matters for how the stash is
    // named.
    const auto move = [&ws](TLNode* node, QPointF to, const QString& description) {
        auto* op = new MoveNodeOperation(ws.doc(), node->id(), to);
        op->setDescription(description);
        op->execute(false);
    };
    QVERIFY(!ws.stack().isModified());
    // Set up before the freeze, so that it counts the flag's changes over the whole freeze and
    // thaw.
    QSignalSpy modified(&ws.stack(), &TLSuperDocOperationStack::modifiedChanged);

    // Nested freezes: only the last thaw keeps the stash, as one step named by its first named step.
    ws.stack().freezeStack();
    ws.stack().freezeStack();
    move(a, QPointF(1, 0), QString());
    move(b, QPointF(5, 5), QStringLiteral("Move 'B'"));
    move(a, QPointF(2, 0), QStringLiteral("Move 'A'"));
    // Freezes are counted: after two freezes and one thaw the stack is still frozen, so neither
    // the history nor the modified flag has moved.
    ws.stack().thawStack();
    QCOMPARE(ws.stack().count(), 0);
    QVERIFY(!ws.stack().isModified());
    ws.stack().thawStack();
    QCOMPARE(ws.stack().count(), 1);
    // The first stashed move has no description and is passed over, so the name comes from the
    // second.
    QCOMPARE(ws.stack().undoText(), QStringLiteral("Move 'B'"));
    QVERIFY(ws.stack().isModified());
    // Three stashed steps give one change of the flag, since they reach the history together.
    QCOMPARE(modified.count(), 1);
    ws.stack().undoLast();
    QCOMPARE(a->location(), QPointF(0, 0));
    QCOMPARE(b->location(), QPointF(0, 0));
    QVERIFY(!ws.stack().isModified());
    ws.stack().redoLast();
    QCOMPARE(a->location(), QPointF(2, 0));
    QCOMPARE(b->location(), QPointF(5, 5));

    // One stashed step is kept as itself; an extra thaw changes nothing.
    {
        TLSuperDocOperationStack::FreezeGuard frozen(ws.stack());
        move(b, QPointF(6, 6), QStringLiteral("Move 'B' again"));
    }
    // No freeze is open here, as the guard has already thawed. The call must not upset the count,
    // for the freeze further down has to work as usual.
    ws.stack().thawStack();
    QCOMPARE(ws.stack().count(), 2);
    // The cast shows that a lone step is not wrapped in a compound.
    QVERIFY(dynamic_cast<const MoveNodeOperation*>(ws.stack().operation(1)));
    QCOMPARE(ws.stack().undoText(), QStringLiteral("Move 'B' again"));

    // Thawed inside a scope, the stash is part of the scope's step.
    ws.stack().onBeginSuperDocScopedOperation();
    ws.stack().freezeStack();
    move(a, QPointF(3, 0), QStringLiteral("Move 'A'"));
    ws.stack().thawStack();
    // The thaw hands the stash to the open scope, so the count does not grow until the scope ends.
    QCOMPARE(ws.stack().count(), 2);
    ws.stack().onEndSuperDocScopedOperation(QStringLiteral("Scope"));
    QCOMPARE(ws.stack().count(), 3);
    QCOMPARE(ws.stack().undoText(), QStringLiteral("Scope"));
    ws.stack().undoLast();
    // Back to where the scope found the node: the earlier redo had left it at x 2.
    QCOMPARE(a->location(), QPointF(2, 0));
}

void TestOperationStack::historyModelListsAndTraverses()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    TLSuperDocOperationModel* model = ws.stack().model();
    QSignalSpy added(model, &TLSuperDocOperationModel::itemAdded);
    for (int i = 1; i <= 4; ++i) {
        auto* op = new MoveNodeOperation(ws.doc(), a->id(), QPointF(i, 0));
        op->setDescription(QStringLiteral("Step %1").arg(i));
        op->execute(false);
    }
    QCOMPARE(added.count(), 4);
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(model->columnCount(), 3);
    // Column 1 gives its time as a date value under the user role; column 2 holds the description.
    QVERIFY(model->index(0, 1).data(Qt::UserRole).toDateTime().isValid());
    QCOMPARE(model->index(2, 2).data(Qt::DisplayRole).toString(), QStringLiteral("Step 3"));
    // The current item is the last step done, so with four steps done it is row 3.
    QVERIFY(model->isCurrentItem(model->index(3, 0)));
    // Newest first, the order in which undo would take them.
    QCOMPARE(ws.stack().lastDescriptions(2), QStringList({QStringLiteral("Step 4"), QStringLiteral("Step 3")}));

    // Going to row 1 leaves that step done: steps 1 and 2 remain, steps 3 and 4 can be redone, and
    // x is 2.
    model->traverseToItem(model->index(1, 0));
    QCOMPARE(a->location(), QPointF(2, 0));
    QVERIFY(model->isCurrentItem(model->index(1, 2)));
    QVERIFY(ws.stack().canRedo());

    // The user's text is stored beside the step's own description and, once set, is what column 2
    // displays.
    QVERIFY(model->setData(model->index(1, 2), QStringLiteral("mine"), Qt::UserRole));
    QCOMPARE(model->getItem(model->index(1, 0))->userDescription(), QStringLiteral("mine"));
    QCOMPARE(model->index(1, 2).data(Qt::DisplayRole).toString(), QStringLiteral("mine"));

    // A new step drops the undone ones from the list too.
    (new MoveNodeOperation(ws.doc(), a->id(), QPointF(9, 9)))->execute(false);
    // Two steps were still done; the new one replaces the two undone ones, which makes three.
    QCOMPARE(model->rowCount(), 3);
    ws.stack().reset();
    QCOMPARE(model->rowCount(), 0);
}

// Both lists start at the present and go outwards: undo items run backwards in time, redo items
// forwards.
void TestOperationStack::undoAndRedoSidesAndItemsFoundAgain()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    TLSuperDocOperationModel* model = ws.stack().model();
    const auto descriptions = [](const QList<TLSuperDocOperationItem*>& items) {
        QStringList texts;
        for (const TLSuperDocOperationItem* item : items)
            texts << item->description();
        return texts;
    };
    QVERIFY(model->getLastNUndoItems(50).isEmpty());
    QVERIFY(model->getNextNRedoItems(50).isEmpty());
    for (int i = 1; i <= 6; ++i) {
        auto* op = new MoveNodeOperation(ws.doc(), a->id(), QPointF(i, 0));
        op->setDescription(QStringLiteral("Step %1").arg(i));
        op->execute(false);
    }
    // Four of six steps stay done, so there are items on both sides. A request for 50 is cut to
    // what exists, and one for zero or fewer gives an empty list.
    ws.stack().setIndex(4);
    QCOMPARE(descriptions(model->getLastNUndoItems(3)), QStringList({"Step 4", "Step 3", "Step 2"}));
    QCOMPARE(descriptions(model->getLastNUndoItems(50)), QStringList({"Step 4", "Step 3", "Step 2", "Step 1"}));
    QCOMPARE(descriptions(model->getNextNRedoItems(1)), QStringList({"Step 5"}));
    QCOMPARE(descriptions(model->getNextNRedoItems(50)), QStringList({"Step 5", "Step 6"}));
    QVERIFY(model->getLastNUndoItems(0).isEmpty());
    QVERIFY(model->getNextNRedoItems(-1).isEmpty());

    // An item is found again by its serial number until the history drops it.
    const quint64 fifth = model->item(4)->serial();
    const quint64 second = model->item(1)->serial();
    QVERIFY(model->item(0)->serial() < second);
    QCOMPARE(model->rowOfItem(fifth), 4);
    QCOMPARE(model->rowOfItem(second), 1);
    (new MoveNodeOperation(ws.doc(), a->id(), QPointF(9, 9)))->execute(false);
    QCOMPARE(model->rowOfItem(fifth), -1);
    QCOMPARE(model->rowOfItem(second), 1);
    // The new step takes over row 4 but not the old serial. Someone who kept the old serial
    // therefore gets -1, not a different step in the same row.
    QVERIFY(model->item(4)->serial() > fifth);
    ws.stack().reset();
    QCOMPARE(model->rowOfItem(second), -1);
    QCOMPARE(model->rowOfItem(0), -1);
}

namespace {
// Logs ahead of the real work, so the log shows the order in which steps are entered.
class TracedMove : public MoveNodeOperation
{
public:
    TracedMove(TLDoc* doc, TLObjectID id, const QPointF& to, QStringList* log, const QString& name)
        : MoveNodeOperation(doc, id, to),
          log_(log),
          name_(name)
    { }
    void doOperation(TLNode* node) override
    {
        log_->append(QStringLiteral("do ") + name_);
        MoveNodeOperation::doOperation(node);
    }
    void undoOperation(TLNode* node) override
    {
        log_->append(QStringLiteral("undo ") + name_);
        MoveNodeOperation::undoOperation(node);
    }

private:
    // Not owned: the list has to be alive whenever the step is done or undone.
    QStringList* log_;
    QString name_;
};
} // namespace

void TestOperationStack::extraOperationsRunAfterAndUndoBefore()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    auto* b = ws.transformer(QStringLiteral("B"));
    QStringList log;
    auto* main = new TracedMove(ws.doc(), a->id(), QPointF(1, 1), &log, QStringLiteral("main"));
    // The main step takes over the extra through the unique_ptr. Extras are not executed on their
    // own; running the main step runs them.
    main->addExtraOperation(
        std::make_unique<TracedMove>(ws.doc(), b->id(), QPointF(2, 2), &log, QStringLiteral("extra1")));
    main->addExtraOperation(
        std::make_unique<TracedMove>(ws.doc(), b->id(), QPointF(3, 3), &log, QStringLiteral("extra2")));
    main->execute(false);
    ws.stack().undoLast();
    QCOMPARE(log,
             QStringList({QStringLiteral("do main"), QStringLiteral("do extra1"), QStringLiteral("do extra2"),
                          QStringLiteral("undo extra2"), QStringLiteral("undo extra1"), QStringLiteral("undo main")}));
    // Both extras move b, so the order shows in its place: undoing extra2 gives (2,2) and then
    // extra1 gives (0,0). The other way round b would end at (2,2).
    QCOMPARE(b->location(), QPointF(0, 0));
}

namespace {
// Undoing it executes another step, as an editor step may through a helper.
class UndoExecutes : public MoveNodeOperation
{
public:
    UndoExecutes(TLDoc* doc, TLObjectID id, TLObjectID other) : MoveNodeOperation(doc, id, QPointF(1, 1)), other_(other)
    { }
    void undoOperation(TLNode* node) override
    {
        // The step's own undo is finished first, so the nested execute meets a node that is
        // already back in its old place.
        MoveNodeOperation::undoOperation(node);
        (new MoveNodeOperation(getDoc(), other_, QPointF(9, 9)))->execute(false);
    }

private:
    TLObjectID other_;
};
} // namespace

// Executing a new step normally drops the undone ones. If the inner move did so during the undo,
// the step being undone could not be redone.
void TestOperationStack::stepsExecutedWhileUndoingStayPartOfIt()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    auto* b = ws.transformer(QStringLiteral("B"));
    (new UndoExecutes(ws.doc(), a->id(), b->id()))->execute(false);
    QCOMPARE(ws.stack().count(), 1);
    ws.stack().undoLast();
    QCOMPARE(ws.stack().count(), 1); // the inner step was not pushed over the history
    QCOMPARE(ws.stack().index(), 0);
    // The inner move did change the model, even though the history does not list it.
    QCOMPARE(b->location(), QPointF(9, 9));
    ws.stack().redoLast();
    QCOMPARE(a->location(), QPointF(1, 1));
}

namespace {
// An extra step that made its change while it was built: it runs only as a redo.
class BuiltMove : public TracedMove
{
public:
    using TracedMove::TracedMove;
    // With false, the first run of the owning step passes over this one, while a later redo does
    // run it.
    bool getAutoExecute() const override { return false; }
};
} // namespace

// A part inside a group must handle its own extras on redo, just as it would if it stood alone in
// the history.
void TestOperationStack::partsOfACompoundRedoTheirOwnExtras()
{
    Workspace ws;
    auto* a = ws.transformer(QStringLiteral("A"));
    auto* b = ws.transformer(QStringLiteral("B"));
    QStringList log;
    auto* part = new TracedMove(ws.doc(), a->id(), QPointF(1, 1), &log, QStringLiteral("part"));
    part->addExtraOperation(
        std::make_unique<BuiltMove>(ws.doc(), b->id(), QPointF(5, 5), &log, QStringLiteral("extra")));
    auto* group = new GroupOperation(*ws.superDoc);
    group->add(part);
    group->setDescription(QStringLiteral("Group"));
    group->execute(false);
    // The extra is absent from the first run because it does not execute automatically.
    QCOMPARE(log, QStringList{QStringLiteral("do part")});
    ws.stack().undoLast();
    // Drops the entries up to and including the undo, so that the next comparison sees the redo
    // alone.
    log.clear();
    ws.stack().redoLast();
    QCOMPARE(log, (QStringList{QStringLiteral("do part"), QStringLiteral("do extra")}));
    // The test's extra did not really move b when built, so only the redo can have brought it
    // here.
    QCOMPARE(b->location(), QPointF(5, 5));
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file,
// not in a header.
ZYV_TEST_MAIN(TestOperationStack)
#include "tst_operationstack.moc"
#include <QPointF>
