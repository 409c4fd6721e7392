/*
 * Holds the old and new propagation mode and attribute list, and applies one pair or the other
 * through a shared helper. The constructor reads the old list through the same feature type lookup
 * that the helper writes through, so undo puts the attributes back where they were read.
 */
#include "operations/subdocionodeoutputchange.h"

#include "wsmodel/tlattribute.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlsubdocionode.h"

namespace {

// The input port's feature types are tried first and the output port's only if there are none;
// just the first type found is used, or null when both lists are empty.
TLFeatureType* ioNodeFeatureType(const TLSubDocIONode* node)
{
    QList<TLFeatureType*> types = node->featureTypes(TLObjProps::InputPort);
    if (types.isEmpty())
        types = node->featureTypes(TLObjProps::OutputPort);
    return types.isEmpty() ? nullptr : types.first();
}

} // namespace

// The node must not be null, since its document, id and mode are read here.
SubdocIONodeOutputChange::SubdocIONodeOutputChange(TLSubDocIONode* node, int mode,
                                                   const QList<zqw::AttributeDef>& attributes)
    : TLMissingObjectNoOpOperation(node->document(), node->id()),
      oldAttributes_(nodeAttributes(node)),
      newAttributes_(attributes),
      oldMode_(node->attributePropagationMode()),
      newMode_(mode)
{ }

// A null node, or one without a feature type, gives an empty list.
QList<zqw::AttributeDef> SubdocIONodeOutputChange::nodeAttributes(const TLSubDocIONode* node)
{
    QList<zqw::AttributeDef> result;
    if (TLFeatureType* featureType = node ? ioNodeFeatureType(node) : nullptr)
        for (TLAttribute* attribute : featureType->attributes())
            result.append(attribute->attributeDef());
    return result;
}

void SubdocIONodeOutputChange::apply(TLObject* object, int mode, const QList<zqw::AttributeDef>& attributes)
{
    auto* node = dynamic_cast<TLSubDocIONode*>(object);
    if (!node || object->objectType() != TLObjProps::SubDocumentIONode)
        return;
    node->setAttributePropagationMode(mode);
    // A node without a feature type still gets its mode changed; only the attribute list is left
    // out.
    if (TLFeatureType* featureType = ioNodeFeatureType(node))
        featureType->updateAttributes(attributes);
}

void SubdocIONodeOutputChange::doOperation(TLObject* object)
{
    apply(object, newMode_, newAttributes_);
}

void SubdocIONodeOutputChange::undoOperation(TLObject* object)
{
    apply(object, oldMode_, oldAttributes_);
}

#include "moc_subdocionodeoutputchange.cpp"
