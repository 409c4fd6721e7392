/*
 * Compares two sub-documents part by part while the object is being constructed, then answers
 * counts and node lists by adding up what the parts report. The parts are independent results; the
 * object itself adds only the two document pointers and the type of the pair. It does not own the
 * documents, so they must outlive it.
 */
#include "subdocument.h"

#include "propagatedattributeidentifier.h"

#include "params/modelform.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tltransformernode.h"

namespace ui::wksp::diff {

namespace {

// The attribute searches of one sub-document comparison share their walks (a memo made before
// the members that use it).
IONodes sdIONodes(const TLSubDoc& before, const TLSubDoc& after)
{
    // It needs a name: an unnamed temporary would be gone before the next line runs. The searches
    // are never handed the memo, they find it by running on the same thread while it lives.
    const PropagatedAttributeIdentifier::Memo propagation;
    return IONodes(before.subDocIONodes(), after.subDocIONodes());
}

} // namespace

// Members are initialised in the order of their declaration, and type_ comes last. The meta
// parameters must therefore read the parameter `type`, as type_ has no value yet at that point.
// Both global parameter managers are dereferenced unchecked and must exist.
SubDocument::SubDocument(const TLSubDoc& before, const TLSubDoc& after, Type type)
    : before_(&before),
      after_(&after),
      ioNodes_(sdIONodes(before, after)),
      transformers_(before.nonJunctionTransformerNodes(), after.nonJunctionTransformerNodes()),
      junctions_(before.junctionNodes(), after.junctionNodes()),
      links_(before.featureLinks(), after.featureLinks()),
      metaParameters_(Parameters<ModifiedParameterProperties>::compare(before.diffForm(), after.diffForm(), true,
                                                                       type == Type::Deleted || type == Type::Added,
                                                                       QString(), QString(), {}, {})),
      userParameters_(*before.globalParameterManager(), *after.globalParameterManager(), kUserParameter, {}, {}),
      loopNodes_(before.loopNodes(), after.loopNodes()),
      type_(type)
{ }

QString SubDocument::docTitle() const
{
    const QString title = before_->title();
    return title.isEmpty() ? after_->title() : title;
}

int SubDocument::count(TypeMask mask) const
{
    // hasChanges() rests on this sum, so a part left out here would let its changes go unnoticed.
    return transformers_.count(mask) + junctions_.count(mask) + ioNodes_.count(mask) + links_.count(mask)
        + metaParameters_.count(mask) + userParameters_.count(mask) + loopNodes_.count(mask);
}

QList<TLNetworkNode*> SubDocument::addedNodes() const
{
    // Links are missing here because they are not network nodes; deletedLinks() gives the deleted
    // ones.
    return transformers_.addedNodes() + junctions_.addedNodes() + ioNodes_.addedNodes() + loopNodes_.addedNodes();
}

QList<TLNetworkNode*> SubDocument::deletedNodes() const
{
    return transformers_.deletedNodes() + junctions_.deletedNodes() + ioNodes_.deletedNodes()
        + loopNodes_.deletedNodes();
}

QList<TLNetworkNode*> SubDocument::modifiedNodes(bool before) const
{
    return transformers_.modifiedNodes(before) + junctions_.modifiedNodes(before) + ioNodes_.modifiedNodes(before)
        + loopNodes_.modifiedNodes(before);
}

} // namespace ui::wksp::diff
