#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlfeaturecountitem.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlhighlightitem.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tlportcanvasitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "catalogue/transformermgr.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QApplication>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>

using namespace canvasfixture;

namespace {

// Two transformers joined by a link with two bends, on a shown canvas.
struct EditCanvas
{
    EditCanvas() : canvas(d.main())
    {
        a = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(0, 0));
        b = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(600, -300));
        link = d.main()->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
        canvas.resize(1000, 700);
        canvas.show();
        settle();
    }
    void settle()
    {
        flush(d.notifier());
        zyvtest::drainEvents();
    }
    // Puts bends at two scene points.
    void bend(const QPointF& one, const QPointF& two)
    {
        TLGraphicsItemDelegate* delegate = canvas.sceneController();
        link->setPoints({delegate->mapToDoc(one), delegate->mapToDoc(two)});
        link->notifyOfChange(TLObjProps::LinkPointsModified);
        settle();
    }
    TLLinkComponentGraphicsItem* item() const
    {
        return qobject_cast<TLLinkComponentGraphicsItem*>(canvas.sceneController()->graphicsItemForID(link->id()));
    }
    int steps() const { return d.superDoc->operationStack().count(); }

    CanvasDoc d;
    mutable TLCanvas canvas;
    TLTransformerNode* a = nullptr;
    TLTransformerNode* b = nullptr;
    TLFeatLink* link = nullptr;
};

// A mouse event at an item position, as the scene would deliver it.
void editingSend(QGraphicsItem* item, QEvent::Type type, const QPointF& pos, const QPointF& pressedAt)
{
    QGraphicsSceneMouseEvent event(type);
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setPos(pos);
    event.setLastPos(pos);
    event.setScenePos(item->mapToScene(pos));
    event.setScreenPos(item->mapToScene(pos).toPoint());
    event.setButtonDownPos(Qt::LeftButton, pressedAt);
    event.setButtonDownScreenPos(Qt::LeftButton, item->mapToScene(pressedAt).toPoint());
    item->scene()->sendEvent(item, &event);
}

} // namespace

// How a link follows its ports and answers hit tests, and how the user edits it on the canvas.
class TestLinkEditing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        zyvtest::loadCatalogue();
    }

    void hitTestsOnABentLink()
    {
        EditCanvas c;
        c.bend(QPointF(300, 100), QPointF(300, 400));
        TLLinkComponentGraphicsItem* l = c.item();
        QVERIFY(l);
        const QList<QPointF> v = l->visiblePoints();
        QCOMPARE(v.size(), 4);
        QCOMPARE(l->bendPoints().size(), 2);
        // Nearest visible point minus one: the stems' inner ends are -1 and the bend count.
        QCOMPARE(l->nearPoint(v[0] + QPointF(1, 1)), -1);
        QCOMPARE(l->nearPoint(v[1] + QPointF(-2, 3)), 0);
        QCOMPARE(l->nearPoint(v[3] + QPointF(2, 0)), 2);
        // Beside the vertical middle segment.
        const QPointF middle = (v[1] + v[2]) / 2;
        QCOMPARE(l->segment(middle + QPointF(6, 0)), 1);
        // The foot of the perpendicular lies on the segment; beyond its ends there is none.
        QCOMPARE(l->findIntercept(middle + QPointF(6, 0), 1), middle);
        QCOMPARE(l->findIntercept(v[2] + QPointF(0, 50), 1), QPointF());
        QCOMPARE(l->findIntercept(middle, 7), QPointF());
        // Stems: a box around each, stopping short of the inner end.
        const QList<QPointF> p = l->points();
        QVERIFY(l->pointInStem(p[0] + QPointF(2, 10)));
        QVERIFY(l->pointInStem(p.last() - QPointF(2, -10)));
        QVERIFY(!l->pointInStem(middle));
    }

    void linkWithoutBendsHasOneSegment()
    {
        EditCanvas c;
        TLLinkComponentGraphicsItem* l = c.item();
        QCOMPARE(l->visiblePoints().size(), 2);
        QCOMPARE(l->segment(QPointF(-5000, 9000)), 0);
        // Along the path (the body first, then the stems): the body's middle lies between its quarters.
        const QList<QPointF> v = l->visiblePoints();
        const double first = l->distanceTo(v[0] + (v[1] - v[0]) / 4);
        const double middle = l->distanceTo(l->anchorPoint(-1));
        const double last = l->distanceTo(v[0] + (v[1] - v[0]) * 3 / 4);
        QVERIFY(first < middle);
        QVERIFY(middle < last);
        QVERIFY(last < 1);
    }

    void followsAMovedNode()
    {
        EditCanvas c;
        TLLinkComponentGraphicsItem* l = c.item();
        TLPortCanvasItem* to = l->toPort();
        QVERIFY(to);
        const QPointF before = l->endPoint();
        to->topLevelCanvasItem()->moveBy(40, 25);
        QCOMPARE(l->endPoint(), before + QPointF(40, 25));
        QCOMPARE(l->mapToScene(l->endPoint()), to->mapToScene(to->linkAttachPoint()));
    }

    void draggingAVertexIsOneUndoStep()
    {
        EditCanvas c;
        c.bend(QPointF(300, 100), QPointF(300, 400));
        TLLinkComponentGraphicsItem* l = c.item();
        const QPointF vertex = l->visiblePoints()[1];
        const int before = c.steps();
        TLGraphicsItemDelegate* delegate = c.canvas.sceneController();
        delegate->startChanges();
        editingSend(l, QEvent::GraphicsSceneMousePress, vertex, vertex);
        QCOMPARE(l->dragIndex(), 0);
        // A move shorter than the drag distance reports nothing.
        editingSend(l, QEvent::GraphicsSceneMouseMove, vertex + QPointF(1, 0), vertex);
        QCOMPARE(l->bendPoints()[0], vertex);
        const QPointF target = vertex + QPointF(60, -30);
        editingSend(l, QEvent::GraphicsSceneMouseMove, target, vertex);
        QCOMPARE(l->bendPoints()[0], target);
        editingSend(l, QEvent::GraphicsSceneMouseRelease, target, vertex);
        QCOMPARE(l->dragIndex(), -2);
        delegate->applyChanges();
        c.settle();
        QCOMPARE(c.steps(), before + 1);
        QCOMPARE(c.link->points().first(), delegate->mapToDoc(l->mapToScene(target)));
        c.d.superDoc->operationStack().undo();
        c.settle();
        QCOMPARE(c.item()->bendPoints()[0], vertex);
    }

    void doubleClickAddsAVertex()
    {
        EditCanvas c;
        c.bend(QPointF(300, 100), QPointF(300, 400));
        TLLinkComponentGraphicsItem* l = c.item();
        const QList<QPointF> v = l->visiblePoints();
        const QPointF middle = (v[1] + v[2]) / 2;
        const int before = c.steps();
        editingSend(l, QEvent::GraphicsSceneMouseDoubleClick, middle, middle);
        c.settle();
        QCOMPARE(c.steps(), before + 1);
        QCOMPARE(c.link->points().size(), 3);
        QCOMPARE(c.item()->bendPoints()[1], middle);
        // A double click on a stem does nothing.
        const QList<QPointF> p = c.item()->points();
        editingSend(c.item(), QEvent::GraphicsSceneMouseDoubleClick, p[0] + QPointF(2, 0), p[0] + QPointF(2, 0));
        c.settle();
        QCOMPARE(c.link->points().size(), 3);
    }

    void readOnlyCanvasTakesNoLinkEdits()
    {
        EditCanvas c;
        c.bend(QPointF(300, 100), QPointF(300, 400));
        c.canvas.toggleReadOnly();
        c.settle();
        TLLinkComponentGraphicsItem* l = c.item();
        QVERIFY(!l->isEditable());
        const QPointF vertex = l->visiblePoints()[1];
        editingSend(l, QEvent::GraphicsSceneMousePress, vertex, vertex);
        QCOMPARE(l->dragIndex(), -2);
    }

    // A link end dropped on another port: one "Reconnect Link" step; on the port it has, or on a
    // read-only canvas, nothing.
    void reconnectingAnEndIsOneStep()
    {
        EditCanvas c;
        TLTransformerNode* other =
            c.d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("C"), QPointF(600, 0));
        c.settle();
        TLCanvasSceneController* controller = c.canvas.sceneController();
        controller->reconnectLink(c.item(), c.b->inputs().first()->id());
        QCOMPARE(c.steps(), 0);
        controller->reconnectLink(c.item(), other->inputs().first()->id());
        QCOMPARE(c.steps(), 1);
        QCOMPARE(c.d.superDoc->operationStack().undoText(), QStringLiteral("Reconnect Link"));
        QCOMPARE(c.link->toPortId(), other->inputs().first()->id());
        c.d.superDoc->operationStack().undoLast();
        QCOMPARE(c.link->toPortId(), c.b->inputs().first()->id());
        c.canvas.toggleReadOnly();
        c.settle();
        controller->reconnectLink(c.item(), other->inputs().first()->id());
        QCOMPARE(c.link->toPortId(), c.b->inputs().first()->id());
    }

    void hoverTracksTheNearestVertex()
    {
        EditCanvas c;
        // A slanted middle segment: the hover probe is vertical, so it never meets a vertical one.
        c.bend(QPointF(300, 100), QPointF(500, 400));
        TLLinkComponentGraphicsItem* l = c.item();
        const QList<QPointF> v = l->visiblePoints();
        const QPointF foot = v[1] + (v[2] - v[1]) / 10;
        QGraphicsSceneHoverEvent move(QEvent::GraphicsSceneHoverMove);
        move.setPos(foot + QPointF(3, -2));
        c.canvas.scene()->sendEvent(l, &move);
        QCOMPARE(l->hoverIndex(), 1);
        // The foot is computed in single precision.
        QVERIFY(QLineF(l->hoverPosition(), foot).length() < 1e-3);
        QCOMPARE(l->getHoveredSegment().first, v[1]);
        QCOMPARE(l->getHoveredSegment().second, v[2]);
        // Any change of geometry forgets the hover.
        l->resize();
        QCOMPARE(l->hoverIndex(), -2);
        QCOMPARE(l->getHoveredSegment().first, QPointF());
        QCOMPARE(l->getHoveredSegment().second, QPointF());
    }

    void highlightBandFollowsTheBodyOnly()
    {
        EditCanvas c;
        TLLinkComponentGraphicsItem* l = c.item();
        auto* band = dynamic_cast<TLLinkHighlightItem*>(l->highlightItem(true));
        QVERIFY(band);
        QCOMPARE(band->highlightWidth(), l->getPenWidth() + 20.0);
        QVERIFY(!band->shape().isEmpty());
        // The band lies along the body, not along the stems.
        const QList<QPointF> p = l->points();
        QVERIFY(!band->shape().contains(p[0]));
        QVERIFY(band->shape().contains((p[1] + p[2]) / 2));
        // A hidden link's body is not drawn, nor is its band.
        c.link->setHidden(true);
        c.settle();
        QVERIFY(l->paintPathHidden());
        QVERIFY(band->shape().isEmpty());
    }

    void countLabelSitsOnTheLink()
    {
        EditCanvas c;
        TLLinkComponentGraphicsItem* l = c.item();
        TLLinkFeatureCountItem* label = l->countLabel();
        QVERIFY(label);
        QCOMPARE(label->parentItem(), l);
        QVERIFY(!label->isVisible());
        QCOMPARE(l->textRect(), label->boundingRect());
        QCOMPARE(label->textRect().center(), l->anchorPoint(-1));
    }

    // A count arriving on a link shows its label on the link, which sits in its container: found
    // where it stands, drawn when only its own area is drawn, and in the view once scrolled there
    // from far away.
    void countLabelArrivesAndShows()
    {
        EditCanvas c;
        TLLinkComponentGraphicsItem* l = c.item();
        QCOMPARE(l->parentItem(), l->topLevelCanvasItem()->container());
        c.canvas.view()->centerOn(QPointF(-20000, -20000));
        c.canvas.view()->viewport()->repaint();
        c.d.superDoc->updateFeatureCount({{-1, {{c.link->id(), 1234}}}});
        c.settle();
        TLLinkFeatureCountItem* label = l->countLabel();
        QVERIFY(label->isVisible());
        QCOMPARE(label->getLabel(), QStringLiteral("1234"));
        // Hovered, the label is a filled box.
        QGraphicsScene* scene = c.canvas.scene();
        QGraphicsSceneHoverEvent hover(QEvent::GraphicsSceneHoverEnter);
        scene->sendEvent(label, &hover);
        QVERIFY(label->isLabelHovered());
        const QColor fill =
            TLGUITheme::instance()->featureCountFillColour(TLObjProps::CountNormal, true, false);
        const QRectF box = label->mapRectToScene(label->textRect());
        QVERIFY(scene->items(box.center()).contains(label));
        const auto count = [&fill](const QImage& image) {
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += QColor(image.pixel(x, y)).rgb() == fill.rgb();
            return n;
        };
        QImage alone(box.size().toSize(), QImage::Format_ARGB32);
        alone.fill(Qt::white);
        {
            QPainter painter(&alone);
            scene->render(&painter, QRectF(QPointF(0, 0), box.size()), box);
        }
        QVERIFY(count(alone) > 0);
        c.canvas.view()->centerOn(box.center());
        c.settle();
        const QRect inView = c.canvas.view()->mapFromScene(box).boundingRect();
        QVERIFY(count(c.canvas.view()->viewport()->grab(inView).toImage()) > 0);
    }
};

ZYV_TEST_MAIN(TestLinkEditing)
#include "tst_linkediting.moc"
