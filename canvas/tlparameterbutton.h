// The parameter button of a node's banner: its picture tells whether the object's parameters are
// fine, still unedited or in error, and a click opens the object's property editor.
#pragma once

#include "canvas/tlabstractcanvasbutton.h"

class TLParameterButton : public TLAbstractCanvasButton
{
    Q_OBJECT

public:
    explicit TLParameterButton(TLGraphicsItem* owner);

    // "normal", "unedited" or "error" for a record's parameter state.
    static QString stateFor(const TLObjProps& props);

public Q_SLOTS:
    void updateInfo(TLObjProps* props) override;

protected:
    void paintFallback(QPainter* painter, const QRectF& rect) const override;
};
