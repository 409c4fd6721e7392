#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "dockfixture.h"

#include "editors/tlfeaturetypedetailsitem.h"
#include "prompter/featuretypeproperties.h"
#include "run/tlrunaction.h"
#include "widgets/qzyvinteraction.h"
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
    explicit FeatureTypeScene(DockWorkspace& ws)
    {
        TLMainDoc* main = ws.main();
        main->addReader(QStringLiteral("CSV"), QStringLiteral("/in/p.csv"), QStringLiteral("CSV_1"));
        main->addWriter(QStringLiteral("SQLITE3"), QStringLiteral("/out/db.sqlite"), QStringLiteral("SQLITE3_1"));
        parcels = main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("parcels"));
        roads = main->addFeatureType(QStringLiteral("SQLITE3_1"), QStringLiteral("roads"));
        ws.settle();
    }
    TLRecordNode* parcels = nullptr;
    TLRecordNode* roads = nullptr;
};

TLFeatureTypeDetailsItem* shownFeatureTypeItem(const DockWorkspace& ws)
{
    return qobject_cast<TLFeatureTypeDetailsItem*>(ws.dock->currentItem());
}

int runActionCount(const QList<QAction*>& actions)
{
    int count = 0;
    for (QAction* action : actions)
        count += qobject_cast<TLRunAction*>(action) != nullptr;
    return count;
}

} // namespace

class TestFeatureTypeDetailsItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { zyvtest::loadCatalogue(); }
    void init() { QZYVInteraction::clear(); }

    void renameIsOneStep();
    void noChangeNoStep();
    void invalidNameDisablesApply();
    void runActionsFollowDataCaching_data();
    void runActionsFollowDataCaching();
    void tabCarriesOver();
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
    const int before = ws.stack().count();
    ws.dock->applyButton()->click();
    ws.settle();
    QCOMPARE(ws.stack().count(), before + 1);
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
    item->editor()->nameEdit()->setText(QString());
    QVERIFY(ws.dock->isEditing());
    QVERIFY(!ws.dock->applyButton()->isEnabled());
    QVERIFY(!item->validator()->isValid());
    ws.select({scene.parcels->id()});
    QCOMPARE(QZYVInteraction::records().size(), 1);
    QVERIFY(QZYVInteraction::records().first().text.contains(QStringLiteral("'roads'")));
    QCOMPARE(scene.roads->name(), QStringLiteral("roads"));
}

void TestFeatureTypeDetailsItem::runActionsFollowDataCaching_data()
{
    QTest::addColumn<QString>("caching");
    QTest::addColumn<int>("runs");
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
    if (!caching.isEmpty())
        ws.main()->setParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), caching);
    ws.select({scene.parcels->id()});
    TLFeatureTypeDetailsItem* item = shownFeatureTypeItem(ws);
    QVERIFY(item);
    const QList<QAction*> list = item->actions(false);
    QCOMPARE(runActionCount(list), runs);
    QCOMPARE(list.size(), runs ? 2 + runs : 1);
}

void TestFeatureTypeDetailsItem::tabCarriesOver()
{
    DockWorkspace ws;
    FeatureTypeScene scene(ws);
    ws.select({scene.roads->id()});
    TLFeatureTypeDetailsItem* item = shownFeatureTypeItem(ws);
    QVERIFY(item);
    QTabWidget* tabs = item->editor()->tabs();
    QVERIFY(tabs && tabs->count() > 1);
    tabs->setCurrentIndex(1);
    ws.select({scene.parcels->id()});
    item = shownFeatureTypeItem(ws);
    QVERIFY(item);
    QCOMPARE(item->editor()->tabs()->currentIndex(), 1);
}

ZYV_TEST_MAIN(TestFeatureTypeDetailsItem)
#include "tst_featuretypedetailsitem.moc"
