/*
 * Replaces a linked definition by a copy inside the workspace and moves the chosen transformers
 * over to it. The trigger first settles which instances take part, then opens a scoped step,
 * copies the definition once and passes each chosen node to embedInstance(). That method saves a
 * node's values, exchanges its type, configuration and ports, and puts the values back.
 */
#include "embedtransformeraction.h"

#include "actions/customtransformerinstances.h"
#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "catalogue/transformercfg.h"
#include "document/tlsuperdocscopedoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

#include <QPair>

EmbedTransformerAction::EmbedTransformerAction(TLCanvas* canvas, unsigned long long nodeId, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Embed"), QStringLiteral("EmbedTransformer"), parent)
{
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    TLNode* found = doc ? doc->nodeWithID(nodeId) : nullptr;
    if (found && found->objectType() == TLObjProps::Transformer)
        node_ = dynamic_cast<TLTransformerNode*>(found);
    // An unknown id or an object of another type leaves node_ null, which hides the entry and
    // makes a trigger do nothing.
    setVisible(node_ && node_->transformerCfg() && node_->transformerCfg()->isEmbeddable());
}

void EmbedTransformerAction::embedInstance(TLTransformerNode* node, TLSubDoc* sub)
{
    // The values as they are now: the embedded configuration starts from the definition's.
    QList<QPair<TLParameterDef, QString>> values;
    for (const QString& name : node->parameterNames()) {
        // Copied by value, so it no longer depends on what the node holds once its configuration
        // is exchanged. A parameter without a known definition is carried by name alone.
        TLParameterDef def;
        if (const TLParameterDef* known = node->parameterDefinition(name))
            def = *known;
        def.name = name;
        values.append({def, node->getParameterValue(name, TLParameterOwner::kUnpackRaw)});
    }
    node->setTransformerTypeName(sub->title());
    node->setTransformerKind(TLTransformerNode::CustomTransformer);
    // Built from the same title, version and kind that the copied sub-document and the lines above
    // give the node, so type name and configuration agree.
    node->setTransformerCfg(
        TLTransformerNode::makeTransformerCfg(sub->title(), sub->version(), TLTransformerNode::CustomTransformer),
        true, true);
    // Follows the change of configuration and precedes the values, which are set on the node in
    // its new shape.
    sub->matchInstancePorts(node);
    // Setting each value again registers the references it holds under the new definition.
    for (const auto& [def, value] : std::as_const(values)) {
        // No saved value is dropped: if A and B were saved and the node now has just A, A is set
        // and B is added with its saved definition.
        if (node->hasParameter(def.name))
            node->setParameterValue(def.name, value);
        else
            node->addParameter(def, value);
    }
}

void EmbedTransformerAction::onTriggered()
{
    TLSuperDoc* superDoc = node_ ? node_->superDocument() : nullptr;
    const TransformerCfg* cfg = node_ ? node_->transformerCfg() : nullptr;
    // Tested again at the trigger, since the node's configuration may have changed since the entry
    // was built.
    if (!superDoc || !cfg || !cfg->isEmbeddable())
        return;
    const std::optional<QList<TLTransformerNode*>> chosen = customtransformer::chooseInstances(
        node_, customtransformer::linkedInstances(superDoc, cfg),
        tr("Found more than one instance of this version of this transformer."),
        tr("Do you wish to embed all instances of transformer '%0' version '%1'?")
            .replace(QLatin1String("%0"), cfg->getName())
            .replace(QLatin1String("%1"), QString::number(cfg->getVersion())));
    // No answer is different from a list: it ends the handler before a step is opened, so
    // cancelling leaves the workspace as it was.
    if (!chosen)
        return;
    {
        // The inner block ends the step before the dock widgets are refreshed. The configuration
        // pointer is used for the copy and not afterwards, because embedInstance() gives the nodes
        // another configuration.
        TLSuperDocScopedOperation scope(tr("Embed Custom Transformer"), node_->document(), superDoc);
        // A definition that cannot be copied leaves the step empty, and an empty step is not recorded.
        if (TLSubDoc* sub = superDoc->embedTransformerDoc(cfg, nullptr))
            for (TLTransformerNode* node : *chosen)
                embedInstance(node, sub);
    }
    if (TLApp::instance_ && TLApp::instance_->mainWindow())
        TLApp::instance_->mainWindow()->refreshDockWidgets();
}

#include "moc_embedtransformeraction.cpp"
