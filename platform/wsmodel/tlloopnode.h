// A loop: a container whose members run again for every feature sent back through one of its
// loop-back ports. Its settings are parameters.
#pragma once

#include "tlcontainernode.h"
#include "tlparameterowner.h"

class TLFeatPort;
namespace ui::param::def {
class Form;
}

class TLLoopNode : public TLContainerNode, public TLParameterOwner
{
public:
    TLLoopNode(const QString& name, TLObjectID id = TLObject::INVALID_ID);

    // The search group of this kind of node.
    static QString getContext();
    // Adds a loop-back port (an input port through which features return to the loop's start).
    TLFeatPort* addLoopbackPort(const QString& name, TLObjectID id = TLObject::INVALID_ID);
    QList<TLFeatPort*> loopbackPorts() const;
    int currentIterationCount() const { return iteration_; }
    void setCurrentIterationCount(int count);
    // True when a loop-back port has no link, or a link from outside the loop.
    bool hasLoopbackConnectionError() const;
    QList<TLFeatureType*> inputFeatureTypes() const { return featureTypes(TLObjProps::InputPort); }
    QList<TLFeatureType*> outputFeatureTypes() const { return featureTypes(TLObjProps::OutputPort); }
    // The names of the loop's parameters, in order.
    QStringList getParameters() const { return parameterNames(); }

    // The loop's settings, held as its parameters: the most iterations a run makes (text, as
    // entered) and the attribute that receives the iteration number.
    static constexpr const char* kTagLoopLimit = "LOOP_LIMIT";
    static constexpr const char* kTagIterationNumAttr = "ITERATION_NUM_ATTR";
    QString iterationLimit() const { return getParameterValue(QString::fromLatin1(kTagLoopLimit)); }
    void setIterationLimit(const QString& limit) { setParameterValue(QString::fromLatin1(kTagLoopLimit), limit); }
    QString iterationNumAttr() const { return getParameterValue(QString::fromLatin1(kTagIterationNumAttr)); }
    void setIterationNumAttr(const QString& name)
    {
        setParameterValue(QString::fromLatin1(kTagIterationNumAttr), name);
    }

    // The loop's settings as a form definition, in order: the iteration limit, the iteration-number
    // attribute, then any further parameter the loop holds. Every loop has the first two, also one
    // that holds no value for them yet.
    ui::param::def::Form generalParameterFormDef() const;

    TLDoc* ownerDocument() const override { return document(); }
    QString ownerKey() const override;
    QString ownerLabel() const override { return name(); }
    bool isOwnerEnabled() const override { return isEnabled(); }

    void fillInObjectInfo(TLObjPropsSetter* setter) const override;
    // The loop dialog (the editor's editLoop, opened on no particular setting).
    bool edit(TLEditor& editor) override;
    // The help topic of loops; a named setting has the owner's topic.
    QString helpContext() const;
    using TLParameterOwner::helpContext;

protected:
    void parameterChanged(const QString& name) override;

private:
    int iteration_ = -1;
};
