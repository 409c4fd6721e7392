/*
 * Keeps all of a breakpoint's settings as named parameters, so reading, writing and testing the
 * condition go through the parameter owner base, and a change comes back through parameterChanged
 * to tell the document's listeners. The feature link it sits on is its parent object and decides
 * whether it may be enabled.
 */
#include "breakpoint.h"

#include "tlfeatlink.h"
#include "tlobjpropssetter.h"

// This and the next constant name the same parameter, so a value written through one is read
// through the other.
const QString Breakpoint::kParmBreakpointCondition = QStringLiteral("TEST_CLAUSE");
const QString Breakpoint::kParmBreakpointTestClause = QStringLiteral("TEST_CLAUSE");
const QString Breakpoint::kParmBreakpointHitCountClause = QStringLiteral("HIT_COUNT_CLAUSE");
const QString Breakpoint::kParmBreakpointAction = QStringLiteral("ACTION");
const QString Breakpoint::kParmBreakpointBoolOperator = QStringLiteral("BOOL_OP");
const QString Breakpoint::kParmBreakpointCompositeTest = QStringLiteral("COMPOSITE_TEST");

Breakpoint::Breakpoint(TLFeatLink* link, TLObjectID id) : TLComponent(TLObjProps::BreakpointObject, link, id)
{
    setName(QStringLiteral("Breakpoint"));
}

TLFeatLink* Breakpoint::link() const
{
    // Gives null when there is no parent or the parent is not a feature link; callers must check.
    return dynamic_cast<TLFeatLink*>(parentObject());
}

QString Breakpoint::uniqueID() const
{
    return persistentID().toString();
}

bool Breakpoint::hasCondition() const
{
    // A clause of only spaces counts as no condition.
    return !getParameterValue(kParmBreakpointCondition).trimmed().isEmpty();
}

QHash<QString, QString> Breakpoint::parmValues() const
{
    QHash<QString, QString> values;
    for (const QString& name : parameterNames())
        values.insert(name, getParameterValue(name));
    return values;
}

void Breakpoint::setParmValue(const QString& name, const QString& value)
{
    setParameterValue(name, value, true);
}

void Breakpoint::setParmValues(const QHash<QString, QString>& values)
{
    // A hash has no fixed order; sorting the names makes the writes, and the notifications they
    // cause, follow the same order each time.
    QStringList names = values.keys();
    names.sort();
    for (const QString& name : names)
        setParmValue(name, values.value(name));
}

QString Breakpoint::ownerKey() const
{
    return QStringLiteral("object:") + QString::number(id());
}

void Breakpoint::parameterChanged(const QString&)
{
    notifyOfChange(TLObjProps::PropertiesModified);
}

bool Breakpoint::canBeEnabled() const
{
    // A breakpoint without a link cannot be enabled.
    const TLFeatLink* connection = link();
    return connection && connection->isEnabled();
}

void Breakpoint::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLComponent::fillInObjectInfo(setter);
    setter->setProperty(TLObjProps::CanBeEnabledProperty, canBeEnabled());
}
