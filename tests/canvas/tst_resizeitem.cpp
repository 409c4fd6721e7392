#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlresizeitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tltransformernode.h"

#include <QGraphicsSceneMouseEvent>

using namespace canvasfixture;

namespace {

// Nodes on a shown canvas whose grips are pressed and dragged by mouse events sent to the scene.
struct GripCanvas : MouseCanvas
{
    TLTopLevelGraphicsItem* sorter(const QString& name, const QPointF& at) { return addSorter(name, at); }
    // A drag of one grip of an item by an offset (in two moves), released there.
    void dragGrip(TLTopLevelGraphicsItem* item, int handle, const QPointF& offset)
    {
        TLResizeItem* grips = item->resizeItem();
        down = last = grips->mapToScene(grips->grip(handle).center());
        send(QEvent::GraphicsSceneMousePress, down);
        send(QEvent::GraphicsSceneMouseMove, down + offset / 2);
        send(QEvent::GraphicsSceneMouseMove, down + offset);
        send(QEvent::GraphicsSceneMouseRelease, down + offset);
        flush(d.notifier());
    }
    QRectF body(TLTopLevelGraphicsItem* item) const { return item->container()->sceneBoundingRect(); }
};

// The grips an item holds already, without making them.
TLResizeItem* madeGrips(const TLTopLevelGraphicsItem* item)
{
    const QList<QGraphicsItem*> children = item->childItems();
    for (QGraphicsItem* child : children)
        if (auto* grips = dynamic_cast<TLResizeItem*>(child))
            return grips;
    return nullptr;
}

} // namespace

// The resize grips of nodes: which grips a size policy gives and which one lies under a point, the
// cursors, a drag that resizes the node and the other selected ones in one undo step, and the minimum
// size that stops a drag.
class TestResizeItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zyvtest::loadCatalogue(); }

    // A transformer's width may change: left and right strips only.
    void widthOnlyGripsAndCursor()
    {
        GripCanvas c;
        TLTopLevelGraphicsItem* item = c.sorter(QStringLiteral("A"), QPointF(0, 0));
        TLResizeItem* grips = item->resizeItem();
        QVERIFY(grips);
        QCOMPARE(grips->sizePolicy(), int(TLResizeItem::kWidthBit));
        QVERIFY(grips->isVisible());
        QVERIFY(grips->grip(TLResizeItem::Top).isEmpty());
        QCOMPARE(grips->getHandleUnderPoint(grips->grip(TLResizeItem::Left).center()), int(TLResizeItem::Left));
        QCOMPARE(grips->getHandleUnderPoint(grips->grip(TLResizeItem::Right).center()), int(TLResizeItem::Right));
        QCOMPARE(grips->getHandleUnderPoint(grips->boundingRect().center()), int(TLResizeItem::NoHandle));
        grips->updateCursor(grips->grip(TLResizeItem::Right).center());
        QCOMPARE(grips->cursor().shape(), Qt::SizeHorCursor);
        // Over no grip the cursor stays as it was.
        grips->updateCursor(grips->boundingRect().center());
        QCOMPARE(grips->cursor().shape(), Qt::SizeHorCursor);
        // Read-only: no grips.
        item->setEditable(false);
        QVERIFY(!grips->isVisible());
    }

    // A bookmark may change both ways: a frame of strips with corner squares, which a point finds first.
    void bothWaysCornersFirst_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<int>("cursor");
        QTest::newRow("top-left") << int(TLResizeItem::Top | TLResizeItem::Left) << int(Qt::SizeFDiagCursor);
        QTest::newRow("top-right") << int(TLResizeItem::Top | TLResizeItem::Right) << int(Qt::SizeBDiagCursor);
        QTest::newRow("bottom-left") << int(TLResizeItem::Bottom | TLResizeItem::Left) << int(Qt::SizeBDiagCursor);
        QTest::newRow("bottom-right") << int(TLResizeItem::Bottom | TLResizeItem::Right) << int(Qt::SizeFDiagCursor);
        QTest::newRow("top") << int(TLResizeItem::Top) << int(Qt::SizeVerCursor);
        QTest::newRow("left") << int(TLResizeItem::Left) << int(Qt::SizeHorCursor);
    }
    void bothWaysCornersFirst()
    {
        QFETCH(int, handle);
        QFETCH(int, cursor);
        GripCanvas c;
        TLBookmarkNode* mark = c.d.main()->addBookmark(QStringLiteral("Mark"), QRectF(0, 0, 400, 200));
        flush(c.d.notifier());
        TLResizeItem* grips = c.top(mark)->resizeItem();
        QVERIFY(grips);
        QCOMPARE(grips->sizePolicy(), int(TLResizeItem::kBoth));
        // A corner square's outer corner lies in no strip; a strip's middle in no corner.
        const QRectF r = grips->grip(handle);
        const QPointF at = (handle & (handle - 1)) ? r.topLeft() + QPointF(0.5, 0.5) : r.center();
        QCOMPARE(grips->getHandleUnderPoint(at), handle);
        grips->updateCursor(at);
        QCOMPARE(int(grips->cursor().shape()), cursor);
        // The shape is the band around the frame, not its inside.
        QVERIFY(grips->shape().contains(grips->grip(TLResizeItem::Left).center()));
        QVERIFY(!grips->shape().contains(grips->mapFromScene(c.body(c.top(mark)).center())));
    }

    // The right grip of one of two selected transformers widens both by the same amount, in one undo
    // step; a grip of a node that is not selected resizes it alone.
    void selectedNodesGrowTogether()
    {
        GripCanvas c;
        TLTopLevelGraphicsItem* a = c.sorter(QStringLiteral("A"), QPointF(0, 0));
        TLTopLevelGraphicsItem* b = c.sorter(QStringLiteral("LongerName"), QPointF(0, -300));
        a->setSelected(true);
        b->setSelected(true);
        const double aWidth = c.body(a).width();
        const double aHeight = c.body(a).height();
        const double bWidth = c.body(b).width();
        const double bLeft = c.body(b).left();
        const int before = c.steps();
        // The grip's middle lies outside the edge: the edge follows the pointer to where it is let go.
        const TLResizeItem* grips = a->resizeItem();
        const double grow = grips->mapToScene(grips->grip(TLResizeItem::Right).center()).x() + 57 - c.body(a).right();
        c.dragGrip(a, TLResizeItem::Right, QPointF(57, 0));
        QCOMPARE(c.body(a).width(), aWidth + grow);
        QCOMPARE(c.body(b).width(), bWidth + grow);
        QCOMPARE(c.body(b).left(), bLeft);
        // Only the width may change: the heights stay.
        QCOMPARE(c.body(a).height(), aHeight);
        QCOMPARE(c.steps(), before + 1);
        c.d.superDoc->operationStack().undo();
        flush(c.d.notifier());
        QCOMPARE(c.body(a).width(), aWidth);
        QCOMPARE(c.body(b).width(), bWidth);

        // b alone selected, a's grip dragged: the selection is cleared and only a changes.
        a->setSelected(false);
        c.dragGrip(a, TLResizeItem::Right, QPointF(30, 0));
        QVERIFY(!b->isSelected());
        QCOMPARE(c.body(a).width(), aWidth + grow - 27);
        QCOMPARE(c.body(b).width(), bWidth);
    }

    // Grips are made when the node is about to be painted up close, or when asked for; far out none
    // are made, and those asked for there draw nothing. Made late, they stand at the node's edges as
    // they are then, also after a change of its size and after the canvas turned read-only.
    void gripsAreMadeWhenNeeded()
    {
        GripCanvas c;
        TLGraphicsScene* scene = c.canvas.scene();
        const QPointF away(4000, -4000); // out of the view's sight: nothing paints it
        scene->setSimplified(true);
        TLTopLevelGraphicsItem* far = c.sorter(QStringLiteral("Far"), away);
        scene->makeDetailIn(c.body(far).adjusted(-50, -50, 50, 50));
        QVERIFY(!madeGrips(far));
        TLResizeItem* asked = far->resizeItem();
        QVERIFY(asked && asked == madeGrips(far));
        QVERIFY(asked->flags() & QGraphicsItem::ItemHasNoContents);
        scene->setSimplified(false);
        QVERIFY(!(asked->flags() & QGraphicsItem::ItemHasNoContents));

        TLTransformerNode* node = c.d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Near"),
                                                             away + QPointF(0, -400));
        flush(c.d.notifier());
        TLTopLevelGraphicsItem* near = c.top(node);
        node->setSize(QSizeF(c.body(near).width() + 120, node->size().height()));
        flush(c.d.notifier());
        QVERIFY(!madeGrips(near));
        // Only the edge's reach of the area is needed: the grips stand out of the body by that much.
        const QRectF body = c.body(near);
        scene->makeDetailIn(QRectF(body.right() + 1, body.top(), 2, body.height()));
        TLResizeItem* grips = madeGrips(near);
        QVERIFY(grips);
        QCOMPARE(grips->mapRectToScene(grips->grip(TLResizeItem::Right)).left(), body.right());
        QCOMPARE(grips->mapRectToScene(grips->grip(TLResizeItem::Left)).right(), body.left());

        c.canvas.sceneController()->setSceneReadOnly(true);
        TLTopLevelGraphicsItem* late = c.sorter(QStringLiteral("Late"), away + QPointF(0, -800));
        QVERIFY(late->resizeItem());
        QVERIFY(!late->resizeItem()->isVisible());
    }

    // Dragged past the minimum width, the left grip stops with the right edge where it was.
    void leftGripStopsAtTheMinimum()
    {
        GripCanvas c;
        TLTopLevelGraphicsItem* a = c.sorter(QStringLiteral("A"), QPointF(0, 0));
        const double narrowest = c.body(a).width(); // a short name: the node stands at its minimum
        c.dragGrip(a, TLResizeItem::Right, QPointF(100, 0));
        const QRectF wide = c.body(a);
        QVERIFY(wide.width() > narrowest + 90);
        c.dragGrip(a, TLResizeItem::Left, QPointF(wide.width() + 100, 0));
        QCOMPARE(c.body(a).width(), narrowest);
        QCOMPARE(qRound(c.body(a).right()), qRound(wide.right()));
    }
};

ZYV_TEST_MAIN(TestResizeItem)
#include "tst_resizeitem.moc"
