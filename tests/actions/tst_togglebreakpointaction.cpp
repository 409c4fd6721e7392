#include "actioncanvasfixture.h"
#include "zyvtest.h"

#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsscene.h"
#include "commands/tltogglebreakpointaction.h"
#include "wsmodel/breakpoint.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QAction>

class TestInspectionToggleInspectionPointAction : public QObject
{
    Q_OBJECT

    static void select(LinkedActionCanvas& f, const QList<TLObjectID>& ids)
    {
        f.canvas->sceneController()->scene()->clearSelection();
        for (TLObjectID id : ids)
            if (TLGraphicsItem* item = f.canvas->sceneController()->selectableGraphicsItemFromID(id))
                item->setSelected(true);
    }

private Q_SLOTS:
    // F9 on two selected connections, one with a breakpoint: the other gets one and the first keeps its
    // own; F9 again removes both; each is one step. With only transformers selected it is disabled and
    // does nothing.
    void togglesTheSelectedConnections()
    {
        LinkedActionCanvas f;
        TLTransformerNode* c = f.doc.mainDocument()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("C"), QPointF(600, 0));
        TLFeatLink* second = f.doc.mainDocument()->addFeatureLink(f.b->outputs().first()->id(), c->inputs().first()->id());
        QVERIFY(second);
        zyvtest::drainEvents();
        Breakpoint* kept = f.link->addBreakpoint();
        kept->setParmValue(QStringLiteral("NAME"), QStringLiteral("kept"));
        zyvtest::drainEvents();
        // Each canvas carries its own, for F9 while it has the focus.
        auto* toggle = f.canvas->findChild<TLInspectionToggleInspectionPointAction*>();
        QVERIFY(toggle);
        QVERIFY(f.canvas->actions().contains(toggle));
        QCOMPARE(toggle->objectName(), QStringLiteral("InspectionToggleInspectionPoint"));
        QCOMPARE(toggle->shortcut(), QKeySequence(Qt::Key_F9));
        QCOMPARE(toggle->shortcutContext(), Qt::WidgetWithChildrenShortcut);
        TLSuperDocOperationStack& stack = f.doc.operationStack();
        const int before = stack.count();

        select(f, {f.a->id(), f.b->id()});
        toggle->updateState();
        QVERIFY(!toggle->isEnabled());
        toggle->onTriggered();
        QCOMPARE(stack.count(), before);

        select(f, {f.link->id(), second->id()});
        toggle->updateState();
        QVERIFY(toggle->isEnabled());
        toggle->onTriggered();
        QVERIFY(second->hasBreakpoint());
        QCOMPARE(f.link->breakpoint(), kept);
        QCOMPARE(stack.count(), before + 1);
        QCOMPARE(stack.undoText(), QStringLiteral("Toggle Breakpoint"));

        toggle->onTriggered();
        QVERIFY(!second->hasBreakpoint());
        QVERIFY(!f.link->hasBreakpoint());
        QCOMPARE(stack.count(), before + 2);
        stack.undoLast();
        QVERIFY(second->hasBreakpoint() && f.link->hasBreakpoint());
        QCOMPARE(f.link->breakpoint()->parmValues().value(QStringLiteral("NAME")), QStringLiteral("kept"));
    }
};

ZYV_TEST_MAIN(TestInspectionToggleInspectionPointAction)
#include "tst_togglebreakpointaction.moc"
