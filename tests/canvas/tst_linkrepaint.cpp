#include "canvasfixture.h"
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>

using namespace canvasfixture;

namespace {

// The regions the viewport is painted with while it records.
class LinkRepaintRecorder : public QObject
{
public:
    explicit LinkRepaintRecorder(QWidget* viewport) { viewport->installEventFilter(this); }
    QRegion painted;
    bool recording = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (recording && event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

qint64 linkRepaintArea(const QRegion& region)
{
    qint64 area = 0;
    for (const QRect& r : region)
        area += qint64(r.width()) * r.height();
    return area;
}

// Two Sorters far apart with a link between them that runs across the view and beyond it, on a shown
// canvas at 100 %, centred on one of the nodes.
struct LongLinkRepaintCanvas
{
    LongLinkRepaintCanvas() : canvas(d.main())
    {
        a = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(0, 0));
        b = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(2400, -1500));
        link = d.main()->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
        canvas.resize(900, 600);
        canvas.show();
        flush(d.notifier());
        zyvtest::drainEvents();
        canvas.setZoomLevel(100);
        zyvtest::drainEvents();
    }

    TLLinkComponentGraphicsItem* linkItem() const
    {
        return qobject_cast<TLLinkComponentGraphicsItem*>(canvas.sceneController()->graphicsItemForID(link->id()));
    }
    QWidget* viewport() const { return canvas.view()->viewport(); }

    // Drags a node by `by` (view pixels) in a few mouse moves, each followed by the view's update; a
    // recorder records the moves' repaints.
    void drag(TLTransformerNode* node, const QPoint& by, LinkRepaintRecorder* recorder = nullptr)
    {
        QGraphicsItem* top = canvas.sceneController()->topLevelItemForID(node->id());
        const QPoint from = canvas.view()->mapFromScene(top->sceneBoundingRect().topLeft() + QPointF(12, 12));
        const auto send = [&](QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, viewport()->mapToGlobal(at), button, buttons, {});
            QApplication::sendEvent(viewport(), &event);
            zyvtest::drainEvents();
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        if (recorder)
            recorder->recording = true;
        for (int i = 1; i <= 4; ++i)
            send(QEvent::MouseMove, from + by * i / 4, Qt::NoButton, Qt::LeftButton);
        if (recorder)
            recorder->recording = false;
        send(QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
        flush(d.notifier());
        zyvtest::drainEvents();
    }

    // The link's path in view pixels, sampled every few pixels along it.
    QList<QPoint> pathInView() const
    {
        const TLLinkComponentGraphicsItem* item = linkItem();
        const QPainterPath path = item->mapToScene(item->path(item->getPenWidth()));
        QList<QPoint> samples;
        for (int i = 0; i <= 400; ++i)
            samples.append(canvas.view()->mapFromScene(path.pointAtPercent(i / 400.0)));
        return samples;
    }

    // What the screen shows of the view against the view painted afresh where the window's backing
    // store has it (in an image of the window's size, so that what leaves the view is cut as on
    // screen): the pixels that differ, and their box.
    int stalePixels(QRect* box = nullptr) const
    {
        zyvtest::drainEvents();
        QWidget* window = viewport()->window();
        const QPoint origin = viewport()->mapTo(window, QPoint(0, 0));
        const QImage shown = window->screen()
                                 ->grabWindow(window->winId(), origin.x(), origin.y(), viewport()->width(),
                                              viewport()->height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        QImage whole(window->size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::transparent);
        viewport()->render(&whole, origin);
        const QImage fresh = whole.copy(QRect(origin, viewport()->size())).convertToFormat(QImage::Format_ARGB32);
        if (shown.size() != fresh.size())
            return -1;
        int differing = 0;
        for (int y = 0; y < fresh.height(); ++y)
            for (int x = 0; x < fresh.width(); ++x)
                if (shown.pixel(x, y) != fresh.pixel(x, y)) {
                    ++differing;
                    if (box)
                        *box |= QRect(x, y, 1, 1);
                }
        return differing;
    }

    CanvasDoc d;
    mutable TLCanvas canvas;
    TLTransformerNode* a = nullptr;
    TLTransformerNode* b = nullptr;
    TLFeatLink* link = nullptr;
};

} // namespace

// A node dragged with a long link on it: each move repaints strips along the link's old and new paths,
// not the link's bounding rectangles (most of the view), and leaves nothing of the old path on screen.
class TestLinkRepaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zyvtest::loadCatalogue(); }

    void longLinkRepaintsAlongItsPaths_data()
    {
        QTest::addColumn<bool>("startNode");
        QTest::newRow("node at the link's start") << true;
        QTest::newRow("node at the link's end") << false;
    }

    void longLinkRepaintsAlongItsPaths()
    {
        QFETCH(bool, startNode);
        LongLinkRepaintCanvas c;
        TLLinkComponentGraphicsItem* link = c.linkItem();
        QVERIFY(link);
        // The node dragged is in view; the link leaves the view past its other end.
        TLTransformerNode* node = startNode ? c.a : c.b;
        const QPointF nodeAt = c.canvas.sceneController()->topLevelItemForID(node->id())->sceneBoundingRect().center();
        c.canvas.view()->centerOn(nodeAt + (startNode ? QPointF(250, 150) : QPointF(-250, -150)));
        zyvtest::drainEvents();
        const QRect viewRect = c.viewport()->rect();
        const QRect boundsBefore = c.canvas.view()->mapFromScene(link->sceneBoundingRect()).boundingRect() & viewRect;
        QVERIFY2(linkRepaintArea(boundsBefore) > linkRepaintArea(viewRect) / 4, "the link covers much of the view");
        const QList<QPoint> oldPath = c.pathInView();

        LinkRepaintRecorder recorder(c.viewport());
        const int stepsBefore = c.d.superDoc->operationStack().count();
        c.drag(node, QPoint(30, 40), &recorder);
        QCOMPARE(c.d.superDoc->operationStack().count(), stepsBefore + 1);

        const QRect boundsAfter = c.canvas.view()->mapFromScene(link->sceneBoundingRect()).boundingRect() & viewRect;
        QVERIFY(boundsAfter != boundsBefore);
        // Everything the link went over and goes over now was painted again...
        for (const QList<QPoint>& path : {oldPath, c.pathInView()})
            for (const QPoint& p : path)
                if (viewRect.adjusted(2, 2, -2, -2).contains(p))
                    QVERIFY2(recorder.painted.contains(p),
                             qPrintable(QStringLiteral("(%1, %2) not repainted").arg(p.x()).arg(p.y())));
        // ...much less than its bounding rectangles...
        const qint64 painted = linkRepaintArea(recorder.painted);
        QVERIFY2(painted < linkRepaintArea(boundsBefore) / 2,
                 qPrintable(QStringLiteral("%1 pixels painted, bounding rectangle %2").arg(painted).arg(linkRepaintArea(boundsBefore))));
        // ...and the screen is what a fresh paint gives (a few antialiased pixels where areas meet may
        // differ).
        const int stale = c.stalePixels();
        QVERIFY2(stale >= 0 && stale <= 20, qPrintable(QString::number(stale)));
    }

    void nothingStaysBehindAfterUndo()
    {
        LongLinkRepaintCanvas c;
        c.canvas.view()->centerOn(c.canvas.sceneController()->topLevelItemForID(c.a->id()));
        zyvtest::drainEvents();
        c.drag(c.a, QPoint(60, -50));
        QVERIFY(c.d.superDoc->operationStack().canUndo());
        c.d.superDoc->operationStack().undo();
        flush(c.d.notifier());
        QRect box;
        const int stale = c.stalePixels(&box);
        QVERIFY2(stale >= 0 && stale <= 20, qPrintable(QStringLiteral("%1 pixels in %2,%3 %4x%5").arg(stale).arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    }
};

ZYV_TEST_MAIN(TestLinkRepaint)
#include "tst_linkrepaint.moc"
