// An attribute of a feature type: its definition, its value (a parameter-like text with
// $(NAME) references), whether it is exposed, enabled, where it comes from, and its port.
#pragma once

#include "tlcomponent.h"
#include "tlparameterowner.h"
#include "zqwattributedef.h"

class TLFeatureType;
class TLAttPort;

class TLAttribute : public TLComponent
{
public:
    enum SourceType : int { SourceUnknown = 0, SourceUser = 1, SourceFormat = 2, SourceTransformer = 3 };

    TLAttribute(TLFeatureType* featureType, const zqw::AttributeDef& definition, bool flag,
                TLObjectID id = TLObject::INVALID_ID);

    TLFeatureType* featureType() const;
    const zqw::AttributeDef& attributeDef() const { return def_; }
    void setAttributeDef(const zqw::AttributeDef& definition);
    bool creationFlag() const { return flag_; }
    // An attribute of the dataset's format rather than of the user (the creation flag).
    bool isFormatAttribute() const { return flag_; }
    // Whether the attribute may trade places with its neighbour above (below): there is one, and
    // neither of the two is a format attribute, which keep their places at the head of the list.
    bool mayMoveUp() const;
    bool mayMoveDown() const;

    QString value(UnpackLevel level = TLParameterOwner::kUnpackRaw) const;
    void setValue(const QString& value);
    bool isExposed() const { return exposed_; }
    void setExposed(bool exposed);
    SourceType sourceType() const { return source_; }
    void setSourceType(SourceType type);
    bool isListAttribute() const { return def_.name.contains(QLatin1String("{}")); }

    TLAttPort* port() const;
    bool hasPort() const { return port() != nullptr; }
    TLAttPort* showPort(TLObjectID id = TLObject::INVALID_ID);
    void hidePort();

    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

private:
    zqw::AttributeDef def_;
    bool flag_;
    QString value_;
    bool exposed_ = false;
    SourceType source_ = SourceUnknown;
};
