/*
 * Drives the two-entry submenu against a live editor: switching an entry writes
 * TERMINATE_REJECTED, the entries take their check marks from that parameter, and a rejection port
 * reports the same choice. The first test leads one workspace through toggle, repeated trigger,
 * undo and a read-only canvas, so its blocks depend on the state left by the one before. The
 * data-driven test writes the parameter directly and checks how its text is read. Neither test
 * hands the actions a document, so an EditorFixture has to exist before they are built or asked.
 */
#include "editorfixture.h"
#include "zyvtest.h"

#include "actions/tlrejectedfeathandlingaction.h"
#include "canvas/tlcanvas.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QMenu>

// The "Workspace: Rejected Feature Handling" entries in the editor: the workspace parameter they show
// and write as one undoable step, and the terminated mark of free rejection ports that follows it.
class TestRejectedFeatureHandling : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The interaction helper is reached through static calls, so its state would outlive a test;
    // it is cleared before each one.
    void init() { QZYVInteraction::clear(); }
    void entriesWriteOneStep();
    void valuesOtherThanYesContinue_data();
    void valuesOtherThanYesContinue();
};

void TestRejectedFeatureHandling::entriesWriteOneStep()
{
    EditorFixture e;
    QVERIFY(e.ok);
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    TLMainDoc* main = e.doc().mainDocument();
    TLTransformerNode* tester = main->addTransformer(QStringLiteral("Tester"), QStringLiteral("T"), QPointF(), 0, 1, 0);
    TLFeatureType* rejected = tester->addFeatureType(QStringLiteral("<REJECTED>"), TLObjProps::OutputPort);
    const TLFeatPort* port = rejected->port();
    QVERIFY(port->isRejectionPort());
    QVERIFY(!port->terminatesRejected());

    QMenu menu;
    QMenu* sub = TLRejectedFeatHandlingAction::addSubmenu(&menu, &menu);
    QCOMPARE(sub->title(), QStringLiteral("Workspace: Rejected Feature Handling"));
    QCOMPARE(sub->actions().size(), 2);
    auto* carryOn = qobject_cast<TLRejectedFeatHandlingAction*>(sub->actions().at(0));
    auto* terminate = qobject_cast<TLRejectedFeatHandlingAction*>(sub->actions().at(1));
    QCOMPARE(carryOn->text(), QStringLiteral("Continue"));
    QCOMPARE(terminate->text(), QStringLiteral("Terminate"));
    QVERIFY(carryOn->isChecked() && !terminate->isChecked());
    QVERIFY(terminate->isEnabled());

    // A baseline rather than a fixed number, because adding the transformer above may already have
    // moved the index.
    const int steps = e.doc().operationStack().index();
    terminate->toggle();
    QCOMPARE(main->getParameterValue(QStringLiteral("TERMINATE_REJECTED")), QStringLiteral("YES"));
    QCOMPARE(e.doc().operationStack().index(), steps + 1);
    QVERIFY(e.doc().operationStack().undoText().startsWith(QStringLiteral("Edit ")));
    QVERIFY(e.doc().operationStack().isModified());
    // The toggle has already checked terminate; carryOn must read the parameter again and come out
    // unchecked.
    carryOn->updateState();
    QVERIFY(terminate->isChecked() && !carryOn->isChecked());
    QVERIFY(port->terminatesRejected());
    TLObjPropsRecord record;
    port->fillInObjectInfo(&record);
    QCOMPARE(record.property(TLObjProps::StatusProperty).toString(), QStringLiteral("terminated"));

    // The entry already in force: nothing is written.
    terminate->trigger();
    QCOMPARE(e.doc().operationStack().index(), steps + 1);
    QVERIFY(terminate->isChecked());

    // The trigger above added no step, so this one undo takes back the toggle itself. Had it added
    // one, the port would still be terminating here.
    e.doc().operationStack().undoLast();
    QVERIFY(!port->terminatesRejected());
    carryOn->updateState();
    terminate->updateState();
    QVERIFY(carryOn->isChecked() && !terminate->isChecked());

    // A read-only canvas disables the entries.
    TLCanvas* canvas = e.window()->superView()->currentCanvas();
    QVERIFY(canvas);
    canvas->toggleReadOnly();
    terminate->updateState();
    QVERIFY(!terminate->isEnabled());
    // The call flips the state rather than setting it, so a second one makes the canvas editable
    // again.
    canvas->toggleReadOnly();
}

// One row expects termination: the comparison is exact, so "yes" and "Yes" continue just as an
// empty value does.
void TestRejectedFeatureHandling::valuesOtherThanYesContinue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("terminate");
    QTest::newRow("YES") << "YES" << true;
    QTest::newRow("yes") << "yes" << false;
    QTest::newRow("Yes") << "Yes" << false;
    QTest::newRow("NO") << "NO" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("anything") << "maybe" << false;
}

void TestRejectedFeatureHandling::valuesOtherThanYesContinue()
{
    QFETCH(QString, value);
    QFETCH(bool, terminate);
    EditorFixture e;
    QVERIFY(e.ok);
    e.doc().mainDocument()->setParameterValue(QStringLiteral("TERMINATE_REJECTED"), value);
    QCOMPARE(TLRejectedFeatHandlingAction::terminateOn(), terminate);
    // Built after the parameter is written and without updateState(), so the constructor must read
    // the parameter itself. With "NO", terminate is false and Continue starts checked.
    TLRejectedFeatHandlingAction carryOn(TLRejectedFeatHandlingAction::Continue, nullptr);
    QCOMPARE(carryOn.isChecked(), !terminate);
}

ZYV_TEST_MAIN(TestRejectedFeatureHandling)
#include "tst_rejectedfeaturehandling.moc"
