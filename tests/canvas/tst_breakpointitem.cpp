#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"

#include "canvas/tlbreakpointitem.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "wsmodel/breakpoint.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tltransformernode.h"

#include <QImage>
#include <QPainter>

using namespace canvasfixture;

// The breakpoint marker of a link on a shown canvas: made with the breakpoint, placed by the link's
// paint where the count label would be, coloured by its state, and sized never below the minimum.
class TestBreakpointItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void markerFollowsTheBreakpoint();
    void sizeKeepsTheMinimum();
    void colourFollowsTheState_data();
    void colourFollowsTheState();
    void octagonCutsTheCorners();
};

namespace {

// The shared two-node canvas, with the breakpoint marker of its link.
struct BreakpointCanvas : LinkCanvas
{
    TLLinkComponentGraphicsItem* linkItem() const { return item(); }
    TLBreakpointItem* marker() const
    {
        return link->hasBreakpoint() ? qobject_cast<TLBreakpointItem*>(
                                           canvas.sceneController()->graphicsItemForID(link->breakpoint()->id()))
                                     : nullptr;
    }
    // Paints the link as the view would, which places its markers.
    void paintLink() const
    {
        QImage image(64, 64, QImage::Format_ARGB32);
        QPainter painter(&image);
        linkItem()->paint(&painter, nullptr, nullptr);
    }
};

} // namespace

void TestBreakpointItem::initTestCase()
{
    zyvtest::loadCatalogue();
}

void TestBreakpointItem::markerFollowsTheBreakpoint()
{
    BreakpointCanvas c;
    QVERIFY(!c.marker());
    c.link->addBreakpoint();
    c.settle();
    TLBreakpointItem* marker = c.marker();
    QVERIFY(marker);
    QCOMPARE(marker->topLevelCanvasItem(), c.linkItem()->topLevelCanvasItem());
    c.paintLink();
    // Without a count the marker sits where the label would: the middle of the body.
    const QPointF expected = marker->parentItem()->mapFromItem(c.linkItem(), c.linkItem()->anchorPoint(-1));
    QCOMPARE(marker->pos(), expected);
    QVERIFY(marker->isVisible());
    QCOMPARE(marker->shape().boundingRect(), marker->boundingRect());
    c.link->removeBreakpoint();
    c.settle();
    QVERIFY(!c.marker());
}

void TestBreakpointItem::sizeKeepsTheMinimum()
{
    BreakpointCanvas c;
    c.link->addBreakpoint();
    c.settle();
    TLBreakpointItem* marker = c.marker();
    QVERIFY(marker);
    const double minimum = marker->size();
    QVERIFY(minimum > 0);
    marker->setSize(minimum / 2);
    QCOMPARE(marker->size(), minimum);
    marker->setSize(minimum * 3);
    QCOMPARE(marker->size(), minimum * 3);
    QCOMPARE(marker->boundingRect(), QRectF(-minimum * 1.5, -minimum * 1.5, minimum * 3, minimum * 3));
    // The same size again keeps the same outline.
    const QPainterPath before = marker->shape();
    marker->setSize(minimum * 3);
    QCOMPARE(marker->shape(), before);
    QCOMPARE(marker->size(), minimum * 3);
}

void TestBreakpointItem::colourFollowsTheState_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("other");
    QTest::newRow("enabled") << true << QColor(208, 52, 44) << QColor(190, 195, 200);
    QTest::newRow("disabled") << false << QColor(190, 195, 200) << QColor(208, 52, 44);
}

void TestBreakpointItem::colourFollowsTheState()
{
    QFETCH(bool, enabled);
    QFETCH(QColor, fill);
    QFETCH(QColor, other);
    BreakpointCanvas c;
    c.link->addBreakpoint()->setEnabled(enabled);
    c.settle();
    TLBreakpointItem* marker = c.marker();
    QVERIFY(marker);
    marker->setSize(40);
    QVERIFY(paintedPixels(marker, fill) > 100);
    QCOMPARE(paintedPixels(marker, other), 0);
}

void TestBreakpointItem::octagonCutsTheCorners()
{
    const QRectF square(-10, -10, 20, 20);
    const QPainterPath path = TLBreakpointItem::octagon(square);
    QCOMPARE(path.boundingRect(), square);
    QVERIFY(path.contains(QPointF(0, 0)));
    QVERIFY(path.contains(QPointF(9, 0)));
    QVERIFY(!path.contains(QPointF(9.5, 9.5)));
    QVERIFY(TLBreakpointItem::octagon(QRectF()).isEmpty());
}

ZYV_TEST_MAIN(TestBreakpointItem)
#include "tst_breakpointitem.moc"
