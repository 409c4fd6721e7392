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

RecordNodeCfg::RecordNodeCfg(const TLRecordNode* node)
{
    if (!node)
        return;
    source_ = node->isSourceNode();
    keyword_ = node->keyword();
    position_ = node->location();
    size_ = node->size();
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
    if (const TLFeatureType* type = node->recordFeatureType())
        for (const TLAttribute* attribute : type->attributes()) {
            if (!attribute->isExposed())
                hiddenAttributes_.insert(attribute->name());
            const QString value = attribute->value();
            if (!value.isEmpty())
                attributeValues_.insert(attribute->name(), value);
        }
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
    node->setSize(size_);
    node->setEnabled(enabled_);
    if (TLFeatureType* type = node->recordFeatureType())
        for (TLAttribute* attribute : type->attributes()) {
            if (hiddenAttributes_.contains(attribute->name()))
                attribute->setExposed(false);
            if (attributeValues_.contains(attribute->name()))
                attribute->setValue(attributeValues_.value(attribute->name()));
        }
    for (const auto& note : annotations_)
        note->applyToObject(node);
    for (unsigned long long id : containers_)
        if (auto* container = dynamic_cast<TLContainerNode*>(doc->objectWithID(id)))
            container->addToContents({node->id()});
    if (!parameterisedName_.isEmpty() && doc->recordNodeMgr() && parameterisedName_ != node->nameWithQualifier())
        doc->recordNodeMgr()->renameNode(node, parameterisedName_, false, false);
}
