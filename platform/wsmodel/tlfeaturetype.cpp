/*
 * Keeps one feature type of a node as a list of components: a port made by the constructor, and
 * the attributes, whose order in that list is the attribute order. Since both share the list,
 * callers give positions among the attributes alone, and these are turned into component indexes
 * before an insert or a move. Lookups by name scan the attributes, respect letter case and return
 * the first match. updateAttributes brings the whole set in line with a list of definitions: it
 * removes, then updates or adds, then reorders.
 */
#include "tlfeaturetype.h"

#include "tlattport.h"
#include "tlattribute.h"
#include "tldoc.h"
#include "tlfeatport.h"
#include "tlnetworknode.h"
#include "tlobjpropssetter.h"
#include "tltransformernode.h"
#include "tlrecordnode.h"
#include "catalogue/zyvdatatypemgr.h"

#include <QHash>
#include <QSet>

// The kind handed to the base class follows the side: FeatureTypes for an output,
// FeatureTypeObject for anything else. The port is added here with the same side, so port() finds
// it from construction on.
TLFeatureType::TLFeatureType(TLNetworkNode* node, const QString& name, TLObjProps::PortType side, TLObjectID id,
                             TLObjectID portId)
    : TLComponent(side == TLObjProps::OutputPort ? TLObjProps::FeatureTypes : TLObjProps::FeatureTypeObject, node, id),
      side_(side)
{
    setName(name);
    addComponent(std::make_unique<TLFeatPort>(this, side, portId));
}

bool TLFeatureType::isRejectedFeaturesOutput() const
{
    return side_ == TLObjProps::OutputPort && name().compare(QLatin1String("<Rejected>"), Qt::CaseInsensitive) == 0;
}

bool TLFeatureType::takesDynamicConnections() const
{
    if (side_ != TLObjProps::InputPort)
        return false;
    // An input qualifies when its transformer has a dynamic input parameter and does not list this
    // feature type's name in dynamicInputNames; the listed names are the ones left out.
    auto* transformer = dynamic_cast<const TLTransformerNode*>(parentObject());
    return transformer && !transformer->dynamicInputParameter().isEmpty()
        && !transformer->dynamicInputNames().contains(name());
}

TLNetworkNode* TLFeatureType::node() const
{
    return dynamic_cast<TLNetworkNode*>(parentObject());
}

TLFeatPort* TLFeatureType::port() const
{
    return firstComponentOfType<TLFeatPort>();
}

QList<TLAttribute*> TLFeatureType::attributes() const
{
    return componentsOfType<TLAttribute>();
}

QList<TLAttribute*> TLFeatureType::inputAttributes() const
{
    return side_ == TLObjProps::InputPort ? attributes() : QList<TLAttribute*>();
}

QStringList TLFeatureType::attributeNames() const
{
    QStringList names;
    for (TLAttribute* a : attributes())
        names.append(a->name());
    return names;
}

TLAttribute* TLFeatureType::attribute(const QString& name) const
{
    for (TLAttribute* a : attributes())
        if (a->name() == name)
            return a;
    return nullptr;
}

int TLFeatureType::indexOfAttribute(const TLAttribute* attribute) const
{
    // The const_cast only fits the pointer to the list's element type; nothing is changed through
    // it. An attribute that is not in this feature type gives -1.
    return int(attributes().indexOf(const_cast<TLAttribute*>(attribute)));
}

TLAttribute* TLFeatureType::addAttribute(const zqw::AttributeDef& definition, bool flag, int position, TLObjectID id)
{
    int at = -1;
    // Turns a place among the attributes into one among all components. With the components port,
    // A, B, position 1 means B, whose component index is 2. A negative position, or one at or past
    // the end, leaves -1, so no place is named.
    if (position >= 0) {
        const QList<TLAttribute*> current = attributes();
        if (position < current.size())
            at = indexOfComponent(current[position]);
    }
    auto attribute = std::make_unique<TLAttribute>(this, definition, flag, id);
    return static_cast<TLAttribute*>(addComponent(std::move(attribute), at));
}

void TLFeatureType::addBulkAttributes(const QList<ServiceAttrInfo>& attributes)
{
    // The lookup is made afresh for each entry, so a name repeated in the list is added once, and
    // an attribute that is already there keeps its definition.
    for (const ServiceAttrInfo& info : attributes)
        if (!info.name.isEmpty() && !attribute(info.name))
            addAttribute({info.name, QStringLiteral("zyv_buffer"), QString(), QString()});
}

void TLFeatureType::removeAttribute(TLAttribute* attribute)
{
    // An attribute of another feature type is refused, as it is not a component of this one.
    if (!attribute || attribute->featureType() != this)
        return;
    // The links go first, while the attribute and its port still exist to be asked for them. The
    // ids are walked in a copy, so the loop does not depend on the port's own list staying
    // unchanged while links are deleted.
    if (TLDoc* doc = document())
        if (TLAttPort* port = attribute->port())
            for (TLObjectID link : QList<TLObjectID>(port->linkIds()))
                doc->deleteObject(link);
    removeComponent(attribute);
}

void TLFeatureType::updateAttribute(const zqw::AttributeDef& captured, TLAttribute* current)
{
    if (current)
        current->setAttributeDef(captured);
}

void TLFeatureType::updateAttributes(const QList<zqw::AttributeDef>& definitions)
{
    // Names are looked up in tables made once: a feature type of a thousand attributes is sorted or
    // replaced without a pass over its attributes per attribute.
    QSet<QString> wanted;
    wanted.reserve(definitions.size());
    for (const zqw::AttributeDef& d : definitions)
        wanted.insert(d.name);
    // attributes() returns a list of its own, so removing components does not disturb this loop.
    // Removal comes before the steps below so that their positions count wanted attributes only.
    for (TLAttribute* a : attributes())
        if (!wanted.contains(a->name()))
            removeAttribute(a);
    QHash<QString, TLAttribute*> byName;
    const QList<TLAttribute*> kept = attributes();
    byName.reserve(kept.size());
    for (TLAttribute* a : kept)
        if (!byName.contains(a->name()))
            byName.insert(a->name(), a); // the first of a name, as attribute(name) finds it
    for (int i = 0; i < definitions.size(); ++i) {
        // An attribute whose name is kept is updated in place and so keeps its object and its
        // links. Names are the only key: a renamed attribute counts as one removed, links
        // included, and one added.
        if (TLAttribute* a = byName.value(definitions[i].name))
            a->setAttributeDef(definitions[i]);
        else
            byName.insert(definitions[i].name, addAttribute(definitions[i], false, i));
    }
    // Puts the attributes in the order of the definitions, with `current` as a local mirror of the
    // order reached so far. For A, B, C and the wanted order C, A, B, step 0 moves C to A's place
    // and the mirror becomes C, A, B; steps 1 and 2 then find their attribute in place, so one
    // move is enough.
    QList<TLAttribute*> current = attributes();
    for (int i = 0; i < definitions.size(); ++i) {
        TLAttribute* a = byName.value(definitions[i].name);
        if (!a || i >= current.size() || current[i] == a)
            continue;
        moveComponent(a, indexOfComponent(current[i]));
        // The mirror must repeat each move exactly, since the next steps take their target places
        // from it.
        current.removeOne(a);
        current.insert(i, a);
    }
}

bool TLFeatureType::moveAttributeUp(TLAttribute* attribute)
{
    const QList<TLAttribute*> list = attributes();
    const int i = int(list.indexOf(attribute));
    // Covers both the first attribute, which cannot go higher, and one that is not in the list,
    // for which indexOf gives -1.
    if (i <= 0)
        return false;
    moveComponent(attribute, indexOfComponent(list[i - 1]));
    return true;
}

bool TLFeatureType::moveAttributeDown(TLAttribute* attribute)
{
    const QList<TLAttribute*> list = attributes();
    const int i = int(list.indexOf(attribute));
    if (i < 0 || i + 1 >= list.size())
        return false;
    // Moving an attribute down is the same as moving the next one up: for A, B, C, moving A down
    // puts B in A's place and gives B, A, C. The component that is actually moved is therefore the
    // neighbour.
    return moveAttributeUp(list[i + 1]);
}

void TLFeatureType::setGeometries(const QList<zqw::GeometryDef>& geometries)
{
    changeField(&TLFeatureType::geometries_, geometries, TLObjProps::ComponentsModified);
}

void TLFeatureType::setCollapsed(bool collapsed)
{
    changeField(&TLFeatureType::collapsed_, collapsed, TLObjProps::ComponentsModified);
}

void TLFeatureType::fillInObjectInfo(TLObjPropsSetter* setter) const
{
    TLObject::fillInObjectInfo(setter);
    setter->setProperty(TLObjProps::PortTypeProperty, int(side_));
    // The feature type shows its port's cache only when it is one of the button owners, so an
    // input, loop-back or container port adds nothing to this record.
    if (const TLFeatPort* p = port(); p && TLFeatPort::cacheButtonOwners(p).contains(this))
        p->fillInCacheInfo(setter);
}

QString TLFeatureType::attributeNameFor(const QString& requested) const
{
    if (!attribute(requested))
        return requested;
    // Tries numbered names until one is free: with "id" and "id_1" taken, a request for "id" gives
    // "id_2". The loop ends because the attributes are finite in number. "ID" is free even when
    // "id" exists, as the lookup respects letter case.
    for (int n = 1;; ++n) {
        const QString candidate = requested + QLatin1Char('_') + QString::number(n);
        if (!attribute(candidate))
            return candidate;
    }
}

QList<TLAttribute*> TLFeatureType::exposedAttributes() const
{
    QList<TLAttribute*> result;
    // Ordinary attributes are listed whether or not they are marked as exposed; only format
    // attributes need the mark.
    for (TLAttribute* a : attributes())
        if (!a->isFormatAttribute() || a->isExposed())
            result.append(a);
    return result;
}

QHash<QString, QString> TLFeatureType::mapAttributeNames(const QList<QString>& names) const
{
    const auto* record = dynamic_cast<const TLRecordNode*>(node());
    const bool writer = record && !record->isSourceNode();
    QHash<QString, QString> mapped;
    mapped.reserve(names.size());
    for (const QString& name : names) {
        // Names are trimmed only on a record node that is not a source. The key stays as it was
        // asked for, so " a " maps to "a" there, and a name made only of spaces maps to itself
        // instead of becoming empty.
        const QString trimmed = writer ? name.trimmed() : name;
        mapped.insert(name, trimmed.isEmpty() ? name : trimmed);
    }
    return mapped;
}

std::unique_ptr<ZYVDataTypeMgr> TLFeatureType::zyvDataTypeMgr() const
{
    // A record node supplies its own type manager; a feature type on another kind of node, or on
    // none, gets one created for "KDQ". In both cases the caller owns the result.
    if (const auto* record = dynamic_cast<const TLRecordNode*>(node()))
        return record->zyvDataTypeMgr();
    return ZYVDataTypeMgr::create(QStringLiteral("KDQ"), false);
}
