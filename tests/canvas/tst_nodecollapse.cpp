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
#include <QImage>
#include <QPainter>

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

    // Up close the button's drawn triangle is laid from a mask it keeps: after each click it shows the
    // new state, with the pixels the painter draws (an unpremultiplied image, which no mask serves).
    void buttonShowsEachStateAsThePainterDrawsIt()
    {
        CollapseCanvas c;
        // (Painted here alone, not also by the view at its own place within a pixel.)
        c.canvas.hide();
        auto* button = dynamic_cast<TLAbstractCanvasButton*>(c.body()->bannerItems().value(TLObjProps::ExpandButton));
        QVERIFY(button);
        const auto paint = [&](QImage::Format format) {
            QImage image(40, 40, format);
            image.fill(Qt::white);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(QPointF(10.25, 10.5) - button->boundingRect().topLeft());
            button->paint(&p, nullptr, nullptr);
            p.end();
            return image.convertToFormat(QImage::Format_ARGB32);
        };
        QList<QImage> shown;
        for (int click = 0; click < 3; ++click) {
            if (click > 0)
                c.clickCollapseButton();
            QCOMPARE(button->isChecked(), click == 1);
            const QImage drawn = paint(QImage::Format_ARGB32);
            QImage blank(drawn.size(), drawn.format());
            blank.fill(Qt::white);
            QVERIFY(drawn != blank);
            QCOMPARE(paint(QImage::Format_RGB32), drawn);
            shown.append(drawn);
        }
        // Collapsed it points another way; expanded again, as at first.
        QVERIFY(shown.at(1) != shown.at(0));
        QCOMPARE(shown.at(2), shown.at(0));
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
