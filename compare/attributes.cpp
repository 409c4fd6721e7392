#include "attributes.h"

#include "propagatedattributeidentifier.h"

#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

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

// The attributes of a feature type by name (the first of a name, as TLFeatureType::attribute
// answers), and their names in order: the feature type's list is walked once, not once per name.
struct AcByName
{
    explicit AcByName(const TLFeatureType& featureType)
    {
        const QList<TLAttribute*> all = featureType.attributes();
        names.reserve(all.size());
        byName.reserve(all.size());
        for (TLAttribute* a : all) {
            names.append(a->name());
            if (!byName.contains(a->name()))
                byName.insert(a->name(), a);
        }
    }
    const TLAttribute* attribute(const QString& name) const { return byName.value(name); }

    QStringList names;
    QHash<QString, const TLAttribute*> byName;
};

} // namespace

Attributes::Attributes(const TLFeatureType& before, const TLFeatureType& after) : before_(&before), after_(&after)
{
    const AcByName beforeAttributes(before), afterAttributes(after);
    const QStringList &bn = beforeAttributes.names, &an = afterAttributes.names;
    const QSet<QString> bs(bn.begin(), bn.end()), as(an.begin(), an.end());
    for (const QString& name : acSorted(bs & as)) {
        const TLAttribute* b = beforeAttributes.attribute(name);
        const TLAttribute* a = afterAttributes.attribute(name);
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
        if (const TLAttribute* b = beforeAttributes.attribute(name); b && acDefinedHere(b))
            deleted_.append({std::cref(*b)});
    for (const QString& name : acSorted(as - bs))
        if (const TLAttribute* a = afterAttributes.attribute(name); a && acDefinedHere(a))
            added_.append({std::cref(*a)});
}

} // namespace ui::wksp::diff
