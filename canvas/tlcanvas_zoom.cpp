// TLCanvas: zoom levels, viewport geometry, the document's stored zoom and view position, and the
// queue of animated navigation steps.
#include "canvas/tlcanvas.h"

#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "resources/qzyvthemesettings.h"
#include "uicore/settingsmanager.h"
#include "wsmodel/tldoc.h"

#include <QCursor>
#include <QEasingCurve>
#include <QGestureEvent>
#include <QParallelAnimationGroup>
#include <QPinchGesture>
#include <QPropertyAnimation>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kEnsureVisibleMargin = 20;

// In test mode navigation finishes at once, so that tests see where it ends without waiting.
void zoomNavigationDuration(QVariantAnimation* animation)
{
    if (ui::core::SettingsManager::instance()->testMode())
        animation->setDuration(0);
}

} // namespace

double TLCanvas::defaultZoomScale()
{
    return QZYVThemeSettings::instance()->defaultZoomScale();
}

QTransform TLCanvas::calculateTransform(int level) const
{
    const double scale = level / 100.0 * defaultZoomScale();
    return QTransform::fromScale(scale, scale);
}

int TLCanvas::currentZoomLevel() const
{
    return view_ ? view_->currentZoomLevel() : 100;
}

void TLCanvas::setZoomLevel(int zoomLevel)
{
    setZoomLevel_helper(true, zoomLevel, false);
}

void TLCanvas::setZoomLevel(bool emitChange, int zoomLevel)
{
    setZoomLevel_helper(emitChange, zoomLevel, false);
}

void TLCanvas::setZoomLevel_helper(bool emitChange, int level, bool anchorUnderMouse)
{
    level = std::clamp(level, kMinZoom, kMaxZoom);
    const QGraphicsView::ViewportAnchor anchor = view_->transformationAnchor();
    if (anchorUnderMouse)
        view_->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    view_->setTransform(calculateTransform(level));
    view_->setTransformationAnchor(anchor);
    const int stored = document_ ? document_->zoomScale() : 100;
    if (level < stored)
        view_->setSceneRect(view_->sceneRect() | visibleScene());
    else if (level > stored)
        view_->setSceneRect(scene()->tlGraphicsItemsBoundingRect().marginsAdded(minimumItemsInSceneMargin())
                            | visibleScene());
    if (document_)
        document_->setZoomScale(level);
    if (emitChange)
        Q_EMIT zoomChanged(level);
}

void TLCanvas::incrementalZoom(int zoomIncrement)
{
    const int zoom = document_ ? document_->zoomScale() : currentZoomLevel();
    setZoomLevel_helper(true, int((zoomIncrement + 100) * zoom / 100.0), true);
}

bool TLCanvas::gestureEvent(QGestureEvent* event)
{
    if (auto* pinch = static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture)))
        if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) {
            const int zoom = document_ ? document_->zoomScale() : currentZoomLevel();
            setZoomLevel_helper(true, int(pinch->scaleFactor() * zoom), true);
        }
    return true;
}

void TLCanvas::synchZoom()
{
    const int level = view_->currentZoomLevel();
    if (document_)
        document_->setZoomScale(level);
    Q_EMIT zoomChanged(level);
}

// --- viewport geometry --------------------------------------------------------------------------

QRectF TLCanvas::visibleScene() const
{
    return view_->mapToScene(QRect(QPoint(0, 0), view_->viewport()->size())).boundingRect();
}

QRect TLCanvas::viewRect() const
{
    return QRect(QPoint(0, 0), view_->viewport()->size());
}

QPointF TLCanvas::visibleSceneCenter() const
{
    return view_->mapToScene(viewCenter());
}

QPointF TLCanvas::visibleDocCenter() const
{
    return view_->mapToDocument(viewCenter());
}

QPointF TLCanvas::mousePos() const
{
    if (!view_->testAttribute(Qt::WA_UnderMouse))
        return QPointF();
    return view_->mapToScene(view_->mapFrom(this, mapFromGlobal(QCursor::pos())));
}

QPointF TLCanvas::mapToScene(const QPoint& point) const
{
    return view_->mapToScene(point);
}

QPoint TLCanvas::mapFromScene(const QPointF& point) const
{
    return view_->mapFromScene(point);
}

QPointF TLCanvas::mapToDocument(const QPointF& scenePoint) const
{
    return view_->mapToDocument(scenePoint);
}

void TLCanvas::onViewportChanged(const QRectF& rect)
{
    if (document_ && sceneController_ && sceneController_->notifier())
        document_->setViewPosition(view_->mapToDocument(QPoint(0, 0)));
    Q_EMIT viewportChanged(rect);
}

void TLCanvas::moveViewport(const QRectF& rect)
{
    view_->ensureVisible(rect, 0, 0);
}

// --- navigation ---------------------------------------------------------------------------------

void TLCanvas::scrollToObjectNoAnimate(TLObjectID id)
{
    scrollToObject(id, false);
}

void TLCanvas::scrollToObject(TLObjectID id, bool animate)
{
    TLTopLevelGraphicsItem* item = graphicsDelegate()->topLevelItemForID(findCanvasObject(id));
    if (!item || !item->isVisible())
        return;
    if (!animate) {
        view_->ensureVisible(item, 50, 50);
        return;
    }
    animationQueue_.append({AnimateRect::EnsureVisible, item->sceneBoundingRect(), {}});
    startAnimations();
}

void TLCanvas::centerObject(unsigned long long id)
{
    TLTopLevelGraphicsItem* item = graphicsDelegate()->topLevelItemForID(findCanvasObject(id));
    if (!item)
        return;
    const QRectF rect = item->sceneBoundingRect();
    const QRectF visible = view_->mapToScene(view_->rect()).boundingRect();
    const bool fits = rect.width() <= visible.width() && rect.height() <= visible.height();
    animationQueue_.append({fits ? AnimateRect::CenterOn : AnimateRect::EnsureVisible, rect, {}});
    startAnimations();
}

QRectF TLCanvas::zoomToObject(unsigned long long id, int maxZoom)
{
    TLTopLevelGraphicsItem* item = graphicsDelegate()->topLevelItemForID(findCanvasObject(id));
    if (!item)
        return QRectF();
    const QRectF rect = item->sceneBoundingRect().marginsAdded(minimumItemsInSceneMargin());
    zoomToRect(rect, maxZoom);
    return rect;
}

void TLCanvas::zoomToRect(const QRectF& rect, int maxZoom)
{
    animationQueue_.clear();
    const QRectF visible = visibleScene();
    if (rect.width() < visible.width() && rect.height() < visible.height())
        animationQueue_.append({AnimateRect::CenterOn, rect, {}});
    animationQueue_.append({AnimateRect::ZoomToFit, rect, {maxZoom}});
    animationQueue_.append({AnimateRect::CenterOn, rect, {}});
    startAnimations();
}

void TLCanvas::zoomToSelections()
{
    if (!hasSelection())
        return;
    const QRectF rect = scene()->tlGraphicsItemSelectedBoundingRect();
    if (!visibleScene().contains(rect))
        zoomToRect(rect, 50);
}

void TLCanvas::zoomToExtents()
{
    const QRectF rect = scene()->tlGraphicsItemsBoundingRect().marginsAdded(minimumItemsInSceneMargin());
    scene()->setSceneRect(rect);
    zoomToRect(rect, 100);
    animationQueue_.append({AnimateRect::FitSceneRect, rect, {}});
    startAnimations();
}

void TLCanvas::startAnimations()
{
    if (!animating_)
        animationActionFinished();
}

void TLCanvas::animationActionFinished()
{
    while (true) {
        if (animationQueue_.isEmpty()) {
            animating_ = false;
            return;
        }
        const AnimateRect step = animationQueue_.takeFirst();
        QAbstractAnimation* animation = nullptr;
        switch (step.type) {
        case AnimateRect::EnsureVisible: animation = ensureVisibleRectAnimation(step.rect); break;
        case AnimateRect::CenterOn: animation = centerOnAnimation(step.rect); break;
        case AnimateRect::ZoomToFit: {
            bool ok = true;
            const int maxZoom = step.args.isEmpty() ? 100 : step.args.first().toInt();
            animation = zoomToRectAnimation(step.rect, maxZoom, ok);
            if (!ok) {
                // Too large to fit even at the smallest zoom: show its top-left part instead.
                const AnimateRect fallback{AnimateRect::EnsureVisible, step.rect, {}};
                if (!animationQueue_.isEmpty() && animationQueue_.first().type == AnimateRect::CenterOn
                    && animationQueue_.first().rect == step.rect)
                    animationQueue_.insert(1, fallback);
                else
                    animationQueue_.prepend(fallback);
            }
            break;
        }
        case AnimateRect::FitSceneRect: {
            QRectF united = step.rect | visibleScene();
            united.moveCenter(step.rect.center());
            view_->setSceneRect(united);
            break;
        }
        }
        if (!animation)
            continue;
        connect(animation, &QAbstractAnimation::finished, this, &TLCanvas::animationActionFinished);
        animating_ = true;
        animation->start(QAbstractAnimation::DeleteWhenStopped);
        return;
    }
}

QAbstractAnimation* TLCanvas::setScrollPositionsAnimation(int x, int y)
{
    auto* group = new QParallelAnimationGroup(this);
    const auto animate = [group](QScrollBar* bar, int target) {
        if (bar->value() == target)
            return;
        auto* animation = new QPropertyAnimation(bar, "value", group);
        animation->setStartValue(bar->value());
        animation->setEndValue(target);
        animation->setEasingCurve(QEasingCurve::InOutSine);
        zoomNavigationDuration(animation);
        group->addAnimation(animation);
    };
    animate(view_->horizontalScrollBar(), x);
    animate(view_->verticalScrollBar(), y);
    if (group->animationCount() == 0) {
        delete group;
        return nullptr;
    }
    return group;
}

QAbstractAnimation* TLCanvas::centerOnAnimation(const QRectF& rect)
{
    const QPointF centre = view_->transform().map(rect.center());
    const QSize viewport = view_->viewport()->size();
    return setScrollPositionsAnimation(int(centre.x() - viewport.width() / 2.0),
                                       int(centre.y() - viewport.height() / 2.0));
}

QAbstractAnimation* TLCanvas::ensureVisibleRectAnimation(QRectF rect)
{
    const QRectF visible = view_->mapToScene(view_->rect()).boundingRect();
    if (rect.width() > visible.width())
        rect.setWidth(30);
    if (rect.height() > visible.height())
        rect.setHeight(30);
    if (visible.contains(rect))
        return nullptr;
    const QRectF r = view_->transform().mapRect(rect);
    const QRectF sceneInView = view_->transform().mapRect(view_->sceneRect());
    const int left = view_->horizontalScrollBar()->value() + int(sceneInView.left());
    const int top = view_->verticalScrollBar()->value() + int(sceneInView.top());
    const int w = view_->viewport()->width();
    const int h = view_->viewport()->height();
    int x = view_->horizontalScrollBar()->value();
    int y = view_->verticalScrollBar()->value();
    if (r.left() <= left + kEnsureVisibleMargin)
        x = int(r.left() - kEnsureVisibleMargin - 0.5);
    else if (r.right() >= left + w - kEnsureVisibleMargin)
        x = int(r.right() - w + kEnsureVisibleMargin + 0.5);
    if (r.top() <= top + kEnsureVisibleMargin)
        y = int(r.top() - kEnsureVisibleMargin - 0.5);
    else if (r.bottom() >= top + h - kEnsureVisibleMargin)
        y = int(r.bottom() - h + kEnsureVisibleMargin + 0.5);
    return setScrollPositionsAnimation(x, y);
}

QAbstractAnimation* TLCanvas::zoomToRectAnimation(const QRectF& rect, int maxZoom, bool& ok)
{
    ok = true;
    const QRectF unit = view_->transform().mapRect(QRectF(0, 0, 1, 1));
    if (unit.width() <= 0 || unit.height() <= 0)
        return nullptr;
    const double availableW = view_->viewport()->width() - 4;
    const double availableH = view_->viewport()->height() - 4;
    if (availableW < 1 || availableH < 1)
        return nullptr;
    const QRectF mapped = view_->transform().mapRect(rect);
    if (mapped.width() <= 0 || mapped.height() <= 0)
        return nullptr;
    const double f = std::min(availableW / mapped.width(), availableH / mapped.height());
    int level = int(view_->transform().m11() * f * 100 / defaultZoomScale());
    const int current = document_ ? document_->zoomScale() : currentZoomLevel();
    if (level > maxZoom)
        level = current <= maxZoom ? maxZoom : std::min(current, level);
    ok = level >= kMinZoom;
    level = std::max(level, kMinZoom);
    if (level == current)
        return nullptr;
    auto* animation = new QPropertyAnimation(this, "zoomLevel", this);
    animation->setStartValue(current);
    animation->setEndValue(level);
    animation->setEasingCurve(QEasingCurve::InOutSine);
    zoomNavigationDuration(animation);
    return animation;
}
