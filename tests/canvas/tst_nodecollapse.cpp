#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"

#include "actions/nodetogglecollapseaction.h"
#include "canvas/tlabstractcanvasbutton.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlnodecomponentgraphicsitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "catalogue/transformermgr.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

using namespace canvasfixture;

namespace {

// A bookmark on a shown canvas.
struct CollapseCanvas
{
    CollapseCanvas() : canvas(d.main())
    {
        bookmark = d.main()->addBookmark(QStringLiteral("Group"), QRectF(0, 0, 400, 200));
        canvas.resize(900, 600);
        canvas.show();
        settle();
    }
    void settle()
    {
        flush(d.notifier());
        zyvtest::drainEvents();
    }
    TLNodeComponentGraphicsItem* body() const
    {
        return qobject_cast<TLNodeComponentGraphicsItem*>(canvas.sceneController()->graphicsItemForID(bookmark->id()));
    }
    // Clicks the collapse button of the bookmark's banner.
    void clickCollapseButton()
    {
        QGraphicsItem* button = body()->bannerItems().value(TLObjProps::ExpandButton);
        QVERIFY(button);
        const QPointF at = button->boundingRect().center();
        for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
            QGraphicsSceneMouseEvent event(type);
            event.setButton(Qt::LeftButton);
            event.setPos(at);
            canvas.scene()->sendEvent(button, &event);
        }
        settle();
    }

    CanvasDoc d;
    mutable TLCanvas canvas;
    TLBookmarkNode* bookmark = nullptr;
};

} // namespace

// Collapsing and expanding a node from its banner: one undoable step each way, none on a read-only
// canvas.
class TestNodeCollapse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        zyvtest::loadCatalogue();
    }

    void buttonTogglesCollapseAsOneStep()
    {
        CollapseCanvas c;
        QVERIFY(c.body());
        QVERIFY(!c.bookmark->isCollapsed());
        const int before = c.d.superDoc->operationStack().count();
        c.clickCollapseButton();
        QVERIFY(c.bookmark->isCollapsed());
        QCOMPARE(c.d.superDoc->operationStack().count(), before + 1);
        QCOMPARE(c.d.superDoc->operationStack().lastDescriptions(1), QStringList{QStringLiteral("Collapse Node")});
        c.clickCollapseButton();
        QVERIFY(!c.bookmark->isCollapsed());
        QCOMPARE(c.d.superDoc->operationStack().lastDescriptions(1), QStringList{QStringLiteral("Expand Node")});
        c.d.superDoc->operationStack().undo();
        c.settle();
        QVERIFY(c.bookmark->isCollapsed());
    }

    void readOnlyCanvasDoesNotCollapse()
    {
        CollapseCanvas c;
        c.canvas.toggleReadOnly();
        NodeToggleCollapseAction action(&c.canvas, c.bookmark->id(), nullptr);
        QCOMPARE(action.objectName(), QStringLiteral("ToggleCollapse"));
        QVERIFY(!action.isEnabled());
        const int before = c.d.superDoc->operationStack().count();
        action.onToggled(true);
        c.clickCollapseButton();
        QVERIFY(!c.bookmark->isCollapsed());
        QCOMPARE(c.d.superDoc->operationStack().count(), before);
    }

    void squareClipOnlyForALoneDrawnBanner()
    {
        CollapseCanvas c;
        // A bookmark's frame is no banner that draws itself, and nothing of it is clipped: it has
        // no clipping layer at all (one is made only for what it clips).
        TLTopLevelGraphicsItem* top = c.body()->topLevelCanvasItem();
        QVERIFY(top);
        QVERIFY(!top->container()->clippingLayer());
        QCOMPARE(c.body()->parentItem(), top->container());
        // A transformer with entries keeps the rounded clip while its corners show.
        TLTransformerNode* t =
            c.d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("S"), QPointF(600, 0));
        c.settle();
        TLGraphicsItem* node = c.canvas.sceneController()->graphicsItemForID(t->id());
        QVERIFY(node);
        GraphicsItemContainer* layer = node->topLevelCanvasItem()->container()->clippingLayer();
        QVERIFY(layer->flags() & QGraphicsItem::ItemClipsChildrenToShape);
        QVERIFY(layer->cornerRadius() > 0);
        c.canvas.setZoomLevel(100);
        const QRectF bounds = layer->boundingRect();
        QVERIFY(!layer->shape().contains(bounds.topLeft() + QPointF(0.5, 0.5)));
        // Zoomed out until the corners are below two pixels, the clip is square.
        c.canvas.setZoomLevel(10);
        QVERIFY(layer->shape().contains(bounds.topLeft() + QPointF(0.5, 0.5)));
        QCOMPARE(layer->shape().boundingRect(), bounds);
    }
};

ZYV_TEST_MAIN(TestNodeCollapse)
#include "tst_nodecollapse.moc"
