// A breakpoint on a feature link: the run stops there when its condition holds. Its settings are
// parameters (test clause, hit-count clause, action ...).
#pragma once

#include "tlcomponent.h"
#include "tlparameterowner.h"

#include <QtCore/QHash>

class TLFeatLink;

class Breakpoint : public TLComponent, public TLParameterOwner
{
public:
    static const QString kParmBreakpointCondition;
    static const QString kParmBreakpointTestClause;
    static const QString kParmBreakpointHitCountClause;
    static const QString kParmBreakpointAction;
    static const QString kParmBreakpointBoolOperator;
    static const QString kParmBreakpointCompositeTest;

    Breakpoint(TLFeatLink* link, TLObjectID id = TLObject::INVALID_ID);

    TLFeatLink* link() const;
    // The identifier the engine knows the breakpoint by.
    QString uniqueID() const;
    bool hasCondition() const;
    QHash<QString, QString> parmValues() const;
    void setParmValue(const QString& name, const QString& value);
    void setParmValues(const QHash<QString, QString>& values);

    TLDoc* ownerDocument() const override { return document(); }
    QString ownerKey() const override;
    QString ownerLabel() const override { return QStringLiteral("Breakpoint"); }

    // Also says whether the breakpoint may be switched on and off: while its connection is enabled.
    // While its connection is enabled.
    bool canBeEnabled() const override;
    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

protected:
    void parameterChanged(const QString& name) override;
};
