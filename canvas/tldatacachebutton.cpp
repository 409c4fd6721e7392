#include "canvas/tldatacachebutton.h"

#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"

#include <QPainter>

TLDataCacheButton::TLDataCacheButton(TLGraphicsItem* owner) : TLAbstractCanvasButton(owner, QStringLiteral("cache"))
{
    setDoubleClickGuard(true);
    setSelectsOwner(false);
    updateInfo(owner ? owner->objectInfo() : nullptr);
    connect(this, &TLAbstractCanvasButton::clicked, this, [owner] {
        if (owner && owner->delegate())
            owner->delegate()->visualizeObject(owner->id());
    });
}

QString TLDataCacheButton::stateFor(int cacheState)
{
    switch (cacheState) {
    case TLObjProps::CacheUpToDate: return QStringLiteral("complete");
    case TLObjProps::CacheIncomplete: return QStringLiteral("incomplete");
    case TLObjProps::CacheStale: return QStringLiteral("stale");
    case TLObjProps::CacheUpdating:
    case TLObjProps::CacheStaleUpdating: return QStringLiteral("updating");
    default: return QString();
    }
}

QString TLDataCacheButton::toolTipFor(int cacheState)
{
    switch (cacheState) {
    case TLObjProps::CacheUpToDate: return tr("Cache is up-to-date");
    case TLObjProps::CacheIncomplete: return tr("Cache is incomplete");
    case TLObjProps::CacheStale: return tr("Cache is out of date");
    case TLObjProps::CacheUpdating:
    case TLObjProps::CacheStaleUpdating: return tr("Cache is being updated");
    default: return QString();
    }
}

void TLDataCacheButton::updateInfo(TLObjProps* props)
{
    const int cache = props ? props->property(TLObjProps::CacheStateProperty).toInt() : TLObjProps::CacheMissing;
    const QString state = stateFor(cache);
    setVisible(!state.isEmpty());
    setToolTip(toolTipFor(cache));
    if (!state.isEmpty())
        changeState(state);
}

void TLDataCacheButton::paintFallback(QPainter* painter, const QRectF& rect) const
{
    // A small cylinder: green when complete, grey when stale or incomplete, blue while updating.
    QColor colour(46, 157, 79);
    if (imageState() == QLatin1String("stale") || imageState() == QLatin1String("incomplete"))
        colour = QColor(150, 150, 150);
    else if (imageState() == QLatin1String("updating"))
        colour = QColor(47, 111, 209);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(imageFlags().testFlag(TLObjProps::Hovered) ? colour.darker(120) : colour);
    const QRectF r = rect.adjusted(2, 1, -2, -1);
    painter->drawRoundedRect(r, r.width() / 2, r.height() / 5);
    painter->restore();
}

#include "moc_tldatacachebutton.cpp"
