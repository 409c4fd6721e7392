/*
 * Implements the loop container: its loop-back ports, its iteration counter and its settings. The
 * settings live as parameters of the owner base class, so the form is built from the parameter
 * names and definitions held there. A changed parameter and a changed counter both reach observers
 * as a property change of the node.
 */
#include "tlloopnode.h"

#include "tleditor.h"

#include "tlfeatlink.h"
#include "tlfeatport.h"
#include "tlobjpropssetter.h"

#include "params/defform.h"
#include "params/defparameter.h"
#include "params/parametersettings.h"

#include <QtCore/QCoreApplication>

TLLoopNode::TLLoopNode(const QString& name, TLObjectID id) : TLContainerNode(TLObjProps::Loop, name, id) { }

TLFeatPort* TLLoopNode::addLoopbackPort(const QString& name, TLObjectID id)
{
    // The port gets its name and loop-back flag before it is added, so it is already complete when
    // it joins the node.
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
        // A loop-back port without links is an error, but a loop without loop-back ports passes.
        if (links.isEmpty())
            return true;
        for (TLFeatLink* l : links) {
            TLFeatPort* from = l->fromPort();
            // The source is judged by its top-level object: a link from a port of a member is
            // fine, one from a node outside the loop is not.
            if (!from || !contains(from->topLevelObject()->id()))
                return true;
        }
    }
    return false;
}

QString TLLoopNode::ownerKey() const
{
    // The loop with id 42 has the key "object:42".
    return QStringLiteral("object:") + QString::number(id());
}

void TLLoopNode::parameterChanged(const QString&)
{
    notifyOfChange(TLObjProps::PropertiesModified);
}

void TLLoopNode::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLContainerNode::fillInObjectInfo(setter);
    // The counter starts at -1, meaning no iteration to show, so the property is left out until a
    // count of 0 or more is set.
    if (iteration_ >= 0)
        setter->setProperty(TLObjProps::IterationProperty, iteration_);
}

ui::param::def::Form TLLoopNode::generalParameterFormDef() const
{
    using ui::param::def::Parameter;
    ui::param::def::Form form;
    Parameter limit(QString::fromLatin1(kTagLoopLimit), ui::param::def::TextSettings(),
                    QCoreApplication::translate("TLLoopNode", "Maximum Iterations"));
    form.append(limit);
    Parameter attribute(QString::fromLatin1(kTagIterationNumAttr), ui::param::def::TextSettings(),
                        QCoreApplication::translate("TLLoopNode", "Iteration Number Attribute"));
    attribute.setRequired(false);
    form.append(attribute);
    for (const QString& name : getParameters()) {
        // These two are already at the head of the form and would otherwise appear twice when the
        // loop holds values for them.
        if (name == QLatin1String(kTagLoopLimit) || name == QLatin1String(kTagIterationNumAttr))
            continue;
        // A parameter that has a value but no definition gets no field.
        if (const Parameter* definition = getParameterDefinition(name))
            form.append(*definition);
    }
    return form;
}

bool TLLoopNode::edit(TLEditor& editor)
{
    return editor.editLoop(this, QString());
}

QString TLLoopNode::helpContext() const
{
    return QStringLiteral("tl_looping_transformers");
}
