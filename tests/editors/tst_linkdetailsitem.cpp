#include "zyvtest.h"
#include "zyvtestcatalogue.h"
#include "zyvtesttransformer.h"

#include "dockfixture.h"

#include "actions/setlinkpropertiesaction.h"
#include "editors/qzyvlinkdetails.h"
#include "editors/tllinkdetailsitem.h"
#include "editors/tlmultinodedetailsitem.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tltransformernode.h"

#include <QAction>
#include <QPushButton>
#include <QSet>
#include <QToolButton>

using dockfixture::DockWorkspace;

namespace {

// A feeding B, C and D: three connections from one port.
struct FanDock
{
    FanDock()
    {
        a = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("A"));
        for (const char* name : {"B", "C", "D"}) {
            TLTransformerNode* t = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QString::fromLatin1(name));
            links.append(ws.main()->addFeatureLink(a->outputs().value(0)->id(), t->inputs().value(0)->id()));
        }
        ws.settle();
    }
    QList<unsigned long long> linkIds(int count) const
    {
        QList<unsigned long long> ids;
        for (int i = 0; i < count; ++i)
            ids.append(links.at(i)->id());
        return ids;
    }
    DockWorkspace ws;
    TLTransformerNode* a = nullptr;
    QList<TLFeatLink*> links;
};

} // namespace

class TestLinkDetailsItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zyvtest::loadCatalogue(); }
    void init() { QZYVInteraction::clear(); }

    // Two selected connections: a panel each, no Apply, the properties command for both; the item
    // follows a changed selection of connections in place and gives way to one of another kind.
    void panelsFollowTheSelection()
    {
        FanDock f;
        f.ws.select(f.linkIds(2));
        auto* item = qobject_cast<TLLinkDetailsItem*>(f.ws.dock->currentItem());
        QVERIFY(item);
        QCOMPARE(item->panels().size(), 2);
        QVERIFY(!item->showApply());
        QVERIFY(!f.ws.dock->applyButton()->isVisible());
        const QList<QAction*> actions = item->actions(false);
        QCOMPARE(actions.size(), 1);
        QVERIFY(qobject_cast<SetLinkPropertiesAction*>(actions.first()));

        // The selection comes in no particular order: the panel of the connection that stays.
        QZYVLinkDetails* kept = nullptr;
        for (QZYVLinkDetails* panel : item->panels())
            if (panel->currentLinkId() == f.links.at(1)->id())
                kept = panel;
        QVERIFY(kept);
        QVERIFY(item->adjustItems({f.links.at(1)->id(), f.links.at(2)->id()}));
        QCOMPARE(item->panels().size(), 2);
        QVERIFY(item->panels().contains(kept));
        QCOMPARE(QSet<unsigned long long>(item->ids().cbegin(), item->ids().cend()),
                 (QSet<unsigned long long>{f.links.at(1)->id(), f.links.at(2)->id()}));
        QVERIFY(!item->adjustItems({f.links.at(0)->id(), f.a->id()}));
        QVERIFY(!item->adjustItems({}));
    }

    // A connection and a node: the multi-selection item, whose "<Connections>" entry shows the
    // connection item.
    void connectionsEntryOfSeveralObjects()
    {
        FanDock f;
        f.ws.select({f.a->id(), f.links.at(0)->id(), f.links.at(1)->id()});
        auto* multi = qobject_cast<TLMultiNodeDetailsItem*>(f.ws.dock->currentItem());
        QVERIFY(multi);
        const int connections = multi->comboBox()->findData(TLMultiNodeDetailsItem::kLinksKeyword);
        QVERIFY(connections > 0);
        multi->comboBox()->setCurrentIndex(connections);
        auto* links = qobject_cast<TLLinkDetailsItem*>(multi->innerItem());
        QVERIFY(links);
        QCOMPARE(links->panels().size(), 2);
    }

    // A panel over three connections steps through them; Delete removes the one shown, also after Next.
    void deleteAfterNextRemovesTheShownConnection()
    {
        FanDock f;
        QList<TLLink*> all;
        for (TLFeatLink* link : std::as_const(f.links))
            all.append(link);
        QZYVLinkDetails panel(all, f.ws.canvas, nullptr);
        QCOMPARE(panel.currentLinkId(), f.links.at(0)->id());
        panel.next();
        QCOMPARE(panel.currentLinkId(), f.links.at(1)->id());
        auto* remove = panel.findChild<QToolButton*>(QStringLiteral("deleteLink"));
        QVERIFY(remove && remove->defaultAction());
        const unsigned long long shown = f.links.at(1)->id();
        const unsigned long long first = f.links.at(0)->id();
        remove->defaultAction()->trigger();
        f.ws.settle();
        QVERIFY(!f.ws.main()->objectWithID(shown));
        QVERIFY(f.ws.main()->objectWithID(first));
    }
};

ZYV_TEST_MAIN(TestLinkDetailsItem)
#include "tst_linkdetailsitem.moc"
