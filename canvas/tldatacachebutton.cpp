/*
 * Shows the state of an object's data cache as a small canvas button and turns clicks on it into
 * requests to the owner's delegate. Object properties come in through updateInfo, which stores
 * them, then derives visibility, tooltip and picture name through the static stateFor and
 * toolTipFor. Clicks reach toggle, which acts on the state stored there, so updateInfo has to run
 * whenever the properties change. The legacy caching setting is looked up afresh at each use
 * rather than stored.
 */
#include "canvas/tldatacachebutton.h"

#include "canvas/tlguitheme.h"

#include "canvas/tlgraphicsitem.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsitemdelegate.h"

#include <QApplication>
#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QSettings>

namespace {

bool isUpdating(int cacheState)
{
    return cacheState == TLObjProps::CacheUpdating || cacheState == TLObjProps::CacheStaleUpdating;
}

// Read only for caches being written: the setting changes what an updating cache offers.
bool legacyDataCaching()
{
    return QSettings().value(QStringLiteral("Legacy Data Caching"), false).toBool();
}

} // namespace

TLDataCacheButton::TLDataCacheButton(TLGraphicsItem* owner)
    : TLAbstractCanvasButton(owner, QStringLiteral("cache")), owner_(owner)
{
    setDoubleClickGuard(true);
    setSelectsOwner(false);
    // Hidden before updateInfo runs, because that returns early on a value outside the cache
    // states and would then leave the visibility untouched.
    setVisible(false);
    updateInfo(owner ? owner->objectInfo() : nullptr);
    connect(this, &TLAbstractCanvasButton::clicked, this, &TLDataCacheButton::toggle);
}

// Builds the picture name; an empty one means there is nothing to show, and updateInfo hides the
// button on it. The view suffix goes only on the names that are not legacy: a viewed stale cache
// gives "stale_view", while a viewed updating one under legacy caching stays "legacy_updating".
QString TLDataCacheButton::stateFor(int cacheState, bool viewing, bool legacyCaching)
{
    const QString view = viewing ? QStringLiteral("_view") : QString();
    switch (cacheState) {
    case TLObjProps::CacheMissing: return QString();
    case TLObjProps::CacheUpdating:
        return legacyCaching ? QStringLiteral("legacy_updating") : QStringLiteral("updating") + view;
    case TLObjProps::CacheStaleUpdating:
        return legacyCaching ? QStringLiteral("legacy_stale_updating") : QStringLiteral("stale_updating") + view;
    case TLObjProps::CacheUpToDate: return QStringLiteral("complete") + view;
    case TLObjProps::CacheStale: return QStringLiteral("stale") + view;
    case TLObjProps::CacheIncomplete: return QStringLiteral("incomplete") + view;
    default: return QString();
    }
}

QString TLDataCacheButton::toolTipFor(int cacheState, const QString& recordCount, bool legacyCaching)
{
    QStringList lines;
    // The hint is left out where toggle would ignore a plain click.
    if (!(legacyCaching && isUpdating(cacheState)))
        lines.append(tr("Click to inspect cached data"));
    switch (cacheState) {
    case TLObjProps::CacheUpdating: lines.append(tr("Cache is updating")); break;
    case TLObjProps::CacheStaleUpdating: lines.append(tr("Cache is updating but data is stale")); break;
    case TLObjProps::CacheUpToDate: lines.append(tr("Cache is up-to-date")); break;
    case TLObjProps::CacheStale: lines.append(tr("Cache is stale")); break;
    case TLObjProps::CacheIncomplete: lines.append(tr("Cache is incomplete")); break;
    default: break;
    }
    if (cacheState != TLObjProps::CacheMissing && !recordCount.isEmpty())
        lines.append(tr("Record Count: %1").arg(recordCount));
    // Escaped line by line before joining: the record count is outside text and must not act as
    // markup, while the breaks added below must stay markup.
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    return lines.join(QStringLiteral("<br>"));
}

// These names are separate from the picture names of stateFor: an up-to-date cache is "up-to-date"
// here but "complete" there.
QString TLDataCacheButton::cacheState() const
{
    switch (cacheState_) {
    case TLObjProps::CacheUpdating: return QStringLiteral("updating");
    case TLObjProps::CacheStaleUpdating: return QStringLiteral("stale_updating");
    case TLObjProps::CacheUpToDate: return QStringLiteral("up-to-date");
    case TLObjProps::CacheStale: return QStringLiteral("stale");
    case TLObjProps::CacheIncomplete: return QStringLiteral("incomplete");
    default: return QStringLiteral("missing");
    }
}

// Gives the picture name from the properties alone, without needing a button. Null properties
// count as a missing cache and give an empty name. The derivation has to stay in step with
// updateInfo.
QString TLDataCacheButton::shownStateFor(const TLObjProps* props)
{
    const int cache = props ? props->property(TLObjProps::CacheStateProperty).toInt() : TLObjProps::CacheMissing;
    // Relies on CacheMissing and CacheIncomplete being the lowest and highest states; a state
    // added outside them would be rejected here and in updateInfo.
    if (cache < TLObjProps::CacheMissing || cache > TLObjProps::CacheIncomplete)
        return QString();
    const bool viewing = props && props->property(TLObjProps::CacheViewingProperty).toBool();
    return stateFor(cache, viewing, isUpdating(cache) && legacyDataCaching());
}

void TLDataCacheButton::updateInfo(TLObjProps* props)
{
    const int cache = props ? props->property(TLObjProps::CacheStateProperty).toInt() : TLObjProps::CacheMissing;
    const bool viewing = props && props->property(TLObjProps::CacheViewingProperty).toBool();
    const bool legacy = isUpdating(cache) && legacyDataCaching();
    // A value that is no cache state leaves the button as it is (see shownStateFor).
    if (cache < TLObjProps::CacheMissing || cache > TLObjProps::CacheIncomplete)
        return;
    cacheState_ = cache;
    viewing_ = viewing;
    checked_ = viewing;
    const QString state = stateFor(cache, viewing, legacy);
    setVisible(!state.isEmpty());
    const QString count = props ? props->property(TLObjProps::CacheRecordCountProperty).toString() : QString();
    setToolTip(toolTipFor(cache, count, legacy));
    // With an empty name the button is already hidden, so the previous picture state is simply
    // kept.
    if (!state.isEmpty())
        changeState(state);
}

// A click without Shift or Control asks to visualise whether checked or not, passing true. With
// either key held, checked visualises passing false, and unchecked removes the object's caches.
// The refusal for missing or legacy updating caches covers visualising only, not removal.
void TLDataCacheButton::toggle(bool checked)
{
    if (!owner_ || !owner_->delegate())
        return;
    const Qt::KeyboardModifiers modifiers = QApplication::keyboardModifiers();
    const bool plain = !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier));
    if (checked || plain) {
        if (cacheState_ == TLObjProps::CacheMissing || (isUpdating(cacheState_) && legacyDataCaching()))
            return;
        owner_->delegate()->visualizeObjectCaches(owner_->id(), plain);
    } else {
        owner_->delegate()->removeObjectCaches(owner_->id());
    }
}

void TLDataCacheButton::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu =
        owner_ && owner_->delegate() ? owner_->delegate()->createDataCacheContextMenu(owner_) : nullptr;
    if (!menu) {
        // Ignoring the event lets the scene offer it to the items beneath.
        event->ignore();
        return;
    }
    event->accept();
    TLCanvas::execContextMenu(*menu, event->screenPos());
}

void TLDataCacheButton::paintFallback(QPainter* painter, const QRectF& rect) const
{
    // A small cylinder in the theme's colour of the state (the colours of the cache pictures the run
    // banner's legend shows): complete, stale or incomplete, updating; a cache the viewer shows gets
    // a ring.
    const QString state = imageState();
    const TLGUITheme* colours = theme();
    QColor colour = colours ? colours->dataCacheCompleteColour() : QColor();
    if (state.startsWith(QLatin1String("stale")) || state.startsWith(QLatin1String("incomplete")))
        colour = colours ? colours->dataCacheStaleColour() : QColor();
    // Tested last so that it overrides the stale colour: "stale_updating" matches both tests and
    // ends up in the updating colour. It searches the whole name because the legacy names begin
    // with "legacy_".
    if (state.contains(QLatin1String("updating")))
        colour = colours ? colours->dataCacheUpdatingColour() : QColor();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(viewing_ && colours ? QPen(colours->dataCacheViewingColour(), 1.5) : QPen(Qt::NoPen));
    painter->setBrush(imageFlags().testFlag(TLObjProps::Hovered) ? colour.darker(120) : colour);
    // The inset leaves room for the ring, whose 1.5 wide pen reaches 0.75 beyond the outline. A 20
    // by 20 rect becomes 16 by 18 with corner radii 8 and 3.6, so the top and bottom curve across
    // the full width.
    const QRectF r = rect.adjusted(2, 1, -2, -1);
    painter->drawRoundedRect(r, r.width() / 2, r.height() / 5);
    painter->restore();
}

#include "moc_tldatacachebutton.cpp"
