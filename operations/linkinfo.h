// What a creation step keeps of a feature link it made: the link's id and the ids of the two ports
// it joins, so that callers can find the link again (a redo re-creates it under the same id).
#pragma once

#include "wsmodel/tlobjprops.h"

class TLFeatLink;

struct LinkInfo
{
    TLObjectID linkId = 0;
    TLObjectID fromPortId = 0;
    TLObjectID toPortId = 0;

    static LinkInfo of(const TLFeatLink* link);
    bool operator==(const LinkInfo&) const = default;
};
