#include "tlloopnode.h"

#include "tlfeatlink.h"
#include "tlfeatport.h"
#include "tlobjpropssetter.h"

TLLoopNode::TLLoopNode(const QString& name, TLObjectID id) : TLContainerNode(TLObjProps::Loop, name, id) { }

TLFeatPort* TLLoopNode::addLoopbackPort(const QString& name, TLObjectID id)
{
    auto port = std::make_unique<TLFeatPort>(this, TLObjProps::InputPort, id);
    port->setName(name);
    port->setLoopbackPort(true);
    return static_cast<TLFeatPort*>(addComponent(std::move(port)));
}

QList<TLFeatPort*> TLLoopNode::loopbackPorts() const
{
    QList<TLFeatPort*> result;
    for (TLFeatPort* p : componentsOfType<TLFeatPort>())
        if (p->isLoopbackPort())
            result.append(p);
    return result;
}

void TLLoopNode::setCurrentIterationCount(int count)
{
    iteration_ = count; // run state: not recorded
    notifyOfChange(TLObjProps::PropertiesModified);
}

bool TLLoopNode::hasLoopbackConnectionError() const
{
    for (TLFeatPort* p : loopbackPorts()) {
        const QList<TLFeatLink*> links = p->connectedFeatureLinks();
        if (links.isEmpty())
            return true;
        for (TLFeatLink* l : links) {
            TLFeatPort* from = l->fromPort();
            if (!from || !contains(from->topLevelObject()->id()))
                return true;
        }
    }
    return false;
}

QString TLLoopNode::ownerKey() const
{
    return QStringLiteral("object:") + QString::number(id());
}

void TLLoopNode::parameterChanged(const QString&)
{
    notifyOfChange(TLObjProps::PropertiesModified);
}

void TLLoopNode::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLContainerNode::fillInObjectInfo(setter);
    if (iteration_ >= 0)
        setter->setProperty(TLObjProps::IterationProperty, iteration_);
}
