/*
 * Holds an attribute's definition, value and flags, with its port as a child component made on
 * demand. The owning feature type's side decides both the attribute's object type and the side of
 * its port. Edits of the fields go through changeField, and a new value also drops the document's
 * cached parameter references.
 */
#include "tlattribute.h"

#include "globalparametermgr.h"

#include "tlattport.h"
#include "tldoc.h"
#include "tlfeaturetype.h"
#include "tlobjpropssetter.h"

#include "toolkit/parsabletext.h"

namespace {
// No feature type, or any side other than output, gives an input attribute.
TLObjProps::ObjectType attributeType(const TLFeatureType* ft)
{
    return ft && ft->inputOutput() == TLObjProps::OutputPort ? TLObjProps::OutputAttribute : TLObjProps::InputAttribute;
}
} // namespace

TLAttribute::TLAttribute(TLFeatureType* featureType, const zqw::AttributeDef& definition, bool flag, TLObjectID id)
    : TLComponent(attributeType(featureType), featureType, id),
      def_(definition),
      flag_(flag)
{
    setName(definition.name);
}

TLFeatureType* TLAttribute::featureType() const
{
    return dynamic_cast<TLFeatureType*>(parentObject());
}

void TLAttribute::setAttributeDef(const zqw::AttributeDef& definition)
{
    changeField(&TLAttribute::def_, definition, TLObjProps::PropertiesModified);
    // The name is held both in the definition and as the object's own name, so the two are set
    // together.
    setName(definition.name);
}

namespace {
bool mayTradePlaces(const TLAttribute* attribute, int step)
{
    const TLFeatureType* ft = attribute->featureType();
    if (!ft || attribute->isFormatAttribute())
        return false;
    const QList<TLAttribute*> list = ft->attributes();
    const qsizetype other = list.indexOf(attribute) + step;
    // With a format attribute f in the list f, a, b: a may not move up, as index 0 is f, but may
    // move down to index 2; b has nothing at index 3.
    return other >= 0 && other < list.size() && !list[other]->isFormatAttribute();
}
} // namespace

bool TLAttribute::mayMoveUp() const
{
    return mayTradePlaces(this, -1);
}

bool TLAttribute::mayMoveDown() const
{
    return mayTradePlaces(this, 1);
}

QString TLAttribute::value(UnpackLevel level) const
{
    if (level <= TLParameterOwner::kUnpackRaw)
        return value_;
    if (TLDoc* doc = document())
        return doc->unpackValue(value_, level);
    // Without a document there is nothing to unpack with: levels from decoded upwards only decode
    // the text, and those between raw and decoded return it as stored.
    return level >= TLParameterOwner::kUnpackDecoded ? vxk::decodeParsableText(value_) : value_;
}

void TLAttribute::setValue(const QString& value)
{
    if (value == value_)
        return;
    changeField(&TLAttribute::value_, value, TLObjProps::PropertiesModified);
    // The value can hold $(NAME) references, so the cache is dropped after the new text is in
    // place; setting an equal value returns earlier and leaves it alone.
    if (TLDoc* doc = document())
        if (GlobalParameterMgr* mgr = doc->globalParameterManager())
            mgr->invalidateReferenceCache();
}

void TLAttribute::setExposed(bool exposed)
{
    changeField(&TLAttribute::exposed_, exposed, TLObjProps::PropertiesModified);
}

void TLAttribute::setSourceType(SourceType type)
{
    changeField(&TLAttribute::source_, type, TLObjProps::PropertiesModified);
}

TLAttPort* TLAttribute::port() const
{
    const QList<TLAttPort*> ports = componentsOfType<TLAttPort>();
    return ports.isEmpty() ? nullptr : ports.first();
}

TLAttPort* TLAttribute::showPort(TLObjectID id)
{
    // Repeated calls return the port already there, and the id passed is then ignored.
    if (TLAttPort* existing = port())
        return existing;
    const TLFeatureType* ft = featureType();
    const TLObjProps::PortType side = ft ? ft->inputOutput() : TLObjProps::InputPort;
    return static_cast<TLAttPort*>(addComponent(std::make_unique<TLAttPort>(this, side, id)));
}

void TLAttribute::hidePort()
{
    TLAttPort* p = port();
    if (!p)
        return;
    // The links go before the port, so that none is left ending at a removed one. The loop runs
    // over a copy of the ids because deleting a link can change the port's own list.
    if (TLDoc* doc = document())
        for (TLObjectID link : QList<TLObjectID>(p->linkIds()))
            doc->deleteObject(link);
    removeComponent(p);
}

void TLAttribute::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLObject::fillInObjectInfo(setter);
    setter->setDescription(def_.type);
    // The stored text is passed on, with its references not unpacked.
    setter->setProperty(TLObjProps::TextProperty, value_);
    setter->setProperty(TLObjProps::ComponentRoleProperty, int(TLObjProps::AttributeRole));
}
