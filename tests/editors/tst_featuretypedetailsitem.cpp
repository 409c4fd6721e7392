/*
 * Tests the dock item that edits a feature type: renaming, refusing invalid names, copying an edit
 * to other feature types, locking, help and run actions. A test builds a workspace, adds a scene
 * of readers and writers, selects a feature type and fetches the shown item from the dock. Edits
 * go into the item's editor and reach the model only when they are applied. The count and text of
 * the operation stack then show whether that made one step or none. The chooser for other feature
 * types is answered from a queue that must be filled before it opens.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "dockfixture.h"

#include "editors/tlfeaturetypedetailsitem.h"
#include "prompter/featuretypeproperties.h"
#include "run/tlrunaction.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvhelpbuttoncontroller.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using dockfixture::DockWorkspace;

namespace {

// A CSV reader's feature type "parcels" and an SQLITE3 writer's "roads".
struct FeatureTypeScene
{
    // The reader and writer come first, because a feature type is added under the keyword of the
    // one it belongs to, such as "CSV_1".
    explicit FeatureTypeScene(DockWorkspace& ws)
    {
        TLMainDoc* main = ws.main();
        main->addReader(QStringLiteral("CSV"), QStringLiteral("/in/p.csv"), QStringLiteral("CSV_1"));
        main->addWriter(QStringLiteral("SQLITE3"), QStringLiteral("/out/db.sqlite"), QStringLiteral("SQLITE3_1"));
        parcels = main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("parcels"));
        roads = main->addFeatureType(QStringLiteral("SQLITE3_1"), QStringLiteral("roads"));
        ws.settle();
    }
    // The nodes are made through the workspace's document and never deleted here, so a scene must
    // not be used after its workspace is gone.
    TLRecordNode* parcels = nullptr;
    TLRecordNode* roads = nullptr;
};

TLFeatureTypeDetailsItem* shownFeatureTypeItem(const DockWorkspace& ws)
{
    // Null when the dock shows another kind of item. Call it again after each selection instead of
    // keeping the earlier pointer.
    return qobject_cast<TLFeatureTypeDetailsItem*>(ws.dock->currentItem());
}

// Two writers: SQLITE3_1 with "roads" (a) and "rivers" (a, lanes), SQLITE3_2 with a second "roads".
struct WriterSideScene
{
    explicit WriterSideScene(DockWorkspace& ws)
    {
        TLMainDoc* main = ws.main();
        main->addWriter(QStringLiteral("SQLITE3"), QStringLiteral("/out/a.sqlite"), QStringLiteral("SQLITE3_1"));
        main->addWriter(QStringLiteral("SQLITE3"), QStringLiteral("/out/b.sqlite"), QStringLiteral("SQLITE3_2"));
        roads = main->addFeatureType(QStringLiteral("SQLITE3_1"), QStringLiteral("roads"));
        rivers = main->addFeatureType(QStringLiteral("SQLITE3_1"), QStringLiteral("rivers"));
        // The same name under a second writer is allowed; the keyword tells the two apart, as in
        // the chooser's labels "roads [SQLITE3_1]" and "roads [SQLITE3_2]".
        otherRoads = main->addFeatureType(QStringLiteral("SQLITE3_2"), QStringLiteral("roads"));
        const zqw::AttributeDef a{QStringLiteral("a"), QStringLiteral("integer"), QStringLiteral("SQLITE3"), QStringLiteral("integer")};
        for (TLRecordNode* node : {roads, rivers, otherRoads})
            node->recordFeatureType()->addAttribute(a);
        // Only "rivers" has "lanes" from the start. The copy tests use it as the target that needs
        // no change.
        rivers->recordFeatureType()->addAttribute(
            {QStringLiteral("lanes"), QStringLiteral("integer"), QStringLiteral("SQLITE3"), QStringLiteral("integer")});
        ws.settle();
    }
    TLRecordNode* roads = nullptr;
    TLRecordNode* rivers = nullptr;
    TLRecordNode* otherRoads = nullptr;
};

QStringList featureTypeAttributeNames(const TLRecordNode* node)
{
    QStringList names;
    // The names keep the order of the feature type, so comparing the lists also catches a changed
    // order.
    for (const TLAttribute* attribute : node->recordFeatureType()->attributes())
        names.append(attribute->name());
    return names;
}

// Answers the "Apply to Other Feature Types" chooser: the named items ticked, every other one cleared.
void chooseOtherFeatureTypes(const QStringList& all, const QStringList& ticked, const QString& answer = QStringLiteral("Ok"))
{
    QZYVScriptedAnswer scripted;
    scripted.match = QStringLiteral("Apply to Other Feature Types");
    scripted.answer = answer;
    // Each offered item gets an explicit "Yes" or "No", so the outcome does not depend on what the
    // chooser ticks by itself. The texts must match its labels, keyword in brackets included.
    for (const QString& item : all)
        scripted.values.insert(item, ticked.contains(item) ? QStringLiteral("Yes") : QStringLiteral("No"));
    QZYVInteraction::pushAnswer(scripted);
}

int runActionCount(const QList<QAction*>& actions)
{
    int count = 0;
    // The list holds null pointers as separators. qobject_cast turns null into null, so they count
    // zero, and each run action adds one.
    for (QAction* action : actions)
        count += qobject_cast<TLRunAction*>(action) != nullptr;
    return count;
}

} // namespace

class TestFeatureTypeDetailsItem : public QObject
{
    Q_OBJECT

private slots:
    // Loaded once for the whole class, before the first workspace is built.
    void initTestCase() { zyvtest::loadCatalogue(); }
    void init() { QZYVInteraction::clear(); }

    void renameIsOneStep();
    void noChangeNoStep();
    void invalidNameDisablesApply();
    void runActionsFollowDataCaching_data();
    void runActionsFollowDataCaching();
    void tabCarriesOver();
    void applyToOthers_data();
    void applyToOthers();
    void applyToOthersUndoesAsOne();
    void applyToOthersHiddenWhenReadOnly();
    void readOnlyPanelLocksAndUnlocksTheEditor();
    void helpFollowsTheTab();
};

void TestFeatureTypeDetailsItem::renameIsOneStep()
{
    DockWorkspace ws;
    FeatureTypeScene scene(ws);
    ws.select({scene.roads->id()});
    TLFeatureTypeDetailsItem* item = shownFeatureTypeItem(ws);
    QVERIFY(item);
    QVERIFY(item->editor());
    item->editor()->nameEdit()->setText(QStringLiteral("streets"));
    QVERIFY(ws.dock->isEditing());
    QVERIFY(ws.dock->applyButton()->isEnabled());
    // Counted after the typing and right before Apply, so only the step made by applying is
    // measured.
    const int before = ws.stack().count();
    ws.dock->applyButton()->click();
    ws.settle();
    QCOMPARE(ws.stack().count(), before + 1);
    // The step is titled with the name from before the edit, while the node already has the new
    // one.
    QCOMPARE(ws.stack().undoText(), QStringLiteral("Edit Feature Type 'roads'"));
    QCOMPARE(scene.roads->name(), QStringLiteral("streets"));
    ws.stack().undo();
    ws.settle();
    QCOMPARE(scene.roads->name(), QStringLiteral("roads"));
}

void TestFeatureTypeDetailsItem::noChangeNoStep()
{
    DockWorkspace ws;
    FeatureTypeScene scene(ws);
    ws.select({scene.parcels->id()});
    TLFeatureTypeDetailsItem* item = shownFeatureTypeItem(ws);
    QVERIFY(item);
    const int before = ws.stack().count();
    // Called directly, without an edit before it, so the item itself has to notice that there is
    // nothing to apply.
    item->applyChanges();
    ws.settle();
    // No "Edit 0 Feature Types" step.
    QCOMPARE(ws.stack().count(), before);
}

void TestFeatureTypeDetailsItem::invalidNameDisablesApply()
{
    DockWorkspace ws;
    FeatureTypeScene scene(ws);
    ws.select({scene.roads->id()});
    TLFeatureTypeDetailsItem* item = shownFeatureTypeItem(ws);
    QVERIFY(item);
    // An empty name is an edit as well: the dock reports editing, but Apply stays disabled because
    // the validator refuses it.
    item->editor()->nameEdit()->setText(QString());
    QVERIFY(ws.dock->isEditing());
    QVERIFY(!ws.dock->applyButton()->isEnabled());
    QVERIFY(!item->validator()->isValid());
    // Leaving an item with an invalid edit cannot apply it. One message naming the feature type is
    // recorded, and the model keeps "roads".
    ws.select({scene.parcels->id()});
    QCOMPARE(QZYVInteraction::records().size(), 1);
    QVERIFY(QZYVInteraction::records().first().text.contains(QStringLiteral("'roads'")));
    QCOMPARE(scene.roads->name(), QStringLiteral("roads"));
}

void TestFeatureTypeDetailsItem::runActionsFollowDataCaching_data()
{
    QTest::addColumn<QString>("caching");
    QTest::addColumn<int>("runs");
    // A workspace without the parameter behaves as with "No": no run actions.
    QTest::newRow("unset") << QString() << 0;
    QTest::newRow("No") << QStringLiteral("No") << 0;
    QTest::newRow("Yes") << QStringLiteral("Yes") << 3;
}

void TestFeatureTypeDetailsItem::runActionsFollowDataCaching()
{
    QFETCH(QString, caching);
    QFETCH(int, runs);
    DockWorkspace ws;
    FeatureTypeScene scene(ws);
    // For the "unset" row the parameter is left alone, since storing an empty value would be a
    // different case.
    if (!caching.isEmpty())
        ws.main()->setParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), caching);
    ws.select({scene.parcels->id()});
    TLFeatureTypeDetailsItem* item = shownFeatureTypeItem(ws);
    QVERIFY(item);
    const QList<QAction*> list = item->actions(false);
    QCOMPARE(runActionCount(list), runs);
    // Apply-to-others, a separator, help; with caching a separator and the run actions.
    QCOMPARE(list.size(), runs ? 4 + runs : 3);
    // A null entry stands for a separator, so code that walks the list has to expect null.
    QVERIFY(!list.at(1));
}

void TestFeatureTypeDetailsItem::tabCarriesOver()
{
    DockWorkspace ws;
    FeatureTypeScene scene(ws);
    ws.select({scene.roads->id()});
    TLFeatureTypeDetailsItem* item = shownFeatureTypeItem(ws);
    QVERIFY(item);
    QTabWidget* tabs = item->editor()->tabs();
    // The test needs a second tab to switch to; without one the index would stay 0 and prove
    // nothing.
    QVERIFY(tabs && tabs->count() > 1);
    tabs->setCurrentIndex(1);
    ws.select({scene.parcels->id()});
    // Fetched again, as the selection changed. The tab index carries over even from a writer's
    // feature type to a reader's.
    item = shownFeatureTypeItem(ws);
    QVERIFY(item);
    QCOMPARE(item->editor()->tabs()->currentIndex(), 1);
}

void TestFeatureTypeDetailsItem::applyToOthers_data()
{
    // "ticked" and "answer" script the chooser, "addLanes" says whether the shown feature type is
    // edited first, and "withLanes" lists who has the attribute at the end.
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("addLanes");
    QTest::addColumn<QString>("step"); // empty: no step
    QTest::addColumn<QStringList>("withLanes");

    const QString rivers = QStringLiteral("rivers [SQLITE3_1]");
    const QString otherRoads = QStringLiteral("roads [SQLITE3_2]");
    // rivers already has "lanes": only the own feature type and the second roads change; both are
    // named "roads", so the name counts once.
    QTest::newRow("all chosen, one name") << QStringList{rivers, otherRoads} << QStringLiteral("Ok") << true
                                          << QStringLiteral("Edit Feature Type 'roads'")
                                          << QStringList{QStringLiteral("roads@SQLITE3_1"), QStringLiteral("rivers"),
                                                         QStringLiteral("roads@SQLITE3_2")};
    // Cancel gives up the whole action: the feature type's own edit is not applied either, so
    // "lanes" is still found on "rivers" alone.
    QTest::newRow("cancelled") << QStringList{rivers, otherRoads} << QStringLiteral("Cancel") << true << QString()
                               << QStringList{QStringLiteral("rivers")};
    // Ok with nothing ticked has the same result as Cancel. The own edit stays unapplied and no
    // step is made.
    QTest::newRow("none chosen") << QStringList{} << QStringLiteral("Ok") << true << QString()
                                 << QStringList{QStringLiteral("rivers")};
    // Nothing edited, and the only chosen one has the attribute already: no step at all.
    QTest::newRow("nothing to copy") << QStringList{rivers} << QStringLiteral("Ok") << false << QString()
                                     << QStringList{QStringLiteral("rivers")};
}

void TestFeatureTypeDetailsItem::applyToOthers()
{
    QFETCH(QStringList, ticked);
    QFETCH(QString, answer);
    QFETCH(bool, addLanes);
    QFETCH(QString, step);
    QFETCH(QStringList, withLanes);
    DockWorkspace ws;
    WriterSideScene scene(ws);
    ws.select({scene.roads->id()});
    TLFeatureTypeDetailsItem* item = shownFeatureTypeItem(ws);
    QVERIFY(item);
    // The shown feature type is not among the others: of three in the scene, two are left, those
    // of the second writer included.
    QCOMPARE(item->editor()->otherSchemas().size(), 2);
    // The button for the others does not need an edit, unlike Apply. With nothing changed Apply is
    // disabled, while copying the present state is still on offer.
    if (addLanes)
        item->editor()->addAttribute(QStringLiteral("lanes"), QStringLiteral("integer"), QStringLiteral("2"));
    else
        QVERIFY(!ws.dock->applyButton()->isEnabled());
    QVERIFY(item->applyToOthersButton()->isEnabled());
    // Queued before the click, since the chooser opens and is answered inside it.
    chooseOtherFeatureTypes({QStringLiteral("rivers [SQLITE3_1]"), QStringLiteral("roads [SQLITE3_2]")}, ticked, answer);
    const int before = ws.stack().count();
    item->applyToOthersButton()->click();
    ws.settle();
    // No answer left over means the chooser did open and took the scripted one; otherwise the rows
    // without a step could pass for the wrong reason.
    QCOMPARE(QZYVInteraction::pendingAnswers(), 0);
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(ws.stack().count(), before + (step.isEmpty() ? 0 : 1));
    if (!step.isEmpty())
        QCOMPARE(ws.stack().undoText(), step);
    QStringList found;
    // Walks the nodes in the order in which "withLanes" lists them, because the lists are compared
    // in order. Only the name "roads" needs its keyword to be unambiguous.
    for (TLRecordNode* node : {scene.roads, scene.rivers, scene.otherRoads})
        if (featureTypeAttributeNames(node).contains(QStringLiteral("lanes")))
            found.append(node == scene.rivers ? node->name() : node->name() + QLatin1Char('@') + node->keyword());
    QCOMPARE(found, withLanes);
    // The value edited here goes with the attribute.
    if (withLanes.size() == 3)
        QCOMPARE(scene.otherRoads->recordFeatureType()->attribute(QStringLiteral("lanes"))->value(), QStringLiteral("2"));
}

void TestFeatureTypeDetailsItem::applyToOthersUndoesAsOne()
{
    DockWorkspace ws;
    WriterSideScene scene(ws);
    ws.select({scene.rivers->id()});
    TLFeatureTypeDetailsItem* item = shownFeatureTypeItem(ws);
    QVERIFY(item);
    // Removing "a" and retyping nothing else: every chosen feature type loses "a", and the step names
    // the number of feature types.
    FeatureTypeProperties* editor = item->editor();
    editor->removeAttribute(editor->attributeRow(QStringLiteral("a")));
    // Only the first writer's "roads" is ticked. Together with "rivers" itself that makes two
    // feature types with different names, so the step gives their number instead of a name.
    chooseOtherFeatureTypes({QStringLiteral("roads [SQLITE3_1]"), QStringLiteral("roads [SQLITE3_2]")},
                            {QStringLiteral("roads [SQLITE3_1]")});
    const QStringList roadsBefore = featureTypeAttributeNames(scene.roads);
    const int before = ws.stack().count();
    item->applyToOthers();
    ws.settle();
    QCOMPARE(ws.stack().count(), before + 1);
    QCOMPARE(ws.stack().undoText(), QStringLiteral("Edit 2 Feature Types"));
    QVERIFY(!featureTypeAttributeNames(scene.rivers).contains(QStringLiteral("a")));
    QVERIFY(!featureTypeAttributeNames(scene.roads).contains(QStringLiteral("a")));
    // The feature type that was offered but not ticked keeps its attribute.
    QVERIFY(featureTypeAttributeNames(scene.otherRoads).contains(QStringLiteral("a")));
    ws.stack().undo();
    ws.settle();
    QCOMPARE(featureTypeAttributeNames(scene.roads), roadsBefore);
    // One undo restores both feature types, and "a" returns to its old place before "lanes", not
    // to the end.
    QCOMPARE(featureTypeAttributeNames(scene.rivers), (QStringList{QStringLiteral("a"), QStringLiteral("lanes")}));
}

void TestFeatureTypeDetailsItem::applyToOthersHiddenWhenReadOnly()
{
    DockWorkspace ws;
    WriterSideScene scene(ws);
    ws.select({scene.roads->id()});
    TLFeatureTypeDetailsItem* item = shownFeatureTypeItem(ws);
    QVERIFY(item);
    // The first entry is the action that applies to others. In read-only mode it stays in the list
    // and is only made invisible, so the positions of the other entries do not shift.
    const QList<QAction*> editable = item->actions(false);
    QVERIFY(editable.first()->isVisible());
    const QList<QAction*> readOnly = item->actions(true);
    QVERIFY(!readOnly.first()->isVisible());
    // An invalid edit disables the button as it disables Apply.
    item->editor()->nameEdit()->setText(QString());
    QVERIFY(!item->applyToOthersButton()->isEnabled());
}

// The panel made read-only locks the editor in place, and made editable again (the window's read-only
// toggle switched twice) unlocks it: an edit then applies as before.
void TestFeatureTypeDetailsItem::readOnlyPanelLocksAndUnlocksTheEditor()
{
    DockWorkspace ws;
    FeatureTypeScene scene(ws);
    ws.select({scene.roads->id()});
    TLFeatureTypeDetailsItem* item = shownFeatureTypeItem(ws);
    QVERIFY(item);
    QVERIFY(item->editor()->isEnabled());
    ws.dock->setReadOnly(true);
    QVERIFY(!item->editor()->isEnabled());
    // isHidden() tells whether the button itself was hidden. !isVisible() would also be true while
    // the dock is merely not on screen.
    QVERIFY(ws.dock->applyButton()->isHidden());
    ws.dock->setReadOnly(false);
    // The item is kept through both switches, not rebuilt, so the pointer taken before is still
    // good and the editor only changes its enabled state.
    QCOMPARE(shownFeatureTypeItem(ws), item);
    QVERIFY(item->editor()->isEnabled());
    item->editor()->nameEdit()->setText(QStringLiteral("streets"));
    QVERIFY(ws.dock->applyButton()->isEnabled());
    ws.dock->applyButton()->click();
    ws.settle();
    QCOMPARE(scene.roads->name(), QStringLiteral("streets"));
}

void TestFeatureTypeDetailsItem::helpFollowsTheTab()
{
    DockWorkspace ws;
    FeatureTypeScene scene(ws);
    ws.select({scene.roads->id()});
    TLFeatureTypeDetailsItem* item = shownFeatureTypeItem(ws);
    QVERIFY(item);
    // The tab is set explicitly, as the help context depends on it: tab 0 gives the writer's page,
    // tab 1 the page on user attributes.
    item->editor()->tabs()->setCurrentIndex(0);
    QCOMPARE(item->helpController()->helpContexts().first().first, QStringLiteral("tl_feature_type_writer"));
    item->editor()->tabs()->setCurrentIndex(1);
    QCOMPARE(item->helpController()->helpContexts().first().first, QStringLiteral("tl_ft_user_attributes"));
    QVERIFY(item->helpButton()->isEnabled());
    ws.select({scene.parcels->id()});
    item = shownFeatureTypeItem(ws);
    QVERIFY(item);
    // Needed because the tab carries over: the reader's item would open on tab 1. On tab 0 the
    // context differs between a reader's and a writer's feature type.
    item->editor()->tabs()->setCurrentIndex(0);
    QCOMPARE(item->helpController()->helpContexts().first().first, QStringLiteral("tl_feature_type_reader"));
}

ZYV_TEST_MAIN(TestFeatureTypeDetailsItem)
#include "tst_featuretypedetailsitem.moc"
