// The data-cache button of a node's banner: its picture and tool tip tell the state of the data kept
// from the last run at the object (complete, incomplete, stale, updating); without cached data it is
// hidden. A click shows the cached data in the data viewer; the second click of a double click is
// swallowed, and a press does not select the node.
#pragma once

#include "canvas/tlabstractcanvasbutton.h"

class TLDataCacheButton : public TLAbstractCanvasButton
{
    Q_OBJECT

public:
    explicit TLDataCacheButton(TLGraphicsItem* owner);

    // The picture state for a cache state; empty for no cache.
    static QString stateFor(int cacheState);
    static QString toolTipFor(int cacheState);

public Q_SLOTS:
    void updateInfo(TLObjProps* props) override;

protected:
    void paintFallback(QPainter* painter, const QRectF& rect) const override;
};
