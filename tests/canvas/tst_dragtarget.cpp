#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"

#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tldragtargetitem.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tltransformernode.h"

#include <QGraphicsSceneMouseEvent>
#include <QTimer>

using namespace canvasfixture;

namespace {

ui::core::SettingsManager* dragSettings()
{
    return ui::core::SettingsManager::instance();
}

QStringList targetLinkNames(const TLDoc* doc)
{
    QStringList names;
    for (const TLFeatLink* link : doc->featureLinks())
        names << link->fromPort()->parentNode()->name() + QLatin1Char('>') + link->toPort()->parentNode()->name();
    names.sort();
    return names;
}

// A on the left linked to B far to the right, and N below them, loose, on a shown canvas.
struct TargetCanvas : MouseCanvas
{
    TargetCanvas()
    {
        a = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(0, 0));
        b = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(900, 0));
        link = d.main()->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
        n = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("N"), QPointF(400, -500));
        flush(d.notifier());
    }
    TLLinkComponentGraphicsItem* linkItem() const
    {
        return qobject_cast<TLLinkComponentGraphicsItem*>(canvas.sceneController()->graphicsItemForID(link->id()));
    }
    // Presses on the node and moves it a little: the handle shows.
    void pickUp(TLTopLevelGraphicsItem* item, Qt::KeyboardModifiers modifiers = {})
    {
        down = last = item->sceneBoundingRect().center();
        send(QEvent::GraphicsSceneMousePress, down, modifiers);
        send(QEvent::GraphicsSceneMouseMove, down + QPointF(3, 0), modifiers);
    }
    // Moves the dragged node so that its handle's centre lies on a scene point, and holds it there
    // for a few moves: the handle looks at what lies under it before each move moves the node.
    void rest(TLDragTargetItem* target, const QPointF& at)
    {
        const QPointF to = last + (at - target->sceneBoundingRect().center());
        for (int i = 0; i < 3; ++i)
            send(QEvent::GraphicsSceneMouseMove, to);
    }

    TLTransformerNode* a = nullptr;
    TLTransformerNode* b = nullptr;
    TLTransformerNode* n = nullptr;
    TLFeatLink* link = nullptr;
};

} // namespace

// The drag-to-connect handle beside a dragged node: where it shows, what it lights, and connecting on
// release or after holding still, as one undo step.
class TestDragTarget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zyvtest::loadCatalogue(); }
    void cleanup() { dragSettings()->remove(TLSettingsMgr::kDragAndInsertTransformerKey); }

    void placement_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("inputs");
        QTest::addColumn<int>("modifiers");
        // 0 hidden, -1 left of the node, 1 right of it.
        QTest::addColumn<int>("side");
        QTest::newRow("both sides: the input side on the left") << true << 1 << int(Qt::NoModifier) << -1;
        QTest::newRow("Alt alone: the output side on the right") << true << 1 << int(Qt::AltModifier) << 1;
        QTest::newRow("Alt and Shift: left (the tests are exact)")
            << true << 1 << int(Qt::AltModifier | Qt::ShiftModifier) << -1;
        QTest::newRow("Shift alone hides it") << true << 1 << int(Qt::ShiftModifier) << 0;
        QTest::newRow("Control: the input side on the left") << true << 1 << int(Qt::ControlModifier) << -1;
        QTest::newRow("outputs only: always right") << true << 0 << int(Qt::NoModifier) << 1;
        QTest::newRow("setting off") << false << 1 << int(Qt::NoModifier) << 0;
        QTest::newRow("setting off, outputs only") << false << 0 << int(Qt::NoModifier) << 0;
    }
    void placement()
    {
        QFETCH(bool, enabled);
        QFETCH(int, inputs);
        QFETCH(int, modifiers);
        QFETCH(int, side);
        dragSettings()->setValue(TLSettingsMgr::kDragAndInsertTransformerKey, enabled);
        MouseCanvas c;
        TLTransformerNode* node =
            c.d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("N"), QPointF(), TLObject::INVALID_ID,
                                       inputs, 1);
        flush(c.d.notifier());
        TLTopLevelGraphicsItem* item = c.top(node);
        TLDragTargetItem* target = item->dragTarget();
        QVERIFY(target);
        QCOMPARE(target->objectName(), QStringLiteral("DragTarget+") + QString::number(node->id()));
        QVERIFY(!target->isVisible());
        QCOMPARE(target->sideFlags(), TLDragTargetItem::OutputSide | (inputs ? TLDragTargetItem::InputSide : 0));

        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
        event.setModifiers(Qt::KeyboardModifiers(modifiers));
        target->relocate(&event);
        QCOMPARE(target->isVisible(), side != 0);
        const QRectF node_ = item->boundingRect();
        if (side < 0)
            QVERIFY(target->pos().x() < node_.left());
        if (side > 0)
            QVERIFY(target->pos().x() > node_.right());
        // Without an event (no drag) it hides.
        target->relocate(nullptr);
        QVERIFY(!target->isVisible());
    }

    // Held still over a link, the handle lights it and after the wait splices the node in, once; the
    // drag goes on, and the whole gesture is one "Connect" step that Ctrl+Z takes back.
    void holdingStillOverALinkConnectsOnce()
    {
        TargetCanvas c;
        TLTopLevelGraphicsItem* moved = c.top(c.n);
        TLDragTargetItem* target = moved->dragTarget();
        TLLinkComponentGraphicsItem* linkItem = c.linkItem();
        QVERIFY(target && linkItem);
        const QPointF start = moved->pos();
        const int before = c.steps();
        const QPointF middle = linkItem->mapToScene(linkItem->anchorPoint(-1));

        c.pickUp(moved);
        QVERIFY(target->isVisible());
        QVERIFY(!target->candidate());
        c.rest(target, middle);
        // Snapping gave way to the link under the handle: the node is where the mouse put it.
        QCOMPARE(target->sceneBoundingRect().center(), middle);
        QCOMPARE(target->candidate(), linkItem);
        QCOMPARE(linkItem->highlightStack(), QList<TLObjProps::HighlightType>{TLObjProps::DragConnect});
        QVERIFY(target->holdTimer()->isActive());
        QCOMPARE(target->holdTimer()->interval(), 1500);

        // The wait ends.
        QMetaObject::invokeMethod(target->holdTimer(), "timeout");
        flush(c.d.notifier());
        QCOMPARE(targetLinkNames(c.d.main()), (QStringList{QStringLiteral("A>N"), QStringLiteral("N>B")}));
        QVERIFY(!target->isVisible());
        QVERIFY(!target->candidate());
        QVERIFY(!c.d.main()->linkWithID(c.link->id()));

        // The drag goes on: the handle shows again and finds nothing new (the links are the node's own).
        c.send(QEvent::GraphicsSceneMouseMove, c.last + QPointF(0, 2));
        c.send(QEvent::GraphicsSceneMouseMove, c.last + QPointF(0, 2));
        QVERIFY(target->isVisible());
        QVERIFY(!target->candidate());
        c.send(QEvent::GraphicsSceneMouseRelease, c.last);
        flush(c.d.notifier());
        QVERIFY(!target->isVisible());
        QCOMPARE(targetLinkNames(c.d.main()).size(), 2);
        QCOMPARE(c.steps(), before + 1);
        QVERIFY(c.d.superDoc->operationStack().undoText().startsWith(QLatin1String("Connect")));

        c.d.superDoc->operationStack().undo();
        flush(c.d.notifier());
        QCOMPARE(targetLinkNames(c.d.main()), QStringList{QStringLiteral("A>B")});
        QCOMPARE(moved->pos(), start);
    }

    // Released over a link, the node goes into it at once; moving off a link puts its light out.
    void releaseOverALinkConnectsAndMovingOffForgetsIt()
    {
        TargetCanvas c;
        TLTopLevelGraphicsItem* moved = c.top(c.n);
        TLDragTargetItem* target = moved->dragTarget();
        TLLinkComponentGraphicsItem* linkItem = c.linkItem();
        const QPointF middle = linkItem->mapToScene(linkItem->anchorPoint(-1));
        c.pickUp(moved);
        c.rest(target, middle);
        QCOMPARE(target->candidate(), linkItem);
        c.rest(target, middle + QPointF(0, 300));
        QVERIFY(!target->candidate());
        QVERIFY(!linkItem->isHighlighted());
        // The wait ending without a candidate connects nothing.
        QMetaObject::invokeMethod(target->holdTimer(), "timeout");
        flush(c.d.notifier());
        QCOMPARE(targetLinkNames(c.d.main()), QStringList{QStringLiteral("A>B")});

        // One move onto the link, and the pointer rests there: the handle lights it at once.
        c.send(QEvent::GraphicsSceneMouseMove, c.last + (middle - target->sceneBoundingRect().center()));
        QCOMPARE(target->candidate(), linkItem);
        c.send(QEvent::GraphicsSceneMouseRelease, c.last);
        flush(c.d.notifier());
        QCOMPARE(targetLinkNames(c.d.main()), (QStringList{QStringLiteral("A>N"), QStringLiteral("N>B")}));
        QVERIFY(!target->holdTimer()->isActive());
    }

    // With the setting off or Shift held, nothing is lit and a release over the link only moves.
    void offOrShiftOnlyMoves_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("setting off") << false << int(Qt::NoModifier);
        QTest::newRow("Shift held") << true << int(Qt::ShiftModifier);
    }
    void offOrShiftOnlyMoves()
    {
        QFETCH(bool, enabled);
        QFETCH(int, modifiers);
        dragSettings()->setValue(TLSettingsMgr::kDragAndInsertTransformerKey, enabled);
        TargetCanvas c;
        TLTopLevelGraphicsItem* moved = c.top(c.n);
        TLDragTargetItem* target = moved->dragTarget();
        TLLinkComponentGraphicsItem* linkItem = c.linkItem();
        const QPointF middle = linkItem->mapToScene(linkItem->anchorPoint(-1));
        const auto held = Qt::KeyboardModifiers(modifiers);
        c.pickUp(moved, held);
        // Where the handle would be on the left of the node.
        const QPointF to = c.last + (middle - moved->mapToScene(moved->boundingRect().topLeft()));
        c.send(QEvent::GraphicsSceneMouseMove, to, held);
        c.send(QEvent::GraphicsSceneMouseMove, to, held);
        QVERIFY(!target->isVisible());
        QVERIFY(!target->candidate());
        QVERIFY(!linkItem->isHighlighted());
        c.send(QEvent::GraphicsSceneMouseRelease, c.last, held);
        flush(c.d.notifier());
        QCOMPARE(targetLinkNames(c.d.main()), QStringList{QStringLiteral("A>B")});
    }

    // The dragged node's own links and ports are never candidates; another node's port on a side it
    // can connect is.
    void ownLinksAndPortsAreNoTargets()
    {
        TargetCanvas c;
        TLTopLevelGraphicsItem* moved = c.top(c.b);
        TLDragTargetItem* target = moved->dragTarget();
        c.pickUp(moved);
        QVERIFY(target->isVisible());
        // Its own input port and the link into it lie well within 60 of the handle; A is far away.
        QVERIFY(!target->hasNearTargets(60));
        // A's output port: B can be fed there.
        TLTopLevelGraphicsItem* feeder = c.top(c.a);
        const QPointF port = c.canvas.sceneController()
                                 ->graphicsItemForID(c.a->outputs().first()->id())
                                 ->sceneBoundingRect()
                                 .center();
        c.rest(target, port);
        QVERIFY(target->candidate());
        QCOMPARE(target->candidate()->topLevelCanvasItem(), feeder);
        QCOMPARE(target->candidate()->objectInfo()->objectType(), TLObjProps::FeaturePort);
        QVERIFY(target->hasNearTargets(0));
        // Moved off again before the release: nothing connects.
        c.rest(target, port + QPointF(0, 400));
        QVERIFY(!target->candidate());
        c.send(QEvent::GraphicsSceneMouseRelease, c.last);
        flush(c.d.notifier());
        QCOMPARE(targetLinkNames(c.d.main()), QStringList{QStringLiteral("A>B")});
    }
};

ZYV_TEST_MAIN(TestDragTarget)
#include "tst_dragtarget.moc"
