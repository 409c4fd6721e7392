#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlmovearrows.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "uicore/settingsmanager.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlbookmarknode.h"
#include "operations/commentattachdetachoperation.h"
#include "wsmodel/tltransformernode.h"

#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>

#include <cmath>

using namespace canvasfixture;

namespace {

ui::core::SettingsManager* moveSettings()
{
    return ui::core::SettingsManager::instance();
}

// The grid and guide settings back to their defaults (grid hidden, guides shown and snapped to).
void resetGridAndGuides()
{
    for (const char* key : {"GridShow", "GridEnable", "GridSizeH", "GridSizeV", "GridGravity", "GuideShow",
                            "GuideEnable", "GuideGravity", "GuideSensitivity"})
        moveSettings()->remove(QString::fromLatin1(key));
}

// Sorters on a shown canvas, dragged by mouse events sent to its scene as the view sends them.
struct MoveCanvas : MouseCanvas
{
    TLTransformerNode* add(const QString& name, const QPointF& at)
    {
        TLTransformerNode* node = d.main()->addTransformer(QStringLiteral("Sorter"), name, at);
        flush(d.notifier());
        return node;
    }
    // A drag of the item from a point on it through the given offsets (each a move), released at the
    // last; the modifiers are held throughout.
    void drag(TLTopLevelGraphicsItem* item, const QList<QPointF>& offsets, Qt::KeyboardModifiers modifiers = {},
              bool release = true)
    {
        down = last = item->sceneBoundingRect().center();
        send(QEvent::GraphicsSceneMousePress, down);
        for (const QPointF& offset : offsets)
            send(QEvent::GraphicsSceneMouseMove, down + offset, modifiers);
        if (release)
            send(QEvent::GraphicsSceneMouseRelease, last, modifiers);
    }
};

} // namespace

// Dragging nodes on the canvas: the grid and the neighbours' guide lines they snap to, the highlight
// lines of the guides met, Control for a free move, Shift keeping a move to one axis, what moves along,
// and one undo step for the whole drag.
class TestNodeMove : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zyvtest::loadCatalogue(); }
    void init() { resetGridAndGuides(); }
    void cleanup() { resetGridAndGuides(); }

    void gridSnapping_data()
    {
        QTest::addColumn<QRectF>("current");
        QTest::addColumn<double>("proposed");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("gridSize");
        // Grid 150, gravity 40 unless the setting says otherwise.
        QTest::newRow("on the grid, 35 off: stays") << QRectF(0, 0, 60, 30) << 35.0 << 0.0 << QString();
        QTest::newRow("on the grid, 45 off: follows") << QRectF(0, 0, 60, 30) << 45.0 << 45.0 << QString();
        QTest::newRow("right edge near a grid line") << QRectF(0, 0, 100, 30) << 45.0 << 50.0 << QString();
        QTest::newRow("left edge near a grid line") << QRectF(10, 0, 60, 30) << 130.0 << 150.0 << QString();
        QTest::newRow("negative side") << QRectF(-200, 0, 60, 30) << -160.0 << -150.0 << QString();
        QTest::newRow("right edge stays on its grid line") << QRectF(90, 0, 60, 30) << 110.0 << 90.0 << QString();
        // Sizes snapping cannot use read as the default 150 (a size of 0 would make positions NaN).
        QTest::newRow("grid size 0") << QRectF(0, 0, 60, 30) << 130.0 << 150.0 << QStringLiteral("0");
        QTest::newRow("grid size negative") << QRectF(0, 0, 60, 30) << 130.0 << 150.0 << QStringLiteral("-20");
        QTest::newRow("grid size text") << QRectF(0, 0, 60, 30) << 130.0 << 150.0 << QStringLiteral("wide");
        QTest::newRow("grid size huge") << QRectF(0, 0, 60, 30) << 130.0 << 150.0 << QStringLiteral("1000000");
        QTest::newRow("grid size 100") << QRectF(0, 0, 60, 30) << 120.0 << 100.0 << QStringLiteral("100");
    }
    void gridSnapping()
    {
        QFETCH(QRectF, current);
        QFETCH(double, proposed);
        QFETCH(double, expected);
        QFETCH(QString, gridSize);
        if (!gridSize.isEmpty()) {
            moveSettings()->setValue(QStringLiteral("GridSizeH"), gridSize);
            moveSettings()->setValue(QStringLiteral("GridSizeV"), gridSize);
        }
        MoveCanvas c;
        TLTopLevelGraphicsItem* item = c.top(c.add(QStringLiteral("A"), QPointF()));
        QVERIFY(item);
        QPointF p(proposed, current.y() + 7);
        item->snapToGrid(p, current, Qt::Vertical);
        QCOMPARE(p.x(), expected);
        QCOMPARE(p.y(), current.y() + 7); // y only with Qt::Horizontal
        // The same along y, with the rectangle turned.
        const QRectF turned(current.y(), current.x(), current.height(), current.width());
        QPointF q(turned.x() + 3, proposed);
        item->snapToGrid(q, turned, Qt::Horizontal);
        QCOMPARE(q.y(), expected);
        QCOMPARE(q.x(), turned.x() + 3);
    }

    // A node dragged near a neighbour's top edge snaps onto it, with highlight lines along the guides
    // met (the top edges, and the bottom edges of nodes of one height); Control moves it freely; the
    // whole drag is one undo step that puts it back.
    void snapsToANeighbourAndUndoesInOneStep()
    {
        MoveCanvas c;
        TLTransformerNode* a = c.add(QStringLiteral("A"), QPointF(0, 0));
        TLTransformerNode* b = c.add(QStringLiteral("B"), QPointF(400, -300));
        TLTopLevelGraphicsItem* left = c.top(a);
        TLTopLevelGraphicsItem* moved = c.top(b);
        const QPointF start = moved->pos();
        const double aTop = left->sceneBoundingRect().top();
        const double bTop = moved->sceneBoundingRect().top();
        const int before = c.steps();
        // Up to 12 below A's top: within the guide gravity of 25.
        c.drag(moved, {QPointF(5, 0), QPointF(20, aTop - bTop + 12)}, {}, false);
        QCOMPARE(moved->sceneBoundingRect().top(), aTop);
        QCOMPARE(moved->pos().x(), start.x() + 20);
        QCOMPARE(moved->snapHighlights().size(), 2);
        const QLineF line = moved->snapHighlights().first()->line();
        QCOMPARE(line.y1(), aTop);
        QCOMPARE(line.y2(), aTop);
        QVERIFY(std::min(line.x1(), line.x2()) <= left->sceneBoundingRect().left());
        // It reaches the dragged node where this move found it (15 left of where the move put it).
        QCOMPARE(std::max(line.x1(), line.x2()), moved->sceneBoundingRect().right() - 15);
        QCOMPARE(moved->snapHighlights().last()->line().y1(), left->sceneBoundingRect().bottom());
        c.send(QEvent::GraphicsSceneMouseRelease, c.last);
        QVERIFY(moved->snapHighlights().isEmpty());
        flush(c.d.notifier());
        QCOMPARE(c.steps(), before + 1);
        c.d.superDoc->operationStack().undo();
        flush(c.d.notifier());
        QCOMPARE(moved->pos(), start);

        // The same drag with Control held lands where the mouse says.
        c.drag(moved, {QPointF(5, 0), QPointF(20, aTop - bTop + 12)}, Qt::ControlModifier, false);
        QCOMPARE(moved->sceneBoundingRect().top(), aTop + 12);
        QVERIFY(moved->snapHighlights().isEmpty());
        c.send(QEvent::GraphicsSceneMouseRelease, c.last, Qt::ControlModifier);
    }

    // Two neighbours whose top edges give the same offset make one highlight line across both (and one
    // along their bottom edges); the items that move along are never guides.
    void oneLineForTwoGuidesAndNoneFromMovingItems()
    {
        MoveCanvas c;
        TLTopLevelGraphicsItem* a = c.top(c.add(QStringLiteral("A"), QPointF(0, 0)));
        TLTopLevelGraphicsItem* far = c.top(c.add(QStringLiteral("C"), QPointF(900, 0)));
        TLTopLevelGraphicsItem* moved = c.top(c.add(QStringLiteral("B"), QPointF(450, -300)));
        const double top = a->sceneBoundingRect().top();
        QCOMPARE(far->sceneBoundingRect().top(), top);
        const double offset = top - moved->sceneBoundingRect().top() + 10;
        c.drag(moved, {QPointF(0, 5), QPointF(0, offset)}, {}, false);
        QCOMPARE(moved->sceneBoundingRect().top(), top);
        QCOMPARE(moved->snapHighlights().size(), 2);
        const QLineF line = moved->snapHighlights().first()->line();
        QVERIFY(std::min(line.x1(), line.x2()) <= a->sceneBoundingRect().left());
        QVERIFY(std::max(line.x1(), line.x2()) >= far->sceneBoundingRect().right());
        c.send(QEvent::GraphicsSceneMouseRelease, c.last);

        // Both neighbours selected with it: they move along and offer no guide.
        a->setSelected(true);
        far->setSelected(true);
        moved->setSelected(true);
        const QPointF aAt = a->pos();
        const QPointF mAt = moved->pos();
        c.drag(moved, {QPointF(0, 5), QPointF(0, 12)}, {}, false);
        QCOMPARE(moved->pos(), mAt + QPointF(0, 12));
        QCOMPARE(a->pos(), aAt + QPointF(0, 12));
        QVERIFY(moved->snapHighlights().isEmpty());
        c.send(QEvent::GraphicsSceneMouseRelease, c.last);
    }

    // Shift keeps the move to the axis of its first motion, shown by arrows, until Shift is let go.
    void shiftKeepsTheMoveToOneAxis()
    {
        MoveCanvas c;
        TLTopLevelGraphicsItem* moved = c.top(c.add(QStringLiteral("B"), QPointF(400, -300)));
        const QPointF start = moved->pos();
        c.drag(moved, {QPointF(30, 2), QPointF(60, 140)}, Qt::ShiftModifier, false);
        QVERIFY(moved->moveArrows());
        QCOMPARE(moved->moveArrows()->orientation(), Qt::Horizontal);
        QCOMPARE(moved->pos(), start + QPointF(60, 0));
        QVERIFY(moved->moveArrows()->boundingRect().width() > moved->boundingRect().width());
        // Without Shift the lock ends and the mouse is followed on both axes again.
        c.send(QEvent::GraphicsSceneMouseMove, c.down + QPointF(70, 150));
        QVERIFY(!moved->moveArrows());
        QCOMPARE(moved->pos(), start + QPointF(70, 150));
        c.send(QEvent::GraphicsSceneMouseRelease, c.last);
        QVERIFY(!moved->moveArrows());
    }

    // A dragged bookmark takes its contents along, those of a bookmark inside it too.
    void bookmarkContentsMoveAlong()
    {
        MoveCanvas c;
        TLTransformerNode* a = c.add(QStringLiteral("A"), QPointF(0, 0));
        TLTransformerNode* b = c.add(QStringLiteral("B"), QPointF(300, 0));
        TLBookmarkNode* inner = c.d.main()->addBookmark(QStringLiteral("Inner"), QRectF(250, 50, 300, 150));
        inner->addToContents({b->id()});
        TLBookmarkNode* outer = c.d.main()->addBookmark(QStringLiteral("Outer"), QRectF(-100, 100, 800, 300));
        outer->addToContents({a->id(), inner->id()});
        flush(c.d.notifier());
        TLTopLevelGraphicsItem* frame = c.top(outer);
        const QSet<TLTopLevelGraphicsItem*> following = frame->followingItems();
        QCOMPARE(following, (QSet<TLTopLevelGraphicsItem*>{c.top(a), c.top(inner), c.top(b)}));
        // A bookmark listing itself among its contents (a damaged file) ends the walk.
        QVERIFY(!c.top(inner)->followingItems().contains(c.top(inner)));
        const QPointF bAt = c.top(b)->pos();
        frame->offset(QPointF(10, 10));
        for (TLTopLevelGraphicsItem* item : following)
            item->offset(QPointF(10, 10));
        QCOMPARE(c.top(b)->pos(), bAt + QPointF(10, 10));
    }

    // A dragged node takes along the annotations attached to it that follow it, and only those; the
    // drag stays one undo step. Attaching and detaching reach the node's record.
    void followingAnnotationsMoveAlong()
    {
        MoveCanvas c;
        TLTransformerNode* a = c.add(QStringLiteral("A"), QPointF(0, 0));
        TLAnnotationNode* follows = c.d.main()->addAnnotation(QStringLiteral("follows"), a->id());
        follows->setLocation(QPointF(0, 200));
        TLAnnotationNode* stays = c.d.main()->addAnnotation(QStringLiteral("stays"), a->id());
        stays->setLocation(QPointF(300, 200));
        stays->setFollowAnchor(false);
        TLAnnotationNode* loose = c.d.main()->addAnnotation(QStringLiteral("loose"));
        loose->setLocation(QPointF(-300, 200));
        flush(c.d.notifier());
        TLTopLevelGraphicsItem* node = c.top(a);
        QCOMPARE(node->followingItems(), QSet<TLTopLevelGraphicsItem*>{c.top(follows)});

        const QPointF followsAt = follows->location();
        const QPointF staysAt = stays->location();
        const QPointF followsItemAt = c.top(follows)->pos();
        const int before = c.steps();
        c.drag(node, {QPointF(5, 0), QPointF(200, 300)}, Qt::ControlModifier);
        flush(c.d.notifier());
        QCOMPARE(c.top(follows)->pos(), followsItemAt + QPointF(200, 300));
        QCOMPARE(follows->location(), followsAt + QPointF(200, -300));
        QCOMPARE(stays->location(), staysAt);
        QCOMPARE(c.steps(), before + 1);
        c.d.superDoc->operationStack().undo();
        flush(c.d.notifier());
        QCOMPARE(follows->location(), followsAt);
        QCOMPARE(c.top(follows)->pos(), followsItemAt);

        // Attached to another node, it follows that one; undone, the first again.
        TLTransformerNode* b = c.add(QStringLiteral("B"), QPointF(600, 0));
        auto* attach = new CommentAttachDetachOperation(c.d.main(), follows->id(), b->id(), false);
        attach->setDescription(QStringLiteral("Attach"));
        attach->execute(false);
        flush(c.d.notifier());
        QVERIFY(node->followingItems().isEmpty());
        QCOMPARE(c.top(b)->followingItems(), QSet<TLTopLevelGraphicsItem*>{c.top(follows)});
        c.d.superDoc->operationStack().undo();
        flush(c.d.notifier());
        QCOMPARE(node->followingItems(), QSet<TLTopLevelGraphicsItem*>{c.top(follows)});
        QVERIFY(c.top(b)->followingItems().isEmpty());
    }
};

ZYV_TEST_MAIN(TestNodeMove)
#include "tst_nodemove.moc"
