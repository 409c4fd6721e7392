/*
 * Checks the item that stands for several selected objects: how it orders and names them in a
 * combo box, steps between them, follows a changed selection and copes with a refused move.
 * MultiDock builds a short chain of one feature type, two transformers and two links. Some tests
 * reach the item through the dock, others create it directly on the canvas. The combo's current
 * index and the inner item have to stay in step, so the tests compare the index with the inner
 * item or the visible ids after a move.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"
#include "zyvtesttransformer.h"

#include "dockfixture.h"

#include "editors/tlfeaturetypedetailsitem.h"
#include "editors/tlmultinodedetailsitem.h"
#include "editors/tltransformerdetailsitem.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tltransformernode.h"

#include <QPushButton>

using dockfixture::DockWorkspace;

namespace {

// A reader feature type "roads" feeding transformer "Sort" which feeds "Count"; two connections.
struct MultiDock
{
    MultiDock()
    {
        // The reader comes first because the feature type below is added under its name, CSV_1.
        ws.main()->addReader(QStringLiteral("CSV"), QStringLiteral("/in/roads.csv"), QStringLiteral("CSV_1"));
        roads = ws.main()->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("roads"));
        // Both transformers are of the same catalogue type and "Sort" is made before "Count", so a
        // list with "Count" first shows ordering by name and not by creation.
        sort = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("Sort"));
        count = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("Count"));
        // Links join ports, not nodes. value(0) gives null for an empty list, so each node used
        // here must have a port on the side being linked.
        first = ws.main()->addFeatureLink(roads->outputs().value(0)->id(), sort->inputs().value(0)->id());
        second = ws.main()->addFeatureLink(sort->outputs().value(0)->id(), count->inputs().value(0)->id());
        ws.settle();
    }
    TLMultiNodeDetailsItem* item() const { return qobject_cast<TLMultiNodeDetailsItem*>(ws.dock->currentItem()); }
    DockWorkspace ws;
    TLRecordNode* roads = nullptr;
    TLTransformerNode* sort = nullptr;
    TLTransformerNode* count = nullptr;
    TLFeatLink* first = nullptr;
    TLFeatLink* second = nullptr;
};

// The combo's entries as texts, a separator as "--".
QStringList entries(const QZYVComboBox* combo)
{
    QStringList texts;
    // An entry without valid item data is taken as a separator, so a real entry must carry data to
    // appear here by its text.
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemData(i).isValid() ? combo->itemText(i) : QStringLiteral("--"));
    return texts;
}

} // namespace

class TestMultiNodeDetailsItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests, as the fixture takes its transformers from the catalogue.
    void initTestCase() { zyvtest::loadCatalogue(); }
    void init() { QZYVInteraction::clear(); }

    // Several selected objects: a "Viewing" list by kind, then name, the connections as one entry; the
    // first entry is shown, and the buttons step over the separators.
    void listsAndStepsThroughTheSelection()
    {
        MultiDock f;
        // The ids are in neither kind nor name order, so the order expected below has to come from
        // the item.
        f.ws.select({f.count->id(), f.second->id(), f.roads->id(), f.first->id(), f.sort->id()});
        TLMultiNodeDetailsItem* item = f.item();
        QVERIFY(item);
        // The indexes matter below: 0 is "roads", 1 and 4 are separators, 2 and 3 the
        // transformers, and 5 stands for both links.
        QCOMPARE(entries(item->comboBox()),
                 (QStringList{"roads", "--", "Count", "Sort", "--", "<Connections>"}));
        QCOMPARE(item->comboBox()->currentIndex(), 0);
        QVERIFY(qobject_cast<TLFeatureTypeDetailsItem*>(item->innerItem()));
        QVERIFY(!item->previousButton()->isEnabled());
        QVERIFY(item->nextButton()->isEnabled());

        QTest::mouseClick(item->nextButton(), Qt::LeftButton);
        // Index 1 is a separator, so one click goes from 0 to 2.
        QCOMPARE(item->comboBox()->currentIndex(), 2);
        auto* transformer = qobject_cast<TLTransformerDetailsItem*>(item->innerItem());
        QVERIFY(transformer);
        QCOMPARE(item->visibleObjectIds(), QList<unsigned long long>{f.count->id()});
        // Stepping swaps the inner item only; the dock keeps the same outer item.
        QCOMPARE(f.ws.dock->currentItem(), item);
        QTest::mouseClick(item->previousButton(), Qt::LeftButton);
        QCOMPARE(item->comboBox()->currentIndex(), 0);

        // The combined entry gives both link ids, the first link first although it was selected
        // second. A separator and an index past the six entries give an empty list.
        QCOMPARE(item->getIdsFromIdx(5), (QList<unsigned long long>{f.first->id(), f.second->id()}));
        QVERIFY(item->getIdsFromIdx(1).isEmpty());
        QVERIFY(item->getIdsFromIdx(99).isEmpty());
    }

    // The selection changes under the item: it follows while two or more objects stay selected, and a
    // single one leaves it to the dock; a port stands for its transformer.
    void adjustsToTheSelection()
    {
        MultiDock f;
        f.ws.select({f.roads->id(), f.sort->id()});
        TLMultiNodeDetailsItem* item = f.item();
        QVERIFY(item);
        // The same two objects in another order are accepted; the next call replaces "roads" with
        // "Count", and the list must follow.
        QVERIFY(item->adjustItems({f.sort->id(), f.roads->id()}));
        QVERIFY(item->adjustItems({f.sort->id(), f.count->id()}));
        QCOMPARE(entries(item->comboBox()), (QStringList{"Count", "Sort"}));
        // Two ids that name the same object count as one, so the item declines.
        QVERIFY(!item->adjustItems({f.sort->id(), f.sort->id()}));

        // Three ids but two entries: the port of "Sort" and "Sort" itself fold into one.
        QList<unsigned long long> portAndOwner{f.sort->outputs().value(0)->id(), f.sort->id(), f.count->id()};
        std::unique_ptr<TLNodeDetailsItem> made(TLNodeDetailsItem::getDetailItemForIds(portAndOwner, f.ws.canvas, nullptr));
        auto* multi = qobject_cast<TLMultiNodeDetailsItem*>(made.get());
        QVERIFY(multi);
        QCOMPARE(entries(multi->comboBox()), (QStringList{"Count", "Sort"}));
    }

    // A move the dock refuses keeps the shown item and puts the list back on its entry.
    void refusedMoveKeepsTheItem()
    {
        MultiDock f;
        // "Sort" is passed first, yet the item opens on "Count", which is at index 0 after
        // ordering.
        QList<unsigned long long> ids{f.sort->id(), f.count->id()};
        TLMultiNodeDetailsItem item(ids, f.ws.canvas, nullptr);
        TLNodeDetailsItem* shown = item.innerItem();
        QVERIFY(shown);
        QCOMPARE(item.visibleObjectIds(), QList<unsigned long long>{f.count->id()});
        // Sender and receiver are the same object, so the slot runs directly during the emit and
        // the refusal is set before the move goes on.
        connect(&item, &TLNodeDetailsItem::movingFromItem, &item, &TLMultiNodeDetailsItem::refuseMove);
        item.comboBox()->setCurrentIndex(1);
        QCOMPARE(item.innerItem(), shown);
        QCOMPARE(item.comboBox()->currentIndex(), 0);
        // Refused once: the next move goes ahead.
        disconnect(&item, &TLNodeDetailsItem::movingFromItem, &item, &TLMultiNodeDetailsItem::refuseMove);
        item.goToNextNode();
        QCOMPARE(item.visibleObjectIds(), QList<unsigned long long>{f.sort->id()});
        QCOMPARE(item.comboBox()->currentIndex(), 1);
    }

    void displayTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("anchored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << QString() << false << QStringLiteral("<Empty Annotation>");
        // The first paragraph is empty, so the second is shown, without its tags; the third plays
        // no part.
        QTest::newRow("first non-empty line") << QStringLiteral("<p></p><p>Check the roads</p><p>again</p>") << false
                                              << QStringLiteral("Check the roads");
        // The anchor wins over the text: the transformer's name is used and "anything" does not
        // appear.
        QTest::newRow("anchored to a transformer") << QStringLiteral("anything") << true << QStringLiteral("Sort Annotation");
    }

    void displayTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, anchored);
        QFETCH(QString, shown);
        MultiDock f;
        // INVALID_ID as the anchor leaves the annotation free-standing.
        TLAnnotationNode* note = f.ws.main()->addAnnotation(text, anchored ? f.sort->id() : TLObject::INVALID_ID);
        QVERIFY(note);
        QCOMPARE(TLMultiNodeDetailsItem::getDisplayString(note), shown);
        // The anchor also changes the order number, so free and anchored annotations count as
        // different kinds in the ordering.
        QCOMPARE(TLMultiNodeDetailsItem::getTypeOrderNum(note), anchored ? 9 : 8);
    }
};

ZYV_TEST_MAIN(TestMultiNodeDetailsItem)
#include "tst_multinodedetailsitem.moc"
