#include "zyvtest.h"

#include "clipfixture.h"

#include "operations/datasetupdateoperation.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

using namespace clipfixture;

// A dataset replaced by a newly loaded one: the feature types move over, or give way to the new
// same-named ones taking what the caller asks of them; undo gives back the file byte for byte.
class TestDatasetUpdateOperation : public QObject
{
    Q_OBJECT

private slots:
    void replacement_data();
    void replacement();
};

void TestDatasetUpdateOperation::replacement_data()
{
    QTest::addColumn<bool>("updateFeatureTypes");
    QTest::addColumn<int>("use");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QPointF>("roadsAt");
    QTest::addColumn<bool>("roadsEnabled");
    QTest::addColumn<bool>("noOp");
    // The old dataset holds roads (at (0, 0), disabled) and rivers; the new one roads (at (10, 10)).
    QTest::newRow("old feature types move to the new dataset")
        << false << int(DatasetCfg::NewValues) << QStringList{"rivers", "roads", "roads"} << QPointF(10, 10) << true
        << false;
    QTest::newRow("updated feature types take the old place and settings")
        << true << int(DatasetCfg::OldValues) << QStringList{"roads"} << QPointF(0, 0) << false << false;
    QTest::newRow("updated feature types take the old place only")
        << true << int(DatasetCfg::OldPlace) << QStringList{"roads"} << QPointF(0, 0) << true << false;
    QTest::newRow("updated feature types keep their own values")
        << true << int(DatasetCfg::NewValues) << QStringList{"roads"} << QPointF(10, 10) << true << false;
    QTest::newRow("no new dataset: nothing changes")
        << false << -1 << QStringList{"rivers", "roads"} << QPointF(0, 0) << false << true;
}

void TestDatasetUpdateOperation::replacement()
{
    QFETCH(bool, updateFeatureTypes);
    QFETCH(int, use);
    QFETCH(QStringList, names);
    QFETCH(QPointF, roadsAt);
    QFETCH(bool, roadsEnabled);
    QFETCH(bool, noOp);

    TLSuperDoc doc;
    TLMainDoc* main = doc.mainDocument();
    main->addWriter(QStringLiteral("CSV"), QStringLiteral("/out.csv"), QStringLiteral("CSV_0"));
    main->addReader(QStringLiteral("CSV"), QStringLiteral("/old.csv"), QStringLiteral("CSV_1"));
    main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("roads"), QPointF(0, 0))->setEnabled(false);
    main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("rivers"), QPointF(0, 100));
    const QByteArray before = saved(doc);
    const QString newKeyword = use < 0 ? QStringLiteral("CSV_9") : QStringLiteral("CSV_2");
    if (use >= 0) {
        main->addReader(QStringLiteral("CSV"), QStringLiteral("/new.csv"), newKeyword);
        main->addFeatureType(newKeyword, QStringLiteral("roads"), QPointF(10, 10));
    }
    const int stepsBefore = doc.operationStack().count();

    auto* op = new DatasetUpdateOperation(main, QStringLiteral("CSV_1"), false, updateFeatureTypes);
    op->processAddedDataset(main, newKeyword, {}, DatasetCfg::ValuesToUse(std::max(use, 0)));
    QCOMPARE(op->addedKeyword(), newKeyword);
    QVERIFY(op->wasReader());
    op->setDescription(QStringLiteral("Update Dataset"));
    op->execute(false);
    if (noOp) {
        QCOMPARE(doc.operationStack().count(), stepsBefore);
        QCOMPARE(saved(doc), before);
        return;
    }
    auto check = [&] {
        QCOMPARE(main->keywords(), (QStringList{QStringLiteral("CSV_0"), newKeyword}));
        QStringList got;
        TLRecordNode* roads = nullptr;
        for (TLRecordNode* r : main->recordNodeMgr()->getList(newKeyword)) {
            got.append(r->name());
            if (r->name() == QLatin1String("roads") && (!roads || r->location() != QPointF(0, 0)))
                roads = r;
        }
        got.sort();
        QCOMPARE(got, names);
        QVERIFY(roads);
        if (names.size() == 1) {
            QCOMPARE(roads->location(), roadsAt);
            QCOMPARE(roads->isEnabled(), roadsEnabled);
        }
    };
    check();
    const QByteArray after = saved(doc);
    doc.operationStack().undoLast();
    QVERIFY(main->datasetMgr(QStringLiteral("CSV_1")));
    QCOMPARE(main->recordNodeMgr()->getCount(QStringLiteral("CSV_1")), 2);
    doc.operationStack().redoLast();
    check();
    QCOMPARE(saved(doc), after);
}

ZYV_TEST_MAIN(TestDatasetUpdateOperation)
#include "tst_datasetupdateoperation.moc"
