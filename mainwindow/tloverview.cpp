/*
 * Paints a scaled-down scene in two layers: ground and marker are drawn at every repaint, the
 * items come from a stored image above them. changeCanvas() swaps the scene and the signal
 * connections. Scene changes are noticed in paintEvent(), which compares version counts and lets
 * sceneChanged() choose between drawing at once and starting the timer. redrawItems() renders
 * through the view itself, so drawBackground() is entered again with drawingItems_ set. A mouse
 * press goes through moveViewport() to the canvas, and the canvas's answer returns through
 * updateViewport().
 */
#include "mainwindow/tloverview.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlguitheme.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvhelpassistant.h"

#include <QGraphicsScene>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <utility>

namespace {

const QString kOverviewHelpTopic = QStringLiteral("tl_overview_window");

} // namespace

TLOverview::TLOverview(TLSuperDocView* view, QWidget* parent) : QGraphicsView(parent)
{
    setWindowTitle(tr("Overview"));
    // The mouse only moves the marked part; items in the scene must not react to it.
    setInteractive(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    if (view)
        connect(view, &TLSuperDocView::currentCanvasChanged, this, &TLOverview::changeCanvas);
    changeCanvas(view ? view->currentCanvas() : nullptr);
    setBackgroundBrush(TLGUITheme::instance()->overviewBackgroundColor());
    connect(TLGUITheme::instance(), &TLGUITheme::themeChanged, this, &TLOverview::onThemeChanged);
    redrawTimer_.setSingleShot(true);
    // When the wait is over the image is marked stale and a repaint is asked for, so the last
    // change of a burst is shown even if nothing else triggers painting.
    connect(&redrawTimer_, &QTimer::timeout, this, [this] { itemsChanged(true); });
}

TLOverview::~TLOverview()
{
    disconnectCanvas();
    delete placeholder_;
}

void TLOverview::disconnectCanvas()
{
    // The list is emptied before the handles are used, so a second call finds nothing to do.
    for (const QMetaObject::Connection& connection : std::exchange(canvasConnections_, {}))
        disconnect(connection);
}

void TLOverview::changeCanvas(TLCanvas* canvas)
{
    // Null is let through even when canvas_ is null already: the constructor and the destroyed()
    // handler both come here that way and need the empty scene installed.
    if (canvas && canvas == canvas_)
        return;
    disconnectCanvas();
    delete placeholder_;
    placeholder_ = nullptr;
    canvas_ = canvas;
    if (!canvas || !canvas->scene()) {
        // Also when the canvas shown goes: an empty scene of the overview's own.
        canvas_ = nullptr;
        placeholder_ = new QGraphicsScene(this);
        setScene(placeholder_);
        viewportRect_ = QRectF();
        itemsChanged(true);
        return;
    }
    setScene(canvas->scene());
    itemsChanged(true);
    fit();
    // The handles are kept because disconnectCanvas() must undo exactly these connections without
    // touching the canvas.
    canvasConnections_ = {
        connect(canvas, &TLCanvas::viewportChanged, this, &TLOverview::updateViewport),
        connect(this, &TLOverview::viewportMoved, canvas, &TLCanvas::moveViewport),
        connect(canvas->scene(), &QGraphicsScene::sceneRectChanged, this, &TLOverview::updateSceneRect),
        // Told by the canvas's QObject part: nothing of it is read as a canvas any more.
        connect(canvas, &QObject::destroyed, this,
                [this] {
                    canvas_.clear();
                    changeCanvas(nullptr);
                }),
    };
    // viewportChanged tells of later moves only, so the starting rectangle is fetched here.
    viewportRect_ = canvas->visibleScene();
    viewport()->update();
}

void TLOverview::updateMarker()
{
    // Marks the coming repaint as the overview's own. Without it, paintEvent() would take a moved
    // marker for a change in a scene that has no version count.
    ownRepaint_ = true;
    viewport()->update();
}

void TLOverview::itemsChanged(bool now)
{
    // A waiting redraw is covered by this one. With now false the call comes from within
    // paintEvent(), which redraws in the same pass and needs no further repaint.
    redrawTimer_.stop();
    itemsStale_ = true;
    if (now) {
        ownRepaint_ = true;
        viewport()->update();
    }
}

void TLOverview::sceneChanged()
{
    // If the items were drawn 80 ms ago, the timer is set to the remaining 120 ms. Changes
    // arriving meanwhile do not restart it, so a steady stream of them cannot put the redraw off.
    // Before the first drawing the clock is invalid and there is no wait.
    if (!sinceRedraw_.isValid() || sinceRedraw_.elapsed() >= kRedrawInterval)
        itemsChanged(false);
    else if (!redrawTimer_.isActive())
        redrawTimer_.start(int(kRedrawInterval - sinceRedraw_.elapsed()));
}

void TLOverview::redrawItems()
{
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize size = viewport()->size();
    // The image is sized in device pixels: a 200 x 100 viewport at ratio 2 needs 400 x 200. With
    // the ratio set on the image, painting still uses the viewport's coordinates.
    if (items_.size() != size * ratio || items_.devicePixelRatio() != ratio) {
        items_ = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
        items_.setDevicePixelRatio(ratio);
    }
    items_.fill(Qt::transparent);
    if (scene() && !size.isEmpty()) {
        QPainter painter(&items_);
        painter.setRenderHints(renderHints());
        // The view's own drawing of its area, with the items alone (drawBackground leaves the ground
        // out meanwhile).
        drawingItems_ = true;
        render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), viewport()->rect());
        drawingItems_ = false;
    }
    // Records what the image was drawn for. paintEvent() compares these values, so anything that
    // changes the picture's geometry has to be recorded here too.
    itemsTransform_ = viewportTransform();
    itemsSceneRect_ = scene() ? scene()->sceneRect() : QRectF();
    auto* canvasScene = qobject_cast<TLGraphicsScene*>(scene());
    itemsVersion_ = canvasScene ? canvasScene->contentVersion() : 0;
    itemsStale_ = false;
    ++itemRedraws_;
    sinceRedraw_.start();
}

void TLOverview::fit()
{
    if (!scene())
        return;
    const QRectF r = scene()->sceneRect();
    // Set explicitly, so the view no longer follows the scene's rectangle by itself;
    // updateSceneRect() therefore calls fit() on each change.
    setSceneRect(r);
    if (r.isEmpty())
        return;
    // A 10000 x 5000 scene in a 500 x 400 view gets a scale of about 0.05 and keeps it. A 1000 x
    // 800 one would get about 0.5 and is set back to 0.12.
    fitInView(r, Qt::KeepAspectRatio);
    // A small workspace is shown at the largest scale, never magnified.
    if (transform().m11() > kMaxScale)
        setTransform(QTransform::fromScale(kMaxScale, kMaxScale));
}

void TLOverview::resizeView()
{
    fit();
}

void TLOverview::updateViewport(const QRectF& rect)
{
    viewportRect_ = rect;
    updateMarker();
}

void TLOverview::updateSceneRect(const QRectF& rect)
{
    QGraphicsView::updateSceneRect(rect);
    fit();
}

void TLOverview::onThemeChanged()
{
    setBackgroundBrush(TLGUITheme::instance()->overviewBackgroundColor());
    itemsChanged(true);
}

void TLOverview::moveViewport(const QPointF& scenePoint)
{
    // In a scene from 0 to 1000, a part 200 wide centred on 950 would span 850 to 1050; the right
    // edge is moved back, giving 800 to 1000.
    QRectF r = viewportRect_;
    r.moveCenter(scenePoint);
    const QRectF s = scene() ? scene()->sceneRect() : QRectF();
    // Top and left first, then bottom and right: a part larger than the scene ends against its
    // bottom and right edges.
    if (r.top() < s.top())
        r.moveTop(s.top());
    if (r.left() < s.left())
        r.moveLeft(s.left());
    if (r.bottom() > s.bottom())
        r.moveBottom(s.bottom());
    if (r.right() > s.right())
        r.moveRight(s.right());
    // Stored and marked before the signal goes out, so the marker follows the mouse at once.
    // Whatever rectangle the canvas then reports replaces it.
    viewportRect_ = r;
    updateMarker();
    Q_EMIT viewportMoved(r);
}

void TLOverview::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    fit();
    itemsChanged(true);
}

void TLOverview::mousePressEvent(QMouseEvent* event)
{
    if (canvas_)
        moveViewport(mapToScene(event->position().toPoint()));
    event->accept();
}

void TLOverview::mouseMoveEvent(QMouseEvent* event)
{
    // Moves without a button held must not drag the canvas along.
    if (canvas_ && event->buttons() != Qt::NoButton)
        moveViewport(mapToScene(event->position().toPoint()));
    event->accept();
}

void TLOverview::keyPressEvent(QKeyEvent* event)
{
    QGraphicsView::keyPressEvent(event);
    // Help is opened only for a key the base class left unaccepted.
    if (!event->isAccepted() && (event->key() == Qt::Key_Help || event->key() == Qt::Key_F1)) {
        if (QZYVHelpAssistant* help = QZYVHelpAssistant::instance())
            help->showHelp(kOverviewHelpTopic);
        event->accept();
    }
}

void TLOverview::paintEvent(QPaintEvent* event)
{
    // While the canvas shows its hint for an empty workspace there is nothing to give an overview of.
    if (canvas_ && canvas_->isBlankCanvasHintVisible()) {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), backgroundBrush());
        ownRepaint_ = false;
        return;
    }
    // The canvas scene counts its changes; any other scene is drawn at each repaint it asks for.
    auto* canvasScene = qobject_cast<TLGraphicsScene*>(scene());
    // A version that differs from the drawn one stays different while the timer runs, so repaints
    // in between come here again and show the old image.
    if (canvasScene ? canvasScene->contentVersion() != itemsVersion_ : !ownRepaint_)
        sceneChanged();
    ownRepaint_ = false;
    // A changed transform or scene rectangle redraws at once, without the interval: the old image
    // would no longer lie over the ground.
    if (itemsStale_ || items_.isNull() || itemsTransform_ != viewportTransform()
        || itemsSceneRect_ != (scene() ? scene()->sceneRect() : QRectF()))
        redrawItems();
    QPainter painter(viewport());
    painter.setRenderHints(renderHints());
    const QRect exposed = event->rect();
    painter.save();
    painter.setTransform(viewportTransform());
    // Ground and marker are drawn in scene coordinates, then the painter is restored because the
    // image is placed in viewport coordinates.
    drawBackground(&painter, mapToScene(exposed).boundingRect());
    painter.restore();
    // The target is in viewport units, the source in image pixels: at ratio 2, an exposed 50 x 40
    // at (10, 20) is taken from (20, 40) with size 100 x 80.
    painter.drawImage(exposed, items_, QRectF(QPointF(exposed.topLeft()) * items_.devicePixelRatio(),
                                              QSizeF(exposed.size()) * items_.devicePixelRatio()));
}

void TLOverview::drawBackground(QPainter* painter, const QRectF& rect)
{
    // The picture of the items has a transparent ground: the ground and the marker go below it.
    if (drawingItems_)
        return;
    QGraphicsView::drawBackground(painter, rect);
    if (!canvas_ || !scene())
        return;
    const QRectF s = scene()->sceneRect();
    painter->fillRect(s, scene()->backgroundBrush().color());
    QColor marker = QGuiApplication::palette().color(QPalette::Current, QPalette::Highlight);
    marker.setAlphaF(0.3f);
    // Cut to the scene, as the canvas may show more than the scene covers. The items are painted
    // above the marker and keep their colours.
    painter->fillRect(viewportRect_.intersected(s), marker);
}
