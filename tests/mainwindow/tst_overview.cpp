#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tlguitheme.h"
#include "mainwindow/tloverview.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tltransformernode.h"

#include <QGraphicsScene>
#include <QScrollBar>
#include <QSignalSpy>

#include <memory>

namespace {

// A workspace whose canvas hears of its changes, and a wait until they are delivered.
class OverviewDelegate : public TLSuperDocDelegate
{
public:
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override { return new TLDocCanvasNotifier(doc, nullptr); }
};

struct CanvasDoc
{
    CanvasDoc() : superDoc(std::make_unique<TLSuperDoc>(&delegate)) { }
    TLMainDoc* main() const { return superDoc->mainDocument(); }
    TLDocCanvasNotifier* notifier() const { return qobject_cast<TLDocCanvasNotifier*>(main()->appNotifier()); }
    OverviewDelegate delegate;
    std::unique_ptr<TLSuperDoc> superDoc;
};

void flush(TLDocCanvasNotifier* notifier)
{
    QTRY_VERIFY(!notifier || !notifier->deliveryPending());
}

// A shown canvas of an empty workspace.
struct ShownCanvas
{
    ShownCanvas() : canvas(d.main())
    {
        canvas.resize(600, 400);
        canvas.show();
        flush(d.notifier());
    }
    CanvasDoc d;
    TLCanvas canvas;
};

} // namespace

// The Overview dock's view: the whole workspace at 12 % at most, the canvas's visible part marked,
// presses moving the canvas with the part kept inside the scene, and the canvas it follows.
class TestOverview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zyvtest::loadCatalogue(); }

    void withoutACanvasAnEmptySceneOfItsOwn()
    {
        TLOverview overview(nullptr);
        QVERIFY(overview.scene());
        QVERIFY(overview.scene()->items().isEmpty());
        QVERIFY(!overview.canvas());
        QCOMPARE(overview.backgroundBrush().color(), TLGUITheme::instance()->overviewBackgroundColor());
    }

    void moveViewportKeepsThePartInsideTheScene_data()
    {
        QTest::addColumn<QRectF>("part");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<QRectF>("expected");
        // The scene rectangle is (0, 0, 1000, 800).
        QTest::newRow("middle") << QRectF(0, 0, 200, 100) << QPointF(500, 400) << QRectF(400, 350, 200, 100);
        QTest::newRow("top-left corner") << QRectF(0, 0, 200, 100) << QPointF(10, 10) << QRectF(0, 0, 200, 100);
        QTest::newRow("bottom-right corner") << QRectF(0, 0, 200, 100) << QPointF(990, 790)
                                             << QRectF(800, 700, 200, 100);
        // Larger than the scene: the bottom and right clamps come last.
        QTest::newRow("larger than the scene") << QRectF(0, 0, 1200, 900) << QPointF(500, 400)
                                               << QRectF(-200, -100, 1200, 900);
    }
    void moveViewportKeepsThePartInsideTheScene()
    {
        QFETCH(QRectF, part);
        QFETCH(QPointF, at);
        QFETCH(QRectF, expected);
        ShownCanvas shown;
        TLCanvas& canvas = shown.canvas;
        TLOverview overview(nullptr);
        overview.changeCanvas(&canvas);
        canvas.scene()->setSceneRect(QRectF(0, 0, 1000, 800));
        overview.updateViewport(part);
        QSignalSpy moved(&overview, &TLOverview::viewportMoved);
        overview.moveViewport(at);
        // What the overview asks the canvas to show; the canvas answers with what it then shows.
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.first().first().toRectF(), expected);
    }

    // A small workspace is drawn at 12 %, never larger; a large one whole.
    void fitsAtTwelvePercentAtMost()
    {
        ShownCanvas shown;
        TLCanvas& canvas = shown.canvas;
        TLOverview overview(nullptr);
        overview.resize(400, 300);
        overview.show();
        overview.changeCanvas(&canvas);
        canvas.scene()->setSceneRect(QRectF(0, 0, 500, 300));
        QCOMPARE(overview.transform().m11(), TLOverview::kMaxScale);
        canvas.scene()->setSceneRect(QRectF(0, 0, 100000, 60000));
        QVERIFY(overview.transform().m11() < TLOverview::kMaxScale);
        QVERIFY(overview.transform().m11() * 100000 <= overview.viewport()->width() + 1);
    }

    // A press in the overview scrolls the canvas there; the canvas's scrolling moves the marked part;
    // a canvas that goes leaves an empty scene.
    void pressMovesTheCanvasAndFollowsIt()
    {
        CanvasDoc d;
        auto canvas = std::make_unique<TLCanvas>(d.main());
        canvas->resize(600, 400);
        canvas->show();
        for (int i = 0; i < 40; ++i)
            d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("S%1").arg(i), QPointF(i * 400, -i * 200));
        flush(d.notifier());
        TLOverview overview(nullptr);
        overview.resize(400, 300);
        overview.show();
        overview.changeCanvas(canvas.get());
        QCOMPARE(overview.viewportRect(), canvas->visibleScene());
        const QRectF scene = canvas->scene()->sceneRect();
        const QPoint middle = overview.mapFromScene(scene.center());
        QTest::mouseClick(overview.viewport(), Qt::LeftButton, {}, middle);
        QTRY_VERIFY(std::abs(canvas->visibleScene().center().x() - scene.center().x()) < 20);
        // The part the canvas reports it shows now (its own rounding of the visible area).
        const auto near = [](const QRectF& a, const QRectF& b) {
            return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1
                && std::abs(a.width() - b.width()) <= 1 && std::abs(a.height() - b.height()) <= 1;
        };
        QTRY_VERIFY(near(overview.viewportRect(), canvas->visibleScene()));
        canvas.reset();
        QVERIFY(!overview.canvas());
        QVERIFY(overview.scene());
        QVERIFY(overview.scene()->items().isEmpty());
    }

    // The overview keeps the workspace as drawn: scrolling the canvas moves the marked part without
    // drawing any object again, while a change of the workspace (an object added, moved, selected, the
    // theme) is drawn, soon and once, and shows where it happened; idle, nothing is drawn again.
    void keepsTheWorkspaceAsDrawnUntilItChanges()
    {
        CanvasDoc d;
        TLCanvas canvas(d.main());
        canvas.resize(600, 400);
        canvas.show();
        QList<TLTransformerNode*> nodes;
        for (int i = 0; i < 30; ++i)
            nodes.append(d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("S%1").arg(i),
                                                  QPointF(i * 400, -i * 200)));
        flush(d.notifier());
        TLOverview overview(nullptr);
        overview.resize(400, 300);
        overview.show();
        overview.changeCanvas(&canvas);
        QTRY_VERIFY(overview.itemRedraws() > 0 && !overview.redrawPending());
        const auto background = [&overview](const QPointF& scenePoint) {
            const QImage image = overview.viewport()->grab().toImage();
            const QColor ground = overview.scene()->backgroundBrush().color();
            return image.pixelColor(overview.mapFromScene(scenePoint)) == ground;
        };
        auto* canvasScene = qobject_cast<TLGraphicsScene*>(canvas.scene());
        QVERIFY(canvasScene);

        // Scrolling.
        int drawn = overview.itemRedraws();
        for (int step = 0; step < 3; ++step) {
            const QRectF before = overview.viewportRect();
            canvas.view()->horizontalScrollBar()->setValue(canvas.view()->horizontalScrollBar()->value() + 150);
            QTRY_VERIFY(overview.viewportRect() != before);
            overview.viewport()->repaint();
        }
        QCOMPARE(overview.itemRedraws(), drawn);

        // A change far from the canvas's view, in an empty part of the workspace.
        const QPointF empty(6000 + 150, 300);
        QVERIFY(background(empty));
        drawn = overview.itemRedraws();
        const quint64 version = canvasScene->contentVersion();
        nodes.first()->setLocation(QPointF(6000, -250));
        flush(d.notifier());
        QVERIFY(canvasScene->contentVersion() != version);
        QTRY_VERIFY(overview.itemRedraws() > drawn && !overview.redrawPending());
        // Idle: no drawing for nothing.
        drawn = overview.itemRedraws();
        QCoreApplication::processEvents();
        QVERIFY(!overview.redrawPending());
        QCOMPARE(overview.itemRedraws(), drawn);
        QVERIFY(!background(empty));
        QTRY_VERIFY(!overview.redrawPending());
        drawn = overview.itemRedraws();

        // The selection and the theme are drawn too.
        const QList<QGraphicsItem*> all = canvas.scene()->items();
        const auto selectable = std::find_if(all.begin(), all.end(), [](QGraphicsItem* item) {
            return item->flags() & QGraphicsItem::ItemIsSelectable;
        });
        QVERIFY(selectable != all.end());
        (*selectable)->setSelected(true);
        QVERIFY(!canvas.scene()->selectedItems().isEmpty());
        QTRY_VERIFY(overview.itemRedraws() > drawn && !overview.redrawPending());
        drawn = overview.itemRedraws();
        overview.onThemeChanged();
        QTRY_VERIFY(overview.itemRedraws() > drawn);
    }
};

ZYV_TEST_MAIN(TestOverview)
#include "tst_overview.moc"
