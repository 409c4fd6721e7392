#include "tltransformernode.h"

#include "tldoc.h"
#include "tlobjpropssetter.h"
#include "tlsubdoc.h"
#include "tlsuperdoc.h"
#include "transformernodemgr.h"

TLTransformerNode::TLTransformerNode(const QString& transformerType, const QString& name, TLObjectID id)
    : TLNetworkNode(TLObjProps::Transformer, id), m_transformerType(transformerType)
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
    changeField(&TLTransformerNode::m_version, version, TLObjProps::PropertiesModified);
}

void TLTransformerNode::setTransformerKind(TransformerType kind)
{
    changeField(&TLTransformerNode::m_kind, kind, TLObjProps::PropertiesModified | TLObjProps::ImageModified);
}

void TLTransformerNode::setDeprecated(bool deprecated)
{
    changeField(&TLTransformerNode::m_deprecated, deprecated, TLObjProps::PropertiesModified);
}

void TLTransformerNode::setLastEditBuild(int build)
{
    changeField(&TLTransformerNode::m_lastEditBuild, build, TLObjProps::NoModification);
}

void TLTransformerNode::setParmsEdited(bool edited)
{
    changeField(&TLTransformerNode::m_parmsEdited, edited, TLObjProps::PropertiesModified);
}

TLSubDoc* TLTransformerNode::subDocument() const
{
    if (m_kind == OrdinaryTransformer || !superDocument())
        return nullptr;
    return superDocument()->subDocument(m_transformerType);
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
    setter->setDescription(m_transformerType);
    setter->setProperty(TLObjProps::TransformerTypeProperty, int(m_kind));
    setter->setProperty(TLObjProps::JunctionProperty, isJunction());
    setter->setImage(isJunction() ? QStringLiteral("Junction") : QStringLiteral("Transformer"));
    if (m_parmsEdited)
        setter->setProperty(TLObjProps::ParameterStateProperty, int(TLObjProps::ParametersNormal));
}
