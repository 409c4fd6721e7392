/*
 * Tests the menu entry that hides or shows connections, built from the property records of
 * whatever is selected: connections, nodes or a port. VisibilityCanvas extends a ready-made linked
 * canvas to three connections, so a node can have hidden and visible ones at the same time. A
 * hiding and a showing entry are built from the same records and compared in visibility and text,
 * and the hiding one in its number of connections. One of them is then triggered and the result is
 * read from the undo stack and, for hiding, from the connections themselves.
 */
#include "actioncanvasfixture.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "actions/showhidefeaturelinkaction.h"
#include "canvas/tlcanvas.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

namespace {

// A -> B -> C with a second branch A -> D.
struct VisibilityCanvas : LinkedActionCanvas
{
    // The base class has already made a, b and their connection, so their ports can be used here.
    // With the additions, a has link and ad, b has link and bc, and c and d have one connection
    // each.
    VisibilityCanvas()
    {
        c = doc.mainDocument()->addTransformer(QStringLiteral("Counter"), QStringLiteral("C"), QPointF(600, 0));
        d = doc.mainDocument()->addTransformer(QStringLiteral("Counter"), QStringLiteral("D"), QPointF(300, -200));
        bc = doc.mainDocument()->addFeatureLink(b->outputs().first()->id(), c->inputs().first()->id());
        ad = doc.mainDocument()->addFeatureLink(a->outputs().first()->id(), d->inputs().first()->id());
        zyvtest::drainEvents();
    }
    // Gives one record for each object, in the order given and without merging, so selecting both
    // ends of a connection hands the action two records that lead to the same link.
    QList<TLObjProps*> records(const QList<TLObject*>& objects)
    {
        QList<TLObjProps*> result;
        for (TLObject* o : objects)
            result.append(canvas->objectInfo(o->id()));
        return result;
    }
    TLTransformerNode* c = nullptr;
    TLTransformerNode* d = nullptr;
    TLFeatLink* bc = nullptr;
    TLFeatLink* ad = nullptr;
};

} // namespace

class TestLinkVisibilityActions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test function, so the catalogue is loaded before
    // any fixture adds a transformer.
    void initTestCase() { zyvtest::loadCatalogue(); }
    void entries_data();
    void entries();
    void deletedConnectionIsSkipped();
};

void TestLinkVisibilityActions::entries_data()
{
    QTest::addColumn<QString>("objects");
    QTest::addColumn<QString>("hiddenFirst");
    QTest::addColumn<QString>("hideText"); // empty: invisible
    QTest::addColumn<QString>("showText");
    QTest::addColumn<int>("hideCount"); // connections the hiding entry changes
    QTest::newRow("a visible connection") << "link" << "" << "Hide" << "" << 1;
    QTest::newRow("a hidden connection") << "link" << "link" << "" << "Show" << 0;
    // link is visible and ad hidden, so both entries are offered, each for one connection and each
    // in the singular. A connection selected by itself reads just "Hide" or "Show".
    QTest::newRow("a node with one hidden and one visible") << "a" << "ad" << "Hide Connection" << "Show Connection" << 1;
    QTest::newRow("a node with both connections hidden")
        << "b" << "link,bc" << "" << "Show Connections" << 0;
    // link is reached from a and from b but counts once, giving 1 and the singular text. ad and bc
    // are the two hidden ones, so the showing text is plural.
    QTest::newRow("both ends of one connection") << "a,b" << "ad,bc" << "Hide Connection" << "Show Connections" << 1;
    QTest::newRow("a port") << "aout" << "" << "Hide Connections" << "" << 2;
}

// The hiding and the showing entry built for the same objects: each counts the connections it changes once.
void TestLinkVisibilityActions::entries()
{
    QFETCH(QString, objects);
    QFETCH(QString, hiddenFirst);
    QFETCH(QString, hideText);
    QFETCH(QString, showText);
    QFETCH(int, hideCount);
    VisibilityCanvas f;
    const QHash<QString, TLObject*> byName{{"a", f.a}, {"b", f.b}, {"link", f.link}, {"ad", f.ad}, {"bc", f.bc},
                                           {"aout", f.a->outputs().first()}};
    // Empty parts are skipped so that an empty column hides nothing. The cast holds because this
    // column names only link, ad and bc.
    for (const QString& name : hiddenFirst.split(QLatin1Char(','), Qt::SkipEmptyParts))
        static_cast<TLFeatLink*>(byName.value(name))->setHidden(true);
    zyvtest::drainEvents();
    QList<TLObject*> chosen;
    for (const QString& name : objects.split(QLatin1Char(',')))
        chosen.append(byName.value(name));
    QList<TLObjProps*> records = f.records(chosen);
    if (objects == QLatin1String("aout")) {
        // A port's record as the port menu has it.
        static TLObjPropsRecord port;
        f.a->outputs().first()->fillInObjectInfo(&port);
        records = {&port};
    }
    // Both entries are built before either is triggered, so they describe the same starting state.
    ShowHideFeatureLinkAction hide(f.canvas.get(), records, true, nullptr);
    ShowHideFeatureLinkAction show(f.canvas.get(), records, false, nullptr);
    QCOMPARE(hide.objectName(), QStringLiteral("ShowHideAction"));
    QCOMPARE(hide.isVisible(), !hideText.isEmpty());
    QCOMPARE(show.isVisible(), !showText.isEmpty());
    if (hide.isVisible())
        QCOMPARE(hide.text(), hideText);
    if (show.isVisible())
        QCOMPARE(show.text(), showText);
    // Also checked for an invisible hiding entry, which must then have no connections to change.
    QCOMPARE(int(hide.connectionIds().size()), hideCount);
    if (hide.isVisible()) {
        hide.trigger();
        QCOMPARE(f.doc.operationStack().undoText(), QStringLiteral("Hide Connections"));
        for (unsigned long long id : hide.connectionIds())
            QVERIFY(static_cast<TLFeatLink*>(f.doc.mainDocument()->linkWithID(id))->isHidden());
        // One undo has to bring back every connection the entry hid, as with the two behind the
        // port.
        f.doc.operationStack().undoLast();
        for (unsigned long long id : hide.connectionIds())
            QVERIFY(!static_cast<TLFeatLink*>(f.doc.mainDocument()->linkWithID(id))->isHidden());
    } else {
        show.trigger();
        QCOMPARE(f.doc.operationStack().undoText(), QStringLiteral("Show Connections"));
    }
}

// A connection deleted between building the entry and choosing it is passed over; with nothing left no
// step is made.
void TestLinkVisibilityActions::deletedConnectionIsSkipped()
{
    VisibilityCanvas f;
    // The action is built while the connection still exists, so it has something to hide until the
    // deletion below.
    ShowHideFeatureLinkAction hide(f.canvas.get(), f.records({f.link}), true, nullptr);
    f.doc.mainDocument()->deleteObjects({f.link->id()});
    hide.trigger();
    // An empty stack also shows that deleting directly through the main document records no step
    // of its own; otherwise this check could not tell the two apart.
    QVERIFY(!f.doc.operationStack().canUndo());
}

ZYV_TEST_MAIN(TestLinkVisibilityActions)
#include "tst_linkvisibilityactions.moc"
