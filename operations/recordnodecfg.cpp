#include "operations/recordnodecfg.h"

#include "operations/annotationcfg.h"
#include "operations/breakpointcfg.h"

#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlattributelink.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"

namespace {

// The feature type's ports a snapshot follows: outputs of a reader's, inputs of a writer's.
QList<TLFeatPort*> followedPorts(const TLRecordNode* node)
{
    return node->isSourceNode() ? node->outputs() : node->inputs();
}

QList<TLNode*> annotationsOf(const TLObject* object)
{
    QList<TLNode*> out;
    for (TLObject* attached : object->attachedObjects())
        if (auto* annotation = dynamic_cast<TLAnnotationNode*>(attached))
            out.append(annotation);
    return out;
}

} // namespace

RecordNodeCfg::DynamicSettings::DynamicSettings(const TLRecordNode* node)
{
    if (!node)
        return;
    dynamic = node->isSourceNode() ? node->mergeFeatureType() : node->dynamicSchemaEnabled();
    schemaSources = node->schemaSources();
    schemaInfo = node->dynamicSchemaInfo();
    schemaAuto = node->dynamicSchemaAuto();
    mergeFilter = node->mergeFilter();
    mergeFilterType = node->mergeFilterType();
    mergeFilterCaseSensitive = node->mergeFilterCaseSensitive();
}

RecordNodeCfg::RecordNodeCfg(const TLRecordNode* node) : dynamic_(node)
{
    if (!node)
        return;
    source_ = node->isSourceNode();
    keyword_ = node->keyword();
    position_ = node->storedLocation();
    size_ = node->storedSize();
    enabled_ = node->isEnabled();
    id_ = node->id();
    const QList<TLFeatPort*> ports = followedPorts(node);
    for (int p = 0; p < ports.size(); ++p) {
        for (TLFeatLink* link : ports.at(p)->connectedFeatureLinks(false)) {
            Link captured;
            captured.linkId = link->id();
            captured.ownPortIndex = p;
            captured.otherPort = source_ ? link->toPortId() : link->fromPortId();
            for (const TLAttributeLink* connection : link->attributeConnections()) {
                const TLAttPort* own = source_ ? connection->fromPort() : connection->toPort();
                const TLAttPort* far = source_ ? connection->toPort() : connection->fromPort();
                if (own && far && own->attribute())
                    captured.attributeLinks.append({own->attribute()->name(), far->id()});
            }
            links_.append(captured);
            QList<std::shared_ptr<AnnotationCfg>> notes;
            for (TLNode* annotation : annotationsOf(link))
                notes.append(std::make_shared<AnnotationCfg>(annotation));
            if (!notes.isEmpty())
                linkAnnotations_.insert(link->id(), notes);
            if (link->hasBreakpoint())
                linkBreakpoints_.insert(link->id(), std::make_shared<BreakpointCfg>(link->breakpoint()));
        }
    }
    const auto* main = dynamic_cast<const TLMainDoc*>(node->document());
    const QSet<QString> formatAttributes =
        main && main->recordNodeMgr() ? main->recordNodeMgr()->getFormatAttributes(keyword_) : QSet<QString>();
    if (const TLFeatureType* type = node->recordFeatureType())
        for (const TLAttribute* attribute : type->attributes()) {
            const bool formatAttribute = attribute->creationFlag() || attribute->sourceType() == TLAttribute::SourceFormat
                || formatAttributes.contains(attribute->name());
            if (formatAttribute && attribute->isExposed())
                exposedFormatAttributes_.insert(attribute->name(), attribute->attributeDef());
            else if (!formatAttribute && !attribute->isExposed())
                hiddenAttributes_.insert(attribute->name());
            const QString value = attribute->value();
            if (!value.isEmpty())
                attributeValues_.insert(attribute->name(), value);
        }
    for (const QString& name : node->parameterNames())
        formatParameterValues_.insert(name, node->deflineParm(name));
    for (TLNode* annotation : annotationsOf(node))
        annotations_.push_back(std::make_unique<AnnotationCfg>(annotation));
    if (const TLDoc* doc = node->document())
        for (const TLContainerNode* container : doc->containerNodes())
            if (container->contains(node->id()))
                containers_.append(container->id());
}

RecordNodeCfg::~RecordNodeCfg() = default;

void RecordNodeCfg::applyToNewNode(TLRecordNode* node) const
{
    auto* doc = node ? dynamic_cast<TLMainDoc*>(node->document()) : nullptr;
    if (!doc)
        return;
    const QList<TLFeatPort*> ports = followedPorts(node);
    for (const Link& captured : links_) {
        TLFeatPort* own = ports.value(captured.ownPortIndex, ports.value(0));
        auto* other = dynamic_cast<TLFeatPort*>(doc->objectWithID(captured.otherPort));
        if (!own || !other)
            continue; // the far end went too: the link and its extras are dropped
        TLFeatLink* link = source_ ? doc->addFeatureLink(own->id(), other->id()) : doc->addFeatureLink(other->id(), own->id());
        if (!link)
            continue;
        for (const auto& note : linkAnnotations_.value(captured.linkId))
            note->applyToObject(link);
        if (const auto breakpoint = linkBreakpoints_.value(captured.linkId))
            breakpoint->applyToLink(link);
        for (const auto& [attributeName, farPort] : captured.attributeLinks) {
            TLAttribute* attribute = node->recordFeatureType() ? node->recordFeatureType()->attribute(attributeName) : nullptr;
            TLAttPort* mine = attribute ? attribute->port() : nullptr;
            if (!mine && attribute)
                mine = attribute->showPort();
            if (!mine || !doc->objectWithID(farPort))
                continue; // the re-read no longer has the attribute, or its partner is gone
            if (source_)
                doc->addAttributeLink(mine->id(), farPort);
            else
                doc->addAttributeLink(farPort, mine->id());
        }
    }
    if (source_) {
        node->setMergeFeatureType(dynamic_.dynamic);
        node->setMergeFilter(dynamic_.mergeFilter);
        node->setMergeFilterCaseSensitive(dynamic_.mergeFilterCaseSensitive);
        node->setMergeFilterType(dynamic_.mergeFilterType);
    } else {
        node->setDynamicSchemaEnabled(dynamic_.dynamic);
        if (dynamic_.dynamic)
            node->setAttributeDefinition(2);
        node->setSchemaSources(dynamic_.schemaSources);
        node->setDynamicSchemaInfo(dynamic_.schemaInfo);
        node->setDynamicSchemaAuto(dynamic_.schemaAuto);
    }
    node->setSize(size_);
    node->setEnabled(enabled_);
    if (TLFeatureType* type = node->recordFeatureType()) {
        for (TLAttribute* attribute : type->attributes()) {
            if (hiddenAttributes_.contains(attribute->name()))
                attribute->setExposed(false);
            if (attributeValues_.contains(attribute->name()))
                attribute->setValue(attributeValues_.value(attribute->name()));
        }
        // Format attributes the user exposed are exposed again; the re-read lists only the format's
        // own schema, so one it lacks is added with its former definition.
        for (auto it = exposedFormatAttributes_.cbegin(); it != exposedFormatAttributes_.cend(); ++it) {
            TLAttribute* attribute = type->attribute(it.key());
            if (!attribute) {
                attribute = type->addAttribute(it.value(), true);
                if (!attribute)
                    continue;
                attribute->setSourceType(TLAttribute::SourceFormat);
            }
            attribute->setExposed(true);
        }
    }
    for (const QString& name : node->parameterNames())
        if (formatParameterValues_.contains(name))
            node->setDeflineParm(name, formatParameterValues_.value(name));
    for (const auto& note : annotations_)
        note->applyToObject(node);
    for (unsigned long long id : containers_)
        if (auto* container = dynamic_cast<TLContainerNode*>(doc->objectWithID(id)))
            container->addToContents({node->id()});
    if (!parameterisedName_.isEmpty() && doc->recordNodeMgr() && parameterisedName_ != node->nameWithQualifier())
        doc->recordNodeMgr()->renameNode(node, parameterisedName_, false, false);
}
