/*
 * Joins two feature ports and keeps what a user can set on the connection: one optional
 * breakpoint, held as a child component, and a drawing style and a hidden flag, held as plain
 * fields. Style and visibility edits pass through changeField, while the breakpoint hit mark is
 * written directly and then announced. fillInObjectInfo gathers these values, with the feature
 * count that the document's parent knows for the link's id, into a display record that may be
 * filled more than once.
 */
#include "tlfeatlink.h"

#include "tleditor.h"

#include "breakpoint.h"
#include "tlattport.h"
#include "tlattribute.h"
#include "tlattributelink.h"
#include "tldoc.h"
#include "tlfeatport.h"
#include "tlfeaturetype.h"
#include "tlnetworknode.h"
#include "tlobjpropssetter.h"
#include "tlsuperdoc.h"

TLFeatLink::TLFeatLink(TLObjectID fromPort, TLObjectID toPort, TLObjectID id)
    : TLLink(TLObjProps::FeatureLink, fromPort, toPort, id)
{ }

// The cast gives null when the end object is missing or is not a feature port, so a caller must
// test the result, as attributeConnections and label do.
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
    // Keeps the link at one breakpoint: a second call returns the existing one, and the id passed
    // with it is ignored.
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
    breakpointHit_ = hit; // run state, not an edit: neither recorded nor undone
    // Sent even when the value is the same as before, as nothing here compares the two.
    notifyOfChange(TLObjProps::PropertiesModified);
}

void TLFeatLink::setLinkStyleName(const QString& name)
{
    changeField(&TLFeatLink::styleName_, name, TLObjProps::PropertiesModified);
}

void TLFeatLink::setColour(const QColor& colour)
{
    changeField(&TLFeatLink::colour_, colour, TLObjProps::PropertiesModified);
}

void TLFeatLink::setPenWidth(int width)
{
    changeField(&TLFeatLink::penWidth_, width, TLObjProps::PropertiesModified);
}

void TLFeatLink::setPenStyle(int style)
{
    changeField(&TLFeatLink::penStyle_, style, TLObjProps::PropertiesModified);
}

ui::core::LinkStyle TLFeatLink::linkStyle() const
{
    ui::core::Colour<int> colour;
    // An invalid colour means the link has none of its own. Its components would read as black, so
    // they are copied only when the colour is valid, and otherwise the style keeps a
    // default-constructed colour.
    if (colour_.isValid())
        colour = ui::core::Colour<int>(colour_.red(), colour_.green(), colour_.blue(), colour_.alpha());
    return ui::core::LinkStyle(styleName_, colour, penWidth_, penStyle_);
}

void TLFeatLink::setLinkStyle(const ui::core::LinkStyle& style)
{
    // Goes through the four single setters, so the style is applied as four separate field changes
    // and not as one.
    setLinkStyleName(style.name());
    setColour(style.colour().toQColor());
    setPenWidth(style.penWidth());
    setPenStyle(style.penStyle());
}

QString TLFeatLink::helpContext()
{
    return QStringLiteral("tl_feature_connections");
}

void TLFeatLink::setHidden(bool hidden)
{
    changeField(&TLFeatLink::hidden_, hidden, TLObjProps::PropertiesModified);
}

QList<TLAttributeLink*> TLFeatLink::attributeConnections() const
{
    QList<TLAttributeLink*> result;
    TLFeatPort* from = fromPort();
    TLFeatPort* to = toPort();
    // A link with a missing end, or with a port that no feature type carries, has no attribute
    // links to report.
    if (!from || !to || !from->featureType() || !to->featureType())
        return result;
    for (TLAttribute* a : from->featureType()->attributes()) {
        TLAttPort* p = a->port();
        if (!p)
            continue;
        // One attribute port may have links to several feature types, and only those that end on
        // this link's target type are kept. If an attribute of A is linked to attributes of B and
        // C, the feature link from A to B returns just the first of the two.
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
    setter->setProperty(TLObjProps::BreakpointHitProperty, breakpointHit_);
    // A record is refilled in place: a style the link no longer has is taken out of it, so that the link
    // is drawn in the theme's look again.
    const auto setOrClear = [setter](TLObjProps::Property id, bool has, const QVariant& value) {
        if (has)
            setter->setProperty(id, value);
        else
            setter->clearProperty(id);
    };
    // An empty name, an invalid colour and a pen width or pen style of zero or less count as "not
    // set". These are also the initial values of the fields, so a new link puts no style into its
    // record.
    setOrClear(TLObjProps::LinkStyleNameProperty, !styleName_.isEmpty(), styleName_);
    setOrClear(TLObjProps::ColourProperty, colour_.isValid(), colour_);
    setOrClear(TLObjProps::PenWidthProperty, penWidth_ > 0, penWidth_);
    setOrClear(TLObjProps::PenStyleProperty, penStyle_ > 0, penStyle_);
    setter->setProperty(TLObjProps::HiddenProperty, hidden_);
    unsigned long long count = 0;
    // The count is used only when featureCount answers true. A known count of zero is shown as
    // "0", whereas a link outside a document takes the clearing branch.
    if (document() && document()->parent() && document()->parent()->featureCount(id(), &count)) {
        setter->setProperty(TLObjProps::FeatureCountLabelProperty, QString::number(count));
        setter->setProperty(TLObjProps::FeatureCountModeProperty, int(TLObjProps::CountNormal));
    } else {
        // A record refilled once the count is forgotten shows none.
        setter->clearProperty(TLObjProps::FeatureCountLabelProperty);
        setter->clearProperty(TLObjProps::FeatureCountModeProperty);
    }
}

QString TLFeatLink::label() const
{
    // Names one end of the link. An end without a port or a node gives an empty text, so a link
    // with no target reads "Source -> ".
    const auto end = [](const TLFeatPort* port) {
        const TLNetworkNode* node = port ? port->networkNode() : nullptr;
        if (!node)
            return QString();
        QString text = node->name();
        const TLFeatureType* type = port->featureType();
        // The node's feature types are counted on this port's side only: a node with one input and
        // two outputs shows its port name where a link leaves it, but not where a link enters it.
        if (type && node->featureTypes(port->portType()).size() > 1)
            text += QStringLiteral(": ") + type->name();
        return text;
    };
    return end(fromPort()) + QStringLiteral(" -> ") + end(toPort());
}

bool TLFeatLink::edit(TLEditor& editor)
{
    return editor.editFeatureLink(this);
}
