// One reference to a parameter: the owner, the owner's document and the parameter's name.
#pragma once

#include "tlparameterowner.h"

class TLParameterOwnerEntry
{
public:
    TLParameterOwnerEntry() = default;
    TLParameterOwnerEntry(TLParameterOwner* owner, const QString& name);

    TLParameterOwner* owner() const { return owner_; }
    TLDoc* document() const;
    QString name() const { return name_; }
    QString documentName() const;
    // "<owner label> - <prompt or name>".
    QString description() const;
    QString decodedValue(UnpackLevel level) const;
    bool isEncoded() const;
    bool isParameterReference() const;
    // How the parameter is used: "reference" when its value refers to a global parameter,
    // "value" otherwise.
    QString getUsage() const;

    bool operator==(const TLParameterOwnerEntry& o) const { return owner_ == o.owner_ && name_ == o.name_; }

private:
    TLParameterOwner* owner_ = nullptr;
    QString name_;
};
