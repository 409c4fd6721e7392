// The data-cache button of a node's banner: its picture and tool tip tell the state of the data kept
// from the last run at the object (complete, incomplete, stale, updating) and whether the data viewer
// shows it now (the "_view" pictures); without cached data it is hidden. A click shows the cached data
// in the data viewer; a Shift- or Control-click on data being shown takes it out again. The second
// click of a double click is swallowed, and a press does not select the node. A right click offers the
// data-cache menu.
#pragma once

#include "canvas/tlabstractcanvasbutton.h"

class TLDataCacheButton : public TLAbstractCanvasButton
{
    Q_OBJECT
    Q_PROPERTY(QString cacheState READ cacheState)
    Q_PROPERTY(bool isViewing READ isViewing)

public:
    explicit TLDataCacheButton(TLGraphicsItem* owner);

    // The picture state for a cache state; empty for no cache, and for a value that is no cache state.
    static QString stateFor(int cacheState, bool viewing, bool legacyCaching);
    // The picture state a button made for an object's record shows (empty: the plain picture).
    static QString shownStateFor(const TLObjProps* props);
    // The tool tip: what a click does, the state, and the record count when there is one.
    static QString toolTipFor(int cacheState, const QString& recordCount, bool legacyCaching);
    // The state as text: "missing", "updating", "stale_updating", "up-to-date", "stale", "incomplete".
    QString cacheState() const;
    bool isViewing() const { return viewing_; }

public Q_SLOTS:
    void updateInfo(TLObjProps* props) override;
    // A click: `checked` is true when the cache is not yet viewed.
    void toggle(bool checked);

protected:
    // The data-cache menu of the owning item (its cached data, the rejected-feature handling), at the
    // pointer; without one the event goes on to what lies below.
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void paintFallback(QPainter* painter, const QRectF& rect) const override;

private:
    TLGraphicsItem* owner_;
    int cacheState_ = TLObjProps::CacheMissing;
    bool viewing_ = false;
};
