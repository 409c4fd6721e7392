/*
 * Builds display texts and icon names from the model objects behind a port, link or node. A link's
 * text joins its two port texts, and a port's text joins its node's name with the result of
 * portOwnerName(). Null ports and links yield an empty string.
 */
#include "dialogs/connectionnames.h"

#include "resources/qzyvresicon.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlobject.h"
#include "wsmodel/tlsubdocionode.h"

namespace connectionnames {

QString portOwnerName(const TLFeatPort* port)
{
    if (!port)
        return QString();
    const TLObject* top = port->topLevelObject();
    const TLObject* parent = port->parentObject();
    // A parent that is the node itself, or has no name, adds nothing, so the node's name stands
    // in.
    if (parent && parent != top && !parent->name().isEmpty())
        return parent->name();
    return top ? top->name() : QString();
}

QString portDisplayName(const TLFeatPort* port)
{
    if (!port)
        return QString();
    const TLObject* top = port->topLevelObject();
    const QString node = top ? top->name() : QString();
    const QString owner = portOwnerName(port);
    // Owner "Output" on node "Rank" gives "Rank.Output"; an owner named like its node, "roads" on
    // "roads", gives just "roads".
    QString name = owner.isEmpty() || owner == node ? node : node + QLatin1Char('.') + owner;
    if (port->isLoopbackPort())
        name += QStringLiteral(" (loop)");
    return name;
}

QString linkDisplayName(const TLFeatLink* link)
{
    if (!link)
        return QString();
    return portDisplayName(link->fromPort()) + QStringLiteral(" -> ") + portDisplayName(link->toPort());
}

QString nodeIconName(const TLObject* node)
{
    const unsigned type = node ? unsigned(node->objectType()) : 0;
    if (type == TLObjProps::RecordNode)
        return QString::fromLatin1(qzyvres::Icon::kFeatType);
    if (type == TLObjProps::SubDocumentIONode) {
        // The object type checked above is what makes this unchecked cast valid.
        const auto* io = static_cast<const TLSubDocIONode*>(node);
        if (io->ioType() == TLSubDocIONode::Input)
            return QString::fromLatin1(qzyvres::Icon::kCustomTransformerInput);
        if (io->ioType() == TLSubDocIONode::Output)
            return QString::fromLatin1(qzyvres::Icon::kCustomTransformerOutput);
        return QString::fromLatin1(qzyvres::Icon::kCustomTransformerLoop);
    }
    if (type == TLObjProps::Loop)
        return QString::fromLatin1(qzyvres::Icon::kLoopNavigator);
    return QString::fromLatin1(qzyvres::Icon::kTransformer);
}

} // namespace connectionnames
