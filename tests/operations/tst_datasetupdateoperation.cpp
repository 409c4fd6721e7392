/*
 * Runs dataset updates on small documents built in memory and judges them by the state of the
 * model and, where undo is tested, by comparing saved bytes. The calls come in a fixed order:
 * construct the operation on the old keyword, add the new dataset under another keyword, pass that
 * keyword and its feature types to processAddedDataset, then execute. A save taken before the
 * construction is the reference for undo, and one taken after execute is the reference for redo.
 * The tests that redo keep their expectations in a local lambda, which runs after execute and
 * again after redo, so both paths have to meet the same conditions.
 */
#include "zyvtest.h"

#include "clipfixture.h"

#include "operations/datasetupdateoperation.h"
#include "wsmodel/breakpoint.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

using namespace clipfixture;

// A dataset replaced by a newly read one: in keep mode the feature types move over, in re-read mode
// the new same-named feature types take the old ones' place, links, annotations and breakpoints; undo
// gives back the file byte for byte and redo the state after the update.
class TestDatasetUpdateOperation : public QObject
{
    Q_OBJECT

private slots:
    void replacement_data();
    void replacement();
    void rereadKeepsLinksAndUndoesExactly();
    void parameterisedNameComesBack();
    void featureTypeSettingsComeBack_data();
    void featureTypeSettingsComeBack();
};

// The names are the sorted feature types expected under the new keyword. The expected position and
// enabled state are compared only when a single name is expected, which is the re-read row; in the
// other two rows those columns are just filled in.
void TestDatasetUpdateOperation::replacement_data()
{
    QTest::addColumn<bool>("updateFeatureTypes");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QPointF>("roadsAt");
    QTest::addColumn<bool>("roadsEnabled");
    QTest::addColumn<bool>("noOp");
    // The old dataset holds roads (at (0, 0), disabled) and rivers; the new one roads (at (10, 10)).
    QTest::newRow("keep mode: old feature types move to the new dataset")
        << false << QStringList{"rivers", "roads", "roads"} << QPointF(10, 10) << true << false;
    QTest::newRow("re-read: the new feature type takes the old one's place and state")
        << true << QStringList{"roads"} << QPointF(0, 0) << false << false;
    QTest::newRow("no new dataset: nothing changes")
        << false << QStringList{"rivers", "roads"} << QPointF(0, 0) << false << true;
}

// Builds one writer and one reader, replaces the reader, and then either stops at the no-op checks
// or goes through execute, undo and redo with the same expectations.
void TestDatasetUpdateOperation::replacement()
{
    QFETCH(bool, updateFeatureTypes);
    QFETCH(QStringList, names);
    QFETCH(QPointF, roadsAt);
    QFETCH(bool, roadsEnabled);
    QFETCH(bool, noOp);

    TLSuperDoc doc;
    TLMainDoc* main = doc.mainDocument();
    // This dataset takes no part in the update. It has to be first among the keywords still when
    // the reader has been replaced.
    main->addWriter(QStringLiteral("CSV"), QStringLiteral("/out.csv"), QStringLiteral("CSV_0"));
    main->addReader(QStringLiteral("CSV"), QStringLiteral("/old.csv"), QStringLiteral("CSV_1"));
    // Position and enabled state both differ from the new roads, which is added at (10, 10) and
    // not disabled. That way the result shows whose state the surviving feature type carries.
    main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("roads"), QPointF(0, 0))->setEnabled(false);
    main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("rivers"), QPointF(0, 100));
    // Has to be taken before the operation is constructed, because the constructor can already
    // take the old dataset out of the document.
    const QByteArray before = saved(doc);
    const int stepsBefore = doc.operationStack().count();

    auto* op = new DatasetUpdateOperation(main, QStringLiteral("CSV_1"), false, updateFeatureTypes);
    // CSV_9 is never added to the document, and the list of objects stays empty. This is how the
    // operation learns that there is no new dataset, although it still reports the keyword it was
    // given.
    const QString newKeyword = noOp ? QStringLiteral("CSV_9") : QStringLiteral("CSV_2");
    QList<TLObject*> objects;
    if (!noOp) {
        main->addReader(QStringLiteral("CSV"), QStringLiteral("/new.csv"), newKeyword);
        objects.append(main->addFeatureType(newKeyword, QStringLiteral("roads"), QPointF(10, 10)));
    }
    op->processAddedDataset(main, newKeyword, objects, DatasetCfg::NewValues);
    QCOMPARE(op->addedKeyword(), newKeyword);
    // The old dataset was added with addReader, and the operation must still know this after the
    // new one has been handed over.
    QVERIFY(op->wasReader());
    op->setDescription(QStringLiteral("Update Dataset"));
    op->execute(false);
    if (noOp) {
        // An update without a new dataset may leave no undo step behind, and whatever the
        // constructor did must be reverted, so the save has to match to the byte.
        QCOMPARE(doc.operationStack().count(), stepsBefore);
        QCOMPARE(saved(doc), before);
        return;
    }
    // Looks everything up in the document on each run instead of holding on to node pointers,
    // since it runs again after an undo and a redo.
    auto check = [&] {
        // The new dataset stands where the old one stood.
        QCOMPARE(main->keywords(), (QStringList{QStringLiteral("CSV_0"), newKeyword}));
        QStringList got;
        TLRecordNode* roads = nullptr;
        for (TLRecordNode* r : main->recordNodeMgr()->getList(newKeyword)) {
            got.append(r->name());
            // With two feature types called roads, the one away from (0, 0) is picked in whichever
            // order the list gives them: a first hit at (0, 0) is replaced by the one at (10, 10),
            // while a first hit at (10, 10) stays.
            if (r->name() == QLatin1String("roads") && (!roads || r->location() != QPointF(0, 0)))
                roads = r;
        }
        // Sorting makes the comparison independent of the list order but keeps duplicates, so keep
        // mode must really deliver roads twice: the moved one and the new one.
        got.sort();
        QCOMPARE(got, names);
        QVERIFY(roads);
        // In keep mode two nodes share the name, so a single expected position would not say which
        // of them is meant.
        if (names.size() == 1) {
            QCOMPARE(roads->location(), roadsAt);
            QCOMPARE(roads->isEnabled(), roadsEnabled);
        }
    };
    check();
    // Redo is compared with this save, which also covers parts of the document that the lambda
    // does not look at.
    const QByteArray after = saved(doc);
    doc.operationStack().undoLast();
    QCOMPARE(saved(doc), before);
    doc.operationStack().redoLast();
    check();
    QCOMPARE(saved(doc), after);
}

// Re-read mode over a feature type with a link to a transformer, a breakpoint on it and an annotation:
// all come back on the new feature type; a feature type the re-read no longer yields is gone; user
// parameters only the old dataset used survive; save, undo, save gives the same file; redo gives the
// state after the update again.
void TestDatasetUpdateOperation::rereadKeepsLinksAndUndoesExactly()
{
    TLSuperDoc doc;
    // The fixture supplies the CSV_1 feature type roads, the transformer behind it and the link
    // between them. The lines below add what the update could lose: a parameter, an extra feature
    // type, a breakpoint, an annotation and a changed position.
    ClipSample s = buildClipSample(doc);
    TLMainDoc* main = doc.mainDocument();
    GlobalParameterMgr* globals = main->globalParameterManager();
    // This parameter is used by nothing but the old reader's separator. Once that reader is taken
    // out no dataset refers to it, and it still has to be there after the update.
    TLParameterDef sep;
    sep.name = QStringLiteral("SEP");
    globals->addGlobalParameter(globals, sep.name, QString(), -1, sep, 0, nullptr, QStringLiteral(";"));
    DatasetMgr* old = main->datasetMgr(QStringLiteral("CSV_1"));
    old->setParameterValue(old->getKeywordSpecificParameterName(QStringLiteral("SEPARATOR")), QStringLiteral("$(SEP)"));
    // The re-read below does not yield this name, so the feature type must not turn up under
    // CSV_2, while undo has to bring it back.
    main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("gone"), QPointF(0, -100));
    s.toFix->addBreakpoint()->setParmValue(Breakpoint::kParmBreakpointCondition, QStringLiteral("A = B"));
    main->addAnnotation(QStringLiteral("main roads only"), s.roads->id(), false);
    // The re-read creates roads at (0, 0), so finding it at (-50, 25) afterwards proves that the
    // position was carried over.
    s.roads->setLocation(QPointF(-50, 25));
    // The target port is remembered by id, which can be compared with the link's end after each
    // step, whichever link object is there by then.
    const unsigned long long fixInput = s.fix->inputs().first()->id();
    // The condition set above is part of these values, so comparing the whole hash shows that the
    // breakpoint came back with its settings and not merely as a default one.
    const QHash<QString, QString> clauses = s.toFix->breakpoint()->parmValues();
    const QByteArray before = saved(doc);

    auto* op = new DatasetUpdateOperation(main, QStringLiteral("CSV_1"), false, true);
    // In re-read mode the constructor itself takes the old dataset out, before the new reader is
    // added.
    QVERIFY(!main->datasetMgr(QStringLiteral("CSV_1")));
    DatasetMgr* reread = main->addReader(QStringLiteral("CSV"), QStringLiteral("$(SRC_DIR)/roads.csv"), QStringLiteral("CSV_2"));
    // The re-read brings a plain comma, while the old dataset had $(SEP). The lambda expects
    // $(SEP), so a value that refers to a user parameter wins even though NewValues is passed.
    reread->setParameterValue(reread->getKeywordSpecificParameterName(QStringLiteral("SEPARATOR")), QStringLiteral(","));
    TLRecordNode* roads = main->addFeatureType(QStringLiteral("CSV_2"), QStringLiteral("roads"), QPointF(0, 0));
    TLRecordNode* rivers = main->addFeatureType(QStringLiteral("CSV_2"), QStringLiteral("rivers"), QPointF(0, 0));
    op->processAddedDataset(main, QStringLiteral("CSV_2"), {roads, rivers}, DatasetCfg::NewValues);
    op->setDescription(QStringLiteral("Create Reader 'roads'"));
    op->execute(false);
    // Taking out the old reader, adding the new one and moving the state across must add up to one
    // step for the user.
    QCOMPARE(doc.operationStack().count(), 1);

    auto check = [&] {
        TLRecordNode* now = main->recordNodeMgr()->findNode(QStringLiteral("CSV_2"), QStringLiteral("roads"));
        QVERIFY(now);
        QCOMPARE(now->location(), QPointF(-50, 25));
        QVERIFY(!main->recordNodeMgr()->findNode(QStringLiteral("CSV_2"), QStringLiteral("gone")));
        // Exactly one link may leave the port: none would mean the link was lost, two that it was
        // made twice.
        const QList<TLFeatLink*> links = now->outputs().first()->connectedFeatureLinks(false);
        QCOMPARE(links.size(), 1);
        QCOMPARE(links.first()->toPortId(), fixInput);
        QVERIFY(links.first()->hasBreakpoint());
        QCOMPARE(links.first()->breakpoint()->parmValues(), clauses);
        bool annotated = false;
        for (TLObject* attached : now->attachedObjects())
            annotated = annotated || attached->name() == QLatin1String("main roads only");
        QVERIFY(annotated);
        QVERIFY(globals->hasParameter(QStringLiteral("SEP")));
        QVERIFY(globals->hasParameter(QStringLiteral("TOKEN")));
        // The user's link to a user parameter is kept on the re-read dataset.
        DatasetMgr* mgr = main->datasetMgr(QStringLiteral("CSV_2"));
        QCOMPARE(mgr->getParameterValue(mgr->getKeywordSpecificParameterName(QStringLiteral("SEPARATOR"))), QStringLiteral("$(SEP)"));
    };
    check();
    const QByteArray after = saved(doc);
    doc.operationStack().undoLast();
    QCOMPARE(saved(doc), before);
    doc.operationStack().redoLast();
    check();
    QCOMPARE(saved(doc), after);
    // A second undo shows that the redo left the operation in a state from which it can be
    // reversed exactly once more.
    doc.operationStack().undoLast();
    QCOMPARE(saved(doc), before);
}

// A feature type named through a user parameter is read back under the resolved name and gets its
// parameterised name again.
void TestDatasetUpdateOperation::parameterisedNameComesBack()
{
    TLSuperDoc doc;
    TLMainDoc* main = doc.mainDocument();
    GlobalParameterMgr* globals = main->globalParameterManager();
    TLParameterDef table;
    table.name = QStringLiteral("TABLE");
    // With this value $(TABLE) resolves to roads, the name under which the re-read below creates
    // its feature type. Comparing the raw texts would find no match.
    globals->addGlobalParameter(globals, table.name, QString(), -1, table, 0, nullptr, QStringLiteral("roads"));
    main->addReader(QStringLiteral("CSV"), QStringLiteral("/d/roads.csv"), QStringLiteral("CSV_1"));
    main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("$(TABLE)"), QPointF(5, 5));

    auto* op = new DatasetUpdateOperation(main, QStringLiteral("CSV_1"), false, true);
    main->addReader(QStringLiteral("CSV"), QStringLiteral("/d/roads.csv"), QStringLiteral("CSV_2"));
    TLRecordNode* read = main->addFeatureType(QStringLiteral("CSV_2"), QStringLiteral("roads"), QPointF(0, 0));
    op->processAddedDataset(main, QStringLiteral("CSV_2"), {read}, DatasetCfg::NewValues);
    op->execute(false);
    const QList<TLRecordNode*> types = main->recordNodeMgr()->getList(QStringLiteral("CSV_2"));
    // One feature type means that the old and the new one were recognised as the same; without a
    // match no position or name could have been taken over.
    QCOMPARE(types.size(), 1);
    QCOMPARE(types.first()->name(), QStringLiteral("$(TABLE)"));
    // The position comes from the old feature type, as the re-read one was created at (0, 0).
    QCOMPARE(types.first()->location(), QPointF(5, 5));
}

// The settings the user gave a feature type come back on the re-read one: a reader's merge filter, a
// dynamic writer's schema sources and settings, hidden attributes, exposed format attributes (one the
// re-read lacks is added again) and definition-line parameters; undo and redo stay exact.
void TestDatasetUpdateOperation::featureTypeSettingsComeBack_data()
{
    // One flag runs the same scenario for both directions. Merge settings are tested on the
    // reader, dynamic schema settings on the writer, and the attribute and definition-line checks
    // on both.
    QTest::addColumn<bool>("reader");
    QTest::newRow("reader") << true;
    QTest::newRow("writer") << false;
}

void TestDatasetUpdateOperation::featureTypeSettingsComeBack()
{
    QFETCH(bool, reader);
    TLSuperDoc doc;
    TLMainDoc* main = doc.mainDocument();
    auto addDataset = [&](const QString& keyword) {
        if (reader)
            main->addReader(QStringLiteral("CSV"), QStringLiteral("/d/roads.csv"), keyword);
        else
            main->addWriter(QStringLiteral("CSV"), QStringLiteral("/d/out.csv"), keyword);
    };
    // A feature type as the re-read makes it: its own attribute, a format attribute hidden, and the
    // definition-line parameter at its default.
    auto addRoads = [&](const QString& keyword) {
        // Old and re-read feature types both start from this, so each difference the checks look
        // for comes from the settings applied to the old one below.
        TLRecordNode* node = main->addFeatureType(keyword, QStringLiteral("roads"), QPointF(0, 0));
        node->recordFeatureType()->addAttribute({QStringLiteral("name"), QStringLiteral("varchar(20)"), QString(), QString()})->setExposed(true);
        TLParameterDef handling;
        handling.name = QStringLiteral("TABLE_HANDLING");
        node->addParameter(handling, QStringLiteral("CREATE"));
        return node;
    };
    addDataset(QStringLiteral("CSV_1"));
    TLRecordNode* old = addRoads(QStringLiteral("CSV_1"));
    // The re-read one exposes this attribute, so it is hidden at the end only if the user's choice
    // was carried over.
    old->recordFeatureType()->attribute(QStringLiteral("name"))->setExposed(false);
    // Set up on the old feature type only. The update has to add it to the new one, including its
    // type uint32, and not just switch on its exposure.
    TLAttribute* lineNumber = old->recordFeatureType()->addAttribute(
        {QStringLiteral("csv_line_number"), QStringLiteral("uint32"), QString(), QString()});
    lineNumber->setSourceType(TLAttribute::SourceFormat);
    lineNumber->setExposed(true);
    // Differs from the CREATE that the re-read brings, so the two values can be told apart.
    old->setDeflineParm(QStringLiteral("TABLE_HANDLING"), QStringLiteral("TRUNCATE"));
    DynamicSchemaInfo info;
    info.setFeatureTypeName(QStringLiteral("kind"));
    if (reader) {
        old->setMergeFeatureType(true);
        old->setMergeFilter(QStringLiteral("road*"));
        old->setMergeFilterType(1);
        old->setMergeFilterCaseSensitive(false);
    } else {
        old->setDynamicSchemaEnabled(true);
        old->setSchemaSources({QStringLiteral("SCHEMA_FROM_FIRST_FEATURE")});
        old->setDynamicSchemaInfo(info);
        old->setDynamicSchemaAuto(false);
    }
    const QByteArray before = saved(doc);

    // The third argument is false for a reader and true for a writer, hence the negation.
    auto* op = new DatasetUpdateOperation(main, QStringLiteral("CSV_1"), !reader, true);
    addDataset(QStringLiteral("CSV_2"));
    TLRecordNode* read = addRoads(QStringLiteral("CSV_2"));
    op->processAddedDataset(main, QStringLiteral("CSV_2"), {read}, DatasetCfg::NewValues);
    op->setDescription(QStringLiteral("Update"));
    op->execute(false);
    QCOMPARE(doc.operationStack().count(), 1);

    auto check = [&] {
        const QList<TLRecordNode*> types = main->recordNodeMgr()->getList(QStringLiteral("CSV_2"));
        QCOMPARE(types.size(), 1);
        TLRecordNode* now = types.first();
        QVERIFY(!now->recordFeatureType()->attribute(QStringLiteral("name"))->isExposed());
        const TLAttribute* format = now->recordFeatureType()->attribute(QStringLiteral("csv_line_number"));
        QVERIFY(format);
        QVERIFY(format->isExposed());
        QCOMPARE(format->attributeDef().type, QStringLiteral("uint32"));
        QCOMPARE(now->deflineParm(QStringLiteral("TABLE_HANDLING")), QStringLiteral("TRUNCATE"));
        if (reader) {
            QVERIFY(now->mergeFeatureType());
            QCOMPARE(now->mergeFilter(), QStringLiteral("road*"));
            QCOMPARE(now->mergeFilterType(), 1);
            QVERIFY(!now->mergeFilterCaseSensitive());
        } else {
            QVERIFY(now->dynamicSchemaEnabled());
            // The test does not set this value itself; it is expected along with the dynamic
            // schema settings made above.
            QCOMPARE(now->attributeDefinition(), 2);
            QCOMPARE(now->schemaSources(), QList<QString>{QStringLiteral("SCHEMA_FROM_FIRST_FEATURE")});
            QCOMPARE(now->dynamicSchemaInfo().featureTypeName(), QStringLiteral("kind"));
            QVERIFY(!now->dynamicSchemaAuto());
        }
    };
    check();
    const QByteArray after = saved(doc);
    doc.operationStack().undoLast();
    QCOMPARE(saved(doc), before);
    doc.operationStack().redoLast();
    check();
    QCOMPARE(saved(doc), after);
}

ZYV_TEST_MAIN(TestDatasetUpdateOperation)
#include "tst_datasetupdateoperation.moc"
