/*
 * Null-tolerant queries on connections, shared by the connection actions: a missing document,
 * link, port, node or record gives null, false or 0 instead of needing a check at the caller.
 */
#include "actions/linkactionsupport.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tlobjprops.h"
#include "wsmodel/tlport.h"

#include <QList>
#include <QPointF>

namespace linkactions {

TLFeatLink* featureLink(const TLDoc* doc, unsigned long long id)
{
    auto* link = doc ? dynamic_cast<TLFeatLink*>(doc->linkWithID(id)) : nullptr;
    // The class alone does not decide: a link that passes the cast is still refused when its
    // object type differs.
    return link && link->objectType() == TLObjProps::FeatureLink ? link : nullptr;
}

bool leadsIntoFeatureType(const TLFeatLink* link)
{
    const TLPort* to = link ? link->toPortObject() : nullptr;
    const TLNode* node = to ? to->parentNode() : nullptr;
    return node && node->objectType() == TLObjProps::RecordNode;
}

int bendPointCount(const TLObjProps* connection)
{
    if (!connection || !connection->hasProperty(TLObjProps::LinkPointsProperty))
        return 0;
    return int(connection->property(TLObjProps::LinkPointsProperty).value<QList<QPointF>>().size());
}

} // namespace linkactions
