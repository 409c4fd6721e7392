#include "tlfeatlink.h"

#include "breakpoint.h"
#include "tlattribute.h"
#include "tlattributelink.h"
#include "tlattport.h"
#include "tldoc.h"
#include "tlfeatport.h"
#include "tlfeaturetype.h"
#include "tlobjpropssetter.h"

TLFeatLink::TLFeatLink(TLObjectID fromPort, TLObjectID toPort, TLObjectID id)
    : TLLink(TLObjProps::FeatureLink, fromPort, toPort, id)
{
}

TLFeatPort* TLFeatLink::fromPort() const
{
    return dynamic_cast<TLFeatPort*>(fromPortObject());
}

TLFeatPort* TLFeatLink::toPort() const
{
    return dynamic_cast<TLFeatPort*>(toPortObject());
}

Breakpoint* TLFeatLink::breakpoint() const
{
    const QList<Breakpoint*> bps = componentsOfType<Breakpoint>();
    return bps.isEmpty() ? nullptr : bps.first();
}

Breakpoint* TLFeatLink::addBreakpoint(TLObjectID id)
{
    if (Breakpoint* existing = breakpoint())
        return existing;
    return static_cast<Breakpoint*>(addComponent(std::make_unique<Breakpoint>(this, id)));
}

void TLFeatLink::removeBreakpoint()
{
    if (Breakpoint* bp = breakpoint())
        removeComponent(bp);
}

QString TLFeatLink::breakpointId() const
{
    Breakpoint* bp = breakpoint();
    return bp ? bp->uniqueID() : QString();
}

void TLFeatLink::setBreakpointHit(bool hit)
{
    m_breakpointHit = hit;  // run state, not an edit: neither recorded nor undone
    notifyOfChange(TLObjProps::PropertiesModified);
}

void TLFeatLink::setLinkStyleName(const QString& name)
{
    changeField(&TLFeatLink::m_styleName, name, TLObjProps::PropertiesModified);
}

void TLFeatLink::setColour(const QColor& colour)
{
    changeField(&TLFeatLink::m_colour, colour, TLObjProps::PropertiesModified);
}

void TLFeatLink::setPenWidth(int width)
{
    changeField(&TLFeatLink::m_penWidth, width, TLObjProps::PropertiesModified);
}

void TLFeatLink::setPenStyle(int style)
{
    changeField(&TLFeatLink::m_penStyle, style, TLObjProps::PropertiesModified);
}

ui::core::LinkStyle TLFeatLink::linkStyle() const
{
    ui::core::Colour<int> colour;
    if (m_colour.isValid())
        colour = ui::core::Colour<int>(m_colour.red(), m_colour.green(), m_colour.blue(), m_colour.alpha());
    return ui::core::LinkStyle(m_styleName, colour, m_penWidth, m_penStyle);
}

void TLFeatLink::setLinkStyle(const ui::core::LinkStyle& style)
{
    setLinkStyleName(style.name());
    setColour(style.colour().toQColor());
    setPenWidth(style.penWidth());
    setPenStyle(style.penStyle());
}

void TLFeatLink::setHidden(bool hidden)
{
    changeField(&TLFeatLink::m_hidden, hidden, TLObjProps::PropertiesModified);
}

QList<TLAttributeLink*> TLFeatLink::attributeConnections() const
{
    QList<TLAttributeLink*> result;
    TLFeatPort* from = fromPort();
    TLFeatPort* to = toPort();
    if (!from || !to || !from->featureType() || !to->featureType())
        return result;
    for (TLAttribute* a : from->featureType()->attributes()) {
        TLAttPort* p = a->port();
        if (!p)
            continue;
        for (TLLink* l : p->links())
            if (auto* al = dynamic_cast<TLAttributeLink*>(l))
                if (al->toPort() && al->toPort()->attribute()
                    && al->toPort()->attribute()->featureType() == to->featureType())
                    result.append(al);
    }
    return result;
}

void TLFeatLink::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLLink::fillInObjectInfo(setter);
    const Breakpoint* bp = breakpoint();
    setter->setProperty(TLObjProps::HasBreakpointProperty, bp != nullptr);
    setter->setProperty(TLObjProps::BreakpointEnabledProperty, bp && bp->isEnabled());
    setter->setProperty(TLObjProps::BreakpointHitProperty, m_breakpointHit);
    if (!m_styleName.isEmpty())
        setter->setProperty(TLObjProps::LinkStyleNameProperty, m_styleName);
    if (m_colour.isValid())
        setter->setProperty(TLObjProps::ColourProperty, m_colour);
    if (m_penWidth > 0)
        setter->setProperty(TLObjProps::PenWidthProperty, m_penWidth);
    if (m_penStyle > 0)
        setter->setProperty(TLObjProps::PenStyleProperty, m_penStyle);
    setter->setProperty(TLObjProps::HiddenProperty, m_hidden);
}
