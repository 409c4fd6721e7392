#include "propagatedattributeidentifier.h"

#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"

namespace ui::wksp::diff {

PropagatedAttributeIdentifier::PropagatedAttributeIdentifier(const TLAttribute* attribute)
    : TLNetworkVisitor(TLNetworkVisitor::BreadthFirst, TLNetworkNode::Upstream, TLNetworkNode::NoConnectionFlags, nullptr)
{
    const TLFeatureType* featureType = attribute ? attribute->featureType() : nullptr;
    m_node = featureType ? featureType->node() : nullptr;
    if (!attribute || !m_node)
        return;
    m_name = attribute->attributeDef().name;
    traverseNetwork({m_node});
}

PropagatedAttributeIdentifier::~PropagatedAttributeIdentifier() = default;

bool PropagatedAttributeIdentifier::visit(TLNetworkNode* node)
{
    if (!node || node == m_node)
        return true;
    const unsigned type = unsigned(node->objectType());
    if (type == TLObjProps::Transformer || type == TLObjProps::SubDocumentIONode || type == TLObjProps::RecordNode) {
        for (const TLFeatureType* ft : node->featureTypes(TLObjProps::OutputPort))
            if (ft->attribute(m_name))
                m_propagated = true;
    }
    return true;
}

} // namespace ui::wksp::diff
