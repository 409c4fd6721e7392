#include "actions/exposelistelementoperation.h"

#include "wsmodel/tlattribute.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeaturetype.h"

namespace {
bool isListOwnerFeatureType(const TLObject* object)
{
    const unsigned type = object ? unsigned(object->objectType()) : 0;
    return type && !(type & ~unsigned(TLObjProps::FeatureTypes));
}
} // namespace

ExposeListElementOperation::ExposeListElementOperation(TLFeatureType* featureType, unsigned long long listAttributeId,
                                                       const QList<QString>& elements)
    : TLObjectOperation(featureType ? featureType->document() : nullptr, featureType ? featureType->id() : 0),
      elements_(elements)
{
    const TLObject* object = featureType && featureType->document() ? featureType->document()->objectWithID(listAttributeId)
                                                                    : nullptr;
    const unsigned type = object ? unsigned(object->objectType()) : 0;
    if (const auto* list = dynamic_cast<const TLAttribute*>(object);
        list && type && !(type & ~unsigned(TLObjProps::AttributeFamily)))
        definition_ = list->attributeDef();
}

void ExposeListElementOperation::doOperation(TLObject* object)
{
    auto* featureType = isListOwnerFeatureType(object) ? dynamic_cast<TLFeatureType*>(object) : nullptr;
    if (!featureType)
        return;
    added_.clear();
    for (const QString& name : std::as_const(elements_)) {
        if (featureType->attribute(name))
            continue;
        zqw::AttributeDef definition = definition_;
        definition.name = name;
        if (TLAttribute* attribute = featureType->addAttribute(definition, false, -1, TLObject::INVALID_ID)) {
            attribute->setSourceType(TLAttribute::SourceFormat);
            added_.append(name);
        }
    }
}

void ExposeListElementOperation::undoOperation(TLObject* object)
{
    auto* featureType = isListOwnerFeatureType(object) ? dynamic_cast<TLFeatureType*>(object) : nullptr;
    if (!featureType)
        return;
    for (const QString& name : std::as_const(added_))
        featureType->removeAttribute(featureType->attribute(name));
}
