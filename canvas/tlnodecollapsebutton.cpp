/*
 * Turns a node's record into an image state word and supplies a drawn triangle as the fallback
 * picture. updateInfo() takes both the collapsed flag and the state word from the same record, so
 * the triangle's direction and its colour agree. paintFallback() reads them back, finding the
 * colour from the start of the word.
 */
#include "canvas/tlnodecollapsebutton.h"

#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlguitheme.h"
#include "document/sharedworkspacehelpers.h"
#include "uicore/settingsmanager.h"

#include <QPainter>
#include <QPainterPath>

TLNodeCollapseButton::TLNodeCollapseButton(TLGraphicsItem* owner)
    : TLAbstractCanvasButton(owner, QStringLiteral("disclosure"))
{
    // Inside a constructor this virtual call reaches this class's own updateInfo(), not an
    // override in a subclass.
    updateInfo(owner ? owner->objectInfo() : nullptr);
}

QString TLNodeCollapseButton::stateFor(const TLObjProps& props, bool darkMode)
{
    const bool collapsed = props.property(TLObjProps::CollapsedProperty).toBool();
    QString word;
    // Disclosure outranks the object type: a collapsed loop that is Undisclosed gives
    // "yellow_collapsed" in either mode. The alternate look is considered only in the default
    // case.
    switch (props.property(TLObjProps::DisclosureStateProperty).toInt()) {
    case TLObjProps::Disclosed: word = QStringLiteral("red"); break;
    case TLObjProps::Undisclosed: word = QStringLiteral("yellow"); break;
    case TLObjProps::PartlyDisclosed: word = QStringLiteral("purple"); break;
    default:
        word = QStringLiteral("normal");
        if (props.objectType() == TLObjProps::Loop && !darkMode) {
            word = QStringLiteral("normal_alternate");
        } else if (props.objectType() == TLObjProps::Bookmark) {
            // A bookmark whose text colour must change to be readable on its colour.
            QColor text = TLGUITheme::instance()->penColour(props);
            // Both colours are local copies, so the adjustment leaves the record alone; only its
            // result is used.
            QColor background = props.property(TLObjProps::ColourProperty).value<QColor>();
            if (TLAdjustTextAndBackgroundForCanvas(text, background))
                word = QStringLiteral("normal_alternate");
        }
    }
    return word + (collapsed ? QStringLiteral("_collapsed") : QStringLiteral("_expanded"));
}

void TLNodeCollapseButton::updateInfo(TLObjProps* props)
{
    // A null record leaves the previous flag and picture in place.
    if (!props)
        return;
    checked_ = props->property(TLObjProps::CollapsedProperty).toBool();
    changeState(stateFor(*props, ui::core::SettingsManager::darkMode_));
}

void TLNodeCollapseButton::paintFallback(QPainter* painter, const QRectF& rect) const
{
    // A triangle pointing right when collapsed, down when expanded.
    const QRectF r = rect.adjusted(2, 2, -2, -2);
    QPainterPath triangle;
    if (checked_) {
        triangle.moveTo(r.topLeft());
        triangle.lineTo(r.right(), r.center().y());
        triangle.lineTo(r.bottomLeft());
    } else {
        triangle.moveTo(r.topLeft());
        triangle.lineTo(r.topRight());
        triangle.lineTo(r.center().x(), r.bottom());
    }
    triangle.closeSubpath();
    QColor colour(110, 120, 130);
    // Only the start is compared because the word ends in "_collapsed" or "_expanded". Both normal
    // variants keep the grey.
    if (imageState().startsWith(QLatin1String("red")))
        colour = QColor(208, 52, 44);
    else if (imageState().startsWith(QLatin1String("yellow")))
        colour = QColor(230, 161, 23);
    else if (imageState().startsWith(QLatin1String("purple")))
        colour = QColor(123, 75, 196);
    // A factor of 130 divides the brightness by 1.3, so the grey's strongest channel drops from
    // 130 to 100.
    if (imageFlags().testFlag(TLObjProps::Hovered))
        colour = colour.darker(130);
    if (!triangle_)
        triangle_ = std::make_unique<TLPathFillMask>();
    // The mask reports whether it drew the triangle; if not, the painter fills the same path, with
    // its state restored afterwards.
    if (triangle_->fill(painter, triangle, colour))
        return;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawPath(triangle);
    painter->restore();
}

#include "moc_tlnodecollapsebutton.cpp"
