/*
 * Checks the card on an empty canvas from the outside, by its place in viewport pixels and by
 * mouse events sent to the viewport. HintCanvas shows a canvas, lets it settle and looks up the
 * card; each test first verifies that one was found. The quick add popup is reached through a
 * static function, so unlike the canvas it outlives a test and has to be hidden explicitly.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"

#include "canvas/tlblankcanvashintgraphicsitem.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsview.h"
#include "componentindex/tlquickaddfilter.h"
#include "gallery/qzyvquicksearch.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVariantAnimation>

using namespace canvasfixture;

// The "Add Data Source" card of an empty canvas: fixed pixel size at every zoom, centred in the visible
// area, opening quick add for sources.
class TestBlankCanvasHint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void samePixelSizeAndCentredAtEveryZoom_data();
    void samePixelSizeAndCentredAtEveryZoom();
    void sizeFollowsTheLongerText();
    void releaseOpensQuickAddForSources();
    void readOnlyOpensNothing();
    void hoverFadesAndTurnsTheBorderSolid();
};

namespace {

struct HintCanvas
{
    HintCanvas() : canvas(d.main())
    {
        canvas.resize(900, 700);
        canvas.show();
        flush(d.notifier());
        zyvtest::drainEvents();
        hint = canvas.findChild<TLBlankCanvasHintGraphicsItem*>();
        // The card may be only a scene item and not a child object of the canvas, so the scene is
        // searched next. Plain items give a null graphics object, which qobject_cast passes on as
        // null. Without a match hint ends up null.
        if (!hint)
            for (QGraphicsItem* item : canvas.scene()->items())
                if ((hint = qobject_cast<TLBlankCanvasHintGraphicsItem*>(item->toGraphicsObject())))
                    break;
    }
    // Where the card lies in the viewport, in pixels.
    QRectF onScreen() const
    {
        // An item that ignores the view's zoom has no fixed size in scene coordinates.
        // deviceTransform() takes that into account, which mapping through the scene would not.
        return hint->deviceTransform(canvas.view()->viewportTransform()).mapRect(hint->boundingRect());
    }
    QPoint centre() const { return onScreen().center().toPoint(); }
    void mouse(QEvent::Type type, QPoint pos) const
    {
        QWidget* viewport = canvas.view()->viewport();
        // A release reports no buttons as held, because the state is the one after the event. The
        // other types, moves included, report the left button as down.
        QMouseEvent event(type, pos, viewport->mapToGlobal(pos), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }

    CanvasDoc d;
    mutable TLCanvas canvas;
    TLBlankCanvasHintGraphicsItem* hint = nullptr;
};

} // namespace

void TestBlankCanvasHint::initTestCase()
{
    zyvtest::loadCatalogue();
}

void TestBlankCanvasHint::samePixelSizeAndCentredAtEveryZoom_data()
{
    QTest::addColumn<int>("zoom");
    QTest::newRow("10 %") << 10;
    QTest::newRow("100 %") << 100;
    QTest::newRow("400 %") << 400;
}

void TestBlankCanvasHint::samePixelSizeAndCentredAtEveryZoom()
{
    QFETCH(int, zoom);
    HintCanvas c;
    QVERIFY(c.hint);
    QVERIFY(c.canvas.isBlankCanvasHintVisible());
    // Taken before the zoom changes, so the card on screen is compared with a size that the zoom
    // cannot have influenced.
    const QSize size = c.hint->computeSizeHint();
    c.canvas.setZoomLevel(zoom);
    zyvtest::drainEvents();
    const QPointF viewCentre = QRectF(c.canvas.view()->viewport()->rect()).center();
    QCOMPARE(c.onScreen().size().toSize(), size);
    // Two pixels of slack, horizontal and vertical added together, allow for rounding to whole
    // pixels.
    QVERIFY2((c.onScreen().center() - viewCentre).manhattanLength() <= 2, qPrintable(QString::number(zoom)));
    // Scrolled, it stays in the middle.
    QScrollBar* bar = c.canvas.horizontalScrollBar();
    // The bar stops at its maximum if fewer than 120 steps are left; the expected place is the
    // same either way.
    bar->setValue(bar->value() + 120);
    zyvtest::drainEvents();
    QCOMPARE(c.onScreen().size().toSize(), size);
    QVERIFY((c.onScreen().center() - viewCentre).manhattanLength() <= 2);
}

void TestBlankCanvasHint::sizeFollowsTheLongerText()
{
    HintCanvas c;
    QVERIFY(c.hint);
    const QSize size = c.hint->computeSizeHint();
    const QSizeF title = c.hint->titleRenderRect().size();
    const QSizeF subtitle = c.hint->subTitleRenderRect().size();
    // Margins 24 on both sides, 24 between the texts and the 42-pixel icon; the subtitle is indented by 8.
    QCOMPARE(size.width(), int(std::max(subtitle.width() + 8, title.width())) + 114);
    // The texts count only once they need more than 58 with the 8 added; below that the height
    // stays at 58 + 48 = 106.
    QCOMPARE(size.height(), int(std::max(subtitle.height() + title.height() + 8, 58.0)) + 48);
    // 66 is the icon's 42 plus the right margin of 24, so at width 322 it spans 256 to 298. At the
    // least height of 106 it spans 32 to 74, with 32 left above and below.
    QCOMPARE(c.hint->iconRenderRect(), QRectF(size.width() - 66, 32, 42, 42));
}

void TestBlankCanvasHint::releaseOpensQuickAddForSources()
{
    HintCanvas c;
    QVERIFY(c.hint);
    QSignalSpy triggered(c.hint, &TLBlankCanvasHintGraphicsItem::triggered);
    c.mouse(QEvent::MouseButtonPress, c.centre());
    QVERIFY(triggered.isEmpty());
    c.mouse(QEvent::MouseButtonRelease, c.centre());
    QCOMPARE(triggered.size(), 1);
    QZYVQuickSearch* popup = TLCanvas::quickSearch();
    QVERIFY(popup && popup->isVisible());
    QVERIFY(popup->typeTrustFilter().testFlag(Source));
    // The second check matters as well: a filter that lets everything through would pass the
    // first.
    QVERIFY(!popup->typeTrustFilter().testFlag(Transformer));
    popup->hide();
}

void TestBlankCanvasHint::readOnlyOpensNothing()
{
    HintCanvas c;
    QVERIFY(c.hint);
    // The position is noted while the card is still visible, so the clicks land where it was.
    const QPoint at = c.centre();
    c.canvas.toggleReadOnly();
    QVERIFY(!c.canvas.isBlankCanvasHintVisible());
    // An earlier test may have left the popup open; hidden here, it can only be visible again
    // because of the clicks below.
    if (QZYVQuickSearch* popup = TLCanvas::quickSearch())
        popup->hide();
    c.mouse(QEvent::MouseButtonPress, at);
    c.mouse(QEvent::MouseButtonRelease, at);
    QVERIFY(!TLCanvas::quickSearch()->isVisible());
    // Asked directly, a read-only canvas opens nothing either.
    Q_EMIT c.hint->triggered();
    QVERIFY(!TLCanvas::quickSearch()->isVisible());
}

void TestBlankCanvasHint::hoverFadesAndTurnsTheBorderSolid()
{
    HintCanvas c;
    QVERIFY(c.hint);
    const QPoint inside = c.centre();
    const QPoint outside(5, 5);
    c.mouse(QEvent::MouseMove, outside);
    QVERIFY(!c.hint->isHovered());
    QWidget* viewport = c.canvas.view()->viewport();
    // Built by hand because mouse() reports a held button, and hovering is a move with none.
    QMouseEvent move(QEvent::MouseMove, inside, viewport->mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QVERIFY(c.hint->isHovered());
    // In test mode the fade runs at once: the background fully shown, the border solid.
    QCOMPARE(c.hint->hoverProgress(), 1.0);
    QCOMPARE(c.hint->cursor().shape(), Qt::PointingHandCursor);
    QMouseEvent leave(QEvent::MouseMove, outside, viewport->mapToGlobal(outside), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &leave);
    QVERIFY(!c.hint->isHovered());
    QCOMPARE(c.hint->hoverProgress(), 0.0);

    // Reversed mid-way, the fade goes back from where it stood.
    QVariantAnimation* fade = c.hint->hoverAnimation();
    // A long duration makes 400 a point well inside the fade, and pausing keeps it there while it
    // is read. Only the range is checked, so the easing curve does not matter.
    fade->setDuration(1000);
    fade->setDirection(QAbstractAnimation::Forward);
    fade->start();
    fade->pause();
    fade->setCurrentTime(400);
    const double midway = c.hint->hoverProgress();
    QVERIFY(midway > 0.0 && midway < 1.0);
    fade->resume();
    // The card is not hovered at this point, so it must be entered again before leaving can turn
    // the fade round. Both events are delivered directly, with no event loop in between.
    QApplication::sendEvent(viewport, &move);
    QApplication::sendEvent(viewport, &leave);
    QCOMPARE(fade->direction(), QAbstractAnimation::Backward);
    // A fade that was cut off instead of reversed would already stand at 0 here.
    QVERIFY(fade->currentTime() > 0);
    QVERIFY(c.hint->hoverProgress() > 0.0);
}

ZYV_TEST_MAIN(TestBlankCanvasHint)
#include "tst_blankcanvashint.moc"
