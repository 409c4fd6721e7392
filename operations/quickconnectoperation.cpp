#include "operations/quickconnectoperation.h"

#include "catalogue/zyvformat.h"
#include "document/tleditorcontext.h"
#include "operations/nodeexpandcollapseoperation.h"
#include "operations/transformerdynamicportconnectionopertion.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlattributelink.h"
#include "wsmodel/tlcontainerport.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tltransformernode.h"

#include <algorithm>

namespace {

// Collects the renames that joining two feature types may make (format rules on names) for as long
// as it lives, then writes them to the log.
class QuickConnectRenameTracking
{
public:
    QuickConnectRenameTracking() { ZYVFormat::beginItemRenameTracking(); }
    ~QuickConnectRenameTracking()
    {
        if (TLEditorContext* context = TLEditorContext::main())
            context->logRenamedItems();
        else
            ZYVFormat::endItemRenameTracking();
    }
    QuickConnectRenameTracking(const QuickConnectRenameTracking&) = delete;
    QuickConnectRenameTracking& operator=(const QuickConnectRenameTracking&) = delete;
};

} // namespace

QuickConnectOperation::QuickConnectOperation(TLDoc* doc, TLPort* a, TLPort* b, const AttributePairs& pairs)
    : QuickConnectOperation(doc, a, b, LinkInfo{}, pairs)
{ }

QuickConnectOperation::QuickConnectOperation(TLDoc* doc, TLPort* a, TLPort* b, const LinkInfo& info,
                                             const AttributePairs& pairs)
    : TLDocOperation<TLDoc>(doc),
      info_(info),
      pairs_(pairs)
{
    setEnds(a, b);
}

QuickConnectOperation::QuickConnectOperation(TLDoc* doc, const QString& portName, TLTransformerNode* transformer,
                                             TLPort* port, const AttributePairs& pairs)
    : TLDocOperation<TLDoc>(doc),
      pairs_(pairs),
      portName_(portName),
      namedTransformer_(transformer ? transformer->id() : 0),
      namedSide_(TLObjProps::OutputPort)
{
    target_ = port ? port->id() : 0;
}

QuickConnectOperation::QuickConnectOperation(TLDoc* doc, TLPort* port, const QString& portName,
                                             TLTransformerNode* transformer, const LinkInfo& info,
                                             const AttributePairs& pairs)
    : TLDocOperation<TLDoc>(doc),
      info_(info),
      pairs_(pairs),
      portName_(portName),
      namedTransformer_(transformer ? transformer->id() : 0),
      namedSide_(TLObjProps::InputPort)
{
    source_ = port ? port->id() : 0;
}

void QuickConnectOperation::setEnds(TLPort* a, TLPort* b)
{
    if (!a || !b)
        return;
    // A loop-back port takes features in and sends them round again: beside another input it is the
    // source.
    auto* loopbackA = dynamic_cast<TLFeatPort*>(a);
    auto* loopbackB = dynamic_cast<TLFeatPort*>(b);
    const bool aLoops = loopbackA && loopbackA->isLoopbackPort();
    const bool bLoops = loopbackB && loopbackB->isLoopbackPort();
    if (a->isInput() && b->isInput() && aLoops != bLoops) {
        source_ = aLoops ? a->id() : b->id();
        target_ = aLoops ? b->id() : a->id();
        return;
    }
    if (a->portType() == b->portType())
        return;
    if (a->isInput()) {
        source_ = b->id();
        target_ = a->id();
    } else {
        source_ = a->id();
        target_ = b->id();
    }
}

QuickConnectOperation::LinkInfo QuickConnectOperation::captureLinkInfo(const TLFeatLink* link)
{
    LinkInfo info;
    if (!link)
        return info;
    info.style = link->linkStyle();
    if (TLFeatPort* from = link->fromPort())
        info.linkIndex = from->linkIndex(link->id());
    return info;
}

void QuickConnectOperation::doOperation(TLDoc* doc)
{
    if (namedTransformer_ && namedSide_) {
        if (auto* transformer = dynamic_cast<TLTransformerNode*>(doc->objectWithID(namedTransformer_))) {
            const auto side = TLObjProps::PortType(namedSide_);
            const TLObjectID portId = transformer->portId(portName_, side);
            if (portId) {
                if (side == TLObjProps::OutputPort)
                    source_ = portId;
                else
                    target_ = portId;
            }
        }
    }
    if (!source_ || !target_) {
        setNoOp(linkId_ == 0);
        return;
    }

    const QuickConnectRenameTracking renames;
    // A redo grows the dynamic input again (the undo took it away), under its former ids.
    if (dynamicStep_)
        if (auto* transformer = dynamic_cast<TLTransformerNode*>(doc->objectWithID(dynamicTransformer_)))
            dynamicStep_->doOperation(transformer);
    // A collapsed container's port stands for the port inside it.
    auto inner = [](TLFeatPort* port) -> TLFeatPort* {
        auto* containerPort = dynamic_cast<TLContainerPort*>(port);
        return containerPort ? containerPort->innerPort() : port;
    };
    auto* from = inner(dynamic_cast<TLFeatPort*>(doc->objectWithID(source_)));
    auto* to = inner(dynamic_cast<TLFeatPort*>(doc->objectWithID(target_)));
    if (from && to) {
        if (from->connectedPorts().contains(to)) {
            setNoOp(linkId_ == 0);
            return;
        }
        // A link that leaves or enters a loop-back port is the loop's own iteration, never a cycle.
        const bool skipCycleCheck = from->isLoopbackPort() || to->isLoopbackPort();
        TLNetworkNode* fromNode = from->networkNode();
        TLNetworkNode* toNode = to->networkNode();
        if (!skipCycleCheck && fromNode && toNode && (fromNode == toNode || fromNode->isDownstream(toNode))) {
            setNoOp(true);
            return;
        }
        if (!useDynamicInput(doc, from, to)) {
            setNoOp(true);
            return;
        }
        const bool firstDo = linkId_ == 0;
        TLFeatLink* link = doc->addFeatureLink(from->id(), to->id(), linkId_);
        if (!link) {
            setNoOp(linkId_ == 0);
            return;
        }
        linkId_ = link->id();
        // Two feature types with attributes show them once joined (made once; redo reruns them).
        TLFeatureType* fromType = from->featureType();
        TLFeatureType* toType = to->featureType();
        if (firstDo && fromType && toType && !fromType->attributes().isEmpty() && !toType->attributes().isEmpty()
            && TLSettingsMgr::getPopupAttrs()) {
            addExtraOperation(std::make_unique<NodeExpandCollapseOperation>(doc, fromType->id(), false, false));
            addExtraOperation(std::make_unique<NodeExpandCollapseOperation>(doc, toType->id(), false, false));
        }
        if (info_.linkIndex >= 0)
            from->setLinkIndex(linkId_, info_.linkIndex);
        addAttributeLinks(doc, link);
        if (info_.style.isValid())
            link->setLinkStyle(info_.style);
    } else {
        auto* a = dynamic_cast<TLAttPort*>(doc->objectWithID(source_));
        auto* b = dynamic_cast<TLAttPort*>(doc->objectWithID(target_));
        if (a && b && !a->connectedPorts().contains(b))
            if (TLAttributeLink* link = doc->addAttributeLink(source_, target_, linkId_))
                linkId_ = link->id();
    }
    setNoOp(linkId_ == 0);
}

QuickConnectOperation::~QuickConnectOperation() = default;

TransformerDynamicPortConnectionOpertion* QuickConnectOperation::dynamicPortStep() const
{
    return dynamicStep_.get();
}

std::vector<TLSuperDocOperation*> QuickConnectOperation::parts() const
{
    if (dynamicStep_)
        return {dynamicStep_.get()};
    return {};
}

bool QuickConnectOperation::useDynamicInput(TLDoc* doc, TLFeatPort* from, TLFeatPort*& to)
{
    TLFeatureType* targetType = to->featureType();
    if (dynamicStep_) {
        return true; // a redo: the input grew again before the ports were looked up
    } else if (targetType && targetType->takesDynamicConnections()) {
        auto* transformer = dynamic_cast<TLTransformerNode*>(targetType->parentObject());
        if (!transformer)
            return true;
        dynamicTransformer_ = transformer->id();
        TLFeatureType* sourceType = from->featureType();
        auto step =
            std::make_unique<TransformerDynamicPortConnectionOpertion>(transformer, sourceType ? sourceType->id() : 0);
        step->setDescription(tr("Create Dynamic Port Connection"));
        // Part of the connection: done, undone and redone with it, one step for the user.
        step->doOperation(transformer);
        if (step->isNoOp())
            return false; // it grew nothing
        dynamicStep_ = std::move(step);
    } else {
        return true;
    }
    auto* made = dynamic_cast<TLFeatureType*>(doc->objectWithID(dynamicStep_->newFeatureTypeId()));
    if (!made || !made->port())
        return false;
    to = made->port();
    target_ = to->id();
    return true;
}

void QuickConnectOperation::addAttributeLinks(TLDoc* doc, TLFeatLink* link)
{
    const QList<unsigned long long> made = linkAttributes(doc, link, pairs_, attributeLinkIds_);
    for (qsizetype i = attributeLinkIds_.size(); i < made.size(); ++i)
        attributeLinkIds_.append(made.at(i));
}

QList<unsigned long long> QuickConnectOperation::linkAttributes(TLDoc* doc, TLFeatLink* link, const AttributePairs& pairs,
                                                                const QList<unsigned long long>& ids)
{
    QList<unsigned long long> made;
    TLFeatureType* fromType = link->fromPort() ? link->fromPort()->featureType() : nullptr;
    TLFeatureType* toType = link->toPort() ? link->toPort()->featureType() : nullptr;
    if (!fromType || !toType)
        return made;
    QList<std::pair<QString, QString>> sorted(pairs.cbegin(), pairs.cend());
    std::sort(sorted.begin(), sorted.end());
    for (const auto& [fromName, toName] : sorted) {
        TLAttribute* a = fromType->attribute(fromName);
        TLAttribute* b = toType->attribute(toName);
        if (!a || !b)
            continue;
        TLAttPort* out = a->hasPort() ? a->port() : a->showPort();
        TLAttPort* in = b->hasPort() ? b->port() : b->showPort();
        if (!out || !in || out->portType() == in->portType() || out->connectedPorts().contains(in))
            continue;
        // A redo gives the attribute links their former ids, in the same order.
        const qsizetype n = made.size();
        const TLObjectID id = n < ids.size() ? ids.at(n) : TLObject::INVALID_ID;
        TLAttributeLink* attrLink =
            doc->addAttributeLink(out->isOutput() ? out->id() : in->id(), out->isOutput() ? in->id() : out->id(), id);
        if (attrLink)
            made.append(attrLink->id());
    }
    return made;
}

void QuickConnectOperation::undoOperation(TLDoc* doc)
{
    if (dynamicStep_)
        dynamicStep_->undoOperation(dynamic_cast<TLTransformerNode*>(doc->objectWithID(dynamicTransformer_)));
    for (unsigned long long id : attributeLinkIds_)
        if (doc->linkWithID(id))
            doc->deleteObject(id);
    if (linkId_ && doc->linkWithID(linkId_))
        doc->deleteObject(linkId_);
}

#include "moc_quickconnectoperation.cpp"
