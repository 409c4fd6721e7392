/*
 * Moves a selection into a new custom transformer and puts an instance in its place. record()
 * writes the selection to a clip, pastes it into a new definition, adds an input or output node
 * for each port linked across the border, and then links the instance to the same outside ports.
 * The originals stay until that is finished, because their ports show which links cross. Their
 * deletion is a separate step, run after the recorded part and undone before it.
 */
#include "operations/customtransformercreatefromselectionoperation.h"

#include "operations/customtransformercreateoperation.h"
#include "operations/objectdeleteoperation.h"
#include "operations/pasteoperation.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tldocappnotifier.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tllayout.h"
#include "wsmodel/tlmodelerror.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocsaver.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/xmlcomponentwriter.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QSet>

#include <map>

namespace {

// Kinds that never go into a custom transformer: input and output nodes, feature types, ports.
constexpr unsigned kKeptOutKinds = 0x10 | 0x20 | 0x400 | 0x800;

// The nodes reachable from `starts` along links in one direction.
QSet<TLNetworkNode*> customReachable(const QList<TLNetworkNode*>& starts, TLNetworkNode::Direction direction)
{
    // The starts are not in the result unless a link path leads back to them. For A to B to C,
    // starting downstream from A gives B and C. The seen set also ends the walk on loops.
    QSet<TLNetworkNode*> seen;
    QList<TLNetworkNode*> stack = starts;
    while (!stack.isEmpty()) {
        TLNetworkNode* n = stack.takeLast();
        for (TLNetworkNode* next : n->neighbours(direction, TLNetworkNode::IncludeDisabled))
            if (!seen.contains(next)) {
                seen.insert(next);
                stack.append(next);
            }
    }
    return seen;
}

} // namespace

CustomTransformerCreateFromSelectionOperation::CustomTransformerCreateFromSelectionOperation(
    TLDoc* doc, bool autoPublish, const QHash<QString, QString>& metadata, const QList<unsigned long long>& ids)
    : TLRecordedOperation(*doc->parent()),
      docTitle_(doc->title()),
      autoPublish_(autoPublish),
      metadata_(metadata),
      ids_(ids)
{ }

CustomTransformerCreateFromSelectionOperation::~CustomTransformerCreateFromSelectionOperation() = default;

QList<TLObject*> CustomTransformerCreateFromSelectionOperation::selectionSet(TLDoc* doc,
                                                                            const QList<unsigned long long>& ids)
{
    // Grows the selection until it can stand alone: first the nodes in between, then the links
    // among them, then the annotations attached to any of it. Each stage relies on the set left by
    // the one before.
    QSet<TLObject*> set;
    QList<TLNetworkNode*> nodes;
    for (unsigned long long id : ids) {
        TLObject* o = doc->objectWithID(id);
        // Drops missing ids, kinds with no bit outside the kept-out mask, and objects that have a
        // parent object.
        if (!o || (unsigned(o->objectType()) & ~kKeptOutKinds) == 0 || o->parentObject())
            continue;
        set.insert(o);
        if (auto* n = dynamic_cast<TLNetworkNode*>(o))
            nodes.append(n);
    }
    // The nodes on a path from a selected node to a selected node: downstream of one and upstream of one.
    const QSet<TLNetworkNode*> below = customReachable(nodes, TLNetworkNode::Downstream);
    // With A to B to C and only A and C selected, below holds B and C and above holds A and B. B
    // is in both, so it joins; a side branch out of B is only in below and stays out.
    const QSet<TLNetworkNode*> above = customReachable(nodes, TLNetworkNode::Upstream);
    for (TLNetworkNode* n : below)
        if (above.contains(n) && (unsigned(n->objectType()) & ~kKeptOutKinds) != 0)
            set.insert(n);
    // A link goes along only when the objects at both its ends do. Links with one end outside are
    // handled later as border links.
    for (TLFeatLink* link : doc->featureLinks()) {
        const TLFeatPort* from = link->fromPort();
        const TLFeatPort* to = link->toPort();
        if (from && to && set.contains(const_cast<TLObject*>(from->topLevelObject()))
            && set.contains(const_cast<TLObject*>(to->topLevelObject())))
            set.insert(link);
    }
    // The anchor may also be a link gathered just above. An annotation whose anchor is not found
    // adds nothing, since the set never holds null.
    for (TLNode* n : doc->getNodes(TLObjProps::Annotation | TLObjProps::SummaryAnnotation))
        if (auto* a = dynamic_cast<TLAnnotationNode*>(n); a && set.contains(doc->objectWithID(a->anchorID())))
            set.insert(a);
    QList<TLObject*> result(set.cbegin(), set.cend());
    // A QSet has no fixed order; sorting by id gives the callers the same sequence each time.
    std::sort(result.begin(), result.end(), [](const TLObject* a, const TLObject* b) { return a->id() < b->id(); });
    return result;
}

QString CustomTransformerCreateFromSelectionOperation::clobberDefaultName(TLDoc* doc, const QString& name)
{
    // Splits a trailing number off, so that a numbered name counts on and does not gain a second
    // suffix. Roads_2, with Roads taken, tries Roads_3 next; with Roads free it becomes plain
    // Roads.
    static const QRegularExpression suffix(QStringLiteral("_([0-9]+)$"));
    QString base = name;
    int counter = 0;
    const QRegularExpressionMatch m = suffix.match(name);
    if (m.hasMatch()) {
        base = name.left(m.capturedStart());
        bool ok = false;
        counter = m.captured(1).toInt(&ok);
        if (!ok)
            counter = 0; // too large for a number: counts from 0
    }
    // Names are gathered from all custom transformer definitions of the workspace, not just this
    // one, both plain and prefixed by the definition's title, as in Title_Roads.
    QSet<QString> taken;
    for (TLSubDoc* sub : doc->parent()->subDocuments()) {
        for (TLSubDocIONode* io : sub->subDocNodes()) {
            taken.insert(io->name());
            taken.insert(sub->title() + QLatin1Char('_') + io->name());
        }
        for (TLTransformerNode* t : sub->transformerNodes())
            for (TLFeatureType* ft : t->featureTypes())
                taken.insert(sub->title() + QLatin1Char('_') + ft->name());
    }
    QString candidate = base;
    // The counter goes up before it is used, so a name without a number first tries _1.
    while (taken.contains(candidate))
        candidate = base + QLatin1Char('_') + QString::number(++counter);
    return candidate;
}

void CustomTransformerCreateFromSelectionOperation::defineAutopublishedParamForwarding(
    TLDoc* doc, const QHash<QString, QString>& published, TLTransformerNode* instance,
    const QHash<QString, QString>& values)
{
    GlobalParameterMgr* mgr = doc->globalParameterManager();
    if (!mgr || !instance)
        return;
    QStringList names = published.keys();
    names.sort(); // one order, so that a workspace comes out the same every time
    for (const QString& name : names) {
        DeploymentParameterStruct record;
        record.name = name;
        // Tells a parameter without a value from one whose value is empty; localValue is an empty
        // string in both cases.
        record.hasLocalValue = values.contains(name);
        record.localValue = values.value(name);
        mgr->addOrUpdateDeploymentParameter(record, true);
        // The published hash maps the document's parameter name to the instance's. The instance
        // gets a reference, not the value, so a later change in the document reaches it.
        instance->setParameterValue(published.value(name), GlobalParameterMgr::getParameterReference(name));
    }
}

bool CustomTransformerCreateFromSelectionOperation::record()
{
    // Looked up by title at run time, as the step keeps no document pointer.
    TLDoc* doc = superDoc().document(docTitle_);
    if (!doc)
        throw TLModelError(QStringLiteral("The document \"%1\" no longer exists.").arg(docTitle_));
    const QList<TLObject*> selection = selectionSet(doc, ids_);
    QList<TLNetworkNode*> nodes;
    QPointF sum;
    for (TLObject* o : selection)
        if (auto* n = dynamic_cast<TLNetworkNode*>(o)) {
            nodes.append(n);
            // Only nodes count towards the centre; links in the selection do not. Nodes at (0, 0)
            // and (100, 50) give (50, 25).
            sum += n->location();
        }
    // Must come before the division below, which needs at least one node. Nothing has been changed
    // yet at this point.
    if (nodes.isEmpty())
        return false; // nothing that a custom transformer could hold
    centre_ = sum / double(nodes.size());

    QByteArray clip;
    {
        // The inner block ends the saver, writer and buffer before the clip is read by the paste.
        QBuffer buffer(&clip);
        buffer.open(QIODevice::WriteOnly);
        XMLComponentWriter writer(&buffer, superDoc().documentType());
        TLSuperDocSaver saver(&superDoc(), writer, false);
        // A failed save throws before the definition is created.
        if (!saver.saveClip(QSet<TLObject*>(selection.cbegin(), selection.cend()), doc))
            throw TLModelError(saver.errorString());
    }
    TLSubDoc* sub = CustomTransformerCreateOperation::createDefinition(superDoc(), metadata_);
    CustomTransformerCreateOperation::activate(superDoc(), sub);
    PasteOperation paste(sub, clip, QByteArray(), QPointF(0, 0));
    paste.doOperation();
    // Maps each original's id to its copy's id; the border work below goes from old nodes to new
    // ones through it.
    const QHash<unsigned long long, unsigned long long> copies = paste.getObjMapping();

    // An input or output node for each port of a copied node that had a link across the border,
    // shared by the links through the same port; the outside ports remember its name.
    QSet<TLObjectID> inside;
    // Ids of everything being moved: a connected port whose top-level object is not among them
    // lies across the border.
    for (TLObject* o : selection)
        inside.insert(o->id());
    QHash<TLObjectID, QString> ioNameOfPort; // copied port -> its input or output node's name
    std::map<TLObjectID, QStringList> outsideNames; // outside port -> names of the nodes it links to
    // On the definition's canvas the new nodes go beside the nodes they feed or drain, selected, and
    // the view follows the lowest and the leftmost of the copies (or the input nodes beside them).
    TLLayout* subLayout = TLLayout::forDocument(sub);
    if (subLayout)
        subLayout->useOperation(this);
    TLDocAppNotifier* subNotifier = sub->appNotifier();
    const TLNode* leftmost = nullptr;
    const TLNode* lowest = nullptr;
    unsigned long long leftmostId = 0;
    unsigned long long lowestId = 0;
    for (TLNetworkNode* n : nodes) {
        // Hidden nodes are copied, but they take no part in the view or in the border links.
        if (!n->isVisible())
            continue;
        auto* copy = dynamic_cast<TLNetworkNode*>(sub->objectWithID(copies.value(n->id())));
        if (!copy)
            continue;
        if (!leftmost) {
            leftmost = lowest = copy;
            leftmostId = lowestId = copy->id();
        } else if (copy->location().x() < leftmost->location().x()) {
            leftmost = copy;
            leftmostId = copy->id();
        } else if (copy->location().y() > lowest->location().y()) {
            lowest = copy;
            lowestId = copy->id();
        }
        for (TLFeatPort* p : n->inputs() + n->outputs()) {
            const bool input = p->featureType()->inputOutput() == TLObjProps::InputPort;
            const TLObjProps::PortType side = input ? TLObjProps::InputPort : TLObjProps::OutputPort;
            // The copy's port is found by feature type name and side, because ports have other ids
            // in the definition.
            TLFeatPort* pc = sub->featPortFromID(copy->portId(p->featureType()->name(), side), true);
            if (!pc)
                continue;
            for (TLFeatPort* q : p->connectedPorts()) {
                // Links between two moved nodes were pasted with them and need no input or output
                // node.
                if (inside.contains(q->topLevelObject()->id()))
                    continue;
                // One node per copied port: an output linked to three outside ports gets a single
                // output node, whose name is then noted for all three.
                if (!ioNameOfPort.contains(pc->id())) {
                    const QString name = clobberDefaultName(sub, pc->featureType()->name());
                    // Inputs start 250 to the left of the copy and outputs 250 to the right. For a
                    // copy at (100, 0) that is (-150, 0) or (350, 0).
                    const QPointF at = copy->location() + QPointF(input ? -250 : 250, 0);
                    TLSubDocIONode* io = sub->addSubDocIONode(
                        name, input ? TLSubDocIONode::Input : TLSubDocIONode::Output, at);
                    ioNodes_.append(SubdocIONodeInfo::of(io));
                    // Data enters through the input node's output port, and leaves through the
                    // output node's input port, so the two cases link in opposite directions.
                    TLFeatLink* inner = input ? sub->addFeatureLink(io->outputs().first()->id(), pc->id())
                                              : sub->addFeatureLink(pc->id(), io->inputs().first()->id());
                    innerLinks_.append(LinkInfo::of(inner));
                    // Takes the name the node really has, since the instance's port is looked up
                    // by it later.
                    ioNameOfPort.insert(pc->id(), io->name());
                    if (subNotifier)
                        subNotifier->updateCanvasSelection(QList<TLObjectID>{io->id(), inner->id()},
                                                           TLObjProps::NormalSelect);
                    if (subLayout)
                        subLayout->layoutObject(io->id(), subLayout->createRule<TLLayout::Placement, unsigned long long>(
                                                              TLLayout::PlacementRule,
                                                              input ? TLLayout::LeftOf : TLLayout::RightOf, copy->id()));
                    // A new input node stands left of its copy, so it takes over as the view's
                    // target when that copy is level with the leftmost so far.
                    if (input && copy->location().x() == leftmost->location().x())
                        leftmostId = io->id();
                    if (input && copy->location().y() == lowest->location().y())
                        lowestId = io->id();
                }
                // Runs for every border link, also when the port already had its node, so that no
                // outside port loses its connection.
                outsideNames[q->id()].append(ioNameOfPort.value(pc->id()));
            }
        }
        if (subNotifier) {
            subNotifier->scrollToObject(lowestId);
            subNotifier->scrollToObject(leftmostId);
        }
    }
    // Made after the input and output nodes, as the outer links below find the instance's ports by
    // those nodes' names.
    TLTransformerNode* instance = doc->addSubDocTransformer(sub, false, centre_);
    instanceId_ = instance->id();
    CustomTransformerCreateOperation::sizeToName(instance);
    // On the document's canvas the instance stays at the selection's centre, off other nodes.
    if (TLLayout* layout = TLLayout::forDocument(doc)) {
        layout->useOperation(this);
        // The rule can be null; the instance then stays where it was added.
        if (TLLayout::Rule* rule = layout->createRule(TLLayout::PlacementRule, QVariant(centre_))) {
            rule->checkCollisions = true;
            layout->layoutObject(instanceId_, rule);
        }
    }
    // The map is ordered by port id, so the outer links are made in the same order each time.
    for (const auto& [portId, names] : outsideNames) {
        TLFeatPort* q = doc->featPortFromID(portId, true);
        if (!q)
            continue;
        const bool qIsInput = q->featureType()->inputOutput() == TLObjProps::InputPort;
        for (const QString& name : names) {
            // The side is the opposite of the outside port's: an outside input is fed by an output
            // of the instance, and an outside output feeds one of its inputs.
            TLFeatureType* ft = instance->featureType(name, qIsInput ? TLObjProps::OutputPort : TLObjProps::InputPort);
            if (!ft || !ft->port())
                continue;
            TLFeatLink* outer = qIsInput ? doc->addFeatureLink(ft->port()->id(), q->id())
                                         : doc->addFeatureLink(q->id(), ft->port()->id());
            outerLinks_.append(LinkInfo::of(outer));
        }
    }
    // "Handle With User Parameters": the parameters the moved objects refer to become the custom
    // transformer's own, set on the instance from the document's; deployment parameters stay the
    // document's, forwarded through the instance.
    if (autoPublish_) {
        sub->autoPublishParameters();
        QHash<QString, QString> published;
        QHash<QString, QString> values;
        sub->publishDeploymentParameters(published, values);
        defineAutopublishedParamForwarding(doc, published, instance, values);
    }
    // Ids are collected, not pointers, for a step that runs later.
    QList<unsigned long long> gone;
    for (TLObject* o : selection)
        if (!o->parentObject())
            gone.append(o->id());
    // Only prepared here; doOperation() runs it once the recorded part is complete. The old border
    // links are still in place until then.
    deleteStep_ = std::make_unique<ObjectDeleteOperation>(doc, gone, false);
    return true;
}

void CustomTransformerCreateFromSelectionOperation::doOperation()
{
    TLRecordedOperation::doOperation();
    // The deletion keeps its own record: it runs after the creation, and is undone before it.
    if (deleteStep_)
        deleteStep_->doOperation();
    // The first do activates the definition inside record(), so only a redo has to do it here.
    if (isRedo())
        CustomTransformerCreateOperation::activate(superDoc(), superDoc().document(title()));
}

void CustomTransformerCreateFromSelectionOperation::undoOperation()
{
    // The originals come back before the instance, its links and the definition are taken away.
    if (deleteStep_)
        deleteStep_->undoOperation();
    TLRecordedOperation::undoOperation();
    // The view returns to the document the selection came from.
    CustomTransformerCreateOperation::activate(superDoc(), superDoc().document(docTitle_));
}

#include "moc_customtransformercreatefromselectionoperation.cpp"
