/*
 * Lets a parameter be handled as an owner and name pair that stores no value of its own. Each
 * query goes to the owner at the time of the call, so answers follow later changes. A
 * default-constructed entry has no owner and answers with null, false or empty text.
 */
#include "tlparameterownerentry.h"

#include "globalparametermgr.h"
#include "tldoc.h"

TLParameterOwnerEntry::TLParameterOwnerEntry(TLParameterOwner* owner, const QString& name) : owner_(owner), name_(name)
{ }

TLDoc* TLParameterOwnerEntry::document() const
{
    return owner_ ? owner_->ownerDocument() : nullptr;
}

QString TLParameterOwnerEntry::documentName() const
{
    TLDoc* doc = document();
    return doc ? doc->title() : QString();
}

QString TLParameterOwnerEntry::description() const
{
    if (!owner_)
        return QString();
    const TLParameterDef* def = owner_->parameterDefinition(name_);
    // The name stands in for a missing definition or an empty prompt: owner "Roads" and parameter
    // WIDTH without a prompt give "Roads - WIDTH".
    const QString what = def && !def->prompt.isEmpty() ? def->prompt : name_;
    return owner_->ownerLabel() + QStringLiteral(" - ") + what;
}

QString TLParameterOwnerEntry::decodedValue(UnpackLevel level) const
{
    return owner_ ? owner_->getParameterValue(name_, level) : QString();
}

bool TLParameterOwnerEntry::isEncoded() const
{
    return owner_ && owner_->isEncoded(name_);
}

bool TLParameterOwnerEntry::isParameterReference() const
{
    return owner_ && owner_->isParameterReference(name_);
}

QString TLParameterOwnerEntry::getUsage() const
{
    return isParameterReference() ? QStringLiteral("reference") : QStringLiteral("value");
}
