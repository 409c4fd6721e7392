// The parameter button of a node's banner: shown red while the object's parameters are in error, and
// in the alternate picture on a bookmark whose title needs another colour to be readable; hidden
// otherwise. A click opens the object's property editor.
#pragma once

#include "canvas/tlabstractcanvasbutton.h"

class TLParameterButton : public TLAbstractCanvasButton
{
    Q_OBJECT

public:
    explicit TLParameterButton(TLGraphicsItem* owner);

    // "red" for parameters in error, "normal_alternate" on a bookmark that needs it, else "normal".
    static QString stateFor(const TLObjProps& props);

public Q_SLOTS:
    void updateInfo(TLObjProps* props) override;

protected:
    void paintFallback(QPainter* painter, const QRectF& rect) const override;
};
