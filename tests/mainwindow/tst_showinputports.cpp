/*
 * Triggers the editor's ShowInputPortsAction with input ports hidden in both the main document and
 * a sub-document, then checks the result, the single undo step it leaves, and undo and redo of
 * that step.
 */
#include "zyvtest.h"

#include "editorfixture.h"

#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvaction.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QTest>

class TestShowInputPorts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsEveryHiddenInputPortAsOneStep();
};

void TestShowInputPorts::showsEveryHiddenInputPortAsOneStep()
{
    EditorFixture e;
    QVERIFY(e.ok);
    TLMainDoc* main = e.doc().mainDocument();
    e.window()->superView()->setActiveDocument(main);
    zyvtest::drainEvents();
    auto* command = qobject_cast<QZYVAction*>(e.command(QStringLiteral("ShowInputPortsAction")));
    // The cast gives null for a missing command and for one of another type; QVERIFY then returns
    // before it is dereferenced.
    QVERIFY(command);
    TLTransformerNode* hidden = main->addTransformer(QStringLiteral("Tester"), QStringLiteral("Hidden"));
    TLTransformerNode* shown = main->addTransformer(QStringLiteral("Tester"), QStringLiteral("Shown"));
    // A node in a second document makes the test fail if the command handles only the main, active
    // one.
    TLSubDoc* custom = e.doc().createSubDocument(QStringLiteral("Custom"));
    TLTransformerNode* inner = custom->addTransformer(QStringLiteral("Tester"), QStringLiteral("Inner"));

    // Nothing hidden: the command is not offered.
    command->updateState();
    QVERIFY(!command->isVisible());

    hidden->setInputPortHidden(true);
    inner->setInputPortHidden(true);
    command->updateState();
    QVERIFY(command->isVisible());
    // Counted after the set-up, so steps the set-up may have pushed don't matter: showing two
    // ports must add one, not two.
    const int steps = e.doc().operationStack().count();
    command->trigger();
    QVERIFY(!hidden->inputPortHidden() && !inner->inputPortHidden() && !shown->inputPortHidden());
    QCOMPARE(e.doc().operationStack().count(), steps + 1);
    QCOMPARE(e.doc().operationStack().undoText(), QStringLiteral("Show All Hidden Transformer Input Ports"));
    command->updateState();
    QVERIFY(!command->isVisible());

    // Undo hides exactly the ports it showed.
    e.doc().operationStack().undo();
    QVERIFY(hidden->inputPortHidden() && inner->inputPortHidden());
    // This port was never hidden, so an undo that simply hid every port would fail here.
    QVERIFY(!shown->inputPortHidden());
    e.doc().operationStack().redo();
    QVERIFY(!hidden->inputPortHidden() && !inner->inputPortHidden());
}

ZYV_TEST_MAIN(TestShowInputPorts)
#include "tst_showinputports.moc"
