#include "tltransformernode.h"

#include "tldoc.h"
#include "tlobjpropssetter.h"
#include "tlsubdoc.h"
#include "tlsuperdoc.h"
#include "transformernodemgr.h"

TLTransformerNode::TLTransformerNode(const QString& transformerType, const QString& name, TLObjectID id)
    : TLNetworkNode(TLObjProps::Transformer, id),
      transformerType_(transformerType)
{
    TLObject::setName(name.isEmpty() ? transformerType : name);
}

void TLTransformerNode::onAttached()
{
    document()->transformerNodeMgr()->nameAdded(name());
}

void TLTransformerNode::onDetaching()
{
    document()->transformerNodeMgr()->nameRemoved(name());
}

void TLTransformerNode::nameChanged(const QString& oldName)
{
    if (TLDoc* doc = document()) {
        doc->transformerNodeMgr()->nameRemoved(oldName);
        doc->transformerNodeMgr()->nameAdded(name());
    }
}

void TLTransformerNode::setVersion(int version)
{
    changeField(&TLTransformerNode::version_, version, TLObjProps::PropertiesModified);
}

void TLTransformerNode::setTransformerKind(TransformerType kind)
{
    changeField(&TLTransformerNode::kind_, kind, TLObjProps::PropertiesModified | TLObjProps::ImageModified);
}

void TLTransformerNode::setDeprecated(bool deprecated)
{
    changeField(&TLTransformerNode::deprecated_, deprecated, TLObjProps::PropertiesModified);
}

void TLTransformerNode::setLastEditBuild(int build)
{
    changeField(&TLTransformerNode::lastEditBuild_, build, TLObjProps::NoModification);
}

void TLTransformerNode::setParmsEdited(bool edited)
{
    changeField(&TLTransformerNode::parmsEdited_, edited, TLObjProps::PropertiesModified);
}

TLSubDoc* TLTransformerNode::subDocument() const
{
    if (kind_ == OrdinaryTransformer || !superDocument())
        return nullptr;
    return superDocument()->subDocument(transformerType_);
}

QString TLTransformerNode::ownerKey() const
{
    return QStringLiteral("object:") + QString::number(id());
}

void TLTransformerNode::parameterChanged(const QString&)
{
    notifyOfChange(TLObjProps::PropertiesModified);
}

void TLTransformerNode::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLNetworkNode::fillInObjectInfo(setter);
    setter->setDescription(transformerType_);
    setter->setProperty(TLObjProps::TransformerTypeProperty, int(kind_));
    setter->setProperty(TLObjProps::JunctionProperty, isJunction());
    setter->setImage(isJunction() ? QStringLiteral("Junction") : QStringLiteral("Transformer"));
    if (parmsEdited_)
        setter->setProperty(TLObjProps::ParameterStateProperty, int(TLObjProps::ParametersNormal));
}
