#include "zyvtest.h"

#include "clipfixture.h"

#include "operations/bookmarkmoveupdownoperation.h"
#include "operations/datasetaddoperation.h"
#include "operations/datasetcfg.h"
#include "operations/datasetenableoperation.h"
#include "operations/datasetmoveupdownoperation.h"
#include "operations/datasetrenameoperation.h"
#include "operations/datasetsetprimaryreaderoperation.h"
#include "params/guitype.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

using namespace clipfixture;

// The small steps on the list of readers and writers (rename, primary reader, moves, enabling), the
// recorded addition of a dataset with copies on writers, and the dataset settings snapshot's names.
class TestDatasetListOperations : public QObject
{
    Q_OBJECT

    // Four datasets A, B, C, D (readers CSV_A, CSV_B, writers CSV_C, CSV_D).
    static void fourDatasets(TLMainDoc* main)
    {
        main->addReader(QStringLiteral("CSV"), QStringLiteral("/a.csv"), QStringLiteral("CSV_A"));
        main->addReader(QStringLiteral("CSV"), QStringLiteral("/b.csv"), QStringLiteral("CSV_B"));
        main->addWriter(QStringLiteral("CSV"), QStringLiteral("/c.csv"), QStringLiteral("CSV_C"));
        main->addWriter(QStringLiteral("CSV"), QStringLiteral("/d.csv"), QStringLiteral("CSV_D"));
    }

private slots:
    void moves_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("down one") << "CSV_B" << false << -1 << QStringList{"CSV_A", "CSV_C", "CSV_B", "CSV_D"};
        QTest::newRow("up one") << "CSV_C" << true << -1 << QStringList{"CSV_A", "CSV_C", "CSV_B", "CSV_D"};
        QTest::newRow("to an index") << "CSV_D" << true << 0 << QStringList{"CSV_D", "CSV_A", "CSV_B", "CSV_C"};
        QTest::newRow("first up: stays") << "CSV_A" << true << -1 << QStringList{"CSV_A", "CSV_B", "CSV_C", "CSV_D"};
        QTest::newRow("last down: stays") << "CSV_D" << false << -1 << QStringList{"CSV_A", "CSV_B", "CSV_C", "CSV_D"};
    }
    // Each do records the index it moved from; undo moves the dataset back there.
    void moves()
    {
        QFETCH(QString, keyword);
        QFETCH(bool, up);
        QFETCH(int, index);
        QFETCH(QStringList, after);
        TLSuperDoc doc;
        TLMainDoc* main = doc.mainDocument();
        fourDatasets(main);
        const QStringList before = main->keywords();
        auto* op = new DatasetMoveUpDownOperation(main, keyword, up, index);
        op->execute(false);
        QCOMPARE(main->keywords(), after);
        if (after == before)
            return;
        QCOMPARE(op->previousIndex(), int(before.indexOf(keyword)));
        doc.operationStack().undoLast();
        QCOMPARE(main->keywords(), before);
        doc.operationStack().redoLast();
        QCOMPARE(main->keywords(), after);
    }

    // Disabling with feature types, then enabling (undo), re-enables only those enabled before; one
    // added in between comes back enabled; without feature types only the dataset's own state changes.
    void enableStates_data()
    {
        QTest::addColumn<bool>("withFeatureTypes");
        QTest::addColumn<bool>("riversAfterDisable");
        QTest::newRow("with feature types") << true << false;
        QTest::newRow("dataset only") << false << true;
    }
    void enableStates()
    {
        QFETCH(bool, withFeatureTypes);
        QFETCH(bool, riversAfterDisable);
        TLSuperDoc doc;
        TLMainDoc* main = doc.mainDocument();
        fourDatasets(main);
        TLRecordNode* roads = main->addFeatureType(QStringLiteral("CSV_A"), QStringLiteral("roads"));
        TLRecordNode* rivers = main->addFeatureType(QStringLiteral("CSV_A"), QStringLiteral("rivers"));
        roads->setEnabled(false);
        auto* disable = new DatasetEnableOperation(main, QStringLiteral("CSV_A"), false, withFeatureTypes);
        disable->execute(false);
        QVERIFY(!main->datasetMgr(QStringLiteral("CSV_A"))->isEnabled());
        QCOMPARE(rivers->isEnabled(), riversAfterDisable);
        QVERIFY(!roads->isEnabled());
        if (withFeatureTypes) {
            TLRecordNode* lakes = main->addFeatureType(QStringLiteral("CSV_A"), QStringLiteral("lakes"));
            lakes->setEnabled(false);
            doc.operationStack().undoLast();
            QVERIFY(main->datasetMgr(QStringLiteral("CSV_A"))->isEnabled());
            QVERIFY(rivers->isEnabled());
            QVERIFY(!roads->isEnabled());
            QVERIFY(lakes->isEnabled());
        } else {
            doc.operationStack().undoLast();
            QVERIFY(main->datasetMgr(QStringLiteral("CSV_A"))->isEnabled());
            QVERIFY(rivers->isEnabled());
        }
    }

    // Rename restores exactly the old name the caller passed; the primary reader comes back on undo.
    void renameAndPrimaryReader()
    {
        TLSuperDoc doc;
        TLMainDoc* main = doc.mainDocument();
        fourDatasets(main);
        auto* rename = new DatasetRenameOperation(main, QStringLiteral("CSV_B"), QStringLiteral("/new.csv"), QStringLiteral("/given.csv"));
        rename->execute(false);
        QCOMPARE(main->datasetName(QStringLiteral("CSV_B")), QStringLiteral("/new.csv"));
        doc.operationStack().undoLast();
        QCOMPARE(main->datasetName(QStringLiteral("CSV_B")), QStringLiteral("/given.csv"));

        const QString primary = main->primaryReader();
        auto* choose = new DatasetSetPrimaryReaderOperation(main, QStringLiteral("CSV_B"));
        choose->execute(false);
        QCOMPARE(main->primaryReader(), QStringLiteral("CSV_B"));
        doc.operationStack().undoLast();
        QCOMPARE(main->primaryReader(), primary);
    }

    // Moving the first bookmark up keeps no target and undo puts it back at 0; a bookmark gone before
    // the step runs moves nothing.
    void bookmarkMoves()
    {
        TLSuperDoc doc;
        TLMainDoc* main = doc.mainDocument();
        TLBookmarkNode* first = main->addBookmark(QStringLiteral("one"), QRectF(0, 0, 10, 10));
        TLBookmarkNode* second = main->addBookmark(QStringLiteral("two"), QRectF(20, 0, 10, 10));
        auto* down = new BookmarkMoveUpDownOperation(main, first->id(), false, -1);
        down->execute(false);
        QCOMPARE(down->targetIndex(), 1);
        QCOMPARE(main->indexOfBookmark(first->id()), 1);
        doc.operationStack().undoLast();
        QCOMPARE(main->indexOfBookmark(first->id()), 0);

        BookmarkMoveUpDownOperation up(main, first->id(), true, -1);
        up.doOperation();
        QCOMPARE(up.targetIndex(), -1);
        up.undoOperation();
        QCOMPARE(main->indexOfBookmark(first->id()), 0);

        const unsigned long long gone = second->id();
        main->deleteObjects({gone});
        BookmarkMoveUpDownOperation missing(main, gone, true, -1);
        missing.doOperation();
        QCOMPARE(missing.previousIndex(), -1);
        missing.undoOperation();
        QCOMPARE(main->indexOfBookmark(first->id()), 0);
    }

    // A reader added with two feature types and two destination writers: four copies, each fed from its
    // source; undo removes copies and reader, redo brings all back with the same connections.
    void addWithCopiesOnWriters()
    {
        TLSuperDoc doc;
        TLMainDoc* main = doc.mainDocument();
        fourDatasets(main);
        main->addReader(QStringLiteral("CSV"), QStringLiteral("/n.csv"), QStringLiteral("CSV_N"));
        TLRecordNode* roads = main->addFeatureType(QStringLiteral("CSV_N"), QStringLiteral("roads"));
        TLRecordNode* rivers = main->addFeatureType(QStringLiteral("CSV_N"), QStringLiteral("rivers"));
        auto* add = new DatasetAddOperation(main, {roads, rivers}, QStringLiteral("CSV_N"),
                                            {QStringLiteral("CSV_C"), QStringLiteral("CSV_D")}, {});
        QCOMPARE(add->duplicateCount(), 4);
        QVERIFY(add->removeUnreferencedParameters());
        add->setDescription(QStringLiteral("Create Readers"));
        add->execute(false);
        QCOMPARE(doc.operationStack().count(), 1);
        auto check = [&] {
            QCOMPARE(main->recordNodeMgr()->getCount(QStringLiteral("CSV_C")), 2);
            QCOMPARE(main->recordNodeMgr()->getCount(QStringLiteral("CSV_D")), 2);
            QCOMPARE(main->featureLinks().size(), 4);
            for (const TLFeatLink* link : main->featureLinks()) {
                const auto* from = dynamic_cast<const TLRecordNode*>(link->fromPort()->parentNode());
                const auto* to = dynamic_cast<const TLRecordNode*>(link->toPort()->parentNode());
                QVERIFY(from && to);
                QCOMPARE(from->keyword(), QStringLiteral("CSV_N"));
                QCOMPARE(to->name(), from->name());
            }
        };
        check();
        const QByteArray after = saved(doc);
        doc.operationStack().undoLast();
        QVERIFY(!main->datasetMgr(QStringLiteral("CSV_N")));
        QCOMPARE(main->recordNodeMgr()->getCount(QStringLiteral("CSV_C")), 0);
        QVERIFY(main->featureLinks().isEmpty());
        doc.operationStack().redoLast();
        // The same objects under the same ids, connected as before.
        check();
        QCOMPARE(main->recordNodeMgr()->getCount(QStringLiteral("CSV_N")), 2);
        QCOMPARE(saved(doc).count("<featuretype"), after.count("<featuretype"));
    }

    // The snapshot's names: format prefix and keyword suffix go (every occurrence), as does the keyword
    // prefix the model gives dataset parameters.
    void unmangledNames_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("reader");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unmangled");
        QTest::newRow("reader prefix and suffix") << "SHAPE" << "SHAPE_1" << true << "SHAPE_IN_ENCODING_SHAPE_1" << "ENCODING";
        QTest::newRow("writer prefix") << "SHAPE" << "SHAPE_2" << false << "SHAPE_OUT_ENCODING_SHAPE_2" << "ENCODING";
        QTest::newRow("suffix twice") << "CSV" << "CSV_1" << true << "CSV_IN_A_CSV_1_B_CSV_1" << "A_B";
        QTest::newRow("model's keyword prefix") << "CSV" << "CSV_1" << true << "CSV_1_SEPARATOR" << "SEPARATOR";
        QTest::newRow("another side's prefix stays") << "CSV" << "CSV_1" << true << "CSV_OUT_X" << "CSV_OUT_X";
    }
    void unmangledNames()
    {
        QFETCH(QString, format);
        QFETCH(QString, keyword);
        QFETCH(bool, reader);
        QFETCH(QString, name);
        QFETCH(QString, unmangled);
        TLSuperDoc doc;
        TLMainDoc* main = doc.mainDocument();
        if (reader)
            main->addReader(format, QStringLiteral("/x"), keyword);
        else
            main->addWriter(format, QStringLiteral("/x"), keyword);
        const DatasetCfg cfg(main, keyword);
        QCOMPARE(cfg.getUnmangledParameterName(name, keyword, main), unmangled);
        // Without a dataset of the keyword, the name stays.
        QCOMPARE(cfg.getUnmangledParameterName(name, QStringLiteral("NONE"), main), name);
    }

    // A snapshot applied to a dataset of another keyword: saved values go to the same unmangled names.
    void snapshotAppliesAcrossKeywords()
    {
        TLSuperDoc doc;
        TLMainDoc* main = doc.mainDocument();
        DatasetMgr* one = main->addReader(QStringLiteral("CSV"), QStringLiteral("/x.csv"), QStringLiteral("CSV_1"));
        one->setParameterValue(one->getKeywordSpecificParameterName(QStringLiteral("ENCODING")), QStringLiteral("ISO-8859-1"));
        one->setEnabled(false);
        const DatasetCfg cfg(main, QStringLiteral("CSV_1"));
        DatasetMgr* two = main->addReader(QStringLiteral("CSV"), QStringLiteral("/y.csv"), QStringLiteral("CSV_2"));
        two->setParameterValue(two->getKeywordSpecificParameterName(QStringLiteral("ENCODING")), QStringLiteral("UTF-8"));
        cfg.applyToDataset(main, QStringLiteral("CSV_2"), DatasetCfg::SavedValues);
        QCOMPARE(two->getParameterValue(two->getKeywordSpecificParameterName(QStringLiteral("ENCODING"))),
                 QStringLiteral("ISO-8859-1"));
        QVERIFY(!two->isEnabled());
        QCOMPARE(main->keywords().indexOf(QStringLiteral("CSV_2")), 0);
        // Links only: values stay.
        two->setParameterValue(two->getKeywordSpecificParameterName(QStringLiteral("ENCODING")), QStringLiteral("UTF-8"));
        cfg.setParameterValues(main, QStringLiteral("CSV_2"), DatasetCfg::LinksOnly);
        QCOMPARE(two->getParameterValue(two->getKeywordSpecificParameterName(QStringLiteral("ENCODING"))),
                 QStringLiteral("UTF-8"));
    }

    // A reader whose dataset is linked to the user parameter SRC (in a group, after FIRST) is re-read
    // with another kind of dataset: SRC takes the re-read dataset's connection type where one side is a
    // named connection, keeping its group and place, and the re-read value where the dataset alone
    // refers to it; a user parameter another dataset shares keeps its type and value.
    void linkedDatasetParameterRepair_data()
    {
        QTest::addColumn<QString>("newType");
        QTest::addColumn<bool>("shared");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("value");
        QTest::newRow("file to named connection") << "NAMED_DB_CONNECTION" << false << "NAMED_DB_CONNECTION" << "conn1";
        QTest::newRow("file to file") << "FILENAME_MUSTEXIST" << false << "FILENAME_MUSTEXIST" << "conn1";
        QTest::newRow("shared with another reader") << "NAMED_DB_CONNECTION" << true << "FILENAME_MUSTEXIST" << "/x.csv";
    }
    void linkedDatasetParameterRepair()
    {
        QFETCH(QString, newType);
        QFETCH(bool, shared);
        QFETCH(QString, type);
        QFETCH(QString, value);
        TLSuperDoc doc;
        TLMainDoc* main = doc.mainDocument();
        GlobalParameterMgr* globals = main->globalParameterManager();
        TLParameterDef definition;
        definition.guiType = QStringLiteral("FILENAME_MUSTEXIST");
        definition.prompt = QStringLiteral("Source:");
        for (const char* name : {"FIRST", "SRC", "LAST"}) {
            definition.name = QString::fromLatin1(name);
            globals->addGlobalParameter(nullptr, definition.name, QStringLiteral("Sources"), -1, definition, 0, nullptr,
                                        QStringLiteral("/x.csv"));
        }
        main->addReader(QStringLiteral("CSV"), QStringLiteral("$(SRC)"), QStringLiteral("CSV_1"));
        if (shared)
            main->addReader(QStringLiteral("CSV"), QStringLiteral("$(SRC)"), QStringLiteral("CSV_3"));
        const DatasetCfg cfg(main, QStringLiteral("CSV_1"));
        QVERIFY(cfg.datasetValueLinked());
        main->removeDatasetWithKeyword(QStringLiteral("CSV_1"));

        DatasetMgr* two = main->addReader(QStringLiteral("CSV"), QStringLiteral("conn1"), QStringLiteral("CSV_2"));
        TLParameterDef datasetType = *two->parameterDefinition(two->getDatasetParameterName());
        datasetType.guiType = newType;
        two->setParameterDefinition(datasetType);
        cfg.applyToDataset(main, QStringLiteral("CSV_2"), DatasetCfg::NewValues);

        QCOMPARE(two->dataset(), QStringLiteral("$(SRC)"));
        QVERIFY(globals->parameterDefinition(QStringLiteral("SRC")));
        QCOMPARE(globals->parameterDefinition(QStringLiteral("SRC"))->type().getType(), type);
        QCOMPARE(globals->getParameterGroupLocation(QStringLiteral("SRC")), QStringLiteral("Sources"));
        QCOMPARE(globals->getParameterValue(QStringLiteral("SRC")), value);
        const QStringList names = globals->parameterNames();
        QCOMPARE(names.indexOf(QStringLiteral("SRC")), names.indexOf(QStringLiteral("FIRST")) + 1);
    }

    // A dataset typed in as a plain path, re-read into a dataset that refers to a user parameter of its
    // own: the path comes back into the dataset and that user parameter goes, unless another owner uses
    // it as well.
    void plainDatasetDropsTheReReadUserParameter_data()
    {
        QTest::addColumn<bool>("shared");
        QTest::newRow("the dataset's own") << false;
        QTest::newRow("shared") << true;
    }
    void plainDatasetDropsTheReReadUserParameter()
    {
        QFETCH(bool, shared);
        TLSuperDoc doc;
        TLMainDoc* main = doc.mainDocument();
        GlobalParameterMgr* globals = main->globalParameterManager();
        main->addReader(QStringLiteral("CSV"), QStringLiteral("/old.csv"), QStringLiteral("CSV_1"));
        const DatasetCfg cfg(main, QStringLiteral("CSV_1"));
        QVERIFY(!cfg.datasetValueLinked());
        main->removeDatasetWithKeyword(QStringLiteral("CSV_1"));

        TLParameterDef definition;
        definition.name = QStringLiteral("SourceDataset");
        definition.guiType = QStringLiteral("FILENAME_MUSTEXIST");
        globals->addParameterToDefaultLocation(nullptr, definition.name, definition, 0, nullptr, QStringLiteral("/new.csv"));
        DatasetMgr* two = main->addReader(QStringLiteral("CSV"), QStringLiteral("$(SourceDataset)"), QStringLiteral("CSV_2"));
        if (shared)
            main->addReader(QStringLiteral("CSV"), QStringLiteral("$(SourceDataset)"), QStringLiteral("CSV_3"));
        cfg.applyToDataset(main, QStringLiteral("CSV_2"), DatasetCfg::NewValues);

        QCOMPARE(globals->hasParameter(QStringLiteral("SourceDataset")), shared);
        QCOMPARE(two->dataset(), shared ? QStringLiteral("$(SourceDataset)") : QStringLiteral("/new.csv"));
        QCOMPARE(two->dataset(DatasetMgr::kUnpackDecoded), QStringLiteral("/new.csv"));
    }
};

ZYV_TEST_MAIN(TestDatasetListOperations)
#include "tst_datasetlistoperations.moc"
