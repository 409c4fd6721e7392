/*
 * Checks which breakpoint actions a connection offers in a given state, and that triggering them
 * changes the link in steps that undo one by one. The offered() cases put the link into a state,
 * describe the link or its breakpoint in a property record and build the four actions from that
 * record. Their visibility and enablement are gathered into short digit strings for comparison.
 * triggeredStepsUndo() builds its actions from the link's id instead and walks the undo stack back
 * to the start.
 */
#include "actioncanvasfixture.h"
#include "zyvtest.h"

#include "actions/breakpointaction.h"
#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "wsmodel/breakpoint.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <memory>

namespace {

// Lets the object describe itself, as the canvas would hand it to an action. The record is
// returned by value, and the caller keeps it alive while actions hold its address.
TLObjPropsRecord breakpointActionProps(const TLObject* object)
{
    TLObjPropsRecord record;
    object->fillInObjectInfo(&record);
    return record;
}

} // namespace

class TestBreakpointAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Which of the four actions a connection (or its breakpoint marker) shows, and which are greyed.
    void offered_data()
    {
        QTest::addColumn<QString>("state"); // "none", "enabled", "disabled", "enabled on a disabled link"
        QTest::addColumn<bool>("marker");
        QTest::addColumn<QString>("visible"); // of Add, Remove, Enable, Disable: 1 visible
        QTest::addColumn<QString>("enabled"); // of Enable and Disable when shown: 1 enabled, 0 greyed, - hidden
        QTest::newRow("no breakpoint") << QStringLiteral("none") << false << QStringLiteral("1000") << QStringLiteral("--");
        QTest::newRow("enabled breakpoint") << QStringLiteral("enabled") << false << QStringLiteral("0101") << QStringLiteral("-1");
        QTest::newRow("disabled breakpoint") << QStringLiteral("disabled") << false << QStringLiteral("0110") << QStringLiteral("1-");
        // A breakpoint can be enabled while its connection is not. Disable then stays visible but
        // greyed, giving "-0" where the enabled connection gives "-1".
        QTest::newRow("disabled connection: greyed, not hidden")
            << QStringLiteral("enabled on a disabled link") << false << QStringLiteral("0101") << QStringLiteral("-0");
        QTest::newRow("marker of an enabled breakpoint") << QStringLiteral("enabled") << true << QStringLiteral("0101")
                                                         << QStringLiteral("-1");
    }

    void offered()
    {
        QFETCH(QString, state);
        QFETCH(bool, marker);
        QFETCH(QString, visible);
        QFETCH(QString, enabled);
        LinkedActionCanvas f;
        if (state != QLatin1String("none")) {
            Breakpoint* breakpoint = f.link->addBreakpoint();
            // Both "enabled" and "enabled on a disabled link" leave the breakpoint itself enabled;
            // the latter then switches off the link.
            breakpoint->setEnabled(state != QLatin1String("disabled"));
            if (state == QLatin1String("enabled on a disabled link"))
                f.link->setEnabled(false);
        }
        // With the marker's record the action has to find its way from the breakpoint to the
        // connection, which the connectionId() check confirms.
        TLObjPropsRecord props = marker ? breakpointActionProps(f.link->breakpoint()) : breakpointActionProps(f.link);
        QString shown;
        QString active;
        // The positions in the strings follow the enum order Add, Remove, Enable, Disable. For an
        // enabled breakpoint the loop yields "0101" and "-1".
        for (int type = BreakpointAction::Add; type <= BreakpointAction::Disable; ++type) {
            BreakpointAction action(f.canvas.get(), &props, BreakpointAction::OpType(type), nullptr);
            QCOMPARE(action.connectionId(), f.link->id());
            QCOMPARE(action.objectName(), QStringLiteral("Breakpoint"));
            shown += action.isVisible() ? QLatin1Char('1') : QLatin1Char('0');
            // Add and Remove are skipped here, so this string has two characters against four in
            // the other.
            if (type >= BreakpointAction::Enable)
                active += !action.isVisible() ? QLatin1Char('-') : action.isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        }
        QCOMPARE(shown, visible);
        QCOMPARE(active, enabled);
    }

    // Each action is one undoable step named by its text.
    void triggeredStepsUndo()
    {
        LinkedActionCanvas f;
        TLSuperDocOperationStack& stack = f.doc.operationStack();
        BreakpointAction add(f.canvas.get(), f.link->id(), BreakpointAction::Add, nullptr);
        QCOMPARE(add.text(), QStringLiteral("Add Breakpoint"));
        add.trigger();
        QVERIFY(f.link->hasBreakpoint());
        // Set directly on the breakpoint and not through an action, so it adds no step. Undoing
        // the removal has to bring it back.
        f.link->breakpoint()->setParmValue(QStringLiteral("HITCOUNT"), QStringLiteral("HITCOUNT > 10"));
        BreakpointAction disable(f.canvas.get(), f.link->id(), BreakpointAction::Disable, nullptr);
        disable.trigger();
        QVERIFY(!f.link->breakpoint()->isEnabled());
        BreakpointAction remove(f.canvas.get(), f.link->id(), BreakpointAction::Remove, nullptr);
        remove.trigger();
        QVERIFY(!f.link->hasBreakpoint());
        // Undo runs in reverse: the removal first, then the disabling, then the adding. The
        // breakpoint is fetched from the link again each time because it was removed and restored
        // in between.
        stack.undoLast();
        QVERIFY(f.link->hasBreakpoint());
        QCOMPARE(f.link->breakpoint()->parmValues().value(QStringLiteral("HITCOUNT")), QStringLiteral("HITCOUNT > 10"));
        stack.undoLast();
        QVERIFY(f.link->breakpoint()->isEnabled());
        stack.undoLast();
        QVERIFY(!f.link->hasBreakpoint());
    }
};

ZYV_TEST_MAIN(TestBreakpointAction)
#include "tst_breakpointaction.moc"
