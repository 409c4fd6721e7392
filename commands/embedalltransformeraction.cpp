/*
 * Gathers the transformers that can be embedded and switches them one after another inside a
 * single scoped operation on the active workspace. The same gathering decides whether the command
 * is enabled and what a trigger works on, so both agree on what counts as embeddable.
 */
#include "commands/embedalltransformeraction.h"

#include "actions/embedtransformeraction.h"

#include "canvas/tlcanvas.h"
#include "catalogue/transformercfg.h"
#include "commands/tlcommandcontext.h"
#include "document/tlsuperdocscopedoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"


EmbedAllTransformerAction::EmbedAllTransformerAction(QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Em&bed All Transformers"), QStringLiteral("EmbedAllTransformerAction"), parent)
{ }

QList<TLTransformerNode*> EmbedAllTransformerAction::embeddableTransformers(const TLSuperDoc* superDoc)
{
    QList<TLTransformerNode*> found;
    if (!superDoc)
        return found;
    for (const TLDoc* doc : superDoc->documents()) {
        for (TLTransformerNode* node : doc->transformerNodes()) {
            const TransformerCfg* cfg = node->transformerCfg();
            // A node without a definition is passed over before the definition is asked anything.
            if (node->transformerKind() != TLTransformerNode::CustomTransformer && cfg && cfg->isEmbeddable())
                found.append(node);
        }
    }
    return found;
}

bool EmbedAllTransformerAction::embedTransformer(TLTransformerNode* node)
{
    TLSuperDoc* superDoc = node ? node->superDocument() : nullptr;
    if (!superDoc)
        return false;
    TLSubDoc* sub = superDoc->embedTransformerDoc(node->transformerCfg(), nullptr);
    if (!sub)
        return false;
    EmbedTransformerAction::embedInstance(node, sub);
    return true;
}

void EmbedAllTransformerAction::updateState()
{
    const TLCanvas* canvas = tlcommand::currentCanvasFor(this);
    setEnabled(canvas && !canvas->isReadOnly() && !embeddableTransformers(tlcommand::activeDocument()).isEmpty());
}

void EmbedAllTransformerAction::onTriggered()
{
    TLSuperDoc* superDoc = tlcommand::activeDocument();
    const QList<TLTransformerNode*> nodes = embeddableTransformers(superDoc);
    // This also covers a null workspace, for which the list is empty, so superDoc can be
    // dereferenced below; no scope is opened when there is nothing to embed.
    if (nodes.isEmpty())
        return;
    TLSuperDocScopedOperation scope(tr("Embed All Transformers"), superDoc->primaryDocument(), superDoc);
    // The list was taken before the first switch, so the loop does not depend on documents
    // changing meanwhile. A node that cannot be embedded is passed over and the rest still follow.
    for (TLTransformerNode* node : nodes)
        embedTransformer(node);
}

#include "moc_embedalltransformeraction.cpp"
