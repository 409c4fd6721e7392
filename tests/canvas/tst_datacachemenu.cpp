// The menu of a data-cache button and of a feature-count label: which port an item stands for, what the
// menu offers there, and the right clicks that open it on the canvas.
#include "actions/actioncanvasfixture.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "actions/visualizeaction.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tldatacachebutton.h"
#include "canvas/tlfeaturecountitem.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tlportcanvasitem.h"
#include "actions/tlobjmenucreator.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlrecordnode.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>

#include <memory>

namespace {

// The entries a menu shows, in order, without mnemonic marks; a submenu as "<title> >".
QStringList cacheMenuEntries(const QMenu& menu)
{
    QStringList texts;
    for (QAction* action : menu.actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        QString text = QString(action->text()).remove(QLatin1Char('&'));
        if (action->menu())
            text += QLatin1String(" >");
        texts << text;
    }
    return texts;
}

// The fixture's two transformers, a Bufferer beside them whose "<REJECTED>" output is where rejected
// features leave it, and a reader feature type.
struct CacheMenuCanvas : LinkedActionCanvas
{
    CacheMenuCanvas()
    {
        TLMainDoc* main = doc.mainDocument();
        buffer = main->addTransformer(QStringLiteral("Bufferer"), QStringLiteral("Buffer"), QPointF(0, -300),
                                      TLObject::INVALID_ID, 1, 0);
        buffer->addFeatureType(QStringLiteral("BUFFERED"), TLObjProps::OutputPort);
        buffer->addFeatureType(QStringLiteral("<REJECTED>"), TLObjProps::OutputPort);
        main->addReader(QStringLiteral("CSV"), QStringLiteral("/in/roads.csv"), QStringLiteral("CSV_1"));
        main->addWriter(QStringLiteral("CSV"), QStringLiteral("/out"), QStringLiteral("CSV_2"));
        reader = main->addFeatureType(QStringLiteral("CSV_1"), QStringLiteral("roads"), QPointF(-400, 0));
        writer = main->addFeatureType(QStringLiteral("CSV_2"), QStringLiteral("major"), QPointF(700, 0));
        zyvtest::drainEvents();
    }
    TLFeatPort* rejected() const
    {
        for (TLFeatPort* port : buffer->outputs())
            if (port->isRejectionPort())
                return port;
        return nullptr;
    }
    TLGraphicsItem* item(TLObjectID id) const { return canvas->sceneController()->graphicsItemForID(id); }
    TLTransformerNode* buffer = nullptr;
    TLRecordNode* reader = nullptr;
    TLRecordNode* writer = nullptr;
};

// The cache ports a menu's view-cache entry shows, or "none" without the entry.
QString cacheMenuPorts(const QMenu* menu)
{
    if (!menu)
        return QStringLiteral("no menu");
    for (QAction* action : menu->actions())
        if (auto* view = qobject_cast<VisualizeAction*>(action)) {
            QStringList ids;
            for (unsigned long long id : view->cachePortIds())
                ids << QString::number(id);
            return ids.join(QLatin1Char(','));
        }
    return QStringLiteral("none");
}

} // namespace

class TestDataCacheMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zyvtest::loadCatalogue(); }
    void cleanup() { TLCanvas::setMenuHookForTests({}); }

    // What an item stands for decides the menu: an output port offers its cached features; an input
    // port without rejected features offers nothing; a link offers its source port's; a port that
    // carries rejected features adds the workspace's handling of them, which a link from it leaves out.
    void menuOfWhatTheItemStandsFor_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("cachePorts"); // "source", "rejected", "reader" (its port) or "no menu"
        QTest::addColumn<bool>("rejectedHandling");
        QTest::newRow("output port") << "output port" << "source" << false;
        QTest::newRow("input port") << "input port" << "no menu" << false;
        QTest::newRow("link") << "link" << "source" << false;
        QTest::newRow("feature type of an output") << "output feature type" << "source" << false;
        QTest::newRow("rejected features output") << "rejected port" << "rejected" << true;
        QTest::newRow("link from the rejected output") << "rejected link" << "rejected" << false;
        QTest::newRow("reader feature type") << "reader" << "reader" << false;
        QTest::newRow("writer feature type") << "writer" << "no menu" << false;
    }
    void menuOfWhatTheItemStandsFor()
    {
        QFETCH(QString, object);
        QFETCH(QString, cachePorts);
        QFETCH(bool, rejectedHandling);
        CacheMenuCanvas f;
        TLFeatPort* rejected = f.rejected();
        QVERIFY(rejected);
        QVERIFY(f.reader && !f.reader->outputs().isEmpty());
        QVERIFY(f.writer && f.writer->outputs().isEmpty());
        if (object == QLatin1String("rejected link")) {
            f.doc.mainDocument()->addFeatureLink(rejected->id(), f.b->inputs().first()->id());
            zyvtest::drainEvents();
        }
        const QHash<QString, TLObjectID> ids{
            {"output port", f.a->outputs().first()->id()},
            {"input port", f.b->inputs().first()->id()},
            {"link", f.link->id()},
            {"output feature type", f.a->outputs().first()->featureType()->id()},
            {"rejected port", rejected->id()},
            {"rejected link", rejected->connectedFeatureLinks().value(0) ? rejected->connectedFeatureLinks().first()->id() : 0},
            {"reader", f.reader->id()},
            {"writer", f.writer->id()},
        };
        TLGraphicsItem* item = f.item(ids.value(object));
        if (!item && (object == QLatin1String("reader") || object == QLatin1String("writer")))
            item = f.canvas->sceneController()->selectableGraphicsItemFromID(ids.value(object));
        QVERIFY2(item, qPrintable(object));
        TLObjMenuCreator creator(f.canvas.get());
        std::unique_ptr<QMenu> menu(creator.createDataCacheMenu(item));
        const QHash<QString, QString> ports{{"source", QString::number(f.a->outputs().first()->id())},
                                            {"rejected", QString::number(rejected->id())},
                                            {"reader", QString::number(f.reader->outputs().first()->id())}};
        const QString expected = ports.value(cachePorts, cachePorts);
        QCOMPARE(cacheMenuPorts(menu.get()), expected);
        if (!menu)
            return;
        QVERIFY(!menu->parent());
        QCOMPARE(menu->objectName(), QStringLiteral("DataCacheMenu"));
        QCOMPARE(cacheMenuEntries(*menu).contains(QStringLiteral("Workspace: Rejected Feature Handling >")), rejectedHandling);
        // The feature-count label's menu is the same.
        std::unique_ptr<QMenu> count(creator.createFeatureCountMenu(item));
        QVERIFY(count);
        QCOMPARE(cacheMenuEntries(*count), cacheMenuEntries(*menu));
    }

    // A right click on a shown data-cache button or feature-count label opens its menu at the pointer;
    // a label with no menu (an input port's count: no cached data there) lets the click go on to what
    // lies below.
    void rightClicksOpenTheMenu_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<bool>("menu");
        QTest::newRow("output's cache button") << "cache button" << true;
        QTest::newRow("link's count label") << "link count" << true;
        QTest::newRow("input port's count label") << "input count" << false;
    }
    void rightClicksOpenTheMenu()
    {
        QFETCH(QString, clicked);
        QFETCH(bool, menu);
        CacheMenuCanvas f;
        TLFeatPort* input = f.b->inputs().first();
        f.a->outputs().first()->setCacheStates(TLObjProps::CacheUpToDate, TLObjProps::CacheUpToDate, 5);
        f.doc.updateFeatureCount({{-1, {{f.link->id(), 1234}, {input->id(), 1234}}}});
        zyvtest::drainEvents();
        QGraphicsItem* target = nullptr;
        if (clicked == QLatin1String("cache button")) {
            for (QGraphicsItem* item : f.canvas->scene()->items())
                if (auto* button = dynamic_cast<TLDataCacheButton*>(item); button && button->isVisible())
                    target = button;
        } else if (clicked == QLatin1String("link count")) {
            auto* link = qobject_cast<TLLinkComponentGraphicsItem*>(f.item(f.link->id()));
            target = link ? link->countLabel() : nullptr;
        } else {
            auto* port = qobject_cast<TLPortCanvasItem*>(f.item(input->id()));
            target = port ? port->countLabel() : nullptr;
        }
        QVERIFY(target);
        QTRY_VERIFY(target->isVisible());
        QString shownAs;
        QStringList offered;
        TLCanvas::setMenuHookForTests([&](QMenu& shown) -> QAction* {
            shownAs = shown.objectName();
            offered = cacheMenuEntries(shown);
            return nullptr;
        });
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        event.setScenePos(target->sceneBoundingRect().center());
        event.setPos(target->boundingRect().center());
        event.setScreenPos(QPoint(40, 40));
        event.setReason(QGraphicsSceneContextMenuEvent::Mouse);
        event.ignore();
        f.canvas->scene()->sendEvent(target, &event);
        QCOMPARE(event.isAccepted(), menu);
        QCOMPARE(shownAs, menu ? QStringLiteral("DataCacheMenu") : QString());
        QCOMPARE(offered, menu ? QStringList{QStringLiteral("Inspect cached features...")} : QStringList());
    }

    // A port gone from the model while its item still stands (the canvas has not been told yet), and
    // no item at all, give no menu.
    void goneObjectsGiveNoMenu()
    {
        CacheMenuCanvas f;
        TLGraphicsItem* port = f.item(f.a->outputs().first()->id());
        QVERIFY(port);
        TLObjMenuCreator creator(f.canvas.get());
        QVERIFY(std::unique_ptr<QMenu>(creator.createDataCacheMenu(port)));
        f.doc.mainDocument()->deleteObject(f.a->id());
        QVERIFY(!std::unique_ptr<QMenu>(creator.createDataCacheMenu(port)));
        QVERIFY(!std::unique_ptr<QMenu>(creator.createDataCacheMenu(nullptr)));
        zyvtest::drainEvents();
        QVERIFY(!f.item(f.link->id()));
    }
};

ZYV_TEST_MAIN(TestDataCacheMenu)
#include "tst_datacachemenu.moc"
