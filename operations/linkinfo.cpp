/*
 * Copies the ids out of a link; a null link gives all zeros, a missing port a zero for that port.
 */
#include "operations/linkinfo.h"

#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"

LinkInfo LinkInfo::of(const TLFeatLink* link)
{
    LinkInfo info;
    if (!link)
        return info;
    info.linkId = link->id();
    info.fromPortId = link->fromPort() ? link->fromPort()->id() : 0;
    info.toPortId = link->toPort() ? link->toPort()->id() : 0;
    return info;
}
