#include "tlparameterownerentry.h"

#include "globalparametermgr.h"
#include "tldoc.h"

TLParameterOwnerEntry::TLParameterOwnerEntry(TLParameterOwner* owner, const QString& name)
    : m_owner(owner), m_name(name)
{
}

TLDoc* TLParameterOwnerEntry::document() const
{
    return m_owner ? m_owner->ownerDocument() : nullptr;
}

QString TLParameterOwnerEntry::documentName() const
{
    TLDoc* doc = document();
    return doc ? doc->title() : QString();
}

QString TLParameterOwnerEntry::description() const
{
    if (!m_owner)
        return QString();
    const TLParameterDef* def = m_owner->parameterDefinition(m_name);
    const QString what = def && !def->prompt.isEmpty() ? def->prompt : m_name;
    return m_owner->ownerLabel() + QStringLiteral(" - ") + what;
}

QString TLParameterOwnerEntry::decodedValue(UnpackLevel level) const
{
    return m_owner ? m_owner->getParameterValue(m_name, level) : QString();
}

bool TLParameterOwnerEntry::isEncoded() const
{
    return m_owner && m_owner->isEncoded(m_name);
}

bool TLParameterOwnerEntry::isParameterReference() const
{
    return m_owner && m_owner->isParameterReference(m_name);
}

QString TLParameterOwnerEntry::getUsage() const
{
    return isParameterReference() ? QStringLiteral("reference") : QStringLiteral("value");
}
