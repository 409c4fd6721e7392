/*
 * Records ids and indexes instead of pointers, so the link can be deleted and later rebuilt from
 * the document alone. Both directions check whether the link exists, which makes a repeated call
 * harmless.
 */
#include "operations/attributelinkinfo.h"

#include "wsmodel/tlattport.h"
#include "wsmodel/tlattributelink.h"
#include "wsmodel/tldoc.h"

AttributeLinkInfo::AttributeLinkInfo(const TLAttributeLink* link)
{
    if (!link)
        return;
    linkId_ = link->id();
    if (TLAttPort* from = link->fromPort()) {
        fromPort_ = from->id();
        // An end without a port keeps the index -1, which addLink() takes as no place to restore.
        fromIndex_ = from->linkIndex(linkId_);
    }
    if (TLAttPort* to = link->toPort()) {
        toPort_ = to->id();
        toIndex_ = to->linkIndex(linkId_);
    }
}

void AttributeLinkInfo::deleteLink(TLDoc* doc) const
{
    if (doc && linkId_ && doc->contains(linkId_))
        doc->deleteObject(linkId_);
}

void AttributeLinkInfo::addLink(TLDoc* doc) const
{
    if (!doc || !linkId_ || doc->contains(linkId_) || !doc->contains(fromPort_) || !doc->contains(toPort_))
        return;
    // The link has to exist before it can be moved within the ports' orders. One that stood third
    // at its source port has index 2 and is put back there.
    doc->addAttributeLink(fromPort_, toPort_, linkId_);
    if (auto* from = dynamic_cast<TLAttPort*>(doc->objectWithID(fromPort_)); from && fromIndex_ >= 0)
        from->setLinkIndex(linkId_, fromIndex_);
    if (auto* to = dynamic_cast<TLAttPort*>(doc->objectWithID(toPort_)); to && toIndex_ >= 0)
        to->setLinkIndex(linkId_, toIndex_);
}
