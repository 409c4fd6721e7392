/*
 * Switches custom transformers from an embedded definition to the linked one of the same name. The
 * constructor looks up the node and obtains the linked definition, which also decides whether the
 * command shows. The trigger asks which instances to change, converts them inside one scoped
 * operation, and then drops the embedded definition if nothing refers to it. The held definition
 * is given away in the process, so one action object links once.
 */
#include "linktransformeraction.h"

#include "actions/customtransformerinstances.h"
#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "catalogue/transformercfg.h"
#include "document/tlsuperdocscopedoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

namespace {

// The transformer's ports follow its linked definition, which may differ from the copy it leaves: ports the
// definition does not have go with their links, ports it adds appear in its order, the others keep theirs.
void linkFollowDefinitionPorts(TLTransformerNode* node)
{
    const TransformerCfg* cfg = node->transformerCfg();
    // Removal comes before insertion on each side. If the definition lists A, B, C and the node
    // has A, X, C, then X goes first and B is added at index 1, giving A, B, C.
    for (const TLObjProps::PortType side : {TLObjProps::InputPort, TLObjProps::OutputPort}) {
        const QStringList tags = side == TLObjProps::InputPort ? cfg->getInputTags() : cfg->getOutputTags();
        for (TLFeatureType* featureType : node->featureTypes(side))
            if (!tags.contains(featureType->name()))
                node->removeFeatureType(featureType);
        for (int index = 0; index < tags.size(); ++index)
            if (!node->featureType(tags.at(index), side))
                node->addFeatureType(tags.at(index), side, index);
    }
}

} // namespace

LinkTransformerAction::LinkTransformerAction(TLCanvas* canvas, unsigned long long nodeId, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Link"), QStringLiteral("LinkTransformer"), parent)
{
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    TLNode* found = doc ? doc->nodeWithID(nodeId) : nullptr;
    // Any other object type leaves the node null, which hides the action.
    if (found && found->objectType() == TLObjProps::Transformer)
        node_ = dynamic_cast<TLTransformerNode*>(found);
    // Only an embedded definition has a linked form: the catalogue's linked definition of its name.
    if (node_ && node_->transformerKind() == TLTransformerNode::CustomTransformer && node_->subDocument()
        && node_->transformerCfg())
        linked_ = node_->transformerCfg()->linkedReplacement(node_->subDocument()->title());
    setVisible(node_ && linked_);
}

// Defined here because the header only forward-declares TransformerCfg, and the unique_ptr member
// needs the complete type to delete it.
LinkTransformerAction::~LinkTransformerAction() = default;

void LinkTransformerAction::onTriggered()
{
    // The kind is tested again at the trigger, as the node may have stopped being embedded since
    // construction.
    TLSubDoc* sub = node_ && node_->transformerKind() == TLTransformerNode::CustomTransformer ? node_->subDocument()
                                                                                              : nullptr;
    if (!sub || !linked_)
        return;
    TLSuperDoc* superDoc = sub->parent();
    const std::optional<QList<TLTransformerNode*>> chosen = customtransformer::chooseInstances(
        node_, customtransformer::embeddedInstances(superDoc, sub), tr("Found more than one instance of this transformer."),
        tr("Do you wish to link all instances of this transformer?"));
    // No value means the question was not answered with a choice, so nothing is changed.
    if (!chosen)
        return;
    {
        // The inner block bounds the scope: every node change and the removal of the definition
        // fall within it, and it closes before the dock widgets refresh.
        TLSuperDocScopedOperation scope(tr("Make Custom Transformer Linked"), node_->document(), superDoc);
        const QString type = linked_->getName();
        // The definition must be set before the ports are matched, because the port step reads its
        // tags from the node's current definition.
        auto link = [&type](TLTransformerNode* node, std::unique_ptr<TransformerCfg> cfg) {
            node->setTransformerTypeName(type);
            node->setTransformerKind(TLTransformerNode::LinkedCustomTransformer);
            node->setTransformerCfg(std::move(cfg), true, true);
            linkFollowDefinitionPorts(node);
        };
        for (TLTransformerNode* node : *chosen)
            if (node != node_) {
                // Each takes the linked definition with its own settings.
                std::unique_ptr<TransformerCfg> copy = node->transformerCfg()->linkedReplacement(type);
                // Falls back to a clone when the node's own definition yields no linked form.
                link(node, copy ? std::move(copy) : linked_->clone());
            }
        // Comes last because this move empties the member, which the loop above may still need to
        // clone.
        link(node_, std::move(linked_));
        // Must follow the conversions: until then the chosen nodes still use the embedded
        // definition. Instances left unlinked keep it in place.
        superDoc->removeUnreferencedSubDocument(sub);
    }
    if (TLApp::instance_ && TLApp::instance_->mainWindow())
        TLApp::instance_->mainWindow()->refreshDockWidgets();
}

#include "moc_linktransformeraction.cpp"
