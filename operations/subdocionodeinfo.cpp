/*
 * Copies a node's id, name, kind and location into a plain record; a null node yields the
 * defaults, with id 0.
 */
#include "operations/subdocionodeinfo.h"

#include "wsmodel/tlsubdocionode.h"

SubdocIONodeInfo SubdocIONodeInfo::of(const TLSubDocIONode* node)
{
    SubdocIONodeInfo info;
    if (!node)
        return info;
    info.id = node->id();
    info.name = node->name();
    info.ioType = int(node->ioType());
    info.location = node->location();
    return info;
}
