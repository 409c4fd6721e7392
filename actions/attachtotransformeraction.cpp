/*
 * Lists the transformers for the base class and sets the entry's text itself, since the base sets
 * only the tool tip and the enabled state.
 */
#include "actions/attachtotransformeraction.h"

#include "wsmodel/tltransformernode.h"

AttachToTransformerAction::AttachToTransformerAction(TLCanvas* canvas, unsigned long long annotationId, QObject* parent)
    : AbstractAttachAction<TLTransformerNode>(
          canvas, annotationId, [](const TLDoc* doc) { return doc->transformerNodes(); }, QStringLiteral("AttachToTransformer"),
          QStringLiteral("Transformer"), parent)
{
    setText(tr("Attach to &Transformer..."));
}

#include "moc_attachtotransformeraction.cpp"
