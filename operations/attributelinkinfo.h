// What it takes to put an attribute link back exactly: its id, its two ports and its place in the order
// of each port's links.
#pragma once

#include "wsmodel/tlobjprops.h"

class TLAttributeLink;
class TLDoc;

class AttributeLinkInfo
{
public:
    explicit AttributeLinkInfo(const TLAttributeLink* link);

    TLObjectID linkId() const { return linkId_; }
    TLObjectID fromPort() const { return fromPort_; }
    TLObjectID toPort() const { return toPort_; }

    // Deletes the link when it is there.
    void deleteLink(TLDoc* doc) const;
    // Adds the link again under its id, at its former places among the ports' links.
    void addLink(TLDoc* doc) const;

private:
    TLObjectID linkId_ = 0;
    TLObjectID fromPort_ = 0;
    TLObjectID toPort_ = 0;
    int fromIndex_ = -1;
    int toIndex_ = -1;
};
