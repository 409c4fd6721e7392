#include "attributes.h"

#include "propagatedattributeidentifier.h"

#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"

#include <algorithm>

namespace ui::wksp::diff {

namespace {

QStringList acSorted(QSet<QString> names)
{
    QStringList out(names.begin(), names.end());
    std::sort(out.begin(), out.end());
    return out;
}

bool acDefinedHere(const TLAttribute* attribute)
{
    return !PropagatedAttributeIdentifier(attribute).isPropagated();
}

} // namespace

Attributes::Attributes(const TLFeatureType& before, const TLFeatureType& after) : before_(&before), after_(&after)
{
    const QStringList bn = before.attributeNames(), an = after.attributeNames();
    const QSet<QString> bs(bn.begin(), bn.end()), as(an.begin(), an.end());
    for (const QString& name : acSorted(bs & as)) {
        const TLAttribute* b = before.attribute(name);
        const TLAttribute* a = after.attribute(name);
        if (!b || !a)
            continue;
        ModifiedAttributeProperties p;
        if (b->attributeDef() != a->attributeDef())
            p.definition = ModifiedAttributeProperties::Definition{b->attributeDef(), a->attributeDef()};
        const QString vb = b->value(0), va = a->value(0);
        if (vb != va)
            p.value = ModifiedAttributeProperties::Value{vb, va};
        if (b->isExposed() != a->isExposed())
            p.exposed = std::make_pair(b->isExposed(), a->isExposed());
        if (p.hasChanges())
            modified_.append({std::cref(*b), std::cref(*a), std::move(p)});
    }
    for (const QString& name : acSorted(bs - as))
        if (const TLAttribute* b = before.attribute(name); b && acDefinedHere(b))
            deleted_.append({std::cref(*b)});
    for (const QString& name : acSorted(as - bs))
        if (const TLAttribute* a = after.attribute(name); a && acDefinedHere(a))
            added_.append({std::cref(*a)});
}

} // namespace ui::wksp::diff
