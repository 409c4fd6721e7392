#include "zyvtest.h"
#include "zyvtestcatalogue.h"
#include "zyvtesttransformer.h"

#include "dockfixture.h"

#include "actions/setlinkpropertiesaction.h"
#include "editors/qzyvlink.h"
#include "editors/qzyvlinkdetails.h"
#include "editors/tllinkdetailsitem.h"
#include "editors/tlmultinodedetailsitem.h"
#include "widgets/qzyvscrollarea.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tltransformernode.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QScrollBar>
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

// A feeding `count` Counters, and a Tester "T" whose two outputs feed two more: connections whose ends
// show one line (A's, the Counters') and connections whose source end shows three (type and port).
struct ManyLinksDock
{
    explicit ManyLinksDock(int count)
    {
        a = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("Counter"));
        for (int i = 0; i < count; ++i) {
            TLTransformerNode* t = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"),
                                                                 QStringLiteral("Counter_%1").arg(i + 2));
            links.append(ws.main()->addFeatureLink(a->outputs().value(0)->id(), t->inputs().value(0)->id()));
        }
        TLTransformerNode* tester = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Tester"), QStringLiteral("T"));
        for (int port = 0; port < 2; ++port) {
            TLTransformerNode* t = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"),
                                                                 QStringLiteral("Counter_T%1").arg(port));
            links.append(ws.main()->addFeatureLink(tester->outputs().value(port)->id(), t->inputs().value(0)->id()));
        }
        ws.settle();
    }
    QList<unsigned long long> ids() const
    {
        QList<unsigned long long> result;
        for (const TLFeatLink* link : links)
            result.append(link->id());
        return result;
    }
    DockWorkspace ws;
    TLTransformerNode* a = nullptr;
    QList<TLFeatLink*> links;
};

// Scrolls the item's view to `value` and lets the view lay out what came into sight.
void scrollTo(TLLinkDetailsItem* item, int value)
{
    item->scrollArea()->verticalScrollBar()->setValue(value);
    zyvtest::drainEvents();
}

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

    // Three connections: the title counts them, Previous starts disabled, Next twice reaches the last.
    void threeConnectionsTitleAndButtons()
    {
        FanDock f;
        QList<TLLink*> all(f.links.cbegin(), f.links.cend());
        QZYVLinkDetails panel(all, f.ws.canvas, nullptr);
        QCOMPARE(panel.groupBox()->title(), QStringLiteral("1 of 3 Selected Connections"));
        QVERIFY(!panel.previousButton()->isEnabled());
        QVERIFY(panel.nextButton()->isEnabled());
        panel.next();
        panel.next();
        QCOMPARE(panel.groupBox()->title(), QStringLiteral("3 of 3 Selected Connections"));
        QVERIFY(!panel.nextButton()->isEnabled());
        QVERIFY(panel.previousButton()->isEnabled());
        QZYVLinkDetails single({all.first()}, f.ws.canvas, nullptr);
        QVERIFY(!single.nextButton() && !single.previousButton());
        QVERIFY(single.groupBox()->title().isEmpty());
    }

    // The end texts: a "Type: " line unless the name already tells the type (case counts), a "Port: " line
    // for a transformer with two or more ports of that side, and names shown as text, never as markup.
    void endTexts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("port"); // the source's output
        QTest::addColumn<QStringList>("contains");
        QTest::addColumn<QStringList>("lacks");
        QTest::newRow("name is type_2") << "Counter" << "Counter_2" << 0 << QStringList{">Counter_2</a>"}
                                        << QStringList{"Type: ", "Port: "};
        QTest::newRow("case differs") << "Counter" << "counter" << 0 << QStringList{"Type: Counter"}
                                      << QStringList{"Port: "};
        QTest::newRow("two outputs") << "Tester" << "Check" << 0 << QStringList{"Type: Tester", "Port: "}
                                     << QStringList{};
        QTest::newRow("markup in the name") << "Counter" << "<b>bold</b> & <a href=x>y</a>" << 0
                                            << QStringList{"&lt;b&gt;bold&lt;/b&gt; &amp; &lt;a href=x&gt;y&lt;/a&gt;"}
                                            << QStringList{"<b>bold</b>", "<a href=x>"};
    }
    void endTexts()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(int, port);
        QFETCH(QStringList, contains);
        QFETCH(QStringList, lacks);
        DockWorkspace ws;
        TLTransformerNode* source = zyvtest::catalogueTransformer(ws.main(), type, name);
        TLTransformerNode* sink = zyvtest::catalogueTransformer(ws.main(), QStringLiteral("Counter"), QStringLiteral("Sink"));
        TLFeatPort* out = source->outputs().value(port);
        QVERIFY(out);
        TLFeatLink* link = ws.main()->addFeatureLink(out->id(), sink->inputs().value(0)->id());
        QZYVLinkDetails panel({link}, ws.canvas, nullptr);
        const QString text = panel.linkView()->textLabel(0)->text();
        for (const QString& part : contains)
            QVERIFY2(text.contains(part), qPrintable(text));
        for (const QString& part : lacks)
            QVERIFY2(!text.contains(part), qPrintable(text));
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

    // Eighty connections: a row each, in the selection's order; the rows out of sight hold blanks as tall
    // as the panels that replace them, so nothing below moves when a panel is made; scrolled to the end,
    // the last rows show their connections' ends, and Delete in one of them removes that connection.
    void panelsMadeAsTheyScrollIntoSight()
    {
        ManyLinksDock f(80);
        const QList<unsigned long long> ids = f.ids();
        f.ws.select(ids);
        auto* item = qobject_cast<TLLinkDetailsItem*>(f.ws.dock->currentItem());
        QVERIFY(item);
        QCOMPARE(item->rowCount(), int(ids.size()));
        QCOMPARE(QSet<unsigned long long>(item->ids().cbegin(), item->ids().cend()),
                 QSet<unsigned long long>(ids.cbegin(), ids.cend()));
        for (int row = 0; row < item->rowCount(); ++row)
            QCOMPARE(item->rowLinkId(row), item->ids().at(row));
        QVERIFY(item->rowPanel(0));
        QVERIFY2(!item->rowPanel(item->rowCount() - 1), "the last row is made before it is in sight");
        const int made = int(item->panels().size());
        QVERIFY(made < item->rowCount());

        // Every blank stands as tall as a made panel of its kind.
        QHash<int, int> heights; // by the lines of the taller end
        const auto lines = [](const QZYVLinkDetails* panel) {
            int most = 1;
            for (int end : {0, 1})
                most = std::max(most, int(panel->linkView()->textLabel(end)->text().count(QLatin1String("<br>"))) + 1);
            return most;
        };
        for (QZYVLinkDetails* panel : item->panels())
            heights.insert(lines(panel), panel->height());
        const int inner = item->scrollArea()->widget()->height();
        scrollTo(item, item->scrollArea()->verticalScrollBar()->maximum());
        QCOMPARE(item->scrollArea()->widget()->height(), inner);
        QVERIFY(int(item->panels().size()) > made);
        for (int row = item->rowCount() - 3; row < item->rowCount(); ++row) {
            QZYVLinkDetails* panel = item->rowPanel(row);
            QVERIFY2(panel, qPrintable(QStringLiteral("row %1 is in sight but not made").arg(row)));
            QCOMPARE(panel->currentLinkId(), item->rowLinkId(row));
            QVERIFY(heights.contains(lines(panel)));
            QCOMPARE(panel->height(), heights.value(lines(panel)));
            // What a panel made at once for that connection shows.
            const TLLink* link = f.ws.main()->objectsWithIDs<TLFeatLink>({item->rowLinkId(row)}).value(0);
            QVERIFY(link);
            QZYVLinkDetails fresh({const_cast<TLLink*>(link)}, f.ws.canvas, nullptr);
            for (int end : {0, 1})
                QCOMPARE(panel->linkView()->textLabel(end)->text(), fresh.linkView()->textLabel(end)->text());
        }

        QZYVLinkDetails* last = item->rowPanel(item->rowCount() - 1);
        const unsigned long long shown = last->currentLinkId();
        auto* remove = last->findChild<QToolButton*>(QStringLiteral("deleteLink"));
        QVERIFY(remove && remove->defaultAction());
        remove->defaultAction()->trigger();
        f.ws.settle();
        QVERIFY(!f.ws.main()->objectWithID(shown));
        QCOMPARE(f.ws.stack().count(), 1);
    }

    // A blank follows its connection: renamed so that its source end gains a "Type: " line, the blank
    // takes the height of a panel of that many lines, and the panel made for it shows the line.
    void blankFollowsItsConnection()
    {
        ManyLinksDock f(80);
        f.ws.select(f.ids());
        auto* item = qobject_cast<TLLinkDetailsItem*>(f.ws.dock->currentItem());
        QVERIFY(item);
        int row = item->rowCount() - 1;
        while (row >= 0 && (item->rowPanel(row) || item->rowLinkId(row) == f.links.last()->id()
                            || item->rowLinkId(row) == f.links.at(f.links.size() - 2)->id()))
            --row;
        QVERIFY2(row >= 0, "no blank row of a one-line connection");
        const unsigned long long id = item->rowLinkId(row);
        QWidget* blank = item->rowWidget(row);
        const int before = blank->height();
        TLFeatLink* link = f.ws.main()->objectsWithIDs<TLFeatLink>({id}).value(0);
        TLNode* sink = link->toPortObject()->parentNode();
        sink->setName(QStringLiteral("Sink"));
        f.ws.settle();
        item->processModifications(false, {{sink->id(), TLObjProps::PropertiesModified}}, *std::make_unique<bool>(false));
        zyvtest::drainEvents();
        QVERIFY(item->rowWidget(row)->height() > before);
        scrollTo(item, item->rowWidget(row)->y());
        QZYVLinkDetails* panel = item->rowPanel(row);
        QVERIFY(panel);
        QVERIFY2(panel->linkView()->textLabel(1)->text().contains(QStringLiteral("Type: Counter")),
                 qPrintable(panel->linkView()->textLabel(1)->text()));
        QCOMPARE(panel->height(), item->rowWidget(row)->height());
    }
};

ZYV_TEST_MAIN(TestLinkDetailsItem)
#include "tst_linkdetailsitem.moc"
