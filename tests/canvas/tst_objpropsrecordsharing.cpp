/*
 * Fills property records by hand, passes them through shareValues(), and checks that records with
 * the same values end up holding one list while ids and names stay separate. The usual path is
 * fill, share, compare with sharesValuesWith(), then read back, because sharing must not alter
 * what a record returns. Further cases write to a record after it has shared and expect it to part
 * from the others, then to find an equal list at its next shareValues(). The last case calls no
 * shareValues() itself: it inspects the records that a canvas made for two real ports.
 */
#include "zyvtest.h"

#include "wsmodel/tlobjpropsrecord.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "canvasfixture.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tltransformernode.h"

#include <functional>

namespace {

// A port's record as the model fills it: the same properties for every port of a side.
void fillPort(TLObjPropsRecord& info, TLObjectID id, int side, const QString& count = QStringLiteral("0"))
{
    info.setObjectID(id);
    info.setObjectType(TLObjProps::FeaturePort);
    // The name differs with each id, yet records filled here are expected to share, so a name must
    // stay outside the shared list.
    info.setName(QStringLiteral("port %1").arg(id));
    info.setProperty(TLObjProps::SizePolicyProperty, 0);
    info.setProperty(TLObjProps::EnabledProperty, true);
    info.setProperty(TLObjProps::PortTypeProperty, side);
    // The count is stored as text, not as a number. The stored type counts when lists are matched,
    // so a caller that set the number 0 here would not get a record equal to these.
    info.setProperty(TLObjProps::CacheRecordCountProperty, count);
}

} // namespace

// Two different questions are put to the records: sharesValuesWith() asks whether two of them hold
// the same list, readsSameAs() whether their content is equal. The second has to give the same
// answer whether or not the list is shared.
class TestObjPropsRecordSharing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Records filled alike share one list of values; their own fields stay their own.
    void equalRecordsShareTheirValues()
    {
        TLObjPropsRecord a, b, c;
        fillPort(a, 1, TLObjProps::InputPort);
        fillPort(b, 2, TLObjProps::InputPort);
        // Only the side sets c apart from a and b in its values, so a single differing value has
        // to be enough to keep it off their list.
        fillPort(c, 3, TLObjProps::OutputPort);
        a.shareValues();
        b.shareValues();
        c.shareValues();
        QVERIFY(a.sharesValuesWith(b));
        QVERIFY(!a.sharesValuesWith(c));
        // b is read after sharing because its list may now be the one a brought along; the id and
        // name must still be b's, 2 and "port 2".
        QCOMPARE(b.objectID(), TLObjectID(2));
        QCOMPARE(b.name(), QStringLiteral("port 2"));
        QCOMPARE(b.property(TLObjProps::PortTypeProperty).toInt(), int(TLObjProps::InputPort));
        QCOMPARE(c.property(TLObjProps::PortTypeProperty).toInt(), int(TLObjProps::OutputPort));
        QCOMPARE(b.property(TLObjProps::CacheRecordCountProperty).toString(), QStringLiteral("0"));
    }

    // Writing to a record that shares its values changes that record alone; a refill with the same
    // values keeps it sharing.
    void writingToASharedRecordLeavesTheOthers()
    {
        TLObjPropsRecord a, b;
        fillPort(a, 1, TLObjProps::InputPort);
        fillPort(b, 2, TLObjProps::InputPort);
        a.shareValues();
        b.shareValues();
        // Each setter runs again on a record that already shares, with the value it already has.
        // The next check comes without another shareValues(), so a setter that took its own copy
        // of the list before comparing values would fail it.
        fillPort(b, 2, TLObjProps::InputPort);
        QVERIFY(a.sharesValuesWith(b));
        // From here b differs from a, first by a property and then by a tool tip. Both kinds of
        // write must leave a's count at "0" and its tool tip empty.
        b.setProperty(TLObjProps::CacheRecordCountProperty, QStringLiteral("12"));
        b.setToolTip(QStringLiteral("tip"));
        QVERIFY(!a.sharesValuesWith(b));
        QCOMPARE(a.property(TLObjProps::CacheRecordCountProperty).toString(), QStringLiteral("0"));
        QCOMPARE(a.toolTip(), QString());
        QCOMPARE(b.property(TLObjProps::CacheRecordCountProperty).toString(), QStringLiteral("12"));
        QCOMPARE(b.toolTip(), QStringLiteral("tip"));
        // The opposite direction: now a, the first to share, is written to. Taking a property away
        // must not reach b either, which still has it.
        a.clearProperty(TLObjProps::EnabledProperty);
        QVERIFY(!a.hasProperty(TLObjProps::EnabledProperty));
        QVERIFY(b.hasProperty(TLObjProps::EnabledProperty));
    }

    // A record written to after it shared is pooled again when it next shares, whatever the write: a
    // record filled alike later finds its list.
    void aRecordWrittenToSharesAgain_data()
    {
        // Each row is a write that runs on two records: on b after it has shared, and on c before
        // it ever has. Both must arrive at the same values for the last checks to hold.
        QTest::addColumn<std::function<void(TLObjPropsRecord&)>>("write");
        using Write = std::function<void(TLObjPropsRecord&)>;
        // The lambda is wrapped in Write because the test table checks the type of each cell
        // against its column, and a bare lambda has a type of its own.
        QTest::newRow("value changed") << Write([](TLObjPropsRecord& r) { r.setProperty(TLObjProps::EnabledProperty, false); });
        QTest::newRow("value added") << Write([](TLObjPropsRecord& r) { r.setProperty(TLObjProps::StatusProperty, 1); });
        QTest::newRow("value taken") << Write([](TLObjPropsRecord& r) { r.clearProperty(TLObjProps::EnabledProperty); });
        QTest::newRow("text set") << Write([](TLObjPropsRecord& r) { r.setToolTip(QStringLiteral("tip")); });
        QTest::newRow("text taken") << Write([](TLObjPropsRecord& r) {
            r.setToolTip(QStringLiteral("tip"));
            // Sharing in the middle of the write pools the state with the tool tip, so the
            // following lines change a record that shares once more, not one that already has its
            // own list.
            r.shareValues();
            r.setToolTip(QString());
            // The status tip keeps the final state different from a's. With the tool tip gone and
            // nothing in its place, the record would hold a's values again, while the test expects
            // the two not to share.
            r.setStatusTip(QStringLiteral("status"));
        });
    }

    void aRecordWrittenToSharesAgain()
    {
        QFETCH(std::function<void(TLObjPropsRecord&)>, write);
        TLObjPropsRecord a, b, c;
        fillPort(a, 1, TLObjProps::InputPort);
        fillPort(b, 2, TLObjProps::InputPort);
        a.shareValues();
        b.shareValues();
        QVERIFY(a.sharesValuesWith(b));
        // b leaves the list it has in common with a, and the next shareValues() offers its changed
        // values for sharing.
        write(b);
        b.shareValues();
        QVERIFY(!a.sharesValuesWith(b));
        fillPort(c, 3, TLObjProps::InputPort);
        // c gets the same fill and the same write as b but has not shared before. It must match
        // b's new list and not a's, which shows that b's list can be found after the write.
        write(c);
        c.shareValues();
        QVERIFY(c.sharesValuesWith(b));
        QVERIFY(!c.sharesValuesWith(a));
    }

    // New records are filled in one buffer of the thread and share afterwards: records filled one
    // inside another's fill, shared in any order, or never shared, each keep exactly their own values.
    void recordsFilledInTurnKeepTheirOwnValues()
    {
        TLObjPropsRecord a, b, c, d, e;
        fillPort(a, 1, TLObjProps::InputPort);
        fillPort(b, 2, TLObjProps::OutputPort, QStringLiteral("7")); // while a still holds the buffer
        // b shares before a, although a was filled first. The order of sharing is deliberately not
        // the order of filling, so neither record may pick up the other's values.
        b.shareValues();
        fillPort(c, 3, TLObjProps::InputPort);
        a.shareValues();
        c.shareValues();
        fillPort(d, 4, TLObjProps::OutputPort, QStringLiteral("7"));
        // Without this tool tip d would have the same values as b, output side and count "7". The
        // text alone has to keep them apart.
        d.setToolTip(QStringLiteral("d's own"));
        d.shareValues();
        fillPort(e, 5, TLObjProps::InputPort, QStringLiteral("3")); // never shared
        QVERIFY(a.sharesValuesWith(c));
        QVERIFY(!a.sharesValuesWith(b));
        QVERIFY(!b.sharesValuesWith(d));
        // Gives four readings as text: side, count, enabled and tool tip. The name is left out,
        // since a and c are "port 1" and "port 3" and could not compare equal with it.
        const auto read = [](const TLObjPropsRecord& info) {
            return QStringList{info.property(TLObjProps::PortTypeProperty).toString(),
                               info.property(TLObjProps::CacheRecordCountProperty).toString(),
                               info.property(TLObjProps::EnabledProperty).toString(), info.toolTip()};
        };
        const QString in = QString::number(TLObjProps::InputPort), out = QString::number(TLObjProps::OutputPort);
        QCOMPARE(read(a), (QStringList{in, QStringLiteral("0"), QStringLiteral("true"), QString()}));
        QCOMPARE(read(b), (QStringList{out, QStringLiteral("7"), QStringLiteral("true"), QString()}));
        QCOMPARE(read(c), read(a));
        QCOMPARE(read(d), (QStringList{out, QStringLiteral("7"), QStringLiteral("true"), QStringLiteral("d's own")}));
        QCOMPARE(read(e), (QStringList{in, QStringLiteral("3"), QStringLiteral("true"), QString()}));
        // A record filled after them all still reads what it was given, and shares with its equal.
        TLObjPropsRecord f;
        // f repeats b's fill, not d's, because it has no tool tip. It therefore has to find b's
        // list even though d and e were filled in between.
        fillPort(f, 6, TLObjProps::OutputPort, QStringLiteral("7"));
        f.shareValues();
        QVERIFY(f.sharesValuesWith(b));
        QCOMPARE(read(f), read(b));
        // e is read a second time because it never shared: filling f afterwards must not have
        // overwritten the values e still holds.
        QCOMPARE(read(e), (QStringList{in, QStringLiteral("3"), QStringLiteral("true"), QString()}));
    }

    // Values that compare equal but read differently (1 and true, "1" and 1) are not shared.
    void equalLookingValuesOfOtherTypesAreNotShared()
    {
        // The three values convert to one another, so a loose comparison would call them equal.
        // Sharing them would change the type that one of the records returns.
        TLObjPropsRecord a, b, c;
        a.setProperty(TLObjProps::HiddenProperty, 1);
        b.setProperty(TLObjProps::HiddenProperty, true);
        c.setProperty(TLObjProps::HiddenProperty, QStringLiteral("1"));
        a.shareValues();
        b.shareValues();
        c.shareValues();
        QVERIFY(!a.sharesValuesWith(b));
        QVERIFY(!a.sharesValuesWith(c));
        QCOMPARE(a.property(TLObjProps::HiddenProperty).metaType(), QMetaType::fromType<int>());
        QCOMPARE(b.property(TLObjProps::HiddenProperty).metaType(), QMetaType::fromType<bool>());
        // A refill with the other type takes that type.
        a.setProperty(TLObjProps::HiddenProperty, true);
        // If the setter skipped the write because 1 and true look equal, the type read here would
        // still be int.
        QCOMPARE(a.property(TLObjProps::HiddenProperty).metaType(), QMetaType::fromType<bool>());
    }

    // Numbers that compare equal share however they are stored (0 and -0); different ones do not.
    void equalNumbersShare()
    {
        TLObjPropsRecord a, b, c;
        a.setProperty(TLObjProps::HiddenProperty, 0.0);
        // Negative zero has another bit pattern than zero but compares equal to it, so a match by
        // raw bytes would fail this case.
        b.setProperty(TLObjProps::HiddenProperty, -0.0);
        // 0.5 would become 0 if the numbers were compared as integers, so it also guards against
        // matching them too coarsely.
        c.setProperty(TLObjProps::HiddenProperty, 0.5);
        a.shareValues();
        b.shareValues();
        c.shareValues();
        QVERIFY(b.sharesValuesWith(a));
        QVERIFY(!c.sharesValuesWith(a));
        QCOMPARE(c.property(TLObjProps::HiddenProperty).toDouble(), 0.5);
    }

    // The rarer texts read back as set, an empty one as none, and they are not properties.
    void textsReadBackAsSet()
    {
        TLObjPropsRecord info;
        info.setName(QStringLiteral("name"));
        info.setDescription(QStringLiteral("description"));
        info.setToolTip(QStringLiteral("tool tip"));
        info.setStatusTip(QStringLiteral("status tip"));
        info.setImage(QStringLiteral("image"));
        info.setObjectName(QStringLiteral("object name"));
        // The texts are read only after sharing, so this also checks that the step keeps them.
        info.shareValues();
        QCOMPARE(info.description(), QStringLiteral("description"));
        QCOMPARE(info.toolTip(), QStringLiteral("tool tip"));
        QCOMPARE(info.statusTip(), QStringLiteral("status tip"));
        QCOMPARE(info.image(), QStringLiteral("image"));
        QCOMPARE(info.objectName(), QStringLiteral("object name"));
        // Goes through the property ids from 0 up to CacheRecordCountProperty. A property with a
        // higher number would not be covered by this loop.
        for (int id = 0; id <= TLObjProps::CacheRecordCountProperty; ++id)
            QVERIFY(!info.hasProperty(TLObjProps::Property(id)));
        info.setObjectName(QString());
        info.setToolTip(QString());
        // With its own text cleared, the object name falls back to the record's name, "name". The
        // tool tip has no such fallback and reads as empty.
        QCOMPARE(info.objectName(), QStringLiteral("name"));
        QCOMPARE(info.toolTip(), QString());
        QCOMPARE(info.description(), QStringLiteral("description"));
    }

    // A record reads the same as another when every field and value does, shared list or not; any one
    // difference, a value of another type among them, tells them apart.
    void recordsReadTheSameOnlyWhenAllDoes_data()
    {
        QTest::addColumn<std::function<void(TLObjPropsRecord&)>>("change");
        QTest::addColumn<bool>("same");
        using Change = std::function<void(TLObjPropsRecord&)>;
        QTest::newRow("refilled alike") << Change([](TLObjPropsRecord& r) { fillPort(r, 1, TLObjProps::InputPort); }) << true;
        // The value goes to false and back to true, so the record has been written to twice but
        // ends with its starting content. Equality must follow the content, not the fact that a
        // write took place.
        QTest::newRow("same values, own list") << Change([](TLObjPropsRecord& r) {
            r.setProperty(TLObjProps::EnabledProperty, false);
            r.setProperty(TLObjProps::EnabledProperty, true);
        }) << true;
        QTest::newRow("id") << Change([](TLObjPropsRecord& r) { r.setObjectID(2); }) << false;
        QTest::newRow("parent") << Change([](TLObjPropsRecord& r) { r.setParentID(7); }) << false;
        QTest::newRow("type") << Change([](TLObjPropsRecord& r) { r.setObjectType(TLObjProps::FeatureLink); }) << false;
        QTest::newRow("location") << Change([](TLObjPropsRecord& r) { r.setLocation(QPointF(1, 0)); }) << false;
        QTest::newRow("size") << Change([](TLObjPropsRecord& r) { r.setSize(QSizeF(10, 10)); }) << false;
        QTest::newRow("z") << Change([](TLObjPropsRecord& r) { r.setZValue(3); }) << false;
        QTest::newRow("name") << Change([](TLObjPropsRecord& r) { r.setName(QStringLiteral("other")); }) << false;
        QTest::newRow("title") << Change([](TLObjPropsRecord& r) { r.setTitle(QStringLiteral("T")); }) << false;
        QTest::newRow("hidden") << Change([](TLObjPropsRecord& r) { r.setVisible(false); }) << false;
        QTest::newRow("missing") << Change([](TLObjPropsRecord& r) { r.setMissing(true); }) << false;
        QTest::newRow("persistent id") << Change([](TLObjPropsRecord& r) {
            r.setPersistentID({QStringLiteral("{a}"), 1});
        }) << false;
        QTest::newRow("text") << Change([](TLObjPropsRecord& r) { r.setToolTip(QStringLiteral("tip")); }) << false;
        QTest::newRow("value") << Change([](TLObjPropsRecord& r) { r.setProperty(TLObjProps::EnabledProperty, false); })
                               << false;
        // 1 in place of true: the converted value is the same and only the type differs, which
        // must be enough to tell the records apart.
        QTest::newRow("value of another type") << Change([](TLObjPropsRecord& r) {
            r.setProperty(TLObjProps::EnabledProperty, 1);
        }) << false;
        // fillPort() does not set this property, so the two records differ in which properties
        // they have, not in the value of a common one.
        QTest::newRow("value added") << Change([](TLObjPropsRecord& r) {
            r.setProperty(TLObjProps::StatusProperty, QStringLiteral("terminated"));
        }) << false;
        QTest::newRow("value taken") << Change([](TLObjPropsRecord& r) { r.clearProperty(TLObjProps::EnabledProperty); })
                                     << false;
    }

    void recordsReadTheSameOnlyWhenAllDoes()
    {
        QFETCH(std::function<void(TLObjPropsRecord&)>, change);
        QFETCH(bool, same);
        TLObjPropsRecord record;
        fillPort(record, 1, TLObjProps::InputPort);
        record.shareValues();
        // The copy is taken after sharing and before the change, so it keeps the starting state.
        // The change must not show through in it, or the rows that expect a difference would fail.
        const TLObjPropsRecord before(record);
        QVERIFY(record.readsSameAs(before));
        change(record);
        QCOMPARE(record.readsSameAs(before), same);
        // The comparison is made in both directions. A check that walked only one record's
        // properties could miss a property that only the other one has.
        QCOMPARE(before.readsSameAs(record), same);
        // Sharing may give the record another list, but the answer must stay what it was before.
        record.shareValues();
        QCOMPARE(record.readsSameAs(before), same);
    }

    // On a canvas, the records of the ports of two alike transformers share one list; a port whose
    // cache changes reads its own count again while the other keeps its own.
    void portsOfACanvasShareTheirRecords()
    {
        canvasfixture::LinkCanvas f;
        // The two transformers have the same type and differ in name and position, so their output
        // ports start with equal values under different ids.
        TLTransformerNode* c = f.d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("C"), QPointF(0, 300));
        TLTransformerNode* d = f.d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("D"), QPointF(400, 300));
        f.settle();
        TLCanvasSceneController* controller = f.canvas.sceneController();
        auto* portC = controller->graphicsItemForID(c->outputs().first()->id());
        auto* portD = controller->graphicsItemForID(d->outputs().first()->id());
        QVERIFY(portC && portD);
        auto* infoC = dynamic_cast<TLObjPropsRecord*>(portC->objectInfo());
        auto* infoD = dynamic_cast<TLObjPropsRecord*>(portD->objectInfo());
        QVERIFY(infoC && infoD);
        // No shareValues() is called in this test, so the canvas itself must have shared the
        // records while it filled them.
        QVERIFY(infoC->sharesValuesWith(*infoD));
        QCOMPARE(infoC->objectID(), c->outputs().first()->id());
        QCOMPARE(infoD->objectID(), d->outputs().first()->id());

        c->outputs().first()->setCacheStates(TLObjProps::CacheUpdating, TLObjProps::CacheUpdating, 12);
        f.settle();
        // The records are fetched again from the port items after the canvas has settled, so the
        // checks do not rely on the pointers taken before the change.
        infoC = dynamic_cast<TLObjPropsRecord*>(portC->objectInfo());
        infoD = dynamic_cast<TLObjPropsRecord*>(portD->objectInfo());
        QCOMPARE(infoC->property(TLObjProps::CacheRecordCountProperty).toString(), QStringLiteral("12"));
        // D's port has no count at all, unlike the records of fillPort(), which carry "0". A count
        // of 12 showing up here would mean that C's update had reached the shared list.
        QVERIFY(!infoD->hasProperty(TLObjProps::CacheRecordCountProperty));
        QCOMPARE(infoD->property(TLObjProps::CacheStateProperty).toInt(), int(TLObjProps::CacheMissing));
        QVERIFY(!infoC->sharesValuesWith(*infoD));
    }
};

ZYV_TEST_MAIN(TestObjPropsRecordSharing)
#include "tst_objpropsrecordsharing.moc"
