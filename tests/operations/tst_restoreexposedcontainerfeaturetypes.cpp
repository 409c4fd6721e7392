#include "zyvtest.h"
#include "zyvtesttransformer.h"
#include "zyvtestcatalogue.h"

#include "catalogue/transformercfg.h"
#include "operations/restoreexposedcontainerfeaturetypesoperation.h"
#include "operations/transformerupgradeoperation.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QTest>

namespace {

// A collapsed bookmark holding the objects, showing feature types of the names on its input side.
TLBookmarkNode* exposingBookmark(TLDoc* doc, const QString& name, const QList<TLObjectID>& contents,
                                 const QStringList& inputs, bool collapsed = true)
{
    TLBookmarkNode* mark = doc->addBookmark(name, QRectF(0, 0, 400, 400));
    mark->addToContents(contents);
    for (const QString& input : inputs)
        mark->addFeatureType(input, TLObjProps::InputPort);
    mark->setCollapsed(collapsed);
    return mark;
}

QStringList exposedInputs(const TLBookmarkNode* mark)
{
    QStringList names;
    for (const TLFeatureType* featureType : mark->featureTypes(TLObjProps::InputPort))
        names.append(featureType->name());
    return names;
}

} // namespace

class TestRestoreExposedContainerFeatureTypes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { zyvtest::loadCatalogue(); }

    // Every collapsed container on the way out that shows feature types is kept, each once also for
    // two transformers in it; expanded containers and containers showing nothing are left out.
    void snapshotsTheContainersAround()
    {
        TLSuperDoc sd;
        TLMainDoc* main = sd.mainDocument();
        TLTransformerNode* first = zyvtest::catalogueTransformer(main, QStringLiteral("Counter"), QStringLiteral("A"));
        TLTransformerNode* second = zyvtest::catalogueTransformer(main, QStringLiteral("Counter"), QStringLiteral("B"));
        TLTransformerNode* outside = zyvtest::catalogueTransformer(main, QStringLiteral("Counter"), QStringLiteral("C"));
        outside->setLocation(QPointF(5000, 5000)); // beyond every bookmark's area
        TLBookmarkNode* inner = exposingBookmark(main, QStringLiteral("inner"), {first->id(), second->id()},
                                                 {QStringLiteral("INPUT")});
        TLBookmarkNode* empty = exposingBookmark(main, QStringLiteral("empty"), {inner->id()}, {});
        TLBookmarkNode* outer = exposingBookmark(main, QStringLiteral("outer"), {empty->id()}, {QStringLiteral("X")});
        auto operations = RestoreExposedContainerFeatureTypesOperation::getOperations(sd, {first, second, outside});
        QVERIFY(operations.afterUpgrade && operations.beforeUpgrade && operations.mappingCallback);
        const auto& saved = operations.afterUpgrade->savedInfos();
        QCOMPARE(saved.size(), std::size_t(2));
        QVERIFY(saved.count(inner->id()) && saved.count(outer->id()));
        QVERIFY(!saved.count(empty->id()));
        QVERIFY(operations.afterUpgrade->restoresOnDo());
        QVERIFY(!operations.beforeUpgrade->restoresOnDo());

        auto none = RestoreExposedContainerFeatureTypesOperation::getOperations(sd, {outside});
        QVERIFY(none.afterUpgrade->savedInfos().empty());
    }

    // After the upgrade the container's order comes back with the upgrade's renames; undo puts the
    // order back under the old names.
    void restoresOrderWithRenames()
    {
        TLSuperDoc sd;
        TLMainDoc* main = sd.mainDocument();
        TLTransformerNode* tester = zyvtest::catalogueTransformer(main, QStringLiteral("Tester"), QStringLiteral("T"));
        TLBookmarkNode* mark = exposingBookmark(main, QStringLiteral("K"), {tester->id()},
                                                {QStringLiteral("IN"), QStringLiteral("OTHER")});
        auto operations = RestoreExposedContainerFeatureTypesOperation::getOperations(sd, {tester});
        // What an upgrade leaves: the renamed feature type, in another place.
        mark->featureType(QStringLiteral("IN"), TLObjProps::InputPort)->setName(QStringLiteral("INPUT"));
        mark->moveFeatureTypeTo(mark->featureType(QStringLiteral("OTHER"), TLObjProps::InputPort), 0);
        TLContainerSavedFeatureTypeInfo::FTMappingPair renames;
        renames.inputs.insert(QStringLiteral("IN"), QStringLiteral("INPUT"));
        operations.mappingCallback(tester->id(), renames);
        operations.afterUpgrade->doOperation();
        QCOMPARE(exposedInputs(mark), (QStringList{QStringLiteral("INPUT"), QStringLiteral("OTHER")}));
        // Undo side: names as saved.
        mark->featureType(QStringLiteral("INPUT"), TLObjProps::InputPort)->setName(QStringLiteral("IN"));
        mark->moveFeatureTypeTo(mark->featureType(QStringLiteral("OTHER"), TLObjProps::InputPort), 0);
        operations.afterUpgrade->undoOperation(); // nothing on this side
        QCOMPARE(exposedInputs(mark), (QStringList{QStringLiteral("OTHER"), QStringLiteral("IN")}));
        operations.beforeUpgrade->undoOperation();
        QCOMPARE(exposedInputs(mark), (QStringList{QStringLiteral("IN"), QStringLiteral("OTHER")}));
        // A container deleted since is passed over.
        main->deleteObject(mark->id());
        operations.beforeUpgrade->undoOperation();
    }

    // One upgrade wrapped by the two steps is one undoable entry.
    void composedUpgradeIsOneStep()
    {
        TLSuperDoc sd;
        TLMainDoc* main = sd.mainDocument();
        TLTransformerNode* tester = zyvtest::catalogueTransformer(main, QStringLiteral("Tester"), QStringLiteral("T"));
        tester->setVersion(1);
        exposingBookmark(main, QStringLiteral("K"), {tester->id()}, {QStringLiteral("IN")});
        TLSuperDocCompoundOperation* step = composeSingleTransformerUpgradeOperation(sd, tester, nullptr);
        QCOMPARE(step->operationCount(), 3);
        step->setDescription(QStringLiteral("Upgrade"));
        step->execute(false);
        QCOMPARE(tester->version(), 2);
        QCOMPARE(sd.operationStack().count(), 1);
        sd.operationStack().undo();
        QCOMPARE(tester->version(), 1);
        sd.operationStack().redo();
        QCOMPARE(tester->version(), 2);
    }

    // The container's feature type that stands for an input the upgrade renamed takes the new name;
    // undo gives it the old name again and redo the new one.
    void containerFeatureTypeFollowsTheRename()
    {
        TLSuperDoc sd;
        TLMainDoc* main = sd.mainDocument();
        TLTransformerNode* tester = zyvtest::catalogueTransformer(main, QStringLiteral("Tester"), QStringLiteral("T"));
        // The first version's input was IN.
        tester->setVersion(1);
        TLFeatureType* input = tester->featureType(QStringLiteral("INPUT"), TLObjProps::InputPort);
        QVERIFY(input);
        input->setName(QStringLiteral("IN"));
        TLBookmarkNode* mark = exposingBookmark(main, QStringLiteral("K"), {tester->id()},
                                                {QStringLiteral("IN"), QStringLiteral("OTHER")});
        TLSuperDocCompoundOperation* step = composeSingleTransformerUpgradeOperation(sd, tester, nullptr);
        step->setDescription(QStringLiteral("Upgrade"));
        step->execute(false);
        QVERIFY(tester->featureType(QStringLiteral("INPUT"), TLObjProps::InputPort));
        QCOMPARE(exposedInputs(mark), (QStringList{QStringLiteral("INPUT"), QStringLiteral("OTHER")}));
        sd.operationStack().undo();
        QCOMPARE(exposedInputs(mark), (QStringList{QStringLiteral("IN"), QStringLiteral("OTHER")}));
        sd.operationStack().redo();
        QCOMPARE(exposedInputs(mark), (QStringList{QStringLiteral("INPUT"), QStringLiteral("OTHER")}));
    }
};

ZYV_TEST_MAIN(TestRestoreExposedContainerFeatureTypes)
#include "tst_restoreexposedcontainerfeaturetypes.moc"
