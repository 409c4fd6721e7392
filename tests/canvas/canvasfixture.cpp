/*
 * Gives the canvas tests live documents, shown canvases and synthetic mouse input, and turns a
 * notifier's signals into text lines. Document edits reach the canvas later, through the notifier,
 * so the fixtures wait in flush after adding nodes, before a graphics item is looked up.
 * LinkCanvas and MouseCanvas each hold a CanvasDoc and a canvas on its main document.
 * DeliveryRecorder only listens, and keeps the order in which signals arrive.
 */
#include "canvasfixture.h"

#include "zyvtest.h"

#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tllinkcomponentgraphicsitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tltransformernode.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsItem>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace canvasfixture {

// The super document gets a pointer to the delegate, so the delegate must stay declared before it:
// built first, destroyed last.
CanvasDoc::CanvasDoc() : superDoc(std::make_unique<TLSuperDoc>(&delegate)) { }

CanvasDoc::~CanvasDoc() = default;

TLDocCanvasNotifier* CanvasDoc::notifier() const
{
    return qobject_cast<TLDocCanvasNotifier*>(main()->appNotifier());
}

LinkCanvas::LinkCanvas() : canvas(d.main())
{
    a = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(0, 0));
    b = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(400, -80));
    link = d.main()->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
    canvas.resize(900, 600);
    canvas.show();
    settle();
}

LinkCanvas::~LinkCanvas() = default;

void LinkCanvas::settle()
{
    flush(d.notifier());
    zyvtest::drainEvents();
}

TLLinkComponentGraphicsItem* LinkCanvas::item() const
{
    return qobject_cast<TLLinkComponentGraphicsItem*>(canvas.sceneController()->graphicsItemForID(link->id()));
}

int LinkCanvas::pixelsOf(const QColor& colour) const
{
    return paintedPixels(item(), colour);
}

int paintedPixels(QGraphicsItem* item, const QColor& colour)
{
    const QRectF bounds = item->boundingRect();
    if (bounds.isEmpty())
        return 0;
    // One pixel of margin on each side, matched by the (1, 1) shift below: bounds of 40 x 30 at
    // (10, 20) give a 42 x 32 image with the item's corner at (1, 1).
    QImage image(bounds.size().toSize() + QSize(2, 2), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-bounds.topLeft() + QPointF(1, 1));
    // The item gets neither a style option nor a widget, so its paint must not dereference them.
    item->paint(&painter, nullptr, nullptr);
    painter.end();
    // Only exact RGB matches count, so blended edge pixels are left out; asking for white counts
    // the background too.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += QColor(image.pixel(x, y)).rgb() == colour.rgb();
    return count;
}

MouseCanvas::MouseCanvas() : canvas(d.main())
{
    canvas.resize(800, 600);
    canvas.show();
    flush(d.notifier());
}

MouseCanvas::~MouseCanvas() = default;

TLTopLevelGraphicsItem* MouseCanvas::addSorter(const QString& name, const QPointF& at)
{
    TLTransformerNode* node = d.main()->addTransformer(QStringLiteral("Sorter"), name, at);
    flush(d.notifier());
    return top(node);
}

TLTopLevelGraphicsItem* MouseCanvas::top(const TLObject* object) const
{
    return canvas.sceneController()->topLevelItemForID(object->id());
}

void MouseCanvas::send(QEvent::Type type, const QPointF& at, Qt::KeyboardModifiers modifiers)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setScreenPos(at.toPoint());
    event.setLastScenePos(last);
    // The caller sets the down position before the press; this method updates only the last one.
    event.setButtonDownScenePos(Qt::LeftButton, down);
    // The first value is the button that changed, the second those still held: a press has left in
    // both, a move none and left, a release left and none.
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setModifiers(modifiers);
    QCoreApplication::sendEvent(canvas.scene(), &event);
    // Updated after sending, so a press at (10, 10) followed by a move to (30, 10) carries (10,
    // 10) as the move's last position.
    last = at;
}

int MouseCanvas::steps() const
{
    return d.superDoc->operationStack().count();
}

void flush(TLDocCanvasNotifier* notifier)
{
    // The notifier's delivery, then the canvas's work it defers: the links' queued pass that reads
    // their geometry and tells their ports (which a delivery may ask for again).
    QDeadlineTimer deadline(10000);
    // With a null notifier only the links' geometry is waited for. After 10 seconds the loop gives
    // up silently, so work that stays pending does not hang the run.
    while (((notifier && notifier->deliveryPending()) || TLLinkComponentGraphicsItem::geometryRefreshPending())
           && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Labels are looked up when a signal arrives, so label() must be called before the delivery it
// should name.
DeliveryRecorder::DeliveryRecorder(TLDocCanvasNotifier* notifier)
{
    connect(notifier, &TLDocAppNotifier::objectsRemoved, this,
            [this](const QList<TLObjectID>& ids) { lines << QStringLiteral("removed ") + names(ids); });
    connect(notifier, &TLDocAppNotifier::objectsAdded, this,
            [this](const QList<TLObjectID>& ids) { lines << QStringLiteral("added ") + names(ids); });
    connect(notifier, &TLDocAppNotifier::objectsModified, this, [this](const TLDocAppNotifier::ModificationSet& set) {
        QStringList parts;
        for (auto it = set.cbegin(); it != set.cend(); ++it)
            parts << labels_.value(it.key(), QString::number(it.key())) + QStringLiteral(":0x")
                    + QString::number(uint(it.value()), 16);
        // Sorted so the line does not depend on the set's iteration order: B with 1 and A with 2
        // give "modified A:0x2 B:0x1".
        parts.sort();
        lines << QStringLiteral("modified ") + parts.join(QLatin1Char(' '));
    });
    connect(notifier, &TLDocCanvasNotifier::executeLayout, this, [this] { lines << QStringLiteral("layout"); });
    connect(notifier, &TLDocCanvasNotifier::changeSelection, this,
            [this](const TLDocCanvasNotifier::SelectionSet& set) {
                QStringList parts;
                for (auto it = set.cbegin(); it != set.cend(); ++it)
                    parts << labels_.value(it.key(), QString::number(it.key())) + QLatin1Char(':')
                            + QString::number(it.value());
                parts.sort();
                lines << QStringLiteral("select ") + parts.join(QLatin1Char(' '));
            });
    connect(notifier, &TLDocCanvasNotifier::scrollToObj, this,
            [this](TLObjectID id) { lines << QStringLiteral("scroll ") + names({id}); });
    connect(notifier, &TLDocCanvasNotifier::generatePopupActions, this,
            [this](const QList<QAction*>& actions) { lines << QStringLiteral("popup %1").arg(actions.size()); });
}

QString DeliveryRecorder::names(const QList<TLObjectID>& ids) const
{
    QStringList parts;
    for (TLObjectID id : ids)
        parts << labels_.value(id, QString::number(id));
    // Sorted as text, so unlabelled ids 9 and 10 come out as "10 9"; an empty list gives an empty
    // string.
    parts.sort();
    return parts.join(QLatin1Char(' '));
}

} // namespace canvasfixture

#include "moc_canvasfixture.cpp"
