#include "canvas/tlparameterbutton.h"

#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlguitheme.h"
#include "document/sharedworkspacehelpers.h"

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
    if (props.property(TLObjProps::ParameterStateProperty).toInt() == TLObjProps::ParametersError)
        return QStringLiteral("red");
    if (props.objectType() == TLObjProps::Bookmark) {
        // A bookmark whose title colour must change to be readable on its colour takes the alternate picture.
        QColor pen = TLGUITheme::instance()->penColour(props);
        QColor colour = props.property(TLObjProps::ColourProperty).value<QColor>();
        if (TLAdjustTextAndBackgroundForCanvas(pen, colour))
            return QStringLiteral("normal_alternate");
    }
    return QStringLiteral("normal");
}

void TLParameterButton::updateInfo(TLObjProps* props)
{
    if (!props)
        return;
    const QString state = stateFor(*props);
    changeState(state);
    // Shown only for parameter errors and on bookmarks that need the alternate picture. Last: the
    // banner lays itself out again when a part shows or hides.
    setVisible(state != QLatin1String("normal"));
}

void TLParameterButton::paintFallback(QPainter* painter, const QRectF& rect) const
{
    // A small cog-like disc, red in error.
    QColor colour(110, 120, 130);
    if (imageState() == QLatin1String("red"))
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
