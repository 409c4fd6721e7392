/*
 * Drives the details dock with live transformer nodes and checks what its item does to the node,
 * to the undo stack and to the interactions put to the user. The usual path is to create a node in
 * the main document, select it so that the dock builds an item, type into a field, then apply,
 * leave or undo, and compare. Stack counts are taken just before the action under test, so a
 * difference of one means that it pushed a single step. Two things are shared through statics: the
 * interaction log, which init() clears, and the division flags of QZYVParameterEditor, which
 * init() does not reset, so the tests that read them select a node first.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"
#include "zyvtesttransformer.h"

#include "dockfixture.h"

#include "editors/tltransformerdetailsitem.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvparametereditor.h"
#include "prompter/qzyvqueryview.h"
#include "run/tlrunaction.h"
#include "widgets/qzyvbannerlabel.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvopenurl.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspaceloader.h"

#include <QAction>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWidgetAction>

using dockfixture::DockWorkspace;

namespace {

// The transformer item the dock shows, or null.
TLTransformerDetailsItem* shownTransformerItem(const DockWorkspace& ws)
{
    // Null stands both for a dock without an item and for an item of another class, so a QVERIFY
    // on the result also proves that the right kind of item was built.
    return qobject_cast<TLTransformerDetailsItem*>(ws.dock->currentItem());
}

// Types into a field of the shown form as the user would.
void typeIntoField(TLTransformerDetailsItem* item, const QString& name, const QString& value)
{
    QZYVParameter* field = item->queryView()->parameterNamed(name);
    // A missing field marks the test as failed and leaves this helper only; control then returns
    // to the calling test.
    QVERIFY2(field, qPrintable(name));
    field->setToValue(value);
    // The signal is sent by hand, and after the value is set, so a slot that reads the field back
    // finds the new text.
    Q_EMIT field->valueEdited(name, value);
}

// Finds a node again in a reopened document, where pointers from the first document are of no use.
// The first match in the document's order wins, and null means no such name.
TLTransformerNode* transformerByName(TLDoc* doc, const QString& name)
{
    for (TLTransformerNode* node : doc->transformerNodes())
        if (node->name() == name)
            return node;
    return nullptr;
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared here, and uses a slot ending in
// _data to fill the rows for the test of the same name. Each test that needs a workspace makes its
// own on the stack, so documents and undo steps do not pass from one to the next.
class TestTransformerDetailsItem : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test, because the tests create their nodes by catalogue name.
    void initTestCase() { zyvtest::loadCatalogue(); }
    // Runs before each test and each data row, which lets a test compare the number of records
    // with an exact figure such as 1 or 0.
    void init() { QZYVInteraction::clear(); }

    void applyIsOneNamedStep();
    void pruning_data();
    void pruning();
    void unchangedApplyPushesNothing();
    void renameIsInsideTheStep();
    void droppedReferenceDeletesParameterInTheStep();
    void undoRefreshesFormInPlace();
    void invalidEditsOnLeaving();
    void backWithInvalidEditsCanStay();
    void invalidEditsDroppedSilently_data();
    void invalidEditsDroppedSilently();
    void readOnlyHidesButtons();
    void deletedNodeIsLeftAlone();
    void helpKeyWithoutContext();
    void editsAfterFruitlessBackAreApplied();
    void floatPromptFollowsBuild_data();
    void floatPromptFollowsBuild();
    void floatDivisionAskedOnApply_data();
    void floatDivisionAskedOnApply();
    void runActionsOnlyInMainDocument();
    void slowTransformerGetsSummary();
};

void TestTransformerDetailsItem::applyIsOneNamedStep()
{
    DockWorkspace ws;
    TLTransformerNode* node = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("T"));
    // Set on the node before the selection, so the form is built with 7 in it. It must still be 7
    // after another field is applied and after the reload.
    node->setParameterValue(QStringLiteral("START_VALUE"), QStringLiteral("7"));
    ws.select({node->id()});
    TLTransformerDetailsItem* item = shownTransformerItem(ws);
    QVERIFY(item);
    QVERIFY(item->queryView());
    // Apply starts disabled; the single edit below is what enables it.
    QVERIFY(!ws.dock->applyButton()->isEnabled());
    typeIntoField(item, QStringLiteral("COUNT_ATTR"), QStringLiteral("hits"));
    QVERIFY(ws.dock->isEditing());
    QVERIFY(ws.dock->applyButton()->isEnabled());
    // Counted after the typing, so the difference measured below belongs to the click alone.
    const int before = ws.stack().count();
    ws.dock->applyButton()->click();
    ws.settle();
    QCOMPARE(ws.stack().count(), before + 1);
    QCOMPARE(ws.stack().undoText(), QStringLiteral("Update Parameters for 'T'"));
    QCOMPARE(node->getParameterValue(QStringLiteral("COUNT_ATTR")), QStringLiteral("hits"));
    QCOMPARE(node->getParameterValue(QStringLiteral("START_VALUE")), QStringLiteral("7"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.zqw"));
    QVERIFY(ws.superDoc->saveContent(path));
    // Loading into a second document proves that both values reached the file and were not just
    // held by the live node.
    TLSuperDoc reopened;
    QVERIFY(WorkspaceLoader(&reopened, path).loadFile(true, false, -1));
    TLTransformerNode* again = transformerByName(reopened.mainDocument(), QStringLiteral("T"));
    QVERIFY(again);
    QCOMPARE(again->getParameterValue(QStringLiteral("START_VALUE")), QStringLiteral("7"));
    QCOMPARE(again->getParameterValue(QStringLiteral("COUNT_ATTR")), QStringLiteral("hits"));
}

void TestTransformerDetailsItem::pruning_data()
{
    using Table = QHash<QString, QString>;
    QTest::addColumn<Table>("oldValues");
    QTest::addColumn<Table>("newValues");
    QTest::addColumn<Table>("oldAfter");
    QTest::addColumn<Table>("newAfter");
    // Equal values leave both tables, so a form without changes ends as two empty tables.
    QTest::newRow("unchanged dropped") << Table{{"A", "1"}} << Table{{"A", "1"}} << Table{} << Table{};
    QTest::newRow("changed kept") << Table{{"A", "1"}} << Table{{"A", "2"}} << Table{{"A", "1"}} << Table{{"A", "2"}};
    // B has an old value but was not returned, so it goes from the old table too. In these rows
    // the two tables end with the same keys.
    QTest::newRow("not returned left alone") << Table{{"A", "1"}, {"B", "keep"}} << Table{{"A", "2"}}
                                             << Table{{"A", "1"}} << Table{{"A", "2"}};
    // A name without an old value counts as having been empty: C gets "" in the old table, which
    // gives the new "x" a counterpart.
    QTest::newRow("new only, old empty") << Table{} << Table{{"C", "x"}} << Table{{"C", ""}} << Table{{"C", "x"}};
    // By the same rule C goes from "" to "", which is no change, so it is dropped from both.
    QTest::newRow("new only and empty") << Table{} << Table{{"C", ""}} << Table{} << Table{};
}

void TestTransformerDetailsItem::pruning()
{
    using Table = QHash<QString, QString>;
    // The alias is needed because QFETCH is a macro, and the comma in QHash<QString, QString>
    // would split its arguments.
    QFETCH(Table, oldValues);
    QFETCH(Table, newValues);
    QFETCH(Table, oldAfter);
    QFETCH(Table, newAfter);
    // Both tables are changed in place, so the fetched local copies are themselves the result
    // compared below.
    TLTransformerDetailsItem::pruneUnchangedValues(oldValues, newValues);
    QCOMPARE(oldValues, oldAfter);
    QCOMPARE(newValues, newAfter);
}

void TestTransformerDetailsItem::unchangedApplyPushesNothing()
{
    DockWorkspace ws;
    TLTransformerNode* node = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("T"));
    // A build later than 15179, the first one for which floatPromptFollowsBuild expects no
    // division prompt.
    node->setLastEditBuild(26345);
    ws.select({node->id()});
    TLTransformerDetailsItem* item = shownTransformerItem(ws);
    QVERIFY(item);
    const int before = ws.stack().count();
    // Called directly because the dock's button is disabled while nothing is edited and a click
    // would do nothing.
    item->applyChanges();
    ws.settle();
    QCOMPARE(ws.stack().count(), before);
}

void TestTransformerDetailsItem::renameIsInsideTheStep()
{
    DockWorkspace ws;
    TLTransformerNode* node = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("Old"));
    ws.select({node->id()});
    TLTransformerDetailsItem* item = shownTransformerItem(ws);
    QVERIFY(item);
    // The name is edited as a form field like the others, so it travels with COUNT_ATTR in the
    // same Apply.
    typeIntoField(item, QStringLiteral("XFORMER_NAME"), QStringLiteral("New"));
    typeIntoField(item, QStringLiteral("COUNT_ATTR"), QStringLiteral("n"));
    const int before = ws.stack().count();
    ws.dock->applyButton()->click();
    ws.settle();
    QCOMPARE(ws.stack().count(), before + 1);
    QCOMPARE(node->name(), QStringLiteral("New"));
    // The step's label carries the name the node has after the edit, 'New', not the one it had
    // when the form opened.
    QCOMPARE(ws.stack().undoText(), QStringLiteral("Update Parameters for 'New'"));
    // One undo gives back the name and the value together.
    ws.stack().undo();
    ws.settle();
    QCOMPARE(node->name(), QStringLiteral("Old"));
    QCOMPARE(node->getParameterValue(QStringLiteral("COUNT_ATTR")), QStringLiteral("_count"));
}

void TestTransformerDetailsItem::droppedReferenceDeletesParameterInTheStep()
{
    DockWorkspace ws;
    GlobalParameterMgr* manager = ws.main()->globalParameterManager();
    TLParameterDef used;
    used.name = QStringLiteral("ATTR_NAME");
    used.guiType = QStringLiteral("TEXT");
    used.prompt = QStringLiteral("Attribute:");
    manager->addParameter(used, QStringLiteral("hits"));
    // A copy that differs in name only. No node refers to SPARE at any time, while ATTR_NAME gets
    // one reference below.
    TLParameterDef spare = used;
    spare.name = QStringLiteral("SPARE");
    manager->addParameter(spare, QStringLiteral("x"));
    TLTransformerNode* node = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("T"));
    TLTransformerNode* other = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("U"));
    // The only reference to ATTR_NAME. It is put on the node directly, so it exists before any
    // form is opened.
    node->setParameterValue(QStringLiteral("COUNT_ATTR"), QStringLiteral("$(ATTR_NAME)"));
    ws.settle();

    // An edit that refers to no user parameter leaves the unreferenced SPARE alone.
    ws.select({other->id()});
    TLTransformerDetailsItem* item = shownTransformerItem(ws);
    QVERIFY(item);
    typeIntoField(item, QStringLiteral("START_VALUE"), QStringLiteral("5"));
    ws.dock->applyButton()->click();
    ws.settle();
    QVERIFY(manager->getIsParameter(QStringLiteral("SPARE")));

    // Dropping the last reference deletes the parameter in the same step; one undo brings both back.
    ws.select({node->id()});
    item = shownTransformerItem(ws);
    QVERIFY(item);
    // Replacing the reference with plain text takes the uses of ATTR_NAME from one to none, which
    // is what triggers the deletion.
    typeIntoField(item, QStringLiteral("COUNT_ATTR"), QStringLiteral("literal"));
    const int before = ws.stack().count();
    ws.dock->applyButton()->click();
    ws.settle();
    // Still one step, although both a value and a user parameter change.
    QCOMPARE(ws.stack().count(), before + 1);
    QVERIFY(!manager->getIsParameter(QStringLiteral("ATTR_NAME")));
    ws.stack().undo();
    ws.settle();
    QVERIFY(manager->getIsParameter(QStringLiteral("ATTR_NAME")));
    QCOMPARE(node->getParameterValue(QStringLiteral("COUNT_ATTR")), QStringLiteral("$(ATTR_NAME)"));
}

void TestTransformerDetailsItem::undoRefreshesFormInPlace()
{
    DockWorkspace ws;
    TLTransformerNode* node = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("T"));
    ws.select({node->id()});
    TLTransformerDetailsItem* item = shownTransformerItem(ws);
    QVERIFY(item);
    typeIntoField(item, QStringLiteral("COUNT_ATTR"), QStringLiteral("hits"));
    ws.dock->applyButton()->click();
    ws.settle();
    ws.stack().undo();
    ws.settle();
    // The same item, its field showing the value undo restored.
    QCOMPARE(shownTransformerItem(ws), item);
    // Read from the form and not from the node, since the node could be right while the field
    // still showed "hits".
    QCOMPARE(item->queryView()->form()->parameterByName(QStringLiteral("COUNT_ATTR"))->value(), QStringLiteral("_count"));
    // Refilling the field from the node must not count as a user edit, or the dock would offer to
    // apply it.
    QVERIFY(!ws.dock->isEditing());
    ws.stack().redo();
    ws.settle();
    QCOMPARE(shownTransformerItem(ws), item);
    QCOMPARE(item->queryView()->form()->parameterByName(QStringLiteral("COUNT_ATTR"))->value(), QStringLiteral("hits"));
}

void TestTransformerDetailsItem::invalidEditsOnLeaving()
{
    DockWorkspace ws;
    TLTransformerNode* node = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("T"));
    ws.select({node->id()});
    TLTransformerDetailsItem* item = shownTransformerItem(ws);
    QVERIFY(item);
    // An empty COUNT_ATTR is invalid. The dock then counts as editing, with Reset available but
    // Apply not.
    typeIntoField(item, QStringLiteral("COUNT_ATTR"), QString());
    QVERIFY(ws.dock->isEditing());
    QVERIFY(!ws.dock->applyButton()->isEnabled());
    QVERIFY(ws.dock->resetButton()->isEnabled());
    const int before = ws.stack().count();
    // An empty selection makes the dock leave the item, and this is when the pending edit is given
    // up and reported.
    ws.select({});
    // One message and no more; a second one would mean that leaving was handled twice.
    QCOMPARE(QZYVInteraction::records().size(), 1);
    const QZYVInteractionRecord shown = QZYVInteraction::records().first();
    QCOMPARE(shown.kind, QStringLiteral("error"));
    QCOMPARE(shown.text, QStringLiteral("Parameter Editor had modifications for 'T' that were not applied because you "
                                        "left some fields invalid."));
    QCOMPARE(ws.stack().count(), before);
    QCOMPARE(node->getParameterValue(QStringLiteral("COUNT_ATTR")), QStringLiteral("_count"));
    QVERIFY(!ws.dock->isEditing());
}

void TestTransformerDetailsItem::backWithInvalidEditsCanStay()
{
    DockWorkspace ws;
    TLTransformerNode* a = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("A"));
    TLTransformerNode* b = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("B"));
    ws.select({a->id()});
    // Selecting A and then B gives Back an entry to return to.
    ws.select({b->id()});
    TLTransformerDetailsItem* item = shownTransformerItem(ws);
    QVERIFY(item);
    typeIntoField(item, QStringLiteral("COUNT_ATTR"), QString());
    // Queued before the action because the question comes up while Back is being handled. The
    // first argument is a piece of the expected message, the second the button to press.
    QZYVInteraction::pushAnswer(QStringLiteral("Parameter Editor had modifications"), QStringLiteral("Cancel"));
    ws.dock->backAction()->trigger();
    ws.settle();
    QCOMPARE(QZYVInteraction::last().kind, QStringLiteral("okcancel"));
    QCOMPARE(QZYVInteraction::last().informative, QStringLiteral("These edits will be lost.  Do you wish to continue?"));
    QCOMPARE(shownTransformerItem(ws), item);
    QVERIFY(ws.dock->isEditing());
    // Cancel must leave the history position on B as well as the item; otherwise the second Back
    // would not lead to A.
    QCOMPARE(ws.dock->currentEntry(), QList<unsigned long long>{b->id()});
    // OK drops the edits and goes back.
    QZYVInteraction::pushAnswer(QStringLiteral("Parameter Editor had modifications"), QStringLiteral("Ok"));
    ws.dock->backAction()->trigger();
    ws.settle();
    QCOMPARE(ws.dock->currentEntry(), QList<unsigned long long>{a->id()});
    TLTransformerDetailsItem* now = shownTransformerItem(ws);
    QVERIFY(now);
    QCOMPARE(now->node(), a);
    QCOMPARE(b->getParameterValue(QStringLiteral("COUNT_ATTR")), QStringLiteral("_count"));
    // Shows that no question came up beyond the two that had an answer waiting.
    QVERIFY(QZYVInteraction::unexpected().isEmpty());
}

void TestTransformerDetailsItem::invalidEditsDroppedSilently_data()
{
    QTest::addColumn<bool>("readOnlyCanvas");
    QTest::addColumn<bool>("deleteShown");
    // Each row switches on one cause alone, so a failure points to the case that spoke up.
    QTest::newRow("read-only canvas") << true << false;
    QTest::newRow("shown object deleted") << false << true;
}

void TestTransformerDetailsItem::invalidEditsDroppedSilently()
{
    QFETCH(bool, readOnlyCanvas);
    QFETCH(bool, deleteShown);
    DockWorkspace ws;
    TLTransformerNode* node = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("T"));
    TLTransformerNode* other = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("U"));
    ws.select({node->id()});
    TLTransformerDetailsItem* item = shownTransformerItem(ws);
    QVERIFY(item);
    typeIntoField(item, QStringLiteral("COUNT_ATTR"), QString());
    QVERIFY(ws.dock->isEditing());
    // Switched after the typing, so there is an invalid edit to drop when the selection moves on.
    if (readOnlyCanvas)
        ws.canvas->toggleReadOnly();
    if (deleteShown) {
        // The node must not be used after this; the checks that follow rely on the other node and
        // on a freshly fetched item.
        ws.main()->deleteObject(node->id());
        ws.settle();
    }
    ws.select({other->id()});
    QVERIFY(QZYVInteraction::records().isEmpty());
    QVERIFY(!ws.dock->isEditing());
    // The shown item is asked for again because the earlier pointer belongs to the item the dock
    // has left.
    QCOMPARE(shownTransformerItem(ws)->node(), other);
}

void TestTransformerDetailsItem::deletedNodeIsLeftAlone()
{
    DockWorkspace ws;
    TLTransformerNode* node = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("T"));
    ws.select({node->id()});
    TLTransformerDetailsItem* item = shownTransformerItem(ws);
    QVERIFY(item);
    typeIntoField(item, QStringLiteral("COUNT_ATTR"), QStringLiteral("valid"));
    // There is no settle() after the deletion, which keeps the item in place for the calls below.
    ws.main()->deleteObject(node->id());
    // Until the next selection change the item stays; nothing it does may reach the deleted node.
    const int before = ws.stack().count();
    // Read-only changes, Apply and change notices are separate ways into the item, and each is
    // tried while its node is gone.
    ws.dock->setReadOnly(true);
    ws.dock->setReadOnly(false);
    item->applyChanges();
    bool reset = false;
    // The id comes from the item, since asking the deleted node for it is no longer possible.
    item->processModifications(false, {{item->ids().first(), TLObjProps::ParameterModified}}, reset);
    QCOMPARE(ws.stack().count(), before);
    ws.settle();
    // Two outcomes pass: the dock has moved to another item, or it still shows this one without
    // counting as editing.
    QVERIFY(!ws.dock->isEditing() || ws.dock->currentItem() != item);
    QVERIFY(QZYVInteraction::records().isEmpty());
}

void TestTransformerDetailsItem::readOnlyHidesButtons()
{
    DockWorkspace ws;
    TLTransformerNode* node = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("T"));
    ws.select({node->id()});
    TLTransformerDetailsItem* item = shownTransformerItem(ws);
    QVERIFY(item);
    // isVisible() needs the parent widgets to be shown too, so this check first proves that the
    // later false values come from the read-only state.
    QVERIFY(ws.dock->applyButton()->isVisible());
    ws.dock->setReadOnly(true);
    QVERIFY(!ws.dock->applyButton()->isVisible());
    QVERIFY(!ws.dock->resetButton()->isVisible());
    QVERIFY(item->queryView()->isReadOnly());
    ws.dock->setReadOnly(false);
    QVERIFY(ws.dock->applyButton()->isVisible());
    QVERIFY(!item->queryView()->isReadOnly());
    // The view is installed once, whatever the number of refreshes.
    QCOMPARE(ws.dock->stack()->count(), 2);
}

void TestTransformerDetailsItem::helpKeyWithoutContext()
{
    DockWorkspace ws;
    QVERIFY(ws.dock->currentItem()); // the workspace's own item: its only id is no object
    QKeyEvent help(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // Events are created as accepted. Without this the check below would pass even if no widget
    // handled the key.
    help.ignore();
    QCoreApplication::sendEvent(ws.dock, &help);
    QVERIFY(help.isAccepted());
    QVERIFY(QZYVInteraction::records().isEmpty());
    // Other keys are not the panel's.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    other.ignore();
    QCoreApplication::sendEvent(ws.dock, &other);
    QVERIFY(!other.isAccepted());
}

void TestTransformerDetailsItem::editsAfterFruitlessBackAreApplied()
{
    DockWorkspace ws;
    TLTransformerNode* gone = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("Gone"));
    TLTransformerNode* b = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("B"));
    TLTransformerNode* c = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("C"));
    ws.select({gone->id()});
    ws.select({b->id()});
    // The history behind B now holds just an entry whose object is gone.
    ws.main()->deleteObject(gone->id());
    ws.settle();
    // Back finds no entry whose objects still exist: nothing is rebuilt.
    TLTransformerDetailsItem* item = shownTransformerItem(ws);
    QVERIFY(item);
    ws.dock->backAction()->trigger();
    ws.settle();
    QCOMPARE(shownTransformerItem(ws), item);
    // Edits made afterwards are still applied when the user moves on.
    typeIntoField(item, QStringLiteral("COUNT_ATTR"), QStringLiteral("kept"));
    // Leaving with a valid edit applies it without a click, unlike the invalid edits in
    // invalidEditsOnLeaving.
    ws.select({c->id()});
    QCOMPARE(b->getParameterValue(QStringLiteral("COUNT_ATTR")), QStringLiteral("kept"));
    QCOMPARE(shownTransformerItem(ws)->node(), c);
}

void TestTransformerDetailsItem::floatPromptFollowsBuild_data()
{
    QTest::addColumn<int>("build");
    QTest::addColumn<bool>("prompt");
    // The two rows sit on either side of the limit: 15178 still prompts, 15179 does not.
    QTest::newRow("15178: old division") << 15178 << true;
    QTest::newRow("15179: floating division") << 15179 << false;
}

void TestTransformerDetailsItem::floatPromptFollowsBuild()
{
    QFETCH(int, build);
    QFETCH(bool, prompt);
    DockWorkspace ws;
    TLTransformerNode* node = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("T"));
    node->setLastEditBuild(build);
    // Set to true on purpose, so the last check proves that showing a transformer resets it.
    QZYVParameterEditor::updateAllTransformersToFloat = true;
    ws.select({node->id()});
    QVERIFY(shownTransformerItem(ws));
    QCOMPARE(QZYVParameterEditor::promptForFloatDivision, prompt);
    QVERIFY(!QZYVParameterEditor::updateAllTransformersToFloat);
}

void TestTransformerDetailsItem::floatDivisionAskedOnApply_data()
{
    // The build expected for T is a lower bound, while the one for the other transformer must
    // match exactly.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("buildOfT");
    QTest::addColumn<int>("buildOfOther");
    QTest::newRow("this transformer") << "Update This Transformer" << 26345 << 15000;
    // This answer alone moves the other transformer, from 15000 to 15180, past the limit at which
    // the prompt stops.
    QTest::newRow("every transformer") << "Update All Transformers" << 26345 << 15180;
    // Keeping integer division still raises T's build, because an edit was applied to it; the
    // other one stays at 15000.
    QTest::newRow("keep") << "Keep Integer Division" << 26345 << 15000;
}

void TestTransformerDetailsItem::floatDivisionAskedOnApply()
{
    QFETCH(QString, answer);
    QFETCH(int, buildOfT);
    QFETCH(int, buildOfOther);
    DockWorkspace ws;
    TLTransformerNode* node = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("T"));
    TLTransformerNode* other = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("O"));
    // Both nodes start below 15179, so selecting T raises the prompt flag and the other is open to
    // an update.
    node->setLastEditBuild(15000);
    other->setLastEditBuild(15000);
    ws.select({node->id()});
    TLTransformerDetailsItem* item = shownTransformerItem(ws);
    QVERIFY(item);
    QVERIFY(QZYVParameterEditor::promptForFloatDivision);
    // The answer matters for this value: 7/2 is 3 with integer division and 3.5 with
    // floating-point division.
    typeIntoField(item, QStringLiteral("COUNT_ATTR"), QStringLiteral("@Evaluate(7/2)"));
    QZYVInteraction::pushAnswer(QStringLiteral("floating-point division"), answer);
    ws.dock->applyButton()->click();
    ws.settle();
    QCOMPARE(QZYVInteraction::records().size(), 1);
    // The expression is stored as typed, whichever answer was given.
    QCOMPARE(node->getParameterValue(QStringLiteral("COUNT_ATTR")), QStringLiteral("@Evaluate(7/2)"));
    // Any applied edit stamps the transformer with the running build.
    QVERIFY(node->lastEditBuild() >= buildOfT);
    QCOMPARE(other->lastEditBuild(), buildOfOther);
    // One undo gives every build back.
    ws.stack().undo();
    ws.settle();
    // Holds for each answer, so the build changes, including the one on the other node, belong to
    // the same undo step as the value.
    QCOMPARE(node->lastEditBuild(), 15000);
    QCOMPARE(other->lastEditBuild(), 15000);
}

void TestTransformerDetailsItem::runActionsOnlyInMainDocument()
{
    DockWorkspace ws;
    TLTransformerNode* node = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("T"));
    ws.select({node->id()});
    TLTransformerDetailsItem* item = shownTransformerItem(ws);
    QVERIFY(item);
    // The argument is the read-only state; the last check passes true to see the defaults button
    // hidden.
    const QList<QAction*> list = item->actions(false);
    QList<TLRunType> runs;
    int firstRun = -1;
    for (int i = 0; i < list.size(); ++i)
        if (auto* run = qobject_cast<TLRunAction*>(list.at(i))) {
            if (firstRun < 0)
                firstRun = i;
            runs.append(run->runType());
            QCOMPARE(run->context(), TLRunAction::ObjectToolbar);
        }
    QCOMPARE(runs, (QList<TLRunType>{RunTo, RunThis, RunFrom}));
    // Proves that a run action was found and also keeps the index firstRun - 1 below from being
    // negative.
    QVERIFY(firstRun > 0);
    // A null entry sits just before the run actions, so code that walks this list has to allow for
    // null. The loop above does, as qobject_cast turns null into null.
    QCOMPARE(list.at(firstRun - 1), static_cast<QAction*>(nullptr));
    // The defaults button comes first, hidden when read-only.
    auto* defaults = qobject_cast<QWidgetAction*>(list.first());
    QVERIFY(defaults);
    QVERIFY(defaults->isVisible());
    QVERIFY(!qobject_cast<QWidgetAction*>(item->actions(true).first())->isVisible());
}

void TestTransformerDetailsItem::slowTransformerGetsSummary()
{
    DockWorkspace ws;
    // The name contains markup so that its escaped form can be looked for in the label.
    TLTransformerNode* node =
        zyvtest::catalogueTransformer(ws.main(), QStringLiteral("InlineQuerier"), QStringLiteral("<a href='file:///etc/passwd'>Q</a>"));
    ws.select({node->id()});
    TLTransformerDetailsItem* item = shownTransformerItem(ws);
    QVERIFY(item);
    // No form is built for this transformer. The item offers a panel with an edit button instead,
    // and so has no validator and no Apply.
    QVERIFY(!item->queryView());
    QVERIFY(item->readOnlyPanel());
    QVERIFY(!item->showApply());
    QVERIFY(!ws.dock->applyButton()->isVisible());
    QVERIFY(!item->validator());
    QVERIFY(item->editButton());
    // isHidden() reads the banner's own flag, so the result does not depend on whether its parents
    // are shown.
    QVERIFY(item->banner()->isHidden());
    // The name is shown as text, never as markup: no link of its own reaches the label.
    const QString text = item->textLabel()->text();
    QVERIFY2(!text.contains(QStringLiteral("<a href")), qPrintable(text));
    // Needed beside the check above, which would also pass if the name were missing from the text.
    QVERIFY(text.contains(QStringLiteral("&lt;a")));
    QVERIFY(!item->textLabel()->openExternalLinks());
    // Emptied first, so that the check below speaks only for the link activated here.
    QZYVClearOpenedUrls();
    // Sent by hand because the escaped name gives no link to click. A link the item does not know
    // must open nothing.
    Q_EMIT item->textLabel()->linkActivated(QStringLiteral("file:///etc/passwd"));
    QVERIFY(QZYVOpenedUrls().isEmpty());
    // Apply does nothing in this mode.
    const int before = ws.stack().count();
    item->applyChanges();
    QCOMPARE(ws.stack().count(), before);
}

// The moc include after this is needed because the Q_OBJECT class is defined in a .cpp file, and
// its generated code must be compiled after the class definition.
ZYV_TEST_MAIN(TestTransformerDetailsItem)
#include "tst_transformerdetailsitem.moc"
