/*
 * Presents one record node as a schema that can be read and edited. Most calls pass straight to
 * the node, while attribute calls look up the node's feature type afresh and do nothing, or answer
 * with an empty value, when it or the attribute is missing. A new attribute list goes through
 * determineAttrs, which works out the differences, and setAttrs, which applies them. For the input
 * side, the attributes of the feature types linked into the port are gathered, and inputAttributes
 * converts their types to another format and owns the type objects it creates until the next call
 * or destruction.
 */
#include "parameters/tlzyvschema.h"

#include "catalogue/attributetype.h"
#include "catalogue/zyvdatatypemgr.h"
#include "prompter/featuretypepropsinfo.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"

#include <memory>

namespace {

// The attributes arriving at a feature type's input: those of the feature types linked into its port,
// each name once (the first kept).
QList<const TLAttribute*> schemaArrivingAttributes(const TLFeatureType* featureType)
{
    // The pointers belong to the upstream feature types and hold only as long as those keep their
    // attributes. The list stays empty for a feature type that is not on the input side or has no
    // port.
    QList<const TLAttribute*> arriving;
    if (!featureType || featureType->inputOutput() != TLObjProps::InputPort || !featureType->port())
        return arriving;
    QSet<QString> seen;
    for (const TLFeatPort* upstream : featureType->port()->connectedPorts())
        if (const TLFeatureType* from = upstream->featureType())
            for (const TLAttribute* attribute : from->attributes())
                if (!seen.contains(attribute->name())) {
                    seen.insert(attribute->name());
                    arriving.append(attribute);
                }
    return arriving;
}

} // namespace

TLZYVSchema::TLZYVSchema(TLRecordNode* node) : node_(node)
{
    // A node in a document of another kind gets no main document. Renaming and changing the
    // keyword then do nothing, and isDatasetEnabled answers false.
    if (node_ && node_->document())
        mainDoc_ = dynamic_cast<TLMainDoc*>(node_->document());
}

TLZYVSchema::~TLZYVSchema()
{
    clearInputTypes();
}

void TLZYVSchema::clearInputTypes()
{
    // The type objects are owned here, so pointers handed out by inputAttributeType end with this
    // call.
    qDeleteAll(inputTypes_);
    inputTypes_.clear();
}

TLFeatureType* TLZYVSchema::featureType() const
{
    return node_ ? node_->recordFeatureType() : nullptr;
}

TLAttribute* TLZYVSchema::attribute(const QString& name) const
{
    const TLFeatureType* type = featureType();
    return type ? type->attribute(name) : nullptr;
}

// Reads node_ without a test, as do the other calls that pass straight to the node: they need a
// schema made with a node, whereas featureType() and what builds on it accept null.
QString TLZYVSchema::name() const
{
    return node_->name();
}

QString TLZYVSchema::getName() const
{
    return node_->nameWithoutQualifier();
}

void TLZYVSchema::setName(const QString& name)
{
    if (!mainDoc_)
        return;
    // The name alone: the qualifier stays as it is.
    const QString qualifier = node_->nameQualifier();
    // The qualifier is read before the rename and written back after it, so that it survives
    // whatever the rename does to it. The reverse order would save the changed one.
    mainDoc_->recordNodeMgr()->renameNode(node_, name, true, false);
    node_->setNameQualifier(qualifier);
}

QString TLZYVSchema::getNameQualifier() const
{
    return node_->nameQualifier();
}

void TLZYVSchema::setNameQualifier(const QString& qualifier)
{
    node_->setNameQualifier(qualifier);
}

QString TLZYVSchema::featureTypeName() const
{
    const TLFeatureType* type = featureType();
    return type ? type->name() : QString();
}

void TLZYVSchema::setFeatureTypeName(const QString& name)
{
    if (TLFeatureType* type = featureType())
        type->setName(name);
}

QString TLZYVSchema::getDescription() const
{
    return node_->description();
}

QString TLZYVSchema::getKeyword() const
{
    return node_->keyword();
}

void TLZYVSchema::setKeyword(const QString& keyword)
{
    if (mainDoc_)
        mainDoc_->recordNodeMgr()->changeNodeKeyword(node_, keyword);
}

// The geometry type calls below work on this geometry alone; further geometries of the node are
// reached through geometries() and setGeometries().
QString TLZYVSchema::firstGeometryName() const
{
    const QList<zqw::GeometryDef> list = node_->geometries();
    return list.isEmpty() ? QString() : list.first().name;
}

QString TLZYVSchema::getGeometryType() const
{
    return node_->geomString(firstGeometryName(), true);
}

void TLZYVSchema::setGeometryType(const QString& type)
{
    node_->setGeomString(firstGeometryName(), type, QString());
}

QList<zqw::GeometryDef> TLZYVSchema::geometries() const
{
    return node_->geometries();
}

void TLZYVSchema::setGeometries(const QList<zqw::GeometryDef>& geometries)
{
    node_->setGeometries(geometries);
}

bool TLZYVSchema::hasValidGeometry() const
{
    return node_->hasValidGeometry();
}

QList<zqw::GeometryDef> TLZYVSchema::inputGeometries() const
{
    const TLFeatureType* type = featureType();
    return type ? type->inputGeometries() : QList<zqw::GeometryDef>();
}

std::optional<bool> TLZYVSchema::usesGeometryDefinition() const
{
    return node_->usesGeometryDefinition();
}

void TLZYVSchema::setUsesGeometryDefinition(std::optional<bool> uses)
{
    node_->setUsesGeometryDefinition(uses);
}

void TLZYVSchema::setMerge(bool merge)
{
    node_->setMergeFeatureType(merge);
}

bool TLZYVSchema::getMerge() const
{
    return node_->mergeFeatureType();
}

void TLZYVSchema::setMergeFilter(const QString& filter, MergeFilterType type, bool caseSensitive)
{
    node_->setMergeFilter(filter);
    // The node stores the filter type as a plain integer; getMergeFilterType casts it back to the
    // enumeration.
    node_->setMergeFilterType(int(type));
    node_->setMergeFilterCaseSensitive(caseSensitive);
}

QString TLZYVSchema::getMergeFilter() const
{
    return node_->mergeFilter();
}

MergeFilterType TLZYVSchema::getMergeFilterType() const
{
    return MergeFilterType(node_->mergeFilterType());
}

bool TLZYVSchema::getMergeFilterCaseSensitive() const
{
    return node_->mergeFilterCaseSensitive();
}

QList<QString> TLZYVSchema::getAttrList(bool userAttributes, bool formatAttributes) const
{
    QList<QString> names;
    const TLFeatureType* type = featureType();
    if (!type)
        return names;
    for (const TLAttribute* a : type->attributes()) {
        // Skipped exactly when its format flag equals the first flag and differs from the second.
        const bool format = a->creationFlag();
        // With true and false, the attributes flagged as format ones are left out; with false and
        // true, those without the flag. When both arguments are equal the two tests cannot hold
        // together, and all names are returned.
        if (format == userAttributes && format != formatAttributes)
            continue;
        names.append(a->name());
    }
    return names;
}

QString TLZYVSchema::getAttrType(const QString& name) const
{
    const TLAttribute* a = attribute(name);
    return a ? a->attributeDef().type : QString();
}

void TLZYVSchema::setAttrType(const QString& name, const QString& type)
{
    TLAttribute* a = attribute(name);
    if (!a)
        return;
    const zqw::AttributeDef old = a->attributeDef();
    zqw::AttributeDef changed = old;
    changed.type = type;
    // The type is written both as the general type and as the format's own, just as addAttr does
    // for a new attribute.
    changed.formatType = type;
    a->setAttributeDef(changed);
    a->featureType()->updateAttribute(changed, a);
}

QString TLZYVSchema::attributeValue(const QString& name) const
{
    const TLAttribute* a = attribute(name);
    return a ? a->value(TLParameterOwner::kUnpackRaw) : QString();
}

void TLZYVSchema::setAttributeValue(const QString& name, const QString& value)
{
    if (TLAttribute* a = attribute(name))
        a->setValue(value);
}

void TLZYVSchema::clearAttributeValue(const QString& name)
{
    if (TLAttribute* a = attribute(name)) {
        // The value is emptied first and the port shown after that; setAttributeValue with an
        // empty string changes the value alone.
        a->setValue(QString());
        a->showPort();
    }
}

int TLZYVSchema::attributeConnectionStatus(const QString&, const QString& name, bool checkInput) const
{
    // An exposed attribute answers with its port's status, or 0 without a port. One that is
    // missing or not exposed gives 2, or 3 if checkInput is set and the name arrives at the input.
    // The first argument plays no part.
    if (const TLAttribute* a = attribute(name); a && a->isExposed())
        return a->port() ? a->port()->portConnectionStatus() : 0;
    return checkInput && inputAttributeExists(name) ? 3 : 2;
}

QList<QString> TLZYVSchema::getFanoutAttrList() const
{
    return node_->inputFanoutAttributes();
}

void TLZYVSchema::deleteAttr(const QString& name)
{
    if (TLAttribute* a = attribute(name))
        a->featureType()->removeAttribute(a);
}

void TLZYVSchema::addAttr(const QString& name, const QString& type, bool formatAttribute, int position)
{
    TLFeatureType* featureType = this->featureType();
    // A name already present is left untouched, its type included. Callers that want another type
    // use setAttrType.
    if (!featureType || featureType->attribute(name))
        return;
    featureType->addAttribute({name, type, node_->format(), type}, formatAttribute, position, TLObject::INVALID_ID);
}

// Compares a flat list of names and types with the present attributes and sorts the differences
// into the info's remove, add and change lists without altering the feature type. The entries to
// add and to change are made with new, and setAttrs deletes them after use.
void TLZYVSchema::determineAttrs(const QList<QString>& pairs, FeatureTypeUserAttrInfo* info,
                                 QHash<QString, int>* positions)
{
    struct Wanted
    {
        QString type;
        QString value;
    };
    QHash<QString, Wanted> wanted;
    QList<QString> order;
    // The bound drops a last name that has no type. For a, char, b, int the positions are a 0 and
    // b 1.
    for (qsizetype k = 0; k + 1 < pairs.size(); k += 2) {
        const QString& name = pairs.at(k);
        const FeatureTypeAttrInfo* known = info->attrInfos.value(name);
        // A repeated name overwrites its earlier type and position: for a, char, b, int, a, date
        // the type of a is date and its position 2. Names without an entry in attrInfos get an
        // empty value.
        wanted.insert(name, {pairs.at(k + 1), known ? known->value : QString()});
        order.append(name);
        if (positions)
            positions->insert(name, int(k / 2));
    }
    QSet<QString> existing;
    if (const TLFeatureType* type = featureType()) {
        for (const TLAttribute* a : type->attributes()) {
            const QString name = a->name();
            // Recorded before the flag is tested. Format attributes are neither removed nor
            // changed, but their names are taken, so a wanted attribute of the same name is not
            // added a second time.
            existing.insert(name);
            if (a->creationFlag())
                continue;
            const auto want = wanted.constFind(name);
            if (want == wanted.cend()) {
                info->attrsToRemove.append(name);
                continue;
            }
            const QString currentType = getAttrType(name);
            const QString currentValue = attributeValue(name);
            if (currentType != want->type || currentValue != want->value)
                info->attrsToChange.append(
                    new FeatureTypeAttrToChangeInfo(name, currentType, want->type, currentValue, want->value));
        }
    }
    // Goes by the list and not by the hash, whose order is arbitrary, so that additions come out
    // in the order asked for.
    for (const QString& name : std::as_const(order))
        if (!existing.contains(name)) {
            const Wanted& want = wanted[name];
            info->attrsToAdd.append(new FeatureTypeAttrToAddInfo(name, want.type, want.value, false));
            existing.insert(name); // a name given twice is added once
        }
}

void TLZYVSchema::setAttrs(const QList<QString>& pairs)
{
    FeatureTypeUserAttrInfo info;
    QHash<QString, int> positions;
    determineAttrs(pairs, &info, &positions);
    // Removal comes first because the positions count places in the wanted list. From a, b, c to
    // a, d, c, b is dropped and d is then added with position 1. Attributes that stay are not
    // moved.
    for (const QString& name : std::as_const(info.attrsToRemove))
        deleteAttr(name);
    for (FeatureTypeAttrToAddInfo* add : std::as_const(info.attrsToAdd)) {
        addAttr(add->name, add->type, add->formatAttribute, positions.value(add->name, -1));
        delete add;
    }
    // The loop has deleted the entries, so the list is emptied to leave no dangling pointers in
    // info.
    info.attrsToAdd.clear();
    for (FeatureTypeAttrToChangeInfo* change : std::as_const(info.attrsToChange)) {
        // Only the type is applied. Nothing has filled attrInfos here, so the wanted values are
        // all empty, and applying them would wipe the values the attributes have.
        setAttrType(change->name, change->newType);
        delete change;
    }
    info.attrsToChange.clear();
}

void TLZYVSchema::setAttributeExposed(const QString& name, bool exposed)
{
    if (TLAttribute* a = attribute(name))
        a->setExposed(exposed);
}

bool TLZYVSchema::attributeExposed(const QString& name) const
{
    const TLAttribute* a = attribute(name);
    return a && a->isExposed();
}

QString TLZYVSchema::getDeflineParmValue(const QString& name) const
{
    return node_->deflineParm(name);
}

void TLZYVSchema::setDeflineParmValue(const QString& name, const QString& value)
{
    node_->setDeflineParm(name, value);
}

QHash<QString, QString> TLZYVSchema::deprecatedDefParameters() const
{
    return node_->deprecatedDeflineParms();
}

void TLZYVSchema::setDeprecatedDefParameters(const QHash<QString, QString>& parameters)
{
    node_->setDeprecatedDeflineParms(parameters);
}

void TLZYVSchema::setDeflineParmsEdited(bool edited)
{
    node_->setParamsEdited(edited);
}

bool TLZYVSchema::deflineParmsEdited() const
{
    return node_->paramsEdited();
}

bool TLZYVSchema::isDatasetEnabled() const
{
    return mainDoc_ && mainDoc_->datasetEnabled(node_->keyword());
}

bool TLZYVSchema::isEnabled() const
{
    return node_->isEnabled();
}

QList<QString> TLZYVSchema::schemaSources() const
{
    return node_->schemaSources();
}

void TLZYVSchema::setSchemaSources(const QList<QString>& sources)
{
    node_->setSchemaSources(sources);
}

bool TLZYVSchema::getDynamicSchema() const
{
    return node_->dynamicSchemaEnabled();
}

void TLZYVSchema::setDynamicSchema(bool dynamic)
{
    node_->setDynamicSchemaEnabled(dynamic);
    // Turning the dynamic schema on also switches the attribute definition. Turning it off leaves
    // the definition as it is, so a caller that wants another one sets it afterwards.
    if (dynamic)
        node_->setAttributeDefinition(AttributeDefinitionDynamic);
}

bool TLZYVSchema::dynamicSchemaAuto() const
{
    return node_->dynamicSchemaAuto();
}

void TLZYVSchema::setDynamicSchemaAuto(bool automatic)
{
    node_->setDynamicSchemaAuto(automatic);
}

DynamicSchemaInfo TLZYVSchema::getDynamicSchemaDefinition() const
{
    return node_->dynamicSchemaInfo();
}

void TLZYVSchema::setDynamicSchemaDefinition(const DynamicSchemaInfo& definition)
{
    node_->setDynamicSchemaInfo(definition);
}

bool TLZYVSchema::readSelectedAttributes() const
{
    return node_->readSelectedAttributes();
}

void TLZYVSchema::setReadSelectedAttributes(bool selected)
{
    node_->setReadSelectedAttributes(selected);
}

bool TLZYVSchema::readerHonorsDeflineAttributes() const
{
    return node_->readerHonorsDeflineAttributes();
}

AttributeDefinition TLZYVSchema::attributeDefinition() const
{
    return AttributeDefinition(node_->attributeDefinition());
}

void TLZYVSchema::setAttributeDefinition(AttributeDefinition definition)
{
    node_->setAttributeDefinition(int(definition));
}

bool TLZYVSchema::inputAttributeExists(const QString& name) const
{
    // The names are gathered when first needed. An empty set counts as not yet gathered, so while
    // nothing arrives the port's links are walked on each call.
    if (inputNames_.isEmpty())
        for (const TLAttribute* a : schemaArrivingAttributes(featureType()))
            inputNames_.insert(a->name());
    return inputNames_.contains(name);
}

// Describes the arriving attributes with their types expressed in the given manager's format, and
// builds a type object for each that inputAttributeType can then look up by name. That lookup
// therefore needs this call first.
QList<zqw::AttributeDef> TLZYVSchema::inputAttributes(ZYVDataTypeMgr* manager)
{
    // The old results go before the arguments are checked, so a null manager or a missing feature
    // type also leaves no types of an earlier call behind.
    inputAttributes_.clear();
    clearInputTypes();
    const TLFeatureType* featureType = this->featureType();
    if (!featureType || !manager)
        return inputAttributes_;
    for (const TLAttribute* a : schemaArrivingAttributes(featureType)) {
        zqw::AttributeDef definition = a->attributeDef();
        QString type;
        // The definition already carries a type of the wanted format, which is taken as it is; a
        // conversion could only lose detail.
        if (definition.formatName == manager->format()) {
            type = definition.formatType;
        } else {
            // The arriving attribute's types are those of its own feature type's format (the feature
            // store's for transformer outputs).
            const auto* owner = a->featureType() ? dynamic_cast<const TLRecordNode*>(a->featureType()->node()) : nullptr;
            // The mapping depends on the format and on the direction, so the arriving attribute's
            // own node supplies both. Without a record node, or if no manager can be made for it,
            // the feature store's reading types are used.
            std::unique_ptr<ZYVDataTypeMgr> own =
                owner ? ZYVDataTypeMgr::create(owner->format(), owner->isSourceNode()) : nullptr;
            if (!own)
                own = ZYVDataTypeMgr::create(QStringLiteral("KDQ"), true);
            type = own ? own->convert(definition.type, manager) : QString();
        }
        // Covers a conversion without a result as well as an empty stored type, so the definition
        // gets the target format's default instead of no type.
        if (type.isEmpty())
            type = manager->defaultAttributeTypeName();
        definition.type = type;
        // A string the manager cannot turn into a type object leaves no entry, and
        // inputAttributeType then gives null. The definition is still listed.
        if (AttributeType* created = manager->createAttributeTypeFromString(type, AttributeType::Plain)) {
            // Frees a type already held under this name, which insert() would otherwise overwrite
            // and leak. For a new name value() gives null, and deleting that does nothing.
            delete inputTypes_.value(definition.name);
            inputTypes_.insert(definition.name, created);
        }
        inputAttributes_.append(definition);
    }
    return inputAttributes_;
}

AttributeType* TLZYVSchema::inputAttributeType(const QString& name) const
{
    // The object stays owned by this schema: callers must not delete it, nor keep it past the next
    // inputAttributes call.
    return inputTypes_.value(name);
}

bool TLZYVSchema::isConnected() const
{
    return node_->isConnected();
}

QString TLZYVSchema::getNonGuiDeflineParm() const
{
    return node_->nonGUIDeflineParm();
}

void TLZYVSchema::setNonGuiDeflineParm(const QString& value)
{
    node_->setNonGUIDeflineParm(value);
}
