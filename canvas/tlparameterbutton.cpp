#include "canvas/tlparameterbutton.h"

#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"

#include <QPainter>

TLParameterButton::TLParameterButton(TLGraphicsItem* owner)
    : TLAbstractCanvasButton(owner, QStringLiteral("parameter_button"))
{
    updateInfo(owner ? owner->objectInfo() : nullptr);
    connect(this, &TLAbstractCanvasButton::clicked, this, [owner] {
        if (owner && owner->delegate())
            owner->delegate()->editObject(owner);
    });
}

QString TLParameterButton::stateFor(const TLObjProps& props)
{
    switch (props.property(TLObjProps::ParameterStateProperty).toInt()) {
    case TLObjProps::ParametersUnedited: return QStringLiteral("unedited");
    case TLObjProps::ParametersError: return QStringLiteral("error");
    default: return QStringLiteral("normal");
    }
}

void TLParameterButton::updateInfo(TLObjProps* props)
{
    if (props)
        changeState(stateFor(*props));
}

void TLParameterButton::paintFallback(QPainter* painter, const QRectF& rect) const
{
    // A small cog-like disc: yellow while unedited, red in error.
    QColor colour(110, 120, 130);
    if (imageState() == QLatin1String("unedited"))
        colour = QColor(230, 161, 23);
    else if (imageState() == QLatin1String("error"))
        colour = QColor(208, 52, 44);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(imageFlags().testFlag(TLObjProps::Hovered) ? colour.darker(130) : colour, 2));
    painter->setBrush(Qt::NoBrush);
    const QRectF r = rect.adjusted(2, 2, -2, -2);
    painter->drawEllipse(r);
    painter->setBrush(colour);
    painter->drawEllipse(r.center(), r.width() / 6, r.height() / 6);
    painter->restore();
}

#include "moc_tlparameterbutton.cpp"
