/*
 * Remembers a feature link's bend points and both end locations, then clears the points; each do
 * that finds the link records them afresh.
 */
#include "operations/linkremoveextrapointsoperation.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"

LinkRemoveExtraPointsOperation::LinkRemoveExtraPointsOperation(TLDoc* doc, unsigned long long linkId)
    : TLLocalDocOperation<TLDoc>(doc),
      linkId_(linkId)
{ }

void LinkRemoveExtraPointsOperation::doOperation(TLDoc* doc)
{
    auto* link = dynamic_cast<TLFeatLink*>(doc->linkWithID(linkId_));
    if (!link)
        return;
    saved_ = link->points();
    if (const TLFeatPort* from = link->fromPort())
        fromLocation_ = from->topLevelObject()->location();
    if (const TLFeatPort* to = link->toPort())
        toLocation_ = to->topLevelObject()->location();
    if (!saved_.isEmpty())
        link->setPoints({});
}

void LinkRemoveExtraPointsOperation::undoOperation(TLDoc* doc)
{
    auto* link = dynamic_cast<TLFeatLink*>(doc->linkWithID(linkId_));
    if (!link || saved_.isEmpty())
        return;
    // The remembered points go behind the present ones, so with none left by the do the list comes
    // back exactly as it was.
    link->setPoints(link->points() + saved_);
}

#include "moc_linkremoveextrapointsoperation.cpp"
