// The disclosure button of a node or container: shows whether it is collapsed, coloured by its
// disclosure state; a click asks to collapse (clicked(true)) an expanded node or expand a collapsed one.
#pragma once

#include "canvas/tlabstractcanvasbutton.h"
#include "canvas/tlpathfillmask.h"

#include <memory>

class TLNodeCollapseButton : public TLAbstractCanvasButton
{
    Q_OBJECT

public:
    explicit TLNodeCollapseButton(TLGraphicsItem* owner);

    // The state word for a record: "red", "yellow", "purple" by disclosure state, else "normal" or
    // "normal_alternate", then "_collapsed" or "_expanded".
    static QString stateFor(const TLObjProps& props, bool darkMode);

public Q_SLOTS:
    void updateInfo(TLObjProps* props) override;

protected:
    void paintFallback(QPainter* painter, const QRectF& rect) const override;

private:
    // The triangle as last filled, laid again while it stays (made at the first paint up close).
    mutable std::unique_ptr<TLPathFillMask> triangle_;
};
