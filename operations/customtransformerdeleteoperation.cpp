/*
 * Looks the definition up by title when the step runs and clears its instances document by
 * document, so that no reference is left when the definition itself is removed.
 */
#include "operations/customtransformerdeleteoperation.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

CustomTransformerDeleteOperation::CustomTransformerDeleteOperation(TLSuperDoc& superDoc, TLSubDoc* subDoc)
    : TLRecordedOperation(superDoc),
      title_(subDoc ? subDoc->title() : QString())
{ }

CustomTransformerDeleteOperation::~CustomTransformerDeleteOperation() = default;

bool CustomTransformerDeleteOperation::record()
{
    TLSubDoc* subDoc = superDoc().subDocument(title_);
    if (!subDoc)
        return false; // deleted meanwhile: nothing to do
    for (TLDoc* doc : superDoc().documents()) {
        // Nodes inside the definition go with it.
        if (doc == subDoc)
            continue;
        // The ids are collected first, so the node list is not changed while it is walked.
        QList<TLObjectID> uses;
        for (TLTransformerNode* node : doc->transformerNodes()) {
            if (node->subDocument() == subDoc)
                uses.append(node->id());
        }
        if (!uses.isEmpty())
            doc->deleteObjects(uses);
    }
    return superDoc().removeSubDocNoRefs(subDoc);
}

#include "moc_customtransformerdeleteoperation.cpp"
