#include "canvas/tlcanvas.h"

#include "canvas/tldoccanvasnotifier.h"
#include "wsmodel/tldoc.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLineEdit>

TLCanvas::TLCanvas(QWidget* parent)
    : QGraphicsView(parent)
    , scene_(new QGraphicsScene(this))
{
    setScene(scene_);
}

TLCanvas::~TLCanvas() = default;

void TLCanvas::attachDocument(TLDoc* doc)
{
    if (document_ && document_ != doc) {
        if (auto* notifier = qobject_cast<TLDocCanvasNotifier*>(document_->appNotifier()))
            notifier->removeCanvas(this);
    }
    document_ = doc;
    if (!doc)
        return;
    setObjectName(QStringLiteral("GraphicsView_") + doc->title());
    if (auto* notifier = qobject_cast<TLDocCanvasNotifier*>(doc->appNotifier()))
        notifier->addCanvas(this);
}

void TLCanvas::endEdits()
{
    if (scene_->focusItem())
        scene_->clearFocus();
}

bool TLCanvas::isEditing() const
{
    const QGraphicsItem* item = scene_->focusItem();
    return item && (item->flags() & QGraphicsItem::ItemAcceptsInputMethod);
}

QRect TLCanvas::viewRect() const
{
    return QRect(0, 0, viewport()->width(), viewport()->height());
}

void TLCanvas::moveViewport(const QRectF& rect)
{
    ensureVisible(rect, 0, 0);
}
