#include "app/tltestinputplayer.h"

#include "app/tlapp.h"
#include "canvas/tlbreakpointitem.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tldatacachebutton.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlfeaturecountitem.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tlnodecomponentgraphicsitem.h"
#include "canvas/tlgraphicstextitem.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tlportcanvasitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "mainwindow/tlmainwindow.h"
#include "run/tltranswndmgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tllink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperation.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QJsonDocument>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace {

// Moves between the press and the release of a drag: enough for every item to follow the pointer and
// for the start-drag distance to be passed early.
constexpr int kDragMoves = 8;

// The name a port goes by in scripts and records: its feature type's (attribute ports their own).
QString portName(const TLPort* port)
{
    if (const auto* feature = dynamic_cast<const TLFeatPort*>(port); feature && feature->featureType())
        return feature->featureType()->name();
    return port ? port->name() : QString();
}

TLNode* nodeNamed(const TLDoc* doc, const QString& name)
{
    for (TLNode* node : doc->getNodes(TLObjProps::ObjectTypes(TLObjProps::NetworkNodes)))
        if (node->name() == name)
            return node;
    for (TLNode* node : doc->allNodes())
        if (node->name() == name)
            return node;
    return nullptr;
}

TLPort* portNamed(TLNode* node, const QString& name, bool output)
{
    auto* network = dynamic_cast<TLNetworkNode*>(node);
    if (!network)
        return nullptr;
    for (TLFeatPort* port : network->ports(output ? TLNetworkNode::Downstream : TLNetworkNode::Upstream))
        if (portName(port) == name)
            return port;
    return nullptr;
}

QPointF pointFrom(const QJsonValue& value)
{
    const QJsonArray pair = value.toArray();
    return QPointF(pair.at(0).toDouble(), pair.at(1).toDouble());
}

} // namespace

TLTestInputPlayer* TLTestInputPlayer::fromEnvironment(QObject* parent)
{
    QJsonArray steps;
    return scriptFromEnvironment(&steps) ? new TLTestInputPlayer(steps, parent) : nullptr;
}

TLTestInputPlayer::TLTestInputPlayer(const QJsonArray& steps, QObject* parent) : QZYVTestInputPlayer(steps, parent)
{
    if (TLApp::instance_ && TLApp::instance_->transWndMgr())
        connect(TLApp::instance_->transWndMgr(), &TLTransWndMgr::translationEnded, this, [this] { ++translationsEnded_; });
}

void TLTestInputPlayer::awaitDelivery()
{
    const auto delivering = [] {
        TLSuperDoc* doc = TLApp::instance_ && TLApp::instance_->isDocumentReady() ? TLApp::instance_->activeDocument() : nullptr;
        if (doc)
            for (TLDoc* d : doc->documents())
                if (auto* notifier = qobject_cast<TLDocCanvasNotifier*>(d->appNotifier()); notifier && notifier->deliveryPending())
                    return true;
        return false;
    };
    // A delivery is a zero-time timer away; the clock only guards against one that never comes.
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.start(50);
    while (delivering() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

bool TLTestInputPlayer::awaitStep(const QJsonObject& step, QString& problem)
{
    const QString what = step.value(QStringLiteral("await")).toString();
    if (what.isEmpty()) {
        problem = QStringLiteral("nothing to await named '%1'").arg(what);
        return false;
    }
    // Awaited: one more ended translation than the awaits before, or a visible widget of that object name.
    const bool translation = what == QLatin1String("translation");
    const auto arrived = [&] { return translation ? translationsEnded_ > translationsAwaited_ : findWidget(what) != nullptr; };
    // The program's events go on while it waits: handled here, not in an event loop of its own, so that
    // the next step does not play inside the wait. A timer wakes the wait to look at the deadline.
    const int timeout = std::clamp(step.value(QStringLiteral("timeout")).toInt(60000), 0, 600000);
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.start(50);
    while (!arrived() && clock.elapsed() < timeout)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (!arrived()) {
        problem = translation ? QStringLiteral("no translation ended within %1 ms").arg(timeout)
                              : QStringLiteral("no widget '%1' showed within %2 ms").arg(what).arg(timeout);
        return false;
    }
    if (translation) {
        // What the end of the run changed (cache states, counts) reaches the canvases before the next step.
        awaitDelivery();
        ++translationsAwaited_;
    }
    return true;
}

bool TLTestInputPlayer::playOwnStep(const QJsonObject& step, bool* played, QString& problem)
{
    if (step.contains(QStringLiteral("await"))) {
        *played = awaitStep(step, problem);
        return true;
    }
    for (const QString& gesture : {QStringLiteral("press"), QStringLiteral("drag"), QStringLiteral("doubleclick"),
                                   QStringLiteral("hover")}) {
        if (step.contains(gesture)) {
            *played = playCanvasGesture(step, gesture, problem);
            return true;
        }
    }
    return false;
}

TLCanvas* TLTestInputPlayer::canvasFor(const QJsonObject& step, QString& problem)
{
    const QString viewName = step.value(QStringLiteral("in")).toString();
    if (!viewName.isEmpty()) {
        QWidget* found = findWidget(viewName);
        for (QWidget* widget = found; widget; widget = widget->parentWidget())
            if (auto* canvas = qobject_cast<TLCanvas*>(widget))
                return canvas;
        // A widget that holds canvases (one side of a comparison): its first visible one.
        if (found)
            for (TLCanvas* canvas : found->findChildren<TLCanvas*>())
                if (canvas->isVisible())
                    return canvas;
        problem = QStringLiteral("no visible canvas view named '%1'").arg(viewName);
        return nullptr;
    }
    TLMainWindow* window = TLApp::instance_ ? TLApp::instance_->mainWindow() : nullptr;
    TLCanvas* canvas = window ? window->currentCanvas() : nullptr;
    if (!canvas)
        problem = QStringLiteral("no canvas is shown");
    return canvas;
}

bool TLTestInputPlayer::targetPoint(TLCanvas* canvas, const QJsonValue& value, QPointF* scenePoint, QString& problem)
{
    const QJsonObject target = value.toObject();
    TLCanvasSceneController* controller = canvas->sceneController();
    TLDoc* doc = canvas->document();
    if (!doc || !controller) {
        problem = QStringLiteral("the canvas shows no document");
        return false;
    }
    const QPointF offset = pointFrom(target.value(QStringLiteral("offset")));
    const QPointF docOffset(offset.x(), -offset.y()); // document y grows upwards
    if (target.contains(QStringLiteral("view"))) {
        // A pixel of the view's viewport (what is drawn over the canvas, as the quick actions are);
        // negative coordinates count from the right and bottom edges.
        const QPointF at = pointFrom(target.value(QStringLiteral("view")));
        const QWidget* viewport = canvas->view()->viewport();
        const QPoint pixel(int(at.x() < 0 ? viewport->width() + at.x() : at.x()),
                           int(at.y() < 0 ? viewport->height() + at.y() : at.y()));
        *scenePoint = canvas->view()->mapToScene(pixel);
        return true;
    }
    if (target.contains(QStringLiteral("point"))) {
        *scenePoint = controller->mapFromDoc(pointFrom(target.value(QStringLiteral("point")))) + docOffset;
        return true;
    }
    const bool isLink = target.contains(QStringLiteral("link"));
    const QString nodeName = target.value(isLink ? QStringLiteral("link") : QStringLiteral("node")).toString();
    TLNode* node = nodeNamed(doc, nodeName);
    if (!node) {
        problem = QStringLiteral("no node named '%1'").arg(nodeName);
        return false;
    }
    const bool output = target.contains(QStringLiteral("output"));
    if (isLink || output || target.contains(QStringLiteral("input"))) {
        const QString name = target.value(output ? QStringLiteral("output") : QStringLiteral("input")).toString();
        TLPort* port = portNamed(node, name, output || isLink);
        if (!port) {
            problem =
                QStringLiteral("'%1' has no %2 port '%3'").arg(nodeName, output || isLink ? "output" : "input", name);
            return false;
        }
        if (isLink) {
            const QList<TLLink*> links = port->links();
            const int index = target.value(QStringLiteral("index")).toInt(0);
            auto* item = index >= 0 && index < links.size()
                ? qobject_cast<TLLinkComponentGraphicsItem*>(controller->graphicsItemForID(links[index]->id()))
                : nullptr;
            if (!item) {
                problem = QStringLiteral("no link %1 from '%2' port '%3' on the canvas").arg(index).arg(nodeName, name);
                return false;
            }
            // The inner ends of the stems are where a user takes a link's end; the middle of its body
            // is where the link itself is taken.
            const QList<QPointF> points = item->visiblePoints();
            const QString part = target.value(QStringLiteral("part")).toString(QStringLiteral("middle"));
            QPointF at;
            if (part == QLatin1String("start"))
                at = points.first();
            else if (part == QLatin1String("end"))
                at = points.last();
            else if (part == QLatin1String("middle"))
                at = item->path(1).pointAtPercent(0.5);
            else {
                problem = QStringLiteral("no part '%1' of a link").arg(part);
                return false;
            }
            *scenePoint = item->mapToScene(at) + docOffset;
            return true;
        }
        auto* item = qobject_cast<TLPortCanvasItem*>(controller->graphicsItemForID(port->id()));
        if (!item) {
            problem = QStringLiteral("the port '%1' of '%2' has no item on the canvas").arg(name, nodeName);
            return false;
        }
        *scenePoint = item->mapToScene(item->portRectangle().center()) + docOffset;
        return true;
    }
    TLGraphicsItem* item = controller->graphicsItemForID(node->id());
    if (!item) {
        problem = QStringLiteral("'%1' has no item on the canvas").arg(nodeName);
        return false;
    }
    const QString part = target.value(QStringLiteral("part")).toString();
    if (part == QLatin1String("cache")) {
        // The node's first shown data-cache button.
        QGraphicsItem* top = item->topLevelCanvasItem() ? static_cast<QGraphicsItem*>(item->topLevelCanvasItem()) : item;
        QList<QGraphicsItem*> pending{top};
        while (!pending.isEmpty()) {
            QGraphicsItem* next = pending.takeFirst();
            if (auto* button = dynamic_cast<TLDataCacheButton*>(next); button && button->isVisible()) {
                *scenePoint = button->sceneBoundingRect().center() + docOffset;
                return true;
            }
            pending += next->childItems();
        }
        problem = QStringLiteral("'%1' shows no data-cache button").arg(nodeName);
        return false;
    }
    if (!part.isEmpty()) {
        problem = QStringLiteral("no part '%1' of a node").arg(part);
        return false;
    }
    *scenePoint = item->mapToScene(item->bannerRect().center()) + docOffset;
    return true;
}

void TLTestInputPlayer::follow(TLCanvas* canvas)
{
    TLCanvasSceneController* controller = canvas ? canvas->sceneController() : nullptr;
    if (!controller || selectionNotices_.contains(controller))
        return;
    selectionNotices_.insert(controller, 0);
    connect(controller, &TLCanvasSceneController::selectionChanged, this,
            [this, controller] { ++selectionNotices_[controller]; });
    connect(controller, &QObject::destroyed, this, [this, controller] { selectionNotices_.remove(controller); });
}

bool TLTestInputPlayer::playCanvasGesture(const QJsonObject& step, const QString& gesture, QString& problem)
{
    TLCanvas* canvas = canvasFor(step, problem);
    if (!canvas)
        return false;
    follow(canvas);
    // What earlier steps changed reaches the items first: deliveries wait for a timer, and the links
    // read their geometry in a queued pass that the delivery posts.
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QPointF from;
    if (!targetPoint(canvas, step.value(gesture), &from, problem))
        return false;
    QPointF to = from;
    if (gesture == QLatin1String("drag") && !targetPoint(canvas, step.value(QStringLiteral("to")), &to, problem))
        return false;
    TLGraphicsView* view = canvas->view();
    // Both ends in sight, as a user sees them before acting.
    view->ensureVisible(QRectF(from, to).normalized().adjusted(-1, -1, 1, 1), 40, 40);
    const Qt::KeyboardModifiers modifiers = modifiersFrom(step.value(QStringLiteral("modifiers")));
    const QString buttonName = step.value(QStringLiteral("button")).toString();
    const Qt::MouseButton button = buttonName == QLatin1String("right")  ? Qt::RightButton
                                 : buttonName == QLatin1String("middle") ? Qt::MiddleButton
                                                                         : Qt::LeftButton;
    // A click gives the view the focus, as a real one does (events made up here do not).
    if (view->focusPolicy() & Qt::ClickFocus) {
        view->activateWindow();
        view->setFocus(Qt::MouseFocusReason);
    }
    QPointer<QWidget> viewport = view->viewport();
    const QPoint start = view->mapFromScene(from);
    const QPoint end = view->mapFromScene(to);
    const auto send = [&](QEvent::Type type, const QPoint& pos, Qt::MouseButton which, Qt::MouseButtons held) {
        if (viewport)
            sendMouse(viewport, type, pos, which, held, modifiers);
    };
    // The pointer arrives before it presses (items see it hovering).
    send(QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
    if (gesture == QLatin1String("hover")) {
        // The pointer rests: the window system asks for the tooltip there.
        if (viewport) {
            QHelpEvent help(QEvent::ToolTip, start, viewport->mapToGlobal(start));
            QCoreApplication::sendEvent(viewport, &help);
        }
        return true;
    }
    send(QEvent::MouseButtonPress, start, button, button);
    if (gesture == QLatin1String("drag")) {
        for (int i = 1; i <= kDragMoves; ++i) {
            const QPoint at = start + (end - start) * i / kDragMoves;
            send(QEvent::MouseMove, at, Qt::NoButton, button);
        }
        // "hold": the button stays down at the end, the pointer still, for that long, while the
        // program's events and timers run.
        const int hold = std::clamp(step.value(QStringLiteral("hold")).toInt(0), 0, 60000);
        if (hold > 0) {
            QElapsedTimer held;
            held.start();
            while (viewport && held.elapsed() < hold)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
    send(QEvent::MouseButtonRelease, end, button, Qt::NoButton);
    if (gesture == QLatin1String("doubleclick")) {
        send(QEvent::MouseButtonDblClick, start, button, button);
        send(QEvent::MouseButtonRelease, start, button, Qt::NoButton);
    }
    // A right click asks for the context menu where it was released, as the window system asks (the
    // menu runs until it closes; the next step plays inside it).
    if (button == Qt::RightButton && gesture == QLatin1String("press") && viewport) {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, end, viewport->mapToGlobal(end), modifiers);
        QCoreApplication::sendEvent(viewport, &menu);
    }
    if (!viewport) {
        problem = QStringLiteral("the canvas went away during the %1").arg(gesture);
        return false;
    }
    return true;
}

bool TLTestInputPlayer::recordOwn(const QString& what, const QJsonObject& step, QJsonObject* line)
{
    if (what == QLatin1String("selection")) {
        QString problem;
        TLCanvas* canvas = canvasFor(step, problem);
        QJsonArray names;
        int count = 0;
        if (canvas) {
            for (QGraphicsItem* item : canvas->scene()->selectedItems()) {
                auto* graphics = qobject_cast<TLGraphicsItem*>(item->toGraphicsObject());
                const TLObjProps* info = graphics ? graphics->objectInfo() : nullptr;
                if (!info)
                    continue;
                ++count;
                if (info->objectType() & TLObjProps::Node)
                    names.append(info->name());
            }
        }
        line->insert(QStringLiteral("count"), count);
        line->insert(QStringLiteral("nodes"), names);
        if (canvas) {
            follow(canvas);
            line->insert(QStringLiteral("notices"), std::exchange(selectionNotices_[canvas->sceneController()], 0));
        }
        return true;
    }
    if (what == QLatin1String("tooltip")) {
        line->insert(QStringLiteral("visible"), QToolTip::isVisible());
        line->insert(QStringLiteral("text"), QToolTip::isVisible() ? QToolTip::text() : QString());
        return true;
    }
    if (what == QLatin1String("canvas")) {
        // What the last step changed is drawn by the time anyone looks: the canvases hear of it first.
        awaitDelivery();
        // Where the canvas shows what the model does not place: each breakpoint against the middle of
        // its link, which it marks; how each link is drawn, the counts the links show and the states the
        // data-cache buttons tell.
        QString problem;
        TLCanvas* canvas = canvasFor(step, problem);
        QJsonArray breakpoints;
        QJsonArray drawnLinks;
        QJsonArray counts;
        QJsonArray caches;
        QList<QPointF> cacheCentres; // in the scene, one for each entry of caches
        TLDoc* doc = canvas ? canvas->document() : nullptr;
        const auto end = [](const TLPort* port) {
            const TLNode* node = port ? port->parentNode() : nullptr;
            return (node ? node->name() : QString()) + QLatin1Char('/') + portName(port);
        };
        if (canvas && doc) {
            // A node's banner parts (its cache buttons among them) are made when it is first drawn: those
            // of the nodes out of sight are made now, as they would be once scrolled to, so that the
            // record lists every button the canvas shows, not only those already drawn.
            for (QGraphicsItem* item : canvas->scene()->items(Qt::AscendingOrder))
                if (auto* component = dynamic_cast<TLNodeComponentGraphicsItem*>(item))
                    component->ensureBannerParts();
            for (QGraphicsItem* item : canvas->scene()->items(Qt::AscendingOrder)) {
                if (auto* link = dynamic_cast<TLLinkComponentGraphicsItem*>(item)) {
                    if (const auto* model = dynamic_cast<const TLLink*>(doc->objectWithID(link->id())))
                        drawnLinks.append(QJsonObject{{QStringLiteral("from"), end(model->fromPortObject())},
                                                      {QStringLiteral("to"), end(model->toPortObject())},
                                                      {QStringLiteral("colour"), link->getPenColourStr()},
                                                      {QStringLiteral("width"), link->getPenWidthStr()},
                                                      {QStringLiteral("style"), link->getPenStyleStr()}});
                    continue;
                }
                // The count each link shows: the text of its count label while the label is drawn.
                if (auto* count = dynamic_cast<TLLinkFeatureCountItem*>(item)) {
                    const auto* model = count->owner() ? dynamic_cast<const TLLink*>(doc->objectWithID(count->owner()->id())) : nullptr;
                    if (model && count->isVisible() && !count->getLabel().isEmpty())
                        counts.append(QJsonObject{{QStringLiteral("from"), end(model->fromPortObject())},
                                                  {QStringLiteral("to"), end(model->toPortObject())},
                                                  {QStringLiteral("count"), count->getLabel()},
                                                  {QStringLiteral("state"), count->getState()}});
                    continue;
                }
                // The state each shown data-cache button tells, by the node it sits on.
                if (auto* button = dynamic_cast<TLDataCacheButton*>(item)) {
                    QGraphicsItem* up = button->parentItem();
                    while (up && !dynamic_cast<TLGraphicsItem*>(up))
                        up = up->parentItem();
                    auto* owner = dynamic_cast<TLGraphicsItem*>(up);
                    TLTopLevelGraphicsItem* top = owner ? owner->topLevelCanvasItem() : nullptr;
                    const TLObject* node = top ? doc->objectWithID(top->id()) : nullptr;
                    const TLObject* object = owner ? doc->objectWithID(owner->id()) : nullptr;
                    if (node && button->isVisible()) {
                        caches.append(QJsonObject{{QStringLiteral("node"), node->name()},
                                                  {QStringLiteral("object"), object ? object->name() : QString()},
                                                  {QStringLiteral("state"), button->cacheState()}});
                        cacheCentres.append(button->sceneBoundingRect().center());
                    }
                    continue;
                }
                auto* marker = dynamic_cast<TLBreakpointItem*>(item);
                QGraphicsItem* owner = marker ? marker->parentItem() : nullptr;
                if (!owner)
                    continue;
                for (QGraphicsItem* sibling : owner->childItems()) {
                    auto* link = dynamic_cast<TLLinkComponentGraphicsItem*>(sibling);
                    const auto* model = link ? dynamic_cast<const TLLink*>(doc->objectWithID(link->id())) : nullptr;
                    if (!model)
                        continue;
                    const QPointF middle = link->mapToScene(link->anchorPoint(-1));
                    breakpoints.append(QJsonObject{
                        {QStringLiteral("from"), end(model->fromPortObject())},
                        {QStringLiteral("to"), end(model->toPortObject())},
                        {QStringLiteral("visible"), marker->isVisible()},
                        {QStringLiteral("offset"), QLineF(marker->scenePos(), middle).length()}});
                }
            }
        }
        line->insert(QStringLiteral("breakpoints"), breakpoints);
        line->insert(QStringLiteral("links"), drawnLinks);
        line->insert(QStringLiteral("counts"), counts);
        if (canvas) {
            // What the view shows: its zoom and the part of the document in sight (y up, as in the file),
            // and, painted afresh, the nodes in sight whose names it draws and those it leaves blank.
            const QRectF shown = canvas->visibleScene();
            line->insert(QStringLiteral("zoom"), canvas->currentZoomLevel());
            line->insert(QStringLiteral("view"), QJsonArray{shown.left(), -shown.top(), shown.width(), shown.height()});
            // With each such node the colour drawn in the middle of its banner.
            QJsonArray named;
            QJsonArray blank;
            QJsonObject drawn;
            if (TLGraphicsView* view = canvas->view()) {
                QList<std::pair<QString, TLGraphicsTextItem*>> names;
                QList<std::pair<QString, QPoint>> banners;
                for (QGraphicsItem* item : canvas->scene()->items(shown, Qt::ContainsItemBoundingRect)) {
                    auto* top = dynamic_cast<TLTopLevelGraphicsItem*>(item);
                    auto* primary = top ? dynamic_cast<TLNodeComponentGraphicsItem*>(top->primaryItem()) : nullptr;
                    const TLObjProps* info = primary ? primary->objectInfo() : nullptr;
                    if (!info || !(info->objectType() & TLObjProps::Node) || info->name().isEmpty())
                        continue;
                    banners.append({info->name(), view->mapFromScene(primary->mapToScene(primary->bannerRect().center()))});
                    TLGraphicsTextItem* text = primary->textItem();
                    if (!text || !text->isVisible())
                        continue;
                    text->forgetLastPaint();
                    names.append({info->name(), text});
                }
                const QImage picture = view->viewport()->grab().toImage();
                for (const auto& [name, text] : std::as_const(names))
                    (text->drewLastPaint() ? named : blank).append(name);
                const double ratio = picture.devicePixelRatio();
                for (const auto& [name, at] : std::as_const(banners)) {
                    const QPoint pixel(int(at.x() * ratio), int(at.y() * ratio));
                    if (picture.rect().contains(pixel))
                        drawn.insert(name, QColor(picture.pixel(pixel)).name());
                }
                // The colour painted in the middle of each data-cache button in sight.
                for (qsizetype i = 0; i < caches.size() && i < cacheCentres.size(); ++i) {
                    const QPointF at = view->mapFromScene(cacheCentres.at(i));
                    const QPoint pixel(int(at.x() * ratio), int(at.y() * ratio));
                    if (!picture.rect().contains(pixel))
                        continue;
                    QJsonObject cache = caches.at(i).toObject();
                    cache.insert(QStringLiteral("colour"), QColor(picture.pixel(pixel)).name());
                    caches.replace(i, cache);
                }
            }
            line->insert(QStringLiteral("named"), named);
            line->insert(QStringLiteral("blank"), blank);
            line->insert(QStringLiteral("drawn"), drawn);
            // Where each node stands on the canvas, as big as it is drawn.
            QJsonArray boxes;
            for (QGraphicsItem* item : canvas->scene()->items(Qt::AscendingOrder)) {
                auto* top = dynamic_cast<TLTopLevelGraphicsItem*>(item);
                const TLObjProps* info = top ? top->objectInfo() : nullptr;
                if (!info || !(info->objectType() & TLObjProps::Node) || !top->isVisible())
                    continue;
                const QRectF box = top->sceneBoundingRect();
                boxes.append(QJsonObject{{QStringLiteral("name"), info->name()},
                                         {QStringLiteral("type"), TLObjProps::ObjectTypeString(info->objectType())},
                                         {QStringLiteral("box"), QJsonArray{box.left(), -box.top(), box.width(), box.height()}}});
            }
            line->insert(QStringLiteral("boxes"), boxes);
        }
        line->insert(QStringLiteral("caches"), caches);
        return true;
    }
    if (what != QLatin1String("workspace"))
        return false;
    TLSuperDoc* superDoc = TLApp::instance_ ? TLApp::instance_->activeDocument() : nullptr;
    if (!superDoc)
        return true;
    QJsonArray transformers;
    QJsonArray featureTypes;
    QJsonArray nodes;
    QJsonArray links;
    for (const TLDoc* doc : superDoc->documents()) {
        const bool main = doc == superDoc->mainDocument();
        for (const TLTransformerNode* node : doc->transformerNodes())
            transformers.append(QJsonObject{{QStringLiteral("type"), node->transformerTypeName()},
                                            {QStringLiteral("name"), node->name()}});
        for (const TLRecordNode* node : doc->recordNodes())
            featureTypes.append(node->name());
        for (const TLNode* node : doc->getNodes(TLObjProps::ObjectTypes(TLObjProps::NetworkNodes))) {
            QJsonObject entry{{QStringLiteral("name"), node->name()},
                              {QStringLiteral("x"), node->location().x()},
                              {QStringLiteral("y"), node->location().y()},
                              {QStringLiteral("w"), node->size().width()},
                              {QStringLiteral("h"), node->size().height()}};
            if (!main)
                entry.insert(QStringLiteral("document"), doc->title());
            nodes.append(entry);
        }
        for (const TLFeatLink* link : doc->featureLinks()) {
            const auto end = [](const TLPort* port) {
                const TLNode* node = port ? port->parentNode() : nullptr;
                return (node ? node->name() : QString()) + QLatin1Char('/') + portName(port);
            };
            QJsonObject entry{{QStringLiteral("from"), end(link->fromPortObject())},
                              {QStringLiteral("to"), end(link->toPortObject())}};
            if (!main)
                entry.insert(QStringLiteral("document"), doc->title());
            links.append(entry);
        }
    }
    const TLSuperDocOperationStack& stack = superDoc->operationStack();
    line->insert(QStringLiteral("transformers"), transformers);
    line->insert(QStringLiteral("feature types"), featureTypes);
    line->insert(QStringLiteral("nodes"), nodes);
    line->insert(QStringLiteral("links"), links);
    line->insert(QStringLiteral("undo"), QJsonArray::fromStringList(stack.lastDescriptions(stack.index())));
    QJsonArray redo;
    for (int i = stack.index(); i < stack.count(); ++i)
        redo.append(stack.operation(i)->description());
    line->insert(QStringLiteral("redo"), redo);
    line->insert(QStringLiteral("modified"), stack.isModified());
    return true;
}

#include "moc_tltestinputplayer.cpp"
