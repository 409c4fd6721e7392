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
    const PropagatedAttributeIdentifier::Memo propagation;
    return IONodes(before.subDocIONodes(), after.subDocIONodes());
}

} // namespace

SubDocument::SubDocument(const TLSubDoc& before, const TLSubDoc& after, Type type)
    : m_before(&before), m_after(&after), m_ioNodes(sdIONodes(before, after)),
      m_transformers(before.nonJunctionTransformerNodes(), after.nonJunctionTransformerNodes()),
      m_junctions(before.junctionNodes(), after.junctionNodes()), m_links(before.featureLinks(), after.featureLinks()),
      m_metaParameters(Parameters<ModifiedParameterProperties>::compare(
          before.diffForm(), after.diffForm(), true, type == Type::Deleted || type == Type::Added, QString(), QString(),
          {}, {})),
      m_userParameters(*before.globalParameterManager(), *after.globalParameterManager(), kUserParameter, {}, {}),
      m_loopNodes(before.loopNodes(), after.loopNodes()), m_type(type)
{
}

QString SubDocument::docTitle() const
{
    const QString title = m_before->title();
    return title.isEmpty() ? m_after->title() : title;
}

int SubDocument::count(TypeMask mask) const
{
    return m_transformers.count(mask) + m_junctions.count(mask) + m_ioNodes.count(mask) + m_links.count(mask)
        + m_metaParameters.count(mask) + m_userParameters.count(mask) + m_loopNodes.count(mask);
}

QList<TLNetworkNode*> SubDocument::addedNodes() const
{
    return m_transformers.addedNodes() + m_junctions.addedNodes() + m_ioNodes.addedNodes() + m_loopNodes.addedNodes();
}

QList<TLNetworkNode*> SubDocument::deletedNodes() const
{
    return m_transformers.deletedNodes() + m_junctions.deletedNodes() + m_ioNodes.deletedNodes()
        + m_loopNodes.deletedNodes();
}

QList<TLNetworkNode*> SubDocument::modifiedNodes(bool before) const
{
    return m_transformers.modifiedNodes(before) + m_junctions.modifiedNodes(before) + m_ioNodes.modifiedNodes(before)
        + m_loopNodes.modifiedNodes(before);
}

} // namespace ui::wksp::diff
