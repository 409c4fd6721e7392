#include "actioncanvasfixture.h"

#include "actions/visualizeaction.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlrecordnode.h"

// The data-viewing command's three forms: what each offers for a reader, a writer, a transformer and the
// caches of canvas objects.
class TestVisualizeAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void datasetAndSourceForms()
    {
        LinkedActionCanvas f;
        TLMainDoc* doc = f.doc.mainDocument();
        doc->addReader(QStringLiteral("CSV"), QStringLiteral("/d/a.csv"), QStringLiteral("CSV_1"));
        doc->addWriter(QStringLiteral("CSV"), QString(), QStringLiteral("CSV_2"));
        TLRecordNode* roads = doc->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("roads"), QPointF(0, 300));
        TLRecordNode* out = doc->addFeatureType(QStringLiteral("CSV_2"), QStringLiteral("out"), QPointF(400, 300));

        std::unique_ptr<VisualizeAction> reader(VisualizeAction::newViewDataset(doc, QStringLiteral("CSV_1"), {}, nullptr));
        QCOMPARE(reader->objectName(), QStringLiteral("VisualizeDataset"));
        QCOMPARE(reader->text(), QStringLiteral("&View Source Data..."));
        QVERIFY(reader->isVisible() && reader->isEnabled());
        std::unique_ptr<VisualizeAction> writer(VisualizeAction::newViewDataset(doc, QStringLiteral("CSV_2"), {}, nullptr));
        QCOMPARE(writer->text(), QStringLiteral("&View Written Data..."));
        QVERIFY(!VisualizeAction::newViewDataset(doc, QString(), {}, writer.get())->isVisible());

        std::unique_ptr<VisualizeAction> source(VisualizeAction::newViewSource(f.canvas.get(), roads->id(), nullptr));
        QCOMPARE(source->text(), QStringLiteral("&View Source Data..."));
        QVERIFY(source->isEnabled());
        // A writer whose dataset names nothing has no data to show.
        std::unique_ptr<VisualizeAction> written(VisualizeAction::newViewSource(f.canvas.get(), out->id(), nullptr));
        QCOMPARE(written->text(), QStringLiteral("&View Written Data..."));
        QVERIFY(!written->isEnabled());
        // A transformer without data viewing offers none.
        QVERIFY(!std::unique_ptr<VisualizeAction>(VisualizeAction::newViewSource(f.canvas.get(), f.a->id(), nullptr))
                     ->isVisible());
    }

    void cacheForm()
    {
        LinkedActionCanvas f;
        std::unique_ptr<VisualizeAction> transformer(VisualizeAction::newViewCache(f.canvas.get(), {f.a->id()}, nullptr));
        QCOMPARE(transformer->mode(), VisualizeAction::CacheMode);
        QCOMPARE(transformer->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
        QCOMPARE(transformer->toolTip(), QStringLiteral("Inspect data caches"));
        QCOMPARE(transformer->text(), QStringLiteral("&Inspect cached features..."));
        QCOMPARE(transformer->cachePortIds(), QList<unsigned long long>{f.a->outputs().first()->id()});
        QVERIFY(transformer->isEnabled());
        // Nothing selected on the canvas: shown, not available.
        std::unique_ptr<VisualizeAction> selection(VisualizeAction::newViewCache(f.canvas.get(), {}, nullptr));
        selection->setUseSelection(true);
        selection->updateState();
        QVERIFY(selection->isVisible());
        QVERIFY(!selection->isEnabled());
        // Caching switched off and no cache: not offered at all.
        TLParameterDef caching;
        caching.name = QStringLiteral("ENABLE_DATA_CACHING");
        f.doc.mainDocument()->addParameter(caching, QStringLiteral("No"));
        selection->updateState();
        QVERIFY(!selection->isVisible());
        transformer->updateState();
        QVERIFY(transformer->isVisible());
    }
};

ZYV_TEST_MAIN(TestVisualizeAction)
#include "tst_visualizeaction.moc"
