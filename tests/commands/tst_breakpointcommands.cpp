/*
 * Runs the commands that enable, disable and edit breakpoints on connections against a canvas with
 * linked transformers. A test sets breakpoint states on the document, selects items in the scene,
 * lets the action read that selection through updateState(), and then calls onTriggered()
 * directly, which also reaches the slot while the action is disabled. Results are read from the
 * breakpoints and from the operation stack, whose count and undo text show whether a step was
 * recorded. Dialogs go through QZYVInteraction, whose static state is shared by the tests and
 * cleared before each one.
 */
#include "actions/actioncanvasfixture.h"
#include "zyvtest.h"

#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsscene.h"
#include "commands/tlallbreakpointsaction.h"
#include "commands/tleditbreakpointcommand.h"
#include "commands/tlenablebreakpointsaction.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/breakpoint.h"
#include "wsmodel/tlsuperdocoperationstack.h"

namespace {

// Replaces the scene's selection. An id without a selectable item is skipped silently, so it shows
// up only as a smaller selection; an empty list leaves nothing selected.
void selectOnCanvas(LinkedActionCanvas& f, const QList<TLObjectID>& ids)
{
    f.canvas->sceneController()->scene()->clearSelection();
    for (TLObjectID id : ids)
        if (TLGraphicsItem* item = f.canvas->sceneController()->selectableGraphicsItemFromID(id))
            item->setSelected(true);
}

// A third transformer "C" after "B", its connection from "B", and breakpoints on both connections.
TLFeatLink* secondLinkWithBreakpoints(LinkedActionCanvas& f)
{
    TLTransformerNode* c = f.doc.mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("C"), QPointF(600, 0));
    TLFeatLink* second = f.doc.mainDocument()->addFeatureLink(f.b->outputs().first()->id(), c->inputs().first()->id());
    f.link->addBreakpoint();
    second->addBreakpoint();
    // Pending events are handled before returning, because selectOnCanvas() would skip a
    // connection that has no scene item yet.
    zyvtest::drainEvents();
    return second;
}

} // namespace

class TestBreakpointCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before each test function and each data row, so dialog records and
    // unused answers from one cannot reach the next.
    void init() { QZYVInteraction::clear(); }

    void identifiersAndTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("statusTip");
        // Enable and Disable share one object name, so only the texts and tips tell the two rows
        // apart.
        QTest::newRow("enable") << 0 << "InspectionEnableInspectionPoint" << "&Enable Breakpoints" << "Enable Breakpoints"
                                << "Enable breakpoint on selected connections";
        QTest::newRow("disable") << 1 << "InspectionEnableInspectionPoint" << "&Disable Breakpoints"
                                 << "Disable Breakpoints" << "Disable breakpoints on selected connections";
        QTest::newRow("edit") << 2 << "InspectionEditInspectionPoint" << "Edi&t Breakpoint..." << "Edit Breakpoint"
                              << "Edit breakpoint properties";
    }
    void identifiersAndTexts()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        QFETCH(QString, statusTip);
        std::unique_ptr<QAction> action;
        // Kinds 0 and 1 build the same class, with kind == 0 as its enable flag: the "disable" row
        // has kind 1 and passes false. No canvas is given, so the texts must not depend on one.
        if (kind < 2)
            action = std::make_unique<TLInspectionEnableAction>(kind == 0, nullptr);
        else
            action = std::make_unique<TLInspectionEditInspectionPointAction>(nullptr);
        QCOMPARE(action->objectName(), name);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->toolTip(), toolTip);
        QCOMPARE(action->statusTip(), statusTip);
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY(action->icon().isNull());
    }

    // Enable and Disable switch only the selected breakpoints in the other state, as one step named by
    // their number; undo puts back exactly those. Without such a breakpoint the command is disabled.
    void enableAndDisableTheSelectedBreakpoints()
    {
        LinkedActionCanvas f;
        TLFeatLink* second = secondLinkWithBreakpoints(f);
        // One breakpoint starts disabled and the other enabled, so Enable and Disable each have
        // exactly one to change in the mixed selection.
        f.link->breakpoint()->setEnabled(false);
        TLInspectionEnableAction enable(true, f.canvas.get());
        TLInspectionEnableAction disable(false, f.canvas.get());
        TLSuperDocOperationStack& stack = f.doc.operationStack();
        const int before = stack.count();

        selectOnCanvas(f, {f.a->id(), f.b->id()});
        enable.updateState();
        disable.updateState();
        QVERIFY(!enable.isEnabled() && !disable.isEnabled());
        // The slot is called although the action is disabled: with nothing to change it must not
        // push an empty step.
        enable.onTriggered();
        QCOMPARE(stack.count(), before);

        // The transformer in this selection carries no breakpoint and must not get in the way of
        // the two connections.
        selectOnCanvas(f, {f.link->id(), second->id(), f.a->id()});
        enable.updateState();
        disable.updateState();
        QVERIFY(enable.isEnabled() && disable.isEnabled());
        disable.onTriggered();
        QCOMPARE(stack.count(), before + 1);
        // Two breakpoints are selected but only the second was enabled, so the number is 1.
        QCOMPARE(stack.undoText(), QStringLiteral("Disable 1 Breakpoint(s)"));
        QVERIFY(!second->breakpoint()->isEnabled());
        disable.updateState();
        QVERIFY(!disable.isEnabled());
        // Both are disabled by now, so this step changes and counts 2.
        enable.onTriggered();
        QCOMPARE(stack.undoText(), QStringLiteral("Enable 2 Breakpoint(s)"));
        QVERIFY(f.link->breakpoint()->isEnabled() && second->breakpoint()->isEnabled());
        // Undo runs backwards: the first call takes back the enabling of both, the second takes
        // back the disabling, which had touched only the second connection.
        stack.undoLast();
        QVERIFY(!f.link->breakpoint()->isEnabled() && !second->breakpoint()->isEnabled());
        stack.undoLast();
        QVERIFY(!f.link->breakpoint()->isEnabled()); // it was disabled before either step
        QVERIFY(second->breakpoint()->isEnabled());
    }

    // Enable All with one breakpoint disabled and one enabled: undo disables only the one it enabled.
    void enableAllUndoesOnlyWhatItChanged()
    {
        LinkedActionCanvas f;
        TLFeatLink* second = secondLinkWithBreakpoints(f);
        f.link->breakpoint()->setEnabled(false);
        TLInspectionAllAction all(TLInspectionAllAction::EnableAll, nullptr, f.canvas.get());
        // Nothing is selected and updateState() is not called, so the constructor itself must find
        // the disabled breakpoint.
        QVERIFY(all.isEnabled());
        all.onTriggered();
        QVERIFY(f.link->breakpoint()->isEnabled() && second->breakpoint()->isEnabled());
        QCOMPARE(f.doc.operationStack().undoText(), QStringLiteral("Enable All Breakpoints"));
        f.doc.operationStack().undoLast();
        QVERIFY(!f.link->breakpoint()->isEnabled());
        QVERIFY(second->breakpoint()->isEnabled());
    }

    // Edit opens the breakpoint editor for exactly one selected connection with a breakpoint; anything
    // else leaves it disabled and opens nothing.
    void editOpensTheEditorForOneConnection()
    {
        LinkedActionCanvas f;
        TLFeatLink* second = secondLinkWithBreakpoints(f);
        second->removeBreakpoint();
        zyvtest::drainEvents();
        TLInspectionEditInspectionPointAction edit(f.canvas.get());
        // The cases are no selection, a connection without a breakpoint, a transformer, and two
        // connections of which one has a breakpoint. The last shows that a single breakpoint is
        // not enough when more than one connection is selected.
        for (const QList<TLObjectID>& selection :
             {QList<TLObjectID>{}, {second->id()}, {f.a->id()}, {f.link->id(), second->id()}}) {
            selectOnCanvas(f, selection);
            edit.updateState();
            QVERIFY(!edit.isEnabled());
            edit.onTriggered();
            QVERIFY(QZYVInteraction::records().isEmpty());
        }
        selectOnCanvas(f, {f.link->id()});
        edit.updateState();
        QVERIFY(edit.isEnabled());
        // The answer is queued before the trigger, since the editor opens and closes within
        // onTriggered(). Cancelling must leave the operation stack as it was.
        QZYVScriptedAnswer cancel;
        cancel.match = QStringLiteral("Edit Breakpoint");
        cancel.answer = QStringLiteral("Cancel");
        QZYVInteraction::pushAnswer(cancel);
        const int before = f.doc.operationStack().count();
        edit.onTriggered();
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QCOMPARE(QZYVInteraction::records().first().title, QStringLiteral("Edit Breakpoint"));
        QCOMPARE(f.doc.operationStack().count(), before);
    }
};

ZYV_TEST_MAIN(TestBreakpointCommands)
#include "tst_breakpointcommands.moc"
